#pragma once

#include <utility>

// Whether code holding i_Face, what an owner hands out for one of its events, can raise the event
// behind it. Suites assert it false for every public event, so a face that lets anyone raise does
// not compile.
template <typename Face, typename... Args>
concept Raisable = requires(Face&& i_Face, Args&&... i_Args)
{
    i_Face.Raise(std::forward<Args>(i_Args)...);
};
