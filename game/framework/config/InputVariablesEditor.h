#pragma once

#include "engine/core/MathTypes.h"
#include "game/framework/config/ConfigChecks.h"

namespace KestruneSDKSlim
{
class InputVariablesEditorBase
{
public:
    struct JoystickData
    {
        bool IsShowVisuals = false;
        // The centre stays where the touch began instead of following the finger.
        bool IsStatic = false;
        bool IsResetDirection = false;
        // Screen pixels: the handle's travel and the distance of a full deflection.
        float Radius = 120.0f;

        template <typename V> void Visit(V& i_V)
        {
            i_V.Optional("IsShowVisuals", IsShowVisuals);
            i_V.Optional("IsStatic", IsStatic);
            i_V.Optional("IsResetDirection", IsResetDirection);
            // A zero radius would make every deflection infinite.
            i_V.Optional("Radius", Radius, CheckPositive{});
        }
    };

    Engine::Vector2 DragSensitivity{1.0f, 1.0f};
    bool IsUseJoystick = false;
    JoystickData Joystick;

    template <typename V> void Visit(V& i_V)
    {
        i_V.Optional("DragSensitivity", DragSensitivity);
        i_V.Optional("IsUseJoystick", IsUseJoystick);
        i_V.Required("Joystick", Joystick);
    }
};

class InputVariablesEditor : public InputVariablesEditorBase
{
public:
    float MoveThreshold = 0.0f;

    template <typename V> void Visit(V& i_V)
    {
        InputVariablesEditorBase::Visit(i_V);
        i_V.Optional("MoveThreshold", MoveThreshold);
    }
};
} // namespace KestruneSDKSlim
