/*
 * Builds the arena from pooled objects when a level loads, runs its alternating green and red
 * phases, and hands the objects back on reset. Game events drive it: load lays out platforms,
 * billboard and player, start spawns bots and opens the first green phase, and after that each
 * phase change schedules the next until the level is completed. Deaths come in through one
 * handler, which lets guards shoot during red and counts bots until the player has won. Highlight
 * colours follow from two shares, and on rainy themes a separate tween chain makes the light
 * flicker and flash.
 */
#include "game/gameplay/level/LevelManager.h"

#include "engine/core/Assert.h"
#include "engine/core/PerlinNoise.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/TweenManager.h"
#include "game/framework/config/GameConfig.h"
#include "game/framework/gameloop/GameManagerBase.h"
#include "game/framework/managers/eExecutionOrder.h"
#include "game/framework/pool/PoolManager.h"
#include "game/framework/sound/SoundManager.h"
#include "game/framework/storage/StorageManager.h"
#include "game/gameplay/arena/Billboard.h"
#include "game/gameplay/arena/Doll.h"
#include "game/gameplay/arena/Guard.h"
#include "game/gameplay/arena/Platform.h"
#include "game/gameplay/cameras/CameraSwitcher.h"
#include "game/gameplay/characters/Bot.h"
#include "game/gameplay/characters/Player.h"
#include "game/themes/ColorSchemeManager.h"
#include "game/themes/ColorScheme_Theme.h"
#include "game/themes/SignalPalette.h"
#include "game/ui/MenuManagerBase.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace KestruneSDKSlim
{
namespace
{
constexpr const char* k_GameScreenName = "Screen_Game";
// Numbers 1..456 are dealt, one per bot.
constexpr int k_ShirtNumbers = 456;

// Falls back to level 1 when there is no storage.
int CurrentLevel()
{
    StorageManager* storage = StorageManager::Instance();
    return storage ? storage->CurrentLevel() : 1;
}

// Without storage the tutorial counts as not shown, so a level then starts with it.
bool IsTutorialShown()
{
    StorageManager* storage = StorageManager::Instance();
    return storage && storage->IsTutorialShown();
}

// The game's part of the theme this level wears. The scheme manager applies that theme after the
// arena is built, so the selection still names the last level's.
const ColorScheme_Custom* LevelCustomTheme()
{
    const ColorScheme_Theme* theme = ColorSchemeManager::CurrentLevelTheme();
    return theme ? &theme->Custom : nullptr;
}

void SwitchLevelCamera(CameraSwitcher::eCameraType i_Camera)
{
    if (CameraSwitcher* cameras = CameraSwitcher::Instance())
        cameras->SwitchCamera(i_Camera);
}

// Returns a pooled object found from one of its components: the object the pool lent.
template <typename T> T* TakeFromPool(PoolManager& i_Pool, ePoolType i_Type, Engine::GameObject*& o_Object)
{
    // The component may sit on a child, while the pool has to get back the object it lent. Callers
    // therefore keep o_Object for the player and the bots. It can be set even when the returned
    // component is null.
    o_Object = i_Pool.Dequeue(i_Type);
    KS_ASSERT(o_Object, "the pool has no template for an arena kind");
    if (!o_Object)
        return nullptr;
    T* component = o_Object->GetComponentInChildren<T>(true);
    KS_ASSERT(component, "a pooled arena object lacks its component");
    return component;
}

// Walks from the last item down, swapping each with one at or before it, so every order is equally
// likely given even draws. The upper bound of Range is exclusive: with three items, i = 2 draws
// from 0..2 and i = 1 from 0..1. Lists of zero or one item are left alone.
template <typename T> void Shuffle(std::vector<T>& io_Items)
{
    Engine::Random& random = Engine::Random::Global();
    for (int i = static_cast<int>(io_Items.size()) - 1; i > 0; --i)
        std::swap(io_Items[static_cast<size_t>(i)], io_Items[static_cast<size_t>(random.Range(0, i + 1))]);
}

// Exact at both ends, so a neutral or fully lit material equals its colour.
Engine::Color Blend(Engine::Color i_From, Engine::Color i_To, float i_Share)
{
    // Shares outside 0..1 give the nearer end. In between the mix is linear: a channel going from
    // 0.2 to 1.0 at share 0.5 becomes 0.6.
    if (i_Share <= 0.0f)
        return i_From;
    if (i_Share >= 1.0f)
        return i_To;
    return i_From + (i_To - i_From) * i_Share;
}

// The kick body is preferred because it can be somewhere else than the character's own transform.
Engine::Vector3 GridPositionOf(const Character& i_Character)
{
    if (const Engine::Rigidbody* kickBody = i_Character.KickBody())
        return kickBody->Position();
    return i_Character.GetTransform().Position();
}
} // namespace

LevelManager::LevelManager()
{
    SetExecutionOrder(eExecutionOrderBase::LevelManager);
}

KestruneSDKSlim::Billboard* LevelManager::Billboard() const
{
    return m_Billboard.Get();
}

const std::vector<Platform*>& LevelManager::Platforms() const
{
    // The function returns a reference, so the empty list shown before the first load has to
    // outlive the call.
    static const std::vector<Platform*> s_None;
    return m_Platforms ? *m_Platforms : s_None;
}

// The pointers are kept, not owned, so the objects have to outlive this manager's use of them. The
// light must be set before OnEnable for its intensity to be recorded there.
void LevelManager::SetSceneRefs(Engine::Material* i_BlockMaterial, Engine::Material* i_GreenHighlightMaterial,
                                Engine::Material* i_RedHighlightMaterial,
                                std::vector<Engine::ParticleSystem*> i_CompleteParticles,
                                Engine::Light* i_Light)
{
    m_BlocktMaterial = i_BlockMaterial;
    m_GreenHighlightMaterial = i_GreenHighlightMaterial;
    m_RedHighlightMaterial = i_RedHighlightMaterial;
    m_CompleteParticles = std::move(i_CompleteParticles);
    m_Light = i_Light;
}

// Either material may be null; applyHighlightColors then skips that mark.
void LevelManager::SetMarkMaterials(Engine::Material* i_TargetMarkMaterial,
                                    Engine::Material* i_WrongMarkMaterial)
{
    m_TargetMarkMaterial = i_TargetMarkMaterial;
    m_WrongMarkMaterial = i_WrongMarkMaterial;
}

void LevelManager::OnEnable()
{
    // A manager already flagged as destroyed takes no subscriptions, so no level event reaches it.
    if (m_IsDestroyed)
        return;
    m_LevelLoadedToken = GameManagerBase::OnLevelLoaded().Subscribe([this] { onLevelLoaded(); });
    m_LevelStartedToken = GameManagerBase::OnLevelStarted().Subscribe([this] { onLevelStarted(); });
    m_LevelResetToken = GameManagerBase::OnLevelReset().Subscribe([this] { onLevelReset(); });
    m_LevelCompletedToken = GameManagerBase::OnLevelCompleted().Subscribe([this] { onLevelCompleted(); });
    m_StartRunningToken = Player::OnStartRunning().Subscribe([this] { startRunning(); });
    m_StopRunningToken = Player::OnStopRunning().Subscribe([this] { stopRunning(); });
    // Characters raise this both when they have died and when they are due to be shot;
    // onDieCharacter tells the two apart.
    m_DieToken =
        Character::OnDie().Subscribe([this](Character& i_Character) { onDieCharacter(i_Character); });
    // The palette can change in the middle of a phase, so the materials are recoloured at once
    // from the current shares.
    m_AccessibilityToken =
        StorageManager::OnAccessibilityChanged().Subscribe([this] { applyHighlightColors(); });
    // The base to which FixedUpdate adds its storm noise.
    if (m_Light)
        m_InitialIntensity = m_Light->Intensity();
}

void LevelManager::OnDisable()
{
    Singleton<LevelManager>::OnDisable();
    GameManagerBase::OnLevelLoaded().Unsubscribe(m_LevelLoadedToken);
    GameManagerBase::OnLevelStarted().Unsubscribe(m_LevelStartedToken);
    GameManagerBase::OnLevelReset().Unsubscribe(m_LevelResetToken);
    GameManagerBase::OnLevelCompleted().Unsubscribe(m_LevelCompletedToken);
    Player::OnStartRunning().Unsubscribe(m_StartRunningToken);
    Player::OnStopRunning().Unsubscribe(m_StopRunningToken);
    Character::OnDie().Unsubscribe(m_DieToken);
    StorageManager::OnAccessibilityChanged().Unsubscribe(m_AccessibilityToken);
    // The callbacks capture this, so a phase change or lightning step must not stay scheduled once
    // the manager is disabled.
    killLevelTweens();
}

void LevelManager::OnDestroy()
{
    Singleton<LevelManager>::OnDestroy();
    killLevelTweens();
}

void LevelManager::killLevelTweens()
{
    // Every delayed call and tween of this manager that points back at it carries it as target,
    // but for the highlight tweens, which carry their material.
    Engine::TweenManager::Default().Kill(this);
    killHighlightTweens();
}

// ---- level load ------------------------------------------------------------------------------

void LevelManager::onLevelLoaded()
{
    if (const ColorScheme_Custom* custom = LevelCustomTheme(); custom && m_Light)
    {
        m_Light->SetColor(custom->LightColor);
        m_Light->SetIntensity(custom->LightIntensity);
    }
    // Stopped here as well as in spawnLigtning, because that method returns before its own kill
    // when the new theme has no rain, and the last level's storm would go on.
    m_LightningTween.Kill();
    m_LightningGuard.Reset();
    spawnLigtning();
    m_IsRed = false;

    GameConfig& config = GameConfig::Required();
    LevelsVariablesEditor& levels = config.Levels;
    levels.UseTwoCurvesForGrid();
    const int level = CurrentLevel();
    m_RowNumber = levels.GetRowNumber(level);
    m_ColumnNumber = levels.GetColumnNumber(level);
    const float d = levels.DistanceBetweenPlatforms;
    // Starts a fresh list. It drops only the pointers; the platforms themselves went back to the
    // pool in onLevelReset.
    m_Platforms.emplace();

    PoolManager* pool = PoolManager::Instance();
    KS_ASSERT(pool, "the scene holds the pool manager");
    if (!pool)
        return;
    // Centres the grid on the origin. With d = 2, four columns start at 1 - 4 = -3 and lie at -3,
    // -1, 1, 3; five columns start at 0 - 4 = -4 and lie at -4, -2, 0, 2, 4. Integer division
    // drops the odd column.
    const float startX =
        (m_ColumnNumber % 2 == 0 ? d / 2.0f : 0.0f) - d * static_cast<float>(m_ColumnNumber / 2);
    const float startZ = (m_RowNumber % 2 == 0 ? d / 2.0f : 0.0f) - d * static_cast<float>(m_RowNumber / 2);
    for (int i = 0; i < m_ColumnNumber; ++i)
        for (int j = 0; j < m_RowNumber; ++j)
        {
            Engine::GameObject* object = nullptr;
            // A platform the pool cannot supply leaves a hole in the grid, so the list may be
            // shorter than rows times columns.
            if (Platform* platform = TakeFromPool<Platform>(*pool, ePoolType::Platform, object))
            {
                platform->Initlialize(startX + d * static_cast<float>(i), startZ + d * static_cast<float>(j));
                m_Platforms->push_back(platform);
            }
        }

    Engine::GameObject* billboardObject = nullptr;
    KestruneSDKSlim::Billboard* billboard =
        TakeFromPool<KestruneSDKSlim::Billboard>(*pool, ePoolType::Billboard, billboardObject);
    // Placed beyond the grid's edge: five rows at d = 2 reach 5 from the origin, and
    // BillboardOffset is added to that.
    m_Billboard = billboard;
    if (billboard)
        billboard->Initialize(levels.BillboardOffset + d * static_cast<float>(m_RowNumber) / 2.0f);

    Engine::GameObject* playerObject = nullptr;
    KestruneSDKSlim::Player* player =
        TakeFromPool<KestruneSDKSlim::Player>(*pool, ePoolType::Player, playerObject);
    // The component is kept for play and the lent object for the return to the pool; the two need
    // not be on the same object.
    m_Player = player;
    m_PlayerObject = playerObject;
    if (player)
    {
        // With an even count the origin lies between two platforms, so the player is moved half a
        // step onto one. For four columns at d = 2 that is x = 1, one of -3, -1, 1, 3.
        const Engine::Vector3 centre(m_ColumnNumber % 2 == 0 ? d / 2.0f : 0.0f, 0.0f,
                                     m_RowNumber % 2 == 0 ? d / 2.0f : 0.0f);
        player->Initialize(centre + Engine::Vector3(0.0f, levels.CharaceterAppearOffset, 0.0f));
        player->SetNumber(k_PlayerNumber);
        // Has to follow Initialize, which clears the flag. The player then stands still in the
        // menu until the level starts.
        player->IsBlockMove = true;
        if (CameraSwitcher* cameras = CameraSwitcher::Instance())
        {
            // Without a billboard or a doll the cameras are given a null target for it.
            Engine::Transform* dollTarget =
                billboard && billboard->Doll() ? &billboard->Doll()->GetTransform() : nullptr;
            cameras->SetTargets(*player, dollTarget);
            cameras->SwitchCamera(CameraSwitcher::eCameraType::MainMenuCamera);
        }
    }

    m_RoundNumber = 0;
    m_Time = config.GamePlay.TotalSeconds;

    // The fade writes m_WrongLit at every step, so it has to stop before the shares are zeroed.
    // The materials outlive a level and would otherwise open the new one still lit.
    killHighlightTweens();
    m_TargetsLit = 0.0f;
    m_WrongLit = 0.0f;
    applyHighlightColors();
}

// Recomputes the highlight and mark colours from the block colour, the level's palette and the two
// shares. At share 0 a highlight looks like a plain block, at 1 it shows its full signal colour.
// Call it after changing m_TargetsLit or m_WrongLit, since the shares alone change nothing on
// screen.
void LevelManager::applyHighlightColors()
{
    if (!m_BlocktMaterial)
        return;
    // Read anew on each call, so highlights blend from the block colour in force now, not from one
    // stored at load.
    const Engine::Color block = m_BlocktMaterial->MainColor();
    const int level = CurrentLevel();
    const Engine::Color target = SignalPalette::TargetColor(level);
    const Engine::Color wrong = SignalPalette::WrongColor(level);
    if (m_GreenHighlightMaterial)
        m_GreenHighlightMaterial->SetMainColor(Blend(block, target, m_TargetsLit));
    if (m_RedHighlightMaterial)
        m_RedHighlightMaterial->SetMainColor(Blend(block, wrong, m_WrongLit));
    // The marks use the same shares as their platforms, so a mark never shows ahead of its
    // highlight.
    if (m_TargetMarkMaterial)
        m_TargetMarkMaterial->SetMainColor(
            Blend(block, SignalPalette::TargetMarkColor(target, block), m_TargetsLit));
    if (m_WrongMarkMaterial)
        m_WrongMarkMaterial->SetMainColor(Blend(block, SignalPalette::WrongMarkColor(wrong), m_WrongLit));
}

// These tweens carry the material as their target, so killing by this manager does not reach them.
void LevelManager::killHighlightTweens()
{
    Engine::TweenManager& tweens = Engine::TweenManager::Default();
    if (m_GreenHighlightMaterial)
        tweens.Kill(static_cast<const void*>(m_GreenHighlightMaterial));
    if (m_RedHighlightMaterial)
        tweens.Kill(static_cast<const void*>(m_RedHighlightMaterial));
}

void LevelManager::onLevelReset()
{
    // Nothing has been loaded yet, so there is nothing to give back.
    if (!m_Platforms)
        return;
    PoolManager* pool = PoolManager::Instance();
    if (!pool)
        return;
    for (Platform* platform : *m_Platforms)
        pool->Queue(ePoolType::Platform, platform->GetGameObject());
    if (KestruneSDKSlim::Billboard* billboard = m_Billboard.Get())
        pool->Queue(ePoolType::Billboard, billboard->GetGameObject());
    // Handles are resolved here because the object may have been destroyed since it was lent.
    if (Engine::GameObject* playerObject = m_PlayerObject.Get())
        pool->Queue(ePoolType::Player, *playerObject);
    for (const Engine::Handle<Engine::GameObject>& bot : m_BotObjects)
        if (Engine::GameObject* object = bot.Get())
            pool->Queue(ePoolType::Bot, *object);
    // Emptied so that a second reset cannot queue the same bots again, and so that delayed calls
    // that walk m_Bots find none.
    m_Bots.clear();
    m_BotObjects.clear();
    m_Time = GameConfig::Required().GamePlay.TotalSeconds;
}

// ---- level start -----------------------------------------------------------------------------

void LevelManager::onLevelStarted()
{
    SwitchLevelCamera(CameraSwitcher::eCameraType::StandCamera);
    if (MenuManagerBase* menus = MenuManagerBase::Instance())
        menus->OpenMenuScreen(k_GameScreenName);
    m_Time = GameConfig::Required().GamePlay.TotalSeconds;
    if (IsTutorialShown())
        StartGameAfterTutorial();
    else
        Tutorial();
}

// Opens the level with a tutorial camera and a green phase of fixed length. Otherwise it follows
// the same steps as StartGameAfterTutorial, and a change to the order in one most likely belongs
// in the other.
void LevelManager::Tutorial()
{
    KS_ASSERT(m_Player, "a level starts after its load");
    if (!m_Player)
        return;
    SwitchLevelCamera(CameraSwitcher::eCameraType::Tutorial);
    // A camera switch left from an earlier start would cut this tutorial view short.
    m_TutorialCameraCall.Kill();
    m_TutorialCameraCall = Engine::TweenManager::Default()
                               .DelayedCall(k_TutorialCameraDuration, []
                                            { SwitchLevelCamera(CameraSwitcher::eCameraType::StandCamera); })
                               .SetTarget(this);
    m_Player->IsBlockMove = false;
    // Zeroed before the bots appear, because onDieCharacter compares this count with the number of
    // bots spawned.
    m_KilledBotsNumber = 0;
    // The bots must exist before startGreen, which sets them running.
    spawnBots();
    m_IsRed = false;
    // Needed here because startGreen draws target cells itself only once the tutorial has been
    // shown; without this the first phase would have none.
    setTargetCells();
    startGreen(k_TutorialGreenDuration);
    scheduleChangeState(k_TutorialGreenDuration);
    dealNumbers();
}

void LevelManager::StartGameAfterTutorial()
{
    KS_ASSERT(m_Player, "a level starts after its load");
    if (!m_Player)
        return;
    m_Player->IsBlockMove = false;
    m_KilledBotsNumber = 0;
    spawnBots();
    m_IsRed = false;
    // Drawn once and used for both calls below, so the targets light up in step with the phase's
    // real end.
    const float duration = GameConfig::Required().GamePlay.GreenLightDuration.Draw();
    setTargetCells();
    startGreen(duration);
    scheduleChangeState(duration);
    dealNumbers();
}

void LevelManager::spawnBots()
{
    // Only forgets the last bots; onLevelReset is what returns them to the pool.
    m_Bots.clear();
    m_BotObjects.clear();
    PoolManager* pool = PoolManager::Instance();
    if (!pool)
        return;
    const LevelsVariablesEditor& levels = GameConfig::Required().Levels;
    const int level = CurrentLevel();
    // The bound is drawn again before every spawn. Numbers run out at 456, so no more bots than that.
    while (static_cast<int>(m_Bots.size()) < std::min(levels.GetBotNumber(level), k_ShirtNumbers))
    {
        Engine::GameObject* object = nullptr;
        Bot* bot = TakeFromPool<Bot>(*pool, ePoolType::Bot, object);
        // The list would not grow, so going on would loop forever.
        if (!bot)
            break;
        // Taken before the bot is added, so the phases run 0, 1, 2 and no two bots in a level
        // share one.
        bot->AnimationPhase = static_cast<int>(m_Bots.size());
        m_Bots.push_back(bot);
        m_BotObjects.emplace_back(object);
        bot->Initialize(randomSpawnPosition() + Engine::Vector3(0.0f, levels.CharaceterAppearOffset, 0.0f));
    }
}

// Draws random points until one is far enough from the player, at most k_SpawnDraws times. The
// last draw is used even when it is too close, so a small arena still gets its bots and the loop
// always ends.
Engine::Vector3 LevelManager::randomSpawnPosition() const
{
    Engine::Random& random = Engine::Random::Global();
    const float d = GameConfig::Required().Levels.DistanceBetweenPlatforms;
    // Keeps spawns off the rim: ten columns at d = 2 reach 10 to either side of the origin, and
    // spawns reach at most 0.4 * 10 * 2 = 8.
    const float columns = 0.4f * static_cast<float>(m_ColumnNumber);
    const float rows = 0.4f * static_cast<float>(m_RowNumber);
    const Engine::Vector3 player = playerBodyPosition();
    Engine::Vector3 point(0.0f);
    for (int draw = 0; draw < k_SpawnDraws; ++draw)
    {
        const float u = random.Range(-columns, columns);
        const float v = random.Range(-rows, rows);
        point = Engine::Vector3(d * u, 0.0f, d * v);
        if (glm::distance(point, player) >= k_SpawnMinDistanceFromPlayer)
            break;
    }
    return point;
}

// Shuffles the whole range and gives the first entries to the bots, so no two bots wear the same
// number and no repeated draws are needed.
void LevelManager::dealNumbers()
{
    std::vector<int> numbers(k_ShirtNumbers);
    std::iota(numbers.begin(), numbers.end(), 1);
    Shuffle(numbers);
    for (size_t k = 0; k < m_Bots.size() && k < numbers.size(); ++k)
        m_Bots[k]->SetNumber(numbers[k]);
}

// Falls back to the origin without a player, so distance checks still have a point to measure
// from.
Engine::Vector3 LevelManager::playerBodyPosition() const
{
    return m_Player ? m_Player->BodyPosition() : Engine::Vector3(0.0f);
}

// ---- light cycle -----------------------------------------------------------------------------

void LevelManager::scheduleChangeState(float i_Delay)
{
    // At most one phase change may be pending; a second would make the light switch twice as
    // often.
    m_ChangeGameStateTween.Kill();
    m_ChangeGameStateTween =
        Engine::TweenManager::Default().DelayedCall(i_Delay, [this] { changeState(); }).SetTarget(this);
}

// Keeps the cycle going: it starts the opposite phase, then schedules itself for that phase's end.
// Killing m_ChangeGameStateTween is therefore enough to stop the light.
void LevelManager::changeState()
{
    const GamePlayVariablesEditor& gameplay = GameConfig::Required().GamePlay;
    float duration = 0.0f;
    // Still tells the phase that is ending; startGreen and startRed flip it.
    if (m_IsRed)
    {
        duration = gameplay.GreenLightDuration.Draw();
        startGreen(duration);
    }
    else
    {
        duration = gameplay.RedLightDuration.Draw();
        startRed(duration);
    }
    scheduleChangeState(duration);
}

// Opens a green phase: guards, bots and doll are told, the targets are redrawn and the highlights
// go dark. Two delayed calls follow, one that gives the bots their round start and one that lights
// the targets near the end.
void LevelManager::startGreen(float i_Duration)
{
    // The first argument tells whether the light is red.
    s_OnStateChanged.Raise(false, i_Duration);
    KestruneSDKSlim::Billboard* billboard = m_Billboard.Get();
    if (billboard)
        for (Guard* guard : billboard->Guards())
            guard->StartGreen();
    for (Bot* bot : m_Bots)
        bot->RunRandom();
    // Uses m_RoundNumber before it is raised below, so the first round evaluates the target curve
    // at 0.
    if (IsTutorialShown())
        setTargetCells();

    const CustomizationParametersEditor& customization = GameConfig::Required().Customization;
    const float appearDelay = customization.PlatformParameters.GreenHighlightAppearDelay;
    // Not replacing an earlier call: a green phase shorter than the delay still gives every bot
    // its round start.
    Engine::TweenManager::Default()
        .DelayedCall(appearDelay,
                     [this]
                     {
                         // The number is read when the call runs, after the increment below: in
                         // the first round the bots normally get 1, while the target cells were
                         // drawn for 0.
                         for (Bot* bot : m_Bots)
                             bot->StartGreen(m_RoundNumber);
                     })
        .SetTarget(this);

    m_IsRed = false;
    if (billboard && billboard->Doll())
        billboard->Doll()->StartGreen();
    ++m_RoundNumber;

    // Targets are hidden at the start of green, so the player cannot yet see where to stand.
    m_TargetsLit = 0.0f;
    m_WrongLit = 0.0f;
    applyHighlightColors();

    auto lightTargets = [this]
    {
        m_TargetsLit = 1.0f;
        applyHighlightColors();
    };
    // Here the delay counts back from the end of the phase. With 5 seconds of green and a delay of
    // 1, the targets light after 4 seconds, one second before red; a phase no longer than the
    // delay lights them at once.
    const float lightUpAfter = i_Duration - appearDelay;
    if (lightUpAfter <= 0.0f)
        lightTargets();
    else
        Engine::TweenManager::Default().DelayedCall(lightUpAfter, lightTargets).SetTarget(this);
}

// Opens a red phase and fades the wrong platforms in. m_TargetsLit is left alone, so the targets
// lit during green stay visible.
void LevelManager::startRed(float i_Duration)
{
    s_OnStateChanged.Raise(true, i_Duration);
    KestruneSDKSlim::Billboard* billboard = m_Billboard.Get();
    if (billboard)
        for (Guard* guard : billboard->Guards())
            guard->StartRed();
    // The list keeps dead bots until the reset, so they are passed over here.
    for (Bot* bot : m_Bots)
        if (!bot->IsDead())
            bot->StartRed();
    // While this is set, onDieCharacter lets a guard shoot; before it, the shot is rejected.
    m_IsRed = true;
    if (billboard && billboard->Doll())
        billboard->Doll()->StartRed();

    // The fade is tied to this material. Without it m_WrongLit stays at 0, and the wrong marks
    // keep the block colour too.
    if (m_RedHighlightMaterial)
    {
        Engine::TweenManager& tweens = Engine::TweenManager::Default();
        // A fade still running from the last red phase would write m_WrongLit alongside the new
        // one.
        tweens.Kill(static_cast<const void*>(m_RedHighlightMaterial));
        const CustomizationParametersEditor::PlatformParametersEditor& platform =
            GameConfig::Required().Customization.PlatformParameters;
        // From the block colour to the red; the colours are read at every step, so a change of
        // palette during the tween follows at once.
        m_WrongLit = 0.0f;
        applyHighlightColors();
        tweens
            .Value(0.0f, 1.0f, platform.RedHighlightAppearDuration,
                   [this](float i_Share)
                   {
                       m_WrongLit = i_Share;
                       applyHighlightColors();
                   })
            .SetEase(platform.RedHighlightAppearEase)
            .SetTarget(static_cast<const void*>(m_RedHighlightMaterial));
    }
}

// Splits the grid at random into targets and wrong cells. Walking a shuffled list once makes the
// choice random without repeats, and platforms close to the player go to the wrong side so that
// reaching a target takes a run.
void LevelManager::setTargetCells()
{
    const std::vector<Platform*>& platforms = Platforms();
    const float fraction =
        GameConfig::Required().GamePlay.TargetCellsNumber.Evaluate(static_cast<float>(m_RoundNumber));
    // The curve gives a share of the grid: 0.1 of 63 platforms is 6.3, rounded to 6. A share that
    // rounds to 0 still asks for one. Fewer than wanted are chosen when too few lie far enough
    // away.
    const int wanted = std::max(Engine::RoundToInt(fraction * static_cast<float>(platforms.size())), 1);
    const float minDistance = GameConfig::Required().Levels.TargetCellsMinDisatanceFromPlayer;
    const Engine::Vector3 player = playerBodyPosition();

    // Kept between rounds, so a phase change allocates nothing once the grid's size is known.
    std::vector<Platform*>& order = m_TargetOrder;
    order.assign(platforms.begin(), platforms.end());
    Shuffle(order);
    m_CorrectPlatforms.clear();
    m_WrongPlatforms.clear();
    for (Platform* platform : order)
    {
        if (static_cast<int>(m_CorrectPlatforms.size()) < wanted &&
            glm::distance(platform->GetTransform().Position(), player) > minDistance)
        {
            m_CorrectPlatforms.push_back(platform);
            platform->SetHighlight(true);
        }
        else
        {
            m_WrongPlatforms.push_back(platform);
            platform->SetHighlight(false);
        }
    }
    // Since at least one is wanted, an empty list means that no platform lies beyond minDistance.
    // One is then chosen regardless of distance, so the round has somewhere to stand.
    if (m_CorrectPlatforms.empty() && !order.empty())
    {
        m_CorrectPlatforms.push_back(order.front());
        order.front()->SetHighlight(true);
    }
}

void LevelManager::onLevelCompleted()
{
    // Without the pending call no further phase is started, as changeState is what schedules the
    // next.
    m_ChangeGameStateTween.Kill();
}

// ---- standing, destinations, deaths ----------------------------------------------------------

bool LevelManager::IsOnCorrectPlatform(const Character& i_Character) const
{
    // Tests a square of side d around each target and ignores height. With d = 2, a target at x =
    // 1 covers 0 to 2 with both edges included, so neighbouring cells meet without a gap.
    const float half = GameConfig::Required().Levels.DistanceBetweenPlatforms / 2.0f;
    const Engine::Vector3 position = GridPositionOf(i_Character);
    for (const Platform* platform : m_CorrectPlatforms)
    {
        const Engine::Vector3 centre = platform->GetTransform().Position();
        if (centre.x - half <= position.x && position.x <= centre.x + half && centre.z - half <= position.z &&
            position.z <= centre.z + half)
            return true;
    }
    return false;
}

// Gives a bot a point to head for: the nearest target for Correct, a random wrong cell for Wrong,
// and otherwise a random cell. Without a grid the starting position comes back, so the caller gets
// a usable point.
Engine::Vector3 LevelManager::SelectPlatformPosition(eSelectPlatformType i_SelectType,
                                                     Engine::Vector3 i_FromPosition) const
{
    KS_ASSERT(i_SelectType != eSelectPlatformType::Unknown, "Unknown is not a platform kind");
    Engine::Random& random = Engine::Random::Global();
    const std::vector<Platform*>& all = Platforms();
    // Needs a list that is not empty; each branch below checks this before calling it.
    auto pickFrom = [&random](const std::vector<Platform*>& i_List)
    { return i_List[static_cast<size_t>(random.Range(0, static_cast<int>(i_List.size())))]; };

    const Platform* chosen = nullptr;
    if (i_SelectType == eSelectPlatformType::Correct && !m_CorrectPlatforms.empty())
    {
        // Its starting value is never compared, because the first platform is taken through the
        // null check on chosen.
        float best = 0.0f;
        for (const Platform* platform : m_CorrectPlatforms)
        {
            const float distance = glm::distance(platform->GetTransform().Position(), i_FromPosition);
            if (!chosen || distance < best)
            {
                chosen = platform;
                best = distance;
            }
        }
    }
    else if (i_SelectType == eSelectPlatformType::Wrong && !m_WrongPlatforms.empty())
    {
        chosen = pickFrom(m_WrongPlatforms);
    }
    else if (!all.empty())
    {
        // Any, or a kind the round has none of (every platform a target, or none chosen yet):
        // some platform of the grid rather than no answer.
        chosen = pickFrom(all);
    }
    if (!chosen)
        return i_FromPosition;

    // Moves the point off the centre so that bots sharing a platform spread out. At d = 2 the
    // offset is below 0.6, well inside the cell's half width of 1, so the point still passes
    // IsOnCorrectPlatform for a target.
    const float yaw = glm::radians(static_cast<float>(random.Range(0, 360)));
    const float distance = random.Range(0.0f, 0.3f * GameConfig::Required().Levels.DistanceBetweenPlatforms);
    return chosen->GetTransform().Position() + Engine::Vector3(std::sin(yaw), 0.0f, std::cos(yaw)) * distance;
}

// Handles both a character that is already dead and one that is due to be shot. The second is
// refused during green and passed to a randomly chosen guard during red.
void LevelManager::onDieCharacter(Character& i_Character)
{
    if (!i_Character.IsDead())
    {
        if (!m_IsRed)
        {
            // The light may have changed since the shot was asked for. Returning here also keeps
            // the bot out of the kill count.
            i_Character.RejectShot();
            return;
        }
        KestruneSDKSlim::Billboard* billboard = m_Billboard.Get();
        KS_ASSERT(billboard && !billboard->Guards().empty(), "the billboard carries the guards");
        if (billboard && !billboard->Guards().empty())
        {
            const std::vector<Guard*>& guards = billboard->Guards();
            guards[static_cast<size_t>(Engine::Random::Global().Range(0, static_cast<int>(guards.size())))]
                ->ShootCharacter(i_Character);
        }
    }
    // Counted on reaching this line, whether the bot was dead already or has just been given to a
    // guard. The player's own death does not count.
    if (dynamic_cast<Bot*>(&i_Character))
        ++m_KilledBotsNumber;
    // Runs after the player's death as well; CompleteLevel ignores a dead player and repeated
    // calls.
    if (m_KilledBotsNumber >= static_cast<int>(m_Bots.size()) && m_Player)
        m_Player->CompleteLevel();
}

// Called from the player's win sequence, before the game manager is told of the win, so confetti
// and sound accompany the dance.
void LevelManager::PreLevelComplete()
{
    const Engine::Vector3 body = playerBodyPosition();
    const Engine::Vector3 offset(k_ConfettiOffsetX, 0.0f, 0.0f);
    // The first two effects go to either side of the player along X. With fewer than two, they
    // play where they stand, as do further ones.
    if (m_CompleteParticles.size() >= 2)
    {
        m_CompleteParticles[0]->GetTransform().SetPosition(body + offset);
        m_CompleteParticles[1]->GetTransform().SetPosition(body - offset);
    }
    for (Engine::ParticleSystem* confetti : m_CompleteParticles)
        confetti->Play();
    if (SoundManager* sound = SoundManager::Instance())
        sound->PlayCompleteSound();
}

// ---- storm light -----------------------------------------------------------------------------

void LevelManager::spawnLigtning()
{
    // First step of a repeating chain: the progression rises from 0 to 1, lightningFall brings it
    // back to 0, and after a drawn pause this runs again. The theme is checked on every pass, so
    // the chain ends by itself once the theme has no rain.
    const ColorScheme_Custom* custom = LevelCustomTheme();
    m_IsLightningActive = custom && custom->IsUseRain;
    if (!m_IsLightningActive)
        return;
    const GamePlayVariablesEditor& gameplay = GameConfig::Required().GamePlay;
    m_LightningTween.Kill();
    m_LightningTween = Engine::TweenManager::Default()
                           .Value(0.0f, 1.0f, gameplay.LightningInDuration.Draw(),
                                  [this](float i_Value) { m_LightningProgression = i_Value; })
                           .SetEase(gameplay.LightningInProgressionEase)
                           .SetTarget(this)
                           .OnComplete([this] { lightningFall(); });
}

// Second half of a strike. Rise, fall and pause in turn occupy m_LightningTween, so killing that
// one handle stops the chain at any point.
void LevelManager::lightningFall()
{
    const GamePlayVariablesEditor& gameplay = GameConfig::Required().GamePlay;
    m_LightningTween =
        Engine::TweenManager::Default()
            .Value(1.0f, 0.0f, gameplay.LightningOutDuration.Draw(),
                   [this](float i_Value) { m_LightningProgression = i_Value; })
            .SetEase(gameplay.LightningOutProgressionEase)
            .SetTarget(this)
            .OnComplete(
                [this]
                {
                    m_LightningTween =
                        Engine::TweenManager::Default()
                            .DelayedCall(GameConfig::Required().GamePlay.LightningPeriod.Draw(),
                                         [this] { spawnLigtning(); })
                            .SetTarget(this);
                });
}

// Sets the storm light from smooth noise. The lightning progression moves the noise band and speed
// from calm to strike values, so one formula covers both the gentle flicker and the flash.
void LevelManager::FixedUpdate()
{
    if (!m_IsLightningActive || !m_Light)
        return;
    const GamePlayVariablesEditor& gameplay = GameConfig::Required().GamePlay;
    // With reduced motion the strikes are left out and only the storm's gentle flicker stays.
    const float p = StorageManager::IsReducedMotionChosen() ? 0.0f : m_LightningProgression;
    // With a calm band of -0.1..0.1, a strike band of 0..2 and p = 0.5, the band becomes
    // -0.05..1.05. Noise of 0.5 then adds 0.5 to the initial intensity.
    const float low =
        std::lerp(gameplay.LightningNoiseHeightNormal.Min, gameplay.LightningNoiseHeight.Min, p);
    const float high =
        std::lerp(gameplay.LightningNoiseHeightNormal.Max, gameplay.LightningNoiseHeight.Max, p);
    // Multiplies the game time, so a larger scale moves through the noise faster and the light
    // flickers more quickly.
    const float scale = std::lerp(gameplay.LightningNoiseScaleNormal, gameplay.LightningNoiseScale, p);
    const float noise =
        Engine::PerlinNoise(scale * static_cast<float>(Engine::Time::GameTime()), m_LightningNoiseY);
    // A dark theme with a negative noise band could dip below zero, which no light can be.
    const float intensity = std::max(0.0f, m_InitialIntensity + std::lerp(low, high, noise));
    // The value passes through the guard last, together with its time. The guard is reset on each
    // load, so one level's light history does not carry into the next.
    m_Light->SetIntensity(m_LightningGuard.Filter(intensity, Engine::Time::GameTime()));
}
} // namespace KestruneSDKSlim
