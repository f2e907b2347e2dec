#pragma once

#include "engine/core/Component.h"

namespace Engine
{
class GameObject;
class Image;
} // namespace Engine

namespace KestruneSDKSlim
{
// Tells the player apart in a crowd of look-alikes: a ring over the player's head, in the worn
// skin's shirt colour, drawn in the interface so no runner in front can hide it. Shown only while
// a level is played and the player stands; it follows the head every frame.
class PlayerMarker : public Engine::Component
{
public:
    static constexpr const char* k_MarkerName = "Marker";
    static constexpr const char* k_FillName = "Fill";

    PlayerMarker();

    // World units above the player's feet where the marker floats.
    float HeightAboveFeet = 2.1f;

    // The marker object and its tinted fill among the descendants.
    void SetRefs();
    Engine::GameObject* Marker() const { return m_Marker; }
    Engine::Image* FillImage() const { return m_Fill; }

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    Engine::GameObject* m_Marker = nullptr;
    Engine::Image* m_Fill = nullptr;
};
} // namespace KestruneSDKSlim
