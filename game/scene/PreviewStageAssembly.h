#pragma once

namespace Engine
{
class Camera;
class GameObject;
class RawImage;
class Scene;
} // namespace Engine

namespace KestruneSDKSlim
{
class PreviewSelector;
}

namespace StillStanding
{
class PreviewStage;

// Name of the shop card's empty element the preview is shown in.
inline constexpr const char* k_PreviewElementName = "Preview";
// Texels of the preview's picture: the element's size in canvas units, so it is sharp on a
// phone of the reference width.
inline constexpr int k_PreviewTargetWidth = 560;
inline constexpr int k_PreviewTargetHeight = 640;

struct PreviewStageParts
{
    Engine::GameObject* Stage = nullptr;
    KestruneSDKSlim::PreviewSelector* Selector = nullptr;
    Engine::Camera* Camera = nullptr;
    // On the element's child "PreviewImage"; null without an element.
    Engine::RawImage* Image = nullptr;
    // On the element, or on a host object of its own (inactive) without one.
    PreviewStage* Switch = nullptr;
};

// The shop's preview: a character wearing the catalogue's skins under a PreviewSelector (as the
// player's, instantiating), turning on a small pedestal far from the arena, drawn on the preview
// layer by a camera of its own into a render target that a RawImage in i_PreviewElement shows.
// The stage is on only while the element is (see PreviewStage). Without an element nothing
// shows it: the switch sits on an inactive object "PreviewStageSwitch" instead.
PreviewStageParts AssemblePreviewStage(Engine::Scene& i_Scene, Engine::GameObject* i_PreviewElement);

// The element "Preview" under the shop screen ("Screen_Shop"), or null while there is none.
Engine::GameObject* FindShopPreviewElement(const Engine::Scene& i_Scene);
} // namespace StillStanding
