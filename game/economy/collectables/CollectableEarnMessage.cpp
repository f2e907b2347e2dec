/*
 * Plays an earn message from its start to its return to the pool. ShowMessage resets what the last
 * use left, fills in the text and icon, and builds a tween sequence that drives the scale, the
 * alpha and m_Rise. While that sequence is active, LateUpdate turns the spawn position and m_Rise
 * into a place on the canvas. Completion hands the object back through ReturnToPool, and OnDisable
 * kills a sequence that is cut short.
 */
#include "game/economy/collectables/CollectableEarnMessage.h"

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/economy/collectables/AmountText.h"
#include "game/economy/collectables/CollectableSprite.h"
#include "game/framework/config/GameConfig.h"
#include "game/framework/pool/PoolManager.h"
#include "game/gameplay/cameras/CameraManager.h"

namespace KestruneSDKSlim::Collectable
{
namespace
{
// Used when m_IsUseTextFormat is off; {0} is where the amount goes.
constexpr const char* k_PlainFormat = "+{0}";
const Engine::Vector3 k_WorldUp{0.0f, 1.0f, 0.0f};
} // namespace

void CollectableEarnMessage::Awake()
{
    SetRefs();
}

void CollectableEarnMessage::SetRefs()
{
    const Engine::GameObject& self = GetGameObject();
    m_Rect = self.GetComponent<Engine::RectTransform>();
    m_AlphaGroup = self.FindDescendantComponent<Engine::CanvasGroup>(k_AlphaGroupName);
    m_Panel = self.FindDescendantComponent<Engine::Image>(k_PanelName);
    m_Text = self.FindDescendantComponent<Engine::Text>(k_TextName);
    m_Icon = self.FindDescendantComponent<Engine::Image>(k_IconName);
    m_EarnParticles = self.FindDescendantComponent<Engine::ParticleSystem>(k_ParticlesName);
}

void CollectableEarnMessage::ShowMessage(eCollectableType i_Type, int i_Amount,
                                         eCollectableEarnMessageAnimType i_AnimType,
                                         Engine::Vector3 i_Position)
{
    // The object is reused, so a sequence left from an earlier message must stop before its
    // setters compete with those of the new one.
    m_AnimSequence.Kill();
    const EarnMessageAnimData& entry = GameConfig::Required().HUD.AnimationData.EarnMessage(i_AnimType);
    const SimpleTextAnimData& anim = entry.SimpleTextAnimMode;
    Engine::Transform& transform = GetGameObject().GetTransform();
    // The size multiplier goes on the alpha group and the animated scale on the root, so that the
    // two multiply: a multiplier of 1.5 under an animated scale of 0.5 draws at 0.75.
    if (m_AlphaGroup)
        m_AlphaGroup->GetGameObject().GetTransform().SetLocalScale(Engine::Vector3(entry.SizeMultiplier));
    // Zero scale keeps the message unseen until the sequence's first callback applies the start
    // values.
    transform.SetLocalScale(Engine::Vector3(0.0f));
    m_CollectableType = i_Type;
    m_EarnAmount = static_cast<float>(i_Amount);
    m_SpawnPosition = i_Position;
    m_AnimType = i_AnimType;
    m_Rise = 0.0f;
    if (m_Icon)
        ApplyCollectableSprite(*m_Icon, i_Type);

    if (m_Text)
    {
        if (m_IsUseTextFormat)
            AmountText::Show(*m_Text, m_TextFormat, true, m_IsHideBigNumbers, i_Amount);
        else
            m_Text->SetText(AmountText::Format(k_PlainFormat, i_Amount, false));
    }
    if (m_Panel)
    {
        m_Panel->SetEnabled(anim.IsShowPanel);
        if (anim.IsShowPanel)
            m_Panel->Tint = anim.PanelColor;
    }
    if (!anim.IsShowPanel)
    {
        if (m_Text)
            m_Text->SetEnabled(anim.IsShowText);
        if (m_Icon)
            m_Icon->SetEnabled(anim.IsShowText);
    }

    Engine::TweenManager& tweens = Engine::TweenManager::Default();
    Engine::CanvasGroup* group = m_AlphaGroup;
    Engine::Transform* self = &transform;
    m_AnimSequence = tweens.Sequence().SetTarget(this);
    // The callback below runs later, so it captures copies of these numbers and not the reference
    // into the config.
    const float startFade = anim.StartFade;
    const float startScale = anim.StartScale;
    const float startOffset = anim.StartOffset;
    // The start values are set as the sequence's first step, ahead of the tweens that continue
    // from them.
    m_AnimSequence.AppendCallback(
        [this, self, group, startFade, startScale, startOffset]
        {
            if (group)
                group->Alpha = startFade;
            self->SetLocalScale(Engine::Vector3(startScale));
            m_Rise = startOffset;
        });
    if (entry.IsSpawnParticles)
    {
        const int amount = i_Amount;
        // Inserted at its own delay and not appended, so the burst runs alongside the steps
        // instead of holding them up.
        m_AnimSequence.InsertCallback(entry.Particles.SpawnDelay,
                                      [this, amount, i_AnimType] { SpawnParticles(amount, i_AnimType); });
    }
    // Each step appends its scale tween and joins the fade and the rise to it with the same
    // duration. The steps themselves follow one another: durations of 0.2, 0.5 and 0.3 make a
    // message of one second.
    for (const SimpleTextAnimData::Step* step : {&anim.Appear, &anim.Move, &anim.Disappear})
    {
        m_AnimSequence.Append(tweens
                                  .To([self] { return self->LocalScale(); },
                                      [self](Engine::Vector3 i_Scale) { self->SetLocalScale(i_Scale); },
                                      Engine::Vector3(step->Scale), step->Duration)
                                  .SetEase(step->Ease));
        if (group)
            m_AnimSequence.Join(tweens
                                    .To([group] { return group->Alpha; },
                                        [group](float i_Alpha) { group->Alpha = i_Alpha; }, step->Fade,
                                        step->Duration)
                                    .SetEase(step->Ease));
        // The rise is relative, unlike the scale and the fade, which are end values. A StartOffset
        // of 0.5 followed by offsets of 0.2, 1.0 and 0.3 ends at 2.0.
        m_AnimSequence.Join(tweens
                                .To([this] { return m_Rise; }, [this](float i_Rise) { m_Rise = i_Rise; },
                                    step->Offset, step->Duration)
                                .SetRelative()
                                .SetEase(step->Ease));
    }
    m_AnimSequence.OnComplete([this] { ReturnToPool(); });
    // Places the message at once; otherwise it would stay where its last use ended until the next
    // LateUpdate.
    FollowWorldPoint();
}

void CollectableEarnMessage::SpawnParticles(int i_Amount, eCollectableEarnMessageAnimType i_AnimType)
{
    if (!m_EarnParticles)
        return;
    // The burst may come well after ShowMessage, so the settings are looked up again here and not
    // held by the callback.
    const GameConfig& config = GameConfig::Required();
    const EarnMessageAnimData& entry = config.HUD.AnimationData.EarnMessage(i_AnimType);
    const CollectableData& data = config.HUD.Collectable(m_CollectableType);
    const ParticlesData& particles = entry.Particles;
    Engine::ParticleSystem& system = *m_EarnParticles;
    // m_Rise is not added: the burst starts from the spawn point and its own offset, however far
    // the text has risen.
    system.GetGameObject().GetTransform().SetPosition(m_SpawnPosition + particles.SpawnParticlesOffset);
    system.Count = particles.BurstCount(static_cast<float>(i_Amount));
    // Lifetime, size and speed are drawn once for the whole burst, so these settings vary between
    // messages.
    system.Lifetime = particles.ParticlesLifetime.Draw();
    // The collectable type scales the drawn size by the x of its ParticlesSize: a draw of 0.5 with
    // x at 2 gives 1.
    system.Size = particles.ParticlesSize.Draw() * data.ParticlesSize.x;
    system.Speed = particles.Speed.Draw();
    system.Spread = particles.SpawnConeRadius;
    system.Play();
}

// Done in LateUpdate so that a camera moved during the frame's Update is followed without lagging
// a frame.
void CollectableEarnMessage::LateUpdate()
{
    if (IsShowing())
        FollowWorldPoint();
}

void CollectableEarnMessage::FollowWorldPoint()
{
    // Without a camera there is nothing to project through, and the message keeps its last place.
    CameraManager* cameras = CameraManager::Instance();
    Engine::Camera* camera = cameras ? cameras->MainCamera() : nullptr;
    if (!m_Rect || !camera)
        return;
    const Engine::Vector3 screen = camera->WorldToScreenPoint(m_SpawnPosition + k_WorldUp * m_Rise);
    const Engine::Canvas* canvas = m_Rect->GetCanvas();
    const float scale = canvas ? canvas->ScaleFactor() : 1.0f;
    // Behind the camera the point means nothing: keep the message where it was.
    if (screen.z <= 0.0f || scale <= 0.0f)
        return;
    // With both anchors at the zero corner, AnchoredPosition counts from the corner where the
    // screen's pixels start.
    m_Rect->SetAnchors(Engine::Vector2(0.0f), Engine::Vector2(0.0f));
    // Dividing by the scale factor turns pixels into canvas units: (960, 540) at a factor of 2
    // becomes (480, 270).
    m_Rect->AnchoredPosition = Engine::Vector2(screen.x, screen.y) / scale;
}

void CollectableEarnMessage::OnDisable()
{
    // The sequence's callbacks hold this and pointers to its parts, so it must not run on after
    // the object is disabled.
    m_AnimSequence.Kill();
    m_AnimSequence = {};
}

void CollectableEarnMessage::ReturnToPool()
{
    // Cleared before the object is given up. Deactivating it runs OnDisable from within the
    // sequence's own completion, and OnDisable then finds no sequence to kill.
    m_AnimSequence = {};
    if (PoolManager* pool = PoolManager::Instance())
        pool->Queue(ePoolType::CollectableEarnMessage, GetGameObject());
    else
        GetGameObject().SetActive(false);
}
} // namespace KestruneSDKSlim::Collectable
