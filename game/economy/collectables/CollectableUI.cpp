/*
 * Flies one pooled icon: Initialize puts it over its start rect in a neutral state, then Send
 * moves it to a target or Receive bursts it outward. Both build a single tween sequence in
 * m_AnimSequence whose end leads back to the pool; Send also reports to the callback it was given.
 * KillAnimation stops it early and drops the sequence and the callback together, so a cancelled
 * flight reports no landing. The tween lambdas hold raw pointers to the rect, image and transform,
 * which is why disable and destroy kill the animation too.
 */
#include "game/economy/collectables/CollectableUI.h"

#include "engine/core/GameObject.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/economy/collectables/CollectableSprite.h"
#include "game/economy/collectables/UiPlacement.h"
#include "game/framework/pool/PoolManager.h"

#include <cmath>
#include <utility>

namespace KestruneSDKSlim::Collectable
{
namespace
{
constexpr float k_DegreesToRadians = 3.14159265358979f / 180.0f;

// A point of the ring of the burst settings, from its centre.
Engine::Vector2 BurstPoint(const BurstRingData& i_Data, Engine::Random& io_Random)
{
    const float angle = i_Data.IsLimitAngle ? io_Random.Range(i_Data.AngleLimitMin, i_Data.AngleLimitMax)
                                            : io_Random.Range(0.0f, 360.0f);
    // Thickness is the part of the radius the ring fills: BurstRadius 100 with RadiusThickness
    // 0.25 draws from 75 to 100, 0 stays on the rim and 1 reaches the centre.
    const float radius =
        io_Random.Range(i_Data.BurstRadius * (1.0f - i_Data.RadiusThickness), i_Data.BurstRadius);
    const float radians = angle * k_DegreesToRadians;
    return radius * Engine::Vector2(std::cos(radians), std::sin(radians)) + i_Data.BurstOffset;
}

// The icons' looks are drawn from a source of their own, so that how many coins fly never changes
// what the game itself draws.
Engine::Random& IconRandom()
{
    static Engine::Random random(0x1C0105);
    return random;
}
} // namespace

void CollectableUI::Awake()
{
    SetRefs();
}

void CollectableUI::SetRefs()
{
    m_Rect = GetGameObject().GetComponent<Engine::RectTransform>();
    m_Image = GetGameObject().GetComponent<Engine::Image>();
}

void CollectableUI::KillAnimation()
{
    // Without completing: a flight cut short lands nowhere, and its sender settles the account.
    m_AnimSequence.Kill();
    m_AnimSequence = {};
    // Goes by target rather than by handle, which covers sequences tagged with this icon through
    // SetTarget.
    Engine::TweenManager::Default().Kill(this);
    m_MoveCompleteCallback = nullptr;
}

void CollectableUI::Cancel()
{
    KillAnimation();
    ReturnToPool();
}

void CollectableUI::OnDisable()
{
    KillAnimation();
}

void CollectableUI::OnDestroy()
{
    KillAnimation();
}

void CollectableUI::Initialize(const Engine::RectTransform& i_OriginalTransform, eCollectableType i_Type)
{
    KillAnimation();
    Engine::Transform& transform = GetGameObject().GetTransform();
    // A reused icon may still carry the rotation and scale that Receive left on it, so both go
    // back to identity.
    transform.SetLocalRotation(Engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
    transform.SetLocalScale(Engine::Vector3(1.0f));
    m_CollectableType = i_Type;
    if (m_Rect)
    {
        // With both anchors at one point SizeDelta is the plain size, so the start rect's size can
        // be assigned directly; the tweens on SizeDelta rely on this as well.
        m_Rect->SetAnchors(Engine::Vector2(0.5f), Engine::Vector2(0.5f));
        m_Rect->SizeDelta = i_OriginalTransform.Rect().Size;
        m_Rect->AnchoredPosition = AnchoredPositionAt(*m_Rect, i_OriginalTransform.CanvasPosition());
    }
    if (m_Image)
    {
        ApplyCollectableSprite(*m_Image, i_Type);
        // Set apart from the sprite, because ApplyCollectableSprite keeps the alpha it finds.
        m_Image->SetAlpha(1.0f);
    }
}

// Adds the last leg, size and position together. The end values are taken when the sequence is
// built, so a target that moves during the flight is not followed. Needs m_Rect; Send checks it
// first.
void CollectableUI::AppendFinalFlight(const Engine::RectTransform& i_Target, float i_Duration,
                                      Engine::eEase i_Ease)
{
    Engine::TweenManager& tweens = Engine::TweenManager::Default();
    Engine::RectTransform* rect = m_Rect;
    const Engine::Vector2 landing = AnchoredPositionAt(*rect, i_Target.CanvasPosition());
    const Engine::Vector2 targetSize = i_Target.Rect().Size;
    m_AnimSequence.Append(tweens
                              .To([rect] { return rect->SizeDelta; },
                                  [rect](Engine::Vector2 i_Size) { rect->SizeDelta = i_Size; }, targetSize,
                                  i_Duration)
                              .SetEase(i_Ease));
    m_AnimSequence.Join(tweens
                            .To([rect] { return rect->AnchoredPosition; },
                                [rect](Engine::Vector2 i_Position) { rect->AnchoredPosition = i_Position; },
                                landing, i_Duration)
                            .SetEase(i_Ease));
}

void CollectableUI::Send(const Engine::RectTransform& i_TargetTransform, SendAnimData::eAnimMode i_AnimMode,
                         const SendAnimData& i_AnimData, MoveCompleteCallback i_CompleteMoveCallback)
{
    m_AnimSequence.Kill();
    m_MoveCompleteCallback = std::move(i_CompleteMoveCallback);
    // Without a rect there is nothing to animate, and the callback runs before Send returns;
    // callers must be ready for that.
    if (!m_Rect)
    {
        OnSendComplete();
        return;
    }
    Engine::TweenManager& tweens = Engine::TweenManager::Default();
    Engine::RectTransform* rect = m_Rect;
    // Fixed at the start so that the factors do not multiply: a width of 40 with factors 1.5 and
    // 1.2 goes to 60 and then 48, not 72.
    const Engine::Vector2 size = rect->SizeDelta;
    const auto sizeTween = [&](float i_Factor, float i_Duration, Engine::eEase i_Ease)
    {
        return tweens
            .To([rect] { return rect->SizeDelta; },
                [rect](Engine::Vector2 i_Size) { rect->SizeDelta = i_Size; }, size * i_Factor, i_Duration)
            .SetEase(i_Ease);
    };
    // The end point is worked out from the position at the moment of this call, while the icon
    // still sits at its start, so it suits the opening move and not a later one.
    const auto moveBy = [&](Engine::Vector2 i_Offset, float i_Duration, Engine::eEase i_Ease)
    {
        return tweens
            .To([rect] { return rect->AnchoredPosition; },
                [rect](Engine::Vector2 i_Position) { rect->AnchoredPosition = i_Position; },
                rect->AnchoredPosition + i_Offset, i_Duration)
            .SetEase(i_Ease);
    };

    // The target tag is what lets KillAnimation find the sequence through the tween manager.
    m_AnimSequence = tweens.Sequence().SetTarget(this);
    if (i_AnimMode == SendAnimData::eAnimMode::Burst)
    {
        const BurstAnimData& burst = i_AnimData.BurstAnimMode;
        // Append starts a new step and Join runs beside it: the resize with the burst move, a
        // second resize in place, then the final flight. Durations of 0.3, 0.2 and 0.5 s give 1 s
        // in all.
        m_AnimSequence.Append(
            sizeTween(burst.BurstSizeDeltaAmount, burst.BurstDuration, burst.BurstSizeDeltaEase));
        m_AnimSequence.Join(
            moveBy(BurstPoint(burst, IconRandom()), burst.BurstDuration, burst.BurstMoveEase));
        m_AnimSequence.Append(
            sizeTween(burst.WaitSizeDeltaAmount, burst.WaitSizeDeltaDuration, burst.WaitSizeDeltaEase));
        AppendFinalFlight(i_TargetTransform, burst.FinalAnimData.Duration, burst.FinalAnimData.Ease);
    }
    else
    {
        const LinearAnimData& linear = i_AnimData.LinearAnimMode;
        m_AnimSequence.Append(sizeTween(linear.InitialSizeDeltaAmount, linear.InitialSizeDeltaDuration,
                                        linear.InitialSizeDeltaEase));
        // Shares the duration of the size change, so both end together.
        m_AnimSequence.Join(moveBy({linear.InitialMoveOffset.x, linear.InitialMoveOffset.y},
                                   linear.InitialSizeDeltaDuration, linear.InitialMoveEase));
        m_AnimSequence.Append(
            sizeTween(linear.FinalSizeDeltaAmount, linear.FinalSizeDeltaDuration, linear.FinalSizeDeltaEase));
        AppendFinalFlight(i_TargetTransform, linear.FinalAnimData.Duration, linear.FinalAnimData.Ease);
    }
    m_AnimSequence.OnComplete([this] { OnSendComplete(); });
}

// Plays scale, fade, rotation and move side by side over one MoveDuration; the first three depend
// on their flags, the move is unconditional.
void CollectableUI::Receive(ReceiveAnimData::eAnimMode, const ReceiveAnimData::BurstAnimData& i_AnimData)
{
    m_AnimSequence.Kill();
    if (!m_Rect)
    {
        OnReceiveComplete();
        return;
    }
    Engine::TweenManager& tweens = Engine::TweenManager::Default();
    Engine::Random& random = IconRandom();
    Engine::RectTransform* rect = m_Rect;
    Engine::Transform* transform = &GetGameObject().GetTransform();
    const float duration = i_AnimData.MoveDuration;
    m_AnimSequence = tweens.Sequence().SetTarget(this);
    if (i_AnimData.IsScale)
    {
        const Engine::Vector3 scale{i_AnimData.FinalScale, i_AnimData.FinalScale, transform->LocalScale().z};
        m_AnimSequence.Join(tweens
                                .To([transform] { return transform->LocalScale(); },
                                    [transform](Engine::Vector3 i_Scale)
                                    { transform->SetLocalScale(i_Scale); },
                                    scale, duration)
                                .SetEase(i_AnimData.ScaleEase));
    }
    if (i_AnimData.IsFade && m_Image)
    {
        Engine::Image* image = m_Image;
        m_AnimSequence.Join(tweens
                                .To([image] { return image->Alpha(); },
                                    [image](float i_Alpha) { image->SetAlpha(i_Alpha); },
                                    i_AnimData.FinalFadeValue, duration)
                                .SetEase(i_AnimData.FadeEase));
    }
    if (i_AnimData.IsRotate)
    {
        // A RotateOffsetMax of 30 turns the icon by anything from -30 to 30 degrees around z, on
        // top of its present rotation.
        const float degrees = random.Range(-i_AnimData.RotateOffsetMax, i_AnimData.RotateOffsetMax);
        const Engine::Quaternion end = transform->LocalRotation() *
                                       glm::angleAxis(degrees * k_DegreesToRadians, Engine::Vector3(0, 0, 1));
        m_AnimSequence.Join(tweens
                                .To([transform] { return transform->LocalRotation(); },
                                    [transform](Engine::Quaternion i_Rotation)
                                    { transform->SetLocalRotation(i_Rotation); },
                                    end, duration)
                                .SetEase(i_AnimData.RotateEase));
    }
    const Engine::Vector2 end = rect->AnchoredPosition + BurstPoint(i_AnimData, random);
    m_AnimSequence.Join(tweens
                            .To([rect] { return rect->AnchoredPosition; },
                                [rect](Engine::Vector2 i_Position) { rect->AnchoredPosition = i_Position; },
                                end, duration)
                            .SetEase(i_AnimData.MoveEase));
    m_AnimSequence.OnComplete([this] { OnReceiveComplete(); });
}

void CollectableUI::OnSendComplete()
{
    // Moved out first, since returning to the pool may disable the object, and OnDisable clears
    // the member through KillAnimation. The callback runs after the return, so a send it starts
    // may already draw on this icon.
    MoveCompleteCallback callback = std::move(m_MoveCompleteCallback);
    m_MoveCompleteCallback = nullptr;
    ReturnToPool();
    if (callback)
        callback(*this);
}

void CollectableUI::OnReceiveComplete()
{
    ReturnToPool();
}

void CollectableUI::ReturnToPool()
{
    m_AnimSequence = {};
    // Without a pool the icon is just switched off, so it does not stay visible where its flight
    // ended.
    if (PoolManager* pool = PoolManager::Instance())
        pool->Queue(PoolType, GetGameObject());
    else
        GetGameObject().SetActive(false);
}
} // namespace KestruneSDKSlim::Collectable
