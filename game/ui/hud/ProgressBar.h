#pragma once

#include "engine/core/Component.h"

namespace Engine
{
class Image;
}

namespace KestruneSDKSlim
{
// A bar whose image fill shows a progress, or its complement when inverted.
class ProgressBar : public Engine::Component
{
public:
    bool InvertProgress = false;
    Engine::Image* ProgressBarImage = nullptr;

    virtual void Open();
    virtual void Close();
    virtual void SetProgress(float i_Progress);
};
} // namespace KestruneSDKSlim
