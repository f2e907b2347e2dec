#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenHandle.h"
#include "engine/tween/TweenTypes.h"
#include "game/framework/gameloop/TweenIDs.h"

namespace KestruneSDKSlim
{
// Base of the tween-driven simple animators: one tween of Duration seconds with Ease, loops and an
// optional id, started on demand or whenever the component is enabled.
//
// An animator is stopped, showing its start values, after every enable without PlayOnEnable, after
// every reset and after a disable. Every start first completes the previous tween, so a restart never
// leaves the object half-way. A game reset puts the start values back unless the animator's id is
// one that a reset spares (TweenIDsBase::IdsBase).
//
// Subclasses capture their start value in Awake, build their tween in StartAnimation (after the base
// part) and hand it to BeginTween, and put the start value back in ResetValues (after the base part).
class AnimatorBase : public Engine::Component
{
public:
    // The tween platform has one per-frame clock; UpdateFrameIndependant picks real time on it.
    enum class eTweenClock
    {
        Normal = 0,
    };

    static constexpr int k_NoId = -9999;

    AnimatorBase();

    // The running tween or sequence.
    Engine::TweenHandle Tween;
    bool PlayOnEnable = false;
    // Draw StartTime at wake.
    bool RandomStartTime = false;
    // Fraction of Duration, 0..1, at which a new animation starts.
    float StartTime = 0.0f;
    // Tag the tween with TweenID instead of Id.
    bool UseTweenID = false;
    int Id = k_NoId;
    int TweenID = TweenIDsBase::Default;
    // Seconds of one pass.
    float Duration = 1.0f;
    Engine::eEase Ease = Engine::eEase::Linear;
    // The end value is an offset from the current value.
    bool IsRelative = false;
    // Used by Scaler and SpriteColorChanger only.
    eTweenClock UpdateType = eTweenClock::Normal;
    bool UpdateFrameIndependant = false;
    // Passes; -1 loops for ever (0 and 1 both play once).
    int LoopCount = 0;
    Engine::eLoopType LoopType = Engine::eLoopType::Restart;

    bool IsPlaying() const { return m_IsPlaying; }
    int FinalID() const { return UseTweenID ? TweenID : Id; }

    virtual void OnGameReset();
    virtual void ResetValues();
    virtual void StartAnimation();
    virtual void StopAnimation();
    virtual void RestartAnimation();
    virtual void PauseAnimation();
    virtual void SetId(const Engine::TweenHandle& i_Tween);
    void ContinueAnimation();

protected:
    void Awake() override;
    void Start() override;
    // Called by the start step; nothing by default.
    virtual void SetRestartAction() {}
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Ease, relative and loops as authored, and this component as the tween's target.
    Engine::TweenHandle Configure(Engine::TweenHandle i_Tween) const;
    // The common tail of every start: tag, store, and jump to StartTime of the first pass.
    void BeginTween(Engine::TweenHandle i_Tween);

    bool m_IsPlaying = false;

private:
    Engine::EventToken m_GameResetToken;
};
} // namespace KestruneSDKSlim
