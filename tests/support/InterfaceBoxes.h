#pragma once

#include "engine/core/MathTypes.h"

#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace Engine
{
class GameObject;
class Graphic;
} // namespace Engine

// A rectangle of the window in pixels, y up (pointer pixels), as the interface pass lays its
// elements out for the current screen.
struct ScreenBox
{
    Engine::Vector2 Lo{std::numeric_limits<float>::max()};
    Engine::Vector2 Hi{std::numeric_limits<float>::lowest()};

    bool IsEmpty() const { return Lo.x > Hi.x || Lo.y > Hi.y; }
    Engine::Vector2 Size() const { return IsEmpty() ? Engine::Vector2(0.0f) : Hi - Lo; }
    void Add(Engine::Vector2 i_Point);
    void Add(const ScreenBox& i_Box);
    // The two share some area; boxes that only touch do not.
    bool Overlaps(const ScreenBox& i_Other) const;
    // Inside a window of i_WindowSize pixels, give or take i_Slack.
    bool IsWithin(Engine::Vector2 i_WindowSize, float i_Slack = 1.0f) const;
    std::string ToString() const;
};

// Every graphic that shows under i_Root (active, enabled, not fully transparent by its tint or
// its canvas groups; i_Root included), with the box it draws in: its rectangle, or for a text
// its laid-out letters.
void ForEachShownGraphic(const Engine::GameObject& i_Root,
                         const std::function<void(const Engine::Graphic&, const ScreenBox&)>& i_Visit);
// The box around everything that shows under i_Root; empty when nothing does.
ScreenBox ShownBox(const Engine::GameObject& i_Root);
// The boxes of what shows under i_Root, one per graphic and, for a text, one per line of letters:
// what another element must keep off, where a single box round a title of a short and a long line
// would claim the empty corner beside the short one.
std::vector<ScreenBox> ShownParts(const Engine::GameObject& i_Root);
// Some box of one list overlaps some box of the other.
bool AnyOverlap(const std::vector<ScreenBox>& i_A, const std::vector<ScreenBox>& i_B);
