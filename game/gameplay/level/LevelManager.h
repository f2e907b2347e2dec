#pragma once

#include "engine/core/Event.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Object.h"
#include "engine/tween/TweenHandle.h"
#include "game/framework/managers/Singleton.h"
#include "game/util/FlashGuard.h"

#include <optional>
#include <vector>

namespace Engine
{
class Light;
class Material;
class ParticleSystem;
} // namespace Engine

namespace KestruneSDKSlim
{
class Billboard;
class Bot;
class Character;
class Platform;
class Player;

// Owns one level of the arena: builds the platform grid, the billboard and the player when a level
// loads, spawns the bots and starts the light cycle when it starts, alternates green and red phases
// with their target platforms, answers every death request and lets the player win once the last
// bot is dead. The scene gives it the shared platform materials, the confetti and the main light.
class LevelManager : public Singleton<LevelManager>
{
public:
    enum class eSelectPlatformType
    {
        Any = 0,
        Correct = 1,
        Wrong = 2,
        Unknown = 3,
    };

    // (i_IsRed, i_Duration): raised first thing at the start of every light phase.
    using StateChangedEvent = Engine::Event<bool, float>;
    static Engine::EventSink<bool, float> OnStateChanged() { return s_OnStateChanged; }

    LevelManager();

    bool IsRed() const { return m_IsRed; }
    KestruneSDKSlim::Billboard* Billboard() const;
    KestruneSDKSlim::Player* Player() const { return m_Player; }

    // First play: the tutorial camera, then a fixed 6-second first green phase.
    void Tutorial();
    void StartGameAfterTutorial();
    // Level-complete confetti and sound around the player.
    void PreLevelComplete();
    // Whether the character's kick body stands inside the square of a target platform (borders
    // included, height ignored).
    bool IsOnCorrectPlatform(const Character& i_Character) const;
    // A point near the centre of a platform of the given kind; for Correct, the target nearest to
    // i_FromPosition. When the round has no platform of the kind asked for (every platform a
    // target, or no targets chosen yet), any platform of the grid; Unknown is not a kind.
    Engine::Vector3 SelectPlatformPosition(eSelectPlatformType i_SelectType,
                                           Engine::Vector3 i_FromPosition) const;

    // The scene's shared materials (block, green highlight, red highlight), the level-complete
    // confetti (at least two) and the arena's main light.
    void SetSceneRefs(Engine::Material* i_BlockMaterial, Engine::Material* i_GreenHighlightMaterial,
                      Engine::Material* i_RedHighlightMaterial,
                      std::vector<Engine::ParticleSystem*> i_CompleteParticles, Engine::Light* i_Light);
    // The shared materials of the marks laid on targets and on red platforms: neutral (the block
    // colour) while the highlights are, lit with them.
    void SetMarkMaterials(Engine::Material* i_TargetMarkMaterial, Engine::Material* i_WrongMarkMaterial);

    // The current level, for drivers, reports and tests.
    const std::vector<Platform*>& Platforms() const;
    const std::vector<Platform*>& CorrectPlatforms() const { return m_CorrectPlatforms; }
    const std::vector<Platform*>& WrongPlatforms() const { return m_WrongPlatforms; }
    const std::vector<Bot*>& Bots() const { return m_Bots; }
    int RowNumber() const { return m_RowNumber; }
    int ColumnNumber() const { return m_ColumnNumber; }
    int RoundNumber() const { return m_RoundNumber; }
    int KilledBotsNumber() const { return m_KilledBotsNumber; }
    float LevelTime() const { return m_Time; }
    float LightningProgression() const { return m_LightningProgression; }
    bool IsLightningActive() const { return m_IsLightningActive; }
    float InitialIntensity() const { return m_InitialIntensity; }
    Engine::Material* BlockMaterial() const { return m_BlocktMaterial; }
    Engine::Material* GreenHighlightMaterial() const { return m_GreenHighlightMaterial; }
    Engine::Material* RedHighlightMaterial() const { return m_RedHighlightMaterial; }
    // How lit the targets, and the other platforms during red, are: 0 neutral .. 1 fully lit.
    float TargetsLit() const { return m_TargetsLit; }
    float WrongLit() const { return m_WrongLit; }
    Engine::Material* TargetMarkMaterial() const { return m_TargetMarkMaterial; }
    Engine::Material* WrongMarkMaterial() const { return m_WrongMarkMaterial; }

