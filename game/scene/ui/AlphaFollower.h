#pragma once

#include "engine/core/Component.h"

namespace Engine
{
class Graphic;
}

namespace StillStanding
{
// Keeps a graphic's opacity at another graphic's, so a label fades along with the picture it sits
// on (the splash logo's title fades with the logo).
class AlphaFollower : public Engine::Component
{
public:
    Engine::Graphic* Source = nullptr;
    Engine::Graphic* Target = nullptr;

protected:
    void LateUpdate() override;
};
} // namespace StillStanding
