/*
 * Passes a text setting straight through to the preference store, so the object holds no copy to
 * refresh.
 */
#include "game/telemetry/remote/FirebaseStringValue.h"

#include "engine/store/Prefs.h"

namespace KestruneSDKSlim
{
std::string FirebaseStringValue::Value() const
{
    return Engine::Prefs::GetString(Key, m_DefaultValue);
}

void FirebaseStringValue::SetValue(const std::string& i_Value)
{
    Engine::Prefs::SetString(Key, i_Value);
}
} // namespace KestruneSDKSlim