    // The first green phase of the tutorial level, in seconds.
    static constexpr float k_TutorialGreenDuration = 6.0f;
    // Seconds the tutorial camera shows the doll before the stand camera takes over.
    static constexpr float k_TutorialCameraDuration = 2.0f;
    static constexpr int k_PlayerNumber = 456;
    // Spawn points closer than this to the player are drawn again, up to k_SpawnDraws draws.
    static constexpr float k_SpawnMinDistanceFromPlayer = 2.0f;
    static constexpr int k_SpawnDraws = 6;
    // Confetti sits this far either side of the player along x.
    static constexpr float k_ConfettiOffsetX = 1.5f;
    // A swing of the storm light's intensity this large counts toward a flash (a tenth of a plain
    // light); the light never flashes three times in a second.
    static constexpr float k_LightningFlashStep = 0.1f;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void FixedUpdate() override;

private:
    static inline StateChangedEvent s_OnStateChanged;

    void onLevelLoaded();
    void onLevelStarted();
    void onLevelReset();
    void onLevelCompleted();
    void startRunning() {}
    void stopRunning() {}
    void onDieCharacter(Character& i_Character);

    void spawnLigtning();
    void lightningFall();
    void setTargetCells();
    void startGreen(float i_Duration);
    void startRed(float i_Duration);
    void changeState();
    void scheduleChangeState(float i_Delay);

    void spawnBots();
    Engine::Vector3 randomSpawnPosition() const;
    void dealNumbers();
    Engine::Vector3 playerBodyPosition() const;
    void killHighlightTweens();
    void killLevelTweens();
    // The highlight and mark materials from how lit each kind is and the colours of the moment.
    void applyHighlightColors();

    // Absent until the first build: a reset before any load has nothing to return.
    std::optional<std::vector<Platform*>> m_Platforms;
    Engine::Handle<KestruneSDKSlim::Billboard> m_Billboard;
    KestruneSDKSlim::Player* m_Player = nullptr;
    std::vector<Bot*> m_Bots;
    // The objects the pool lent, which the characters' components may sit below.
    Engine::Handle<Engine::GameObject> m_PlayerObject;
    std::vector<Engine::Handle<Engine::GameObject>> m_BotObjects;
    Engine::Material* m_BlocktMaterial = nullptr;
    Engine::Material* m_GreenHighlightMaterial = nullptr;
    Engine::Material* m_RedHighlightMaterial = nullptr;
    Engine::Material* m_TargetMarkMaterial = nullptr;
    Engine::Material* m_WrongMarkMaterial = nullptr;
    // 0 neutral (the block colour) .. 1 fully lit: the targets, and the other platforms during red.
    // Kept as shares rather than colours, so a change of palette re-tints at once.
    float m_TargetsLit = 0.0f;
    float m_WrongLit = 0.0f;
    std::vector<Engine::ParticleSystem*> m_CompleteParticles;
    Engine::Light* m_Light = nullptr;
    bool m_IsRed = false;
    Engine::TweenHandle m_ChangeGameStateTween;
    int m_RoundNumber = 0;
    int m_RowNumber = 0;
    int m_ColumnNumber = 0;
    std::vector<Platform*> m_CorrectPlatforms;
    std::vector<Platform*> m_WrongPlatforms;
    float m_Time = 0.0f;
    int m_KilledBotsNumber = 0;
    float m_LightningProgression = 0.0f;
    float m_InitialIntensity = 0.0f;
    float m_LightningNoiseY = 0.0f;
    Engine::TweenHandle m_LightningTween;
    bool m_IsLightningActive = false;
    FlashGuard m_LightningGuard{k_LightningFlashStep};

    Engine::TweenHandle m_TutorialCameraCall;
    std::vector<Platform*> m_TargetOrder;

    Engine::EventToken m_LevelLoadedToken;
    Engine::EventToken m_LevelStartedToken;
    Engine::EventToken m_LevelResetToken;
    Engine::EventToken m_LevelCompletedToken;
    Engine::EventToken m_StartRunningToken;
    Engine::EventToken m_StopRunningToken;
    Engine::EventToken m_DieToken;
    Engine::EventToken m_AccessibilityToken;
};
} // namespace KestruneSDKSlim
