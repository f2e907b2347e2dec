/*
 * Keeps a switch in the preferences, bypassing the base's in-memory value.
 */
#include "game/telemetry/remote/FirebaseBoolValue.h"

#include "engine/store/Prefs.h"

namespace KestruneSDKSlim
{
bool FirebaseBoolValue::Value() const
{
    // The default becomes 1 or 0 to pass the same test.
    return Engine::Prefs::GetInt(Key, m_DefaultValue ? 1 : 0) == 1;
}

void FirebaseBoolValue::SetValue(const bool& i_Value)
{
    Engine::Prefs::SetInt(Key, i_Value ? 1 : 0);
}
} // namespace KestruneSDKSlim
