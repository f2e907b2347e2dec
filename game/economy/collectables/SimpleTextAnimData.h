#pragma once

#include "engine/core/Color.h"
#include "engine/tween/Ease.h"
#include "game/framework/config/ConfigChecks.h"

namespace KestruneSDKSlim::Collectable
{
// A floating "+amount": it appears, rises and fades out in three steps.
struct SimpleTextAnimData
{
    // One step: scale, alpha and rise reached over Duration with Ease.
    struct Step
    {
        float Duration = 0.3f;
        float Scale = 1.0f;
        float Fade = 1.0f;
        float Offset = 0.0f;
        Engine::eEase Ease = Engine::eEase::OutQuad;
    };

    bool IsShowPanel = false;
    bool IsShowText = true;
    Engine::Color PanelColor{0.0f, 0.0f, 0.0f, 0.5f};
    float StartScale = 0.5f;
    float StartFade = 0.0f;
    float StartOffset = 0.0f;
    Step Appear{0.25f, 1.0f, 1.0f, 0.5f, Engine::eEase::OutBack};
    Step Move{0.6f, 1.0f, 1.0f, 0.5f, Engine::eEase::Linear};
    Step Disappear{0.25f, 0.8f, 0.0f, 0.3f, Engine::eEase::InQuad};

    template <typename V> void Visit(V& i_V)
    {
        i_V.Optional("IsShowPanel", IsShowPanel);
        i_V.Optional("IsShowText", IsShowText);
        i_V.Optional("PanelColor", PanelColor);
        i_V.Optional("StartScale", StartScale);
        i_V.Optional("StartFade", StartFade, k_CheckFraction);
        i_V.Optional("StartOffset", StartOffset);
        VisitStep(i_V, Appear, "AppearDuration", "AppearScale", "AppearFade", "AppearOffset", "AppearEase");
        VisitStep(i_V, Move, "MoveDuration", "MoveScale", "MoveFade", "MoveOffset", "MoveEase");
        VisitStep(i_V, Disappear, "DisappearDuration", "DisappearScale", "DisappearFade", "DisappearOffset",
                  "DisappearEase");
    }

private:
    // The file names a step's fields flat ("AppearDuration", "AppearScale", ...); the names are literals
    // because the loader keeps them as views.
    template <typename V>
    static void VisitStep(V& i_V, Step& io_Step, const char* i_Duration, const char* i_Scale,
                          const char* i_Fade, const char* i_Offset, const char* i_Ease)
    {
        i_V.Optional(i_Duration, io_Step.Duration, k_CheckSeconds);
        i_V.Optional(i_Scale, io_Step.Scale);
        i_V.Optional(i_Fade, io_Step.Fade, k_CheckFraction);
        i_V.Optional(i_Offset, io_Step.Offset);
        i_V.Optional(i_Ease, io_Step.Ease);
    }
};
} // namespace KestruneSDKSlim::Collectable
