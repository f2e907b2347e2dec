#pragma once

#include "engine/core/Component.h"

namespace Engine
{
class Image;
}

namespace KestruneSDKSlim
{
// Shows one of two images: OnImage while on, OffImage while off.
class ImageToggle : public Engine::Component
{
public:
    Engine::Image* OnImage = nullptr;
    Engine::Image* OffImage = nullptr;

    void Set(bool i_State);
    void Toggle() { Set(!m_State); }
    bool State() const { return m_State; }

private:
    bool m_State = false;
};
} // namespace KestruneSDKSlim
