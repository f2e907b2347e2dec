/*
 * Carries the outcome of a loading step back to its caller without exceptions. Success and Failure
 * are the public ways to make one, and the variant's index records which was used. Callers must
 * ask IsOk() before they call Value() or Error(), since each asserts its own case.
 */
#pragma once

#include "engine/core/Assert.h"

#include <string>
#include <utility>
#include <variant>

namespace KestruneSDKSlim
{
// A loaded value or the one-line message saying why it could not be loaded.
template <typename T> class ConfigResult
{
public:
    static ConfigResult Success(T i_Value)
    {
        // Choosing the alternative by index keeps value and error apart even when T is itself
        // std::string.
        return ConfigResult(std::in_place_index<0>, std::move(i_Value));
    }
    static ConfigResult Failure(std::string i_Error)
    {
        KS_ASSERT(!i_Error.empty(), "a failure says what went wrong");
        return ConfigResult(std::in_place_index<1>, std::move(i_Error));
    }

    bool IsOk() const { return m_Data.index() == 0; }

    T& Value()
    {
        KS_ASSERT(IsOk(), "a failed result has no value");
        return std::get<0>(m_Data);
    }
    const T& Value() const
    {
        KS_ASSERT(IsOk(), "a failed result has no value");
        return std::get<0>(m_Data);
    }
    const std::string& Error() const
    {
        KS_ASSERT(!IsOk(), "a result that holds a value has no error");
        return std::get<1>(m_Data);
    }

private:
    template <size_t I, typename U>
    ConfigResult(std::in_place_index_t<I> i_Index, U&& i_Value) : m_Data(i_Index, std::forward<U>(i_Value))
    {
    }

    std::variant<T, std::string> m_Data;
};
} // namespace KestruneSDKSlim
