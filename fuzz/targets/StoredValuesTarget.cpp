// Stored values from anywhere (an old version, a hand-edited file, a cheat) under the keys the game
// reads, then a real run of the game scene over them: the storage manager wakes and counts the
// launch, the game resumes at the stored level and builds it, every stored property is read, the
// level is won and the next one built.
//
// An input is a list of records, each: a key byte (one of the game's keys, or a key spelled out
// next), a type byte (int, float, text, or delete), then the value: a byte below 0x80 picks one of
// the extremes below, anything else takes the next four bytes (or a text) as they are.
#include "fuzz/support/FuzzTarget.h"
#include "fuzz/support/StoredKeys.h"

#include "engine/core/FrameLoop.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/Prefs.h"
#include "engine/tween/TweenManager.h"
#include "game/economy/shop/ShopManager.h"
#include "game/framework/gameloop/GameManager.h"
#include "game/framework/storage/StorageManager.h"
#include "game/gameplay/level/LevelManager.h"
#include "game/scene/GameSceneAssembly.h"

#include <bit>
#include <cfloat>
#include <climits>
#include <cmath>
#include <limits>

namespace
{
enum class eValueType : uint8_t
{
    Int,
    Float,
    Text,
    Delete,
    Count
};

constexpr int k_Ints[] = {0,           1,           -1,      2,          3,           5,
                          10,          100,         455,     456,        457,         1000,
                          65535,       1 << 20,     1000000, 1000000000, INT_MAX,     INT_MIN,
                          INT_MAX - 1, INT_MIN + 1, -2,      -100,       INT_MAX / 2, INT_MIN / 2};
constexpr float k_Floats[] = {0.0f,
                              -0.0f,
                              0.5f,
                              1.0f,
                              -1.0f,
                              std::numeric_limits<float>::denorm_min(),
                              FLT_MIN,
                              FLT_MAX,
                              -FLT_MAX,
                              std::numeric_limits<float>::infinity(),
                              -std::numeric_limits<float>::infinity(),
                              std::numeric_limits<float>::quiet_NaN(),
                              2147483648.0f,
                              -2147483904.0f,
                              1e10f};
const char* const k_Texts[] = {"", "0", "1", "-1", "2", "0.1", "true", "\n", "1\n2", "-2147483649"};

template <typename T, size_t N> const T& Pick(const T (&i_Table)[N], uint8_t i_Selector)
{
    return i_Table[i_Selector % N];
}

void StoreRecords(Fuzz::ByteReader& io_Input, const std::vector<std::string>& i_Keys)
{
    while (!io_Input.AtEnd())
    {
        const size_t keyIndex = io_Input.Byte() % (i_Keys.size() + 1);
        const std::string key = keyIndex < i_Keys.size() ? i_Keys[keyIndex] : io_Input.Text(64);
        const auto type = static_cast<eValueType>(io_Input.Byte() % static_cast<uint8_t>(eValueType::Count));
        const uint8_t selector = io_Input.Byte();
        const bool raw = selector >= 0x80;
        switch (type)
        {
        case eValueType::Int:
            Engine::Prefs::SetInt(key, raw ? static_cast<int>(io_Input.Word32()) : Pick(k_Ints, selector));
            break;
        case eValueType::Float:
            // A NaN is refused by the store; the refusal is part of what is tried.
            Engine::Prefs::SetFloat(key,
                                    raw ? std::bit_cast<float>(io_Input.Word32()) : Pick(k_Floats, selector));
            break;
        case eValueType::Text:
            Engine::Prefs::SetString(key, raw ? io_Input.Text(255) : std::string(Pick(k_Texts, selector)));
            break;
        case eValueType::Delete:
        case eValueType::Count:
            Engine::Prefs::DeleteKey(key);
            break;
        }
    }
}

// Every stored property the game has, read as the game reads it.
void ReadEveryProperty()
{
    using namespace KestruneSDKSlim;
    const StorageManager& storage = *StorageManager::Instance();
    static_cast<void>(storage.GameLaunchCount());
    static_cast<void>(storage.IsGDPRConsentGiven());
    static_cast<void>(storage.CurrentLevelAttempts());
    static_cast<void>(storage.TotalAttempts());
    static_cast<void>(storage.TotalGameWins());
    static_cast<void>(storage.HighScore());
    static_cast<void>(storage.HighScoreLevel());
    static_cast<void>(storage.IsSFXMuted());
    static_cast<void>(storage.IsMusicMuted());
    static_cast<void>(storage.IsVibrationOn());
    static_cast<void>(storage.TotalVideosWatched());
    static_cast<void>(storage.TotalInterstitialsWatched());
    static_cast<void>(storage.IsTutorialShown());
    static_cast<void>(storage.IsFirstLaunch());
    for (const Shop::eItemType type : {Shop::eItemType::Skin, Shop::eItemType::Weapon})
    {
        static_cast<void>(Shop::ShopManager::GetSelectedItem(type));
        for (const Shop::ItemData& item : Shop::ShopManager::GetItems(type))
        {
            static_cast<void>(item.IsUnlocked());
            static_cast<void>(item.WatchedAds());
        }
    }
}

void CheckPlayableLevel(const char* i_When)
{
    const int level = KestruneSDKSlim::StorageManager::Instance()->CurrentLevel();
    if (level < 1)
        Fuzz::Fail(std::string("the game is at a level no player can reach, ") + i_When + ": level " +
                   std::to_string(level));
}

// The game scene as the program runs it headless, on the store already bound.
void PlayOverStoredValues()
{
    using namespace KestruneSDKSlim;
    Engine::TweenManager::Default().KillAll();
    Engine::Time::Reset();
    Engine::Random::Global().SetSeed(1);
    {
        Engine::SceneManager scenes;
        Engine::SceneManager::SetMain(&scenes);
        Engine::FrameLoop loop(scenes);
        Engine::PhysicsWorld physics(scenes);
        physics.Attach(loop);
        Engine::EventToken tweens = loop.OnAfterUpdate().Subscribe(
            [] {
                Engine::TweenManager::Default().Update(Engine::Time::DeltaTime(),
                                                       Engine::Time::UnscaledDeltaTime());
            });
        StillStanding::RegisterScenes(scenes);
        scenes.LoadScene(StillStanding::k_GameSceneName);
        // The first frame starts the game manager, which loads the level resumed from the store.
        loop.RunFrames(1);
        CheckPlayableLevel("after resuming");
        ReadEveryProperty();

        GameManager& game = *GameManager::Instance();
        game.StartGame();
        loop.RunFrames(10);
        game.LevelCompleted();
        game.ResetGame();
        loop.RunFrames(2);
        CheckPlayableLevel("after a won level");
        ReadEveryProperty();

        Engine::TweenManager::Default().KillAll();
        loop.OnAfterUpdate().Unsubscribe(tweens);
    }
    Engine::SceneManager::SetMain(nullptr);
    Engine::Time::Reset();
}
} // namespace

