/*
 * Returns global engine and game state to fixed starting values in one straight run of calls, so
 * that what one test leaves behind does not decide how the next behaves.
 */
#include "ProcessServices.h"

#include "engine/ads/AdSdkBinding.h"
#include "engine/analytics/AnalyticsSdks.h"
#include "engine/core/Log.h"
#include "engine/core/Pointer.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/platform/StopSignals.h"
#include "engine/render/MaterialLibrary.h"
#include "engine/render/RenderSettings.h"
#include "engine/store/Prefs.h"
#include "engine/tween/TweenManager.h"
#include "game/framework/config/GameConfig.h"
#include "game/framework/config/GameSettings.h"
#include "game/framework/config/GameSettingsData.h"
#include "game/themes/ColorSchemeAsset.h"

void ResetProcessServices()
{
    // Tweens first: a live one may still point into the last test's objects.
    Engine::TweenManager::Default().KillAll();
    Engine::SceneManager::SetMain(nullptr);
    Engine::Prefs::Unbind();
    Engine::Prefs::DeleteAll();
    Engine::BindAnalyticsSdks(nullptr);
    Engine::Time::Reset();
    Engine::Pointer::Reset();
    Engine::Screen::Set(1080, 1920, 0.0f);
    // A fixed seed gives each test the same start of the global random sequence, whatever ran
    // before it.
    Engine::Random::Global().SetSeed(1);
    Engine::Debug::SetLogEnabled(true);
    Engine::StopSignals::Uninstall();
    Engine::BindAdSdk(nullptr);
    Engine::MaterialLibrary::Default().Clear();
    // Assigning a default-constructed value covers every field, including ones added later.
    Engine::RenderSettings::Current() = Engine::RenderSettings{};
    // Each configuration type has a singleton of its own, so a new type needs its own line here.
    KestruneSDKSlim::SingletonAsset<KestruneSDKSlim::GameConfig>::Reset();
    KestruneSDKSlim::SingletonAsset<KestruneSDKSlim::GameSettings>::Reset();
    KestruneSDKSlim::SingletonAsset<KestruneSDKSlim::GameSettingsData>::Reset();
    KestruneSDKSlim::SingletonAsset<KestruneSDKSlim::ColorSchemeAsset>::Reset();
}
