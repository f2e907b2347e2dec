#pragma once

#include "app/headless/LevelDriver.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Random.h"

#include <cstdint>
#include <functional>
#include <string>

namespace StillStanding
{
class ScreenPilot;

// Visits the shop between levels in self-playing runs, as a player would: on the welcome screen,
// before the level starts, when a random unlock is affordable and the run's seed says so (most
// times), it taps the shop button, the tab whose dot shows, the coin (or, by seed and when a video
// is loaded, the video) random unlock, waits for the unlock, and closes the shop. All through the
// pointer; while a visit is under way the level start is held (IsBusy). A driver, not game logic.
class ShopPlayer : public Engine::Component
{
public:
    // Out of 1: how often an affordable unlock is taken, and how often by video where one is offered.
    float VisitChance = 0.8f;
    float VideoChance = 0.3f;
    // Seconds of real time a step may wait for the screen before the visit is given up.
    float StepTimeout = 20.0f;

    // Called once per item won.
    std::function<void(const ShopReport&)> OnUnlock;

    // The run's seed; the visits' own draws follow from it.
    void SetSeed(uint64_t i_Seed);
    // Deciding on a visit, or making one.
    bool IsBusy() const { return m_Step != eStep::Idle; }
    int Visits() const { return m_Visits; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    enum class eStep
    {
        Idle,
        Deciding,
        TappingShop,
        OpeningShop,
        ChoosingTab,
        Unlocking,
        WaitingForUnlock,
        Closing,
    };

    void Decide();
    void TapShopButton();
    void Advance(eStep i_Step);
    bool TimedOut() const;
    void GiveUp(const char* i_Where);
    void OnItemUnlocked(const std::string& i_Name);

    ScreenPilot* m_Pilot = nullptr;
    Engine::Random m_Random;
    eStep m_Step = eStep::Idle;
    double m_StepStartedAt = 0.0;
    bool m_ByVideo = false;
    int m_CoinsBefore = 0;
    int m_Visits = 0;
    std::string m_Won;
    Engine::EventToken m_LoadedToken, m_UnlockToken;
};
} // namespace StillStanding