KS_FUZZ_TARGET(stored_values)
{
    Fuzz::ProvideShippedConfigs();
    static const std::vector<std::string> s_Keys = Fuzz::GameStoredKeys();

    Engine::KeyValueStore store;
    if (!store.OpenInMemory())
        Fuzz::Fail("the in-memory store does not open: " + store.LastError());
    Engine::Prefs::Bind(&store);
    Fuzz::ByteReader input(i_Data, i_Size);
    StoreRecords(input, s_Keys);
    PlayOverStoredValues();
    Engine::Prefs::Unbind();
    return 0;
}

namespace
{
std::string Record(size_t i_Key, eValueType i_Type, uint8_t i_Selector)
{
    return {static_cast<char>(i_Key), static_cast<char>(i_Type), static_cast<char>(i_Selector)};
}

template <typename T, size_t N> uint8_t SelectorOf(const T (&i_Table)[N], const T& i_Value)
{
    for (size_t i = 0; i < N; ++i)
        if (i_Table[i] == i_Value)
            return static_cast<uint8_t>(i);
    return 0;
}
} // namespace

// An ordinary value under each key alone, and every key at once with a value of each type: the
// extremes are one byte away.
KS_FUZZ_CORPUS(stored_values)
{
    Fuzz::ProvideShippedConfigs();
    const std::vector<std::string> keys = Fuzz::GameStoredKeys();
    Fuzz::StartCorpus corpus;
    corpus.Seeds.push_back({"empty-store", ""});
    std::string ints, floats, texts;
    for (size_t key = 0; key < keys.size(); ++key)
    {
        const std::string asInt = Record(key, eValueType::Int, SelectorOf(k_Ints, 2));
        corpus.Seeds.push_back({keys[key] + "-int", asInt});
        ints += asInt;
        floats += Record(key, eValueType::Float, SelectorOf(k_Floats, 0.5f));
        texts += Record(key, eValueType::Text, 2);
    }
    corpus.Seeds.push_back({"every-key-int", ints});
    corpus.Seeds.push_back({"every-key-float", floats});
    corpus.Seeds.push_back({"every-key-text", texts});
    return corpus;
}
