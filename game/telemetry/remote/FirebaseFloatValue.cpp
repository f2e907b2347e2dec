/*
 * Keeps a float in the preferences; SetToDefaultValue with i_UpdateValue true also lands in this
 * SetValue, overwriting the stored number.
 */
#include "game/telemetry/remote/FirebaseFloatValue.h"

#include "engine/store/Prefs.h"

namespace KestruneSDKSlim
{
float FirebaseFloatValue::Value() const
{
    return Engine::Prefs::GetFloat(Key, m_DefaultValue);
}

void FirebaseFloatValue::SetValue(const float& i_Value)
{
    Engine::Prefs::SetFloat(Key, i_Value);
}
} // namespace KestruneSDKSlim
