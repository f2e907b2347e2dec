/*
 * Keeps an integer in the preferences; while Key is unset, a replaced default shows at the next
 * read.
 */
#include "game/telemetry/remote/FirebaseIntValue.h"

#include "engine/store/Prefs.h"

namespace KestruneSDKSlim
{
int FirebaseIntValue::Value() const
{
    return Engine::Prefs::GetInt(Key, m_DefaultValue);
}

void FirebaseIntValue::SetValue(const int& i_Value)
{
    Engine::Prefs::SetInt(Key, i_Value);
}
} // namespace KestruneSDKSlim
