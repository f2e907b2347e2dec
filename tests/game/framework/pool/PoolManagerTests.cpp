/*
 * Exercises an object pool that keeps inactive objects for each kind, lends them out, grows when a
 * kind runs dry and takes everything back on a game reset. Each test builds its own small world,
 * adds a pool that wakes already configured, and then reads the pool's public maps of available
 * and active objects. An object moves from the available list to the active one when dequeued and
 * back again when queued or reset. A probe component on the pooled objects records when they wake
 * and where they stood at that moment, which exposes the order of steps inside the pool.
 */
#include "GameLoopEvents.h"
#include "ProcessServices.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "game/framework/gameloop/GameManagerBase.h"
#include "game/framework/pool/PoolManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

using namespace KestruneSDKSlim;
using Engine::GameObject;
using Engine::ObjectTemplate;
using Engine::Vector3;

namespace
{
// Remembers what the object looked like when its component first came on.
class PooledProbe : public Engine::Component
{
public:
    int Awakes = 0;
    int Enables = 0;
    // Starts at a position none of the tests uses, so a probe that was never enabled can't pass
    // for one that was placed.
    Vector3 PositionAtEnable{-1.0f};

protected:
    void Awake() override { ++Awakes; }
    void OnEnable() override
    {
        ++Enables;
        PositionAtEnable = GetTransform().Position();
    }
};

// The builder function is what makes a template usable. Tests that need an unusable entry pass a
// template with a name but an empty builder.
ObjectTemplate ProbeTemplate(const std::string& i_Name)
{
    return {i_Name, [](GameObject& i_Root) { i_Root.AddComponent<PooledProbe>(); }};
}

std::vector<std::string> Names(const PoolManagerBase::ObjectList& i_List)
{
    std::vector<std::string> names;
    // A handle whose object has been destroyed tests false. It still gets a placeholder, so the
    // result keeps the length and order of the list.
    for (const auto& handle : i_List)
        names.push_back(handle ? handle->Name() : "<dead>");
    return names;
}

struct PoolWorld
{
    PoolWorld()
    {
        ResetProcessServices();
        // The scene manager is a member and so already constructed when the constructor's body
        // runs, which makes its address valid here.
        Engine::SceneManager::SetMain(&Scenes);
        // A fixed seed makes draws from the global generator repeat from run to run.
        Engine::Random::Global().SetSeed(7);
    }

    // Adds the pool manager with its configuration set before it wakes, as the scene assembly
    // does; i_Prepare may also add pre-made children.
    PoolManager& AddPool(std::map<ePoolType, PoolConfig> i_Definition,
                         const std::function<void(GameObject&, PoolManager&)>& i_Prepare = {})
    {
        // Holds back waking until this scope ends. The pool builds its stock when it wakes, so
        // without this it would do so inside AddComponent, before its definition is set. The
        // suspension is released on return, and the caller receives a pool that is already awake
        // and stocked.
        Engine::SceneManager::WakeSuspension assembling(Scenes);
        GameObject& object = Scenes.ActiveScene().CreateObject("PoolManager");
        // The manager stands away from the origin on purpose: later checks expect a returned
        // object at exactly zero although the manager above it is at x = 5.
        object.GetTransform().SetPosition({5.0f, 0.0f, 0.0f});
        PoolManager& pool = object.AddComponent<PoolManager>();
        pool.PoolItemsDefinition = std::move(i_Definition);
        if (i_Prepare)
            i_Prepare(object, pool);
        return pool;
    }

    Engine::SceneManager Scenes;
};

// Describes a kind made from one template; UseList keeps its default, and the list tests set it
// themselves.
PoolConfig Single(int i_Quantity, ObjectTemplate i_Template)
{
    PoolConfig config;
    config.Template = std::move(i_Template);
    config.InitialQuantity = i_Quantity;
    return config;
}
} // namespace

TEST(PoolWake, PreCreatesInactiveNumberedObjectsUnderTheKindsHolder)
{
    PoolWorld w;
    PoolManager& pool = w.AddPool({{ePoolType::Platform, Single(3, ProbeTemplate("Platform"))},
                                   {ePoolType::Bot, Single(1, ProbeTemplate("Bot"))}});

    // An assertion that ends the test on failure, since the lines below go through this pointer.
    ASSERT_NE(pool.PoolHolder, nullptr);
    EXPECT_EQ(pool.PoolHolder->Name(), "Pool Holder");
    EXPECT_EQ(pool.PoolHolder->Parent(), &pool.GetGameObject());
    GameObject* holder = pool.PoolHolderType.at(ePoolType::Platform);
    EXPECT_EQ(holder->Name(), "Platform");
    EXPECT_EQ(holder->Parent(), pool.PoolHolder);

    const auto& available = pool.AvailableObjects.at(ePoolType::Platform);
    EXPECT_EQ(Names(available),
              (std::vector<std::string>{"Platform Pool 0", "Platform Pool 1", "Platform Pool 2"}));
    EXPECT_TRUE(pool.ActiveObjects.at(ePoolType::Platform).empty());
    for (const auto& handle : available)
    {
        EXPECT_FALSE(handle->ActiveSelf());
        EXPECT_EQ(handle->Parent(), holder);
        // Nothing of a pooled object runs until it is taken out.
        EXPECT_EQ(handle->GetComponent<PooledProbe>()->Awakes, 0);
    }
    EXPECT_EQ(Names(pool.AvailableObjects.at(ePoolType::Bot)), (std::vector<std::string>{"Bot Pool 0"}));
}

// The number in a name is the pass, not a running count. Two passes over A, Empty and B give A and
// B the number 0, then A and B the number 1: four objects, with no gap or null handle left by the
// empty entry.
TEST(PoolWake, TemplateListSkipsEmptyEntriesInEveryPass)
{
    PoolWorld w;
    PoolConfig config;
    config.UseList = true;
    config.InitialQuantity = 2;
    config.TemplateList = {ProbeTemplate("A"), ObjectTemplate{"Empty", {}}, ProbeTemplate("B")};
    PoolManager& pool = w.AddPool({{ePoolType::CoinUI, config}});

    EXPECT_EQ(Names(pool.AvailableObjects.at(ePoolType::CoinUI)),
              (std::vector<std::string>{"CoinUI Pool 0", "CoinUI Pool 0", "CoinUI Pool 1", "CoinUI Pool 1"}));
}

TEST(PoolWake, EmptyDefinitionLeavesEveryMapEmpty)
{
    PoolWorld w;
    PoolManager& pool = w.AddPool({});
    EXPECT_TRUE(pool.ActiveObjects.empty());
    EXPECT_TRUE(pool.AvailableObjects.empty());
    EXPECT_TRUE(pool.PoolHolderType.empty());
}

// The holder has one child for the one kind defined, so the pool takes over what it finds. The
// configured quantity of 3 is not topped up: the two existing objects remain the whole stock and
// keep their own names.
TEST(PoolWake, PreMadeHoldersAreAdoptedAsTheyStand)
{
    PoolWorld w;
    PoolManager& pool = w.AddPool({{ePoolType::Platform, Single(3, ProbeTemplate("Platform"))}},
                                  [](GameObject& i_Object, PoolManager& i_Pool)
                                  {
                                      Engine::Scene& scene = i_Object.GetScene();
                                      GameObject& root = scene.CreateObject("Pool Holder", &i_Object);
                                      GameObject& platforms = scene.CreateObject("Platform", &root);
                                      scene.CreateObject("Made 0", &platforms).SetActive(false);
                                      scene.CreateObject("Made 1", &platforms).SetActive(false);
                                      // The pool finds a pre-made hierarchy through this pointer,
                                      // so it has to be set before the pool wakes.
                                      i_Pool.PoolHolder = &root;
                                  });

    EXPECT_EQ(pool.PoolHolder->Children().size(), 1u);
    EXPECT_EQ(pool.PoolHolderType.at(ePoolType::Platform)->Name(), "Platform");
    EXPECT_EQ(Names(pool.AvailableObjects.at(ePoolType::Platform)),
              (std::vector<std::string>{"Made 0", "Made 1"}));
    EXPECT_TRUE(pool.ActiveObjects.at(ePoolType::Platform).empty());
}

// Two kinds are defined but the holder has a child for only one, so nothing is adopted. Everything
// under the manager goes, including a child that has nothing to do with the pool, and both kinds
// are built anew.
TEST(PoolWake, MismatchedChildrenAreReplacedByAFreshPool)
{
    PoolWorld w;
    PoolManager& pool = w.AddPool({{ePoolType::Platform, Single(2, ProbeTemplate("Platform"))},
                                   {ePoolType::Bot, Single(1, ProbeTemplate("Bot"))}},
                                  [](GameObject& i_Object, PoolManager& i_Pool)
                                  {
                                      Engine::Scene& scene = i_Object.GetScene();
                                      GameObject& root = scene.CreateObject("Pool Holder", &i_Object);
                                      scene.CreateObject("Platform", &root);
                                      scene.CreateObject("Leftover", &i_Object);
                                      i_Pool.PoolHolder = &root;
                                  });

    // Checked without stepping a frame, so the old children must be gone as soon as the pool has
    // woken. If they lingered, there would be more than one child here.
    ASSERT_EQ(pool.GetGameObject().Children().size(), 1u);
    EXPECT_EQ(pool.GetGameObject().Children()[0], pool.PoolHolder);
    EXPECT_EQ(pool.PoolHolder->Children().size(), 2u);
    EXPECT_EQ(w.Scenes.ActiveScene().Find("Leftover"), nullptr);
    EXPECT_EQ(pool.AvailableObjects.at(ePoolType::Platform).size(), 2u);
    EXPECT_EQ(pool.AvailableObjects.at(ePoolType::Bot).size(), 1u);
}

TEST(PoolTake, DequeueActivatesTheLastAvailableObject)
{
    PoolWorld w;
    PoolManager& pool = w.AddPool({{ePoolType::Platform, Single(3, ProbeTemplate("Platform"))}});

    GameObject* taken = pool.Dequeue(ePoolType::Platform);
    ASSERT_NE(taken, nullptr);
    // Objects are taken from the back of the list: with 0, 1 and 2 in stock, number 2 goes first.
    EXPECT_EQ(taken->Name(), "Platform Pool 2");
    EXPECT_TRUE(taken->ActiveInHierarchy());
    // The probe had not woken while in stock, so taking the object out is what wakes it, once.
    EXPECT_EQ(taken->GetComponent<PooledProbe>()->Awakes, 1);
    EXPECT_EQ(Names(pool.ActiveObjects.at(ePoolType::Platform)),
              (std::vector<std::string>{"Platform Pool 2"}));
    EXPECT_EQ(pool.AvailableObjects.at(ePoolType::Platform).size(), 2u);
}

TEST(PoolTake, DequeueAtPositionIsInPlaceWhenItsComponentsComeOn)
{
    PoolWorld w;
    PoolManager& pool = w.AddPool({{ePoolType::Bot, Single(1, ProbeTemplate("Bot"))}});

    GameObject* bot = pool.Dequeue(ePoolType::Bot, {3.0f, 1.0f, -2.0f});
    ASSERT_NE(bot, nullptr);
    const PooledProbe& probe = *bot->GetComponent<PooledProbe>();
    EXPECT_EQ(probe.Enables, 1);
    // The position must be applied before the object is activated. In the opposite order, OnEnable
    // would record where the object stood in the pool, and components that read their position on
    // enable would start from the wrong place.
    EXPECT_EQ(probe.PositionAtEnable, Vector3(3.0f, 1.0f, -2.0f));
}

TEST(PoolTake, ARunDryKindGrowsByOneAndKeepsWhatItGrew)
{
    PoolWorld w;
    PoolManager& pool = w.AddPool({{ePoolType::Platform, Single(3, ProbeTemplate("Platform"))}});

    std::vector<GameObject*> taken;
    // Three objects are in stock, so the fourth request has to create one.
    for (int i = 0; i < 4; ++i)
        taken.push_back(pool.Dequeue(ePoolType::Platform));
    ASSERT_NE(taken[3], nullptr);
    // An object made on demand gets the kind and " Pool " with no number after it, the same form a
    // returned object is given.
    EXPECT_EQ(taken[3]->Name(), "Platform Pool ");
    EXPECT_EQ(taken[3]->Parent(), pool.PoolHolderType.at(ePoolType::Platform));
    EXPECT_TRUE(taken[3]->ActiveInHierarchy());
    EXPECT_EQ(pool.ActiveObjects.at(ePoolType::Platform).size(), 4u);
    EXPECT_TRUE(pool.AvailableObjects.at(ePoolType::Platform).empty());

    for (GameObject* object : taken)
        pool.Queue(ePoolType::Platform, *object);
    // The pool doesn't shrink back to its configured quantity of 3; the extra object joins the
    // stock.
    EXPECT_EQ(pool.AvailableObjects.at(ePoolType::Platform).size(), 4u);
    EXPECT_TRUE(pool.ActiveObjects.at(ePoolType::Platform).empty());
}

// One kind has no template at all, the other a list whose only entry can't build anything. Both
// must yield null, and the active lists must stay empty rather than collect a null handle. The
// lists themselves exist even for a kind with no stock, or at() would throw.
TEST(PoolTake, NothingAvailableAndNothingToMakeGivesNull)
{
    PoolWorld w;
    PoolConfig emptyList;
    emptyList.UseList = true;
    emptyList.TemplateList = {ObjectTemplate{"Empty", {}}};
    PoolManager& pool = w.AddPool({{ePoolType::Weapon, PoolConfig{}}, {ePoolType::CoinUI, emptyList}});

    EXPECT_EQ(pool.Dequeue(ePoolType::Weapon), nullptr);
    EXPECT_EQ(pool.Dequeue(ePoolType::CoinUI), nullptr);
    EXPECT_TRUE(pool.ActiveObjects.at(ePoolType::Weapon).empty());
    EXPECT_TRUE(pool.ActiveObjects.at(ePoolType::CoinUI).empty());
}

TEST(PoolTake, TemplateListTakesAndGrowsFromItsTemplates)
{
    PoolWorld w;
    PoolConfig config;
    config.UseList = true;
    config.InitialQuantity = 1;
    config.TemplateList = {ProbeTemplate("A"), ProbeTemplate("B")};
    PoolManager& pool = w.AddPool({{ePoolType::CollectableUI, config}});

    // One pass over two templates stocks two objects, so four of these six requests have to grow
    // the pool from the list.
    for (int i = 0; i < 6; ++i)
        ASSERT_NE(pool.Dequeue(ePoolType::CollectableUI), nullptr);
    EXPECT_EQ(pool.ActiveObjects.at(ePoolType::CollectableUI).size(), 6u);
    EXPECT_TRUE(pool.AvailableObjects.at(ePoolType::CollectableUI).empty());
    for (const auto& handle : pool.ActiveObjects.at(ePoolType::CollectableUI))
        EXPECT_NE(handle->GetComponent<PooledProbe>(), nullptr);
}

// Parent, position, rotation and name are all changed while the object is lent, so each of them
// has to be restored on return.
TEST(PoolReturn, QueueRestoresTheObjectAndIgnoresASecondReturn)
{
    PoolWorld w;
    PoolManager& pool = w.AddPool({{ePoolType::Player, Single(1, ProbeTemplate("Player"))}});
    GameObject& elsewhere = w.Scenes.ActiveScene().CreateObject("Level");
    elsewhere.GetTransform().SetPosition({0.0f, 10.0f, 0.0f});

    GameObject* player = pool.Dequeue(ePoolType::Player);
    player->SetParent(&elsewhere);
    player->GetTransform().SetPosition({1.0f, 2.0f, 3.0f});
    player->GetTransform().SetRotation(glm::angleAxis(1.0f, Vector3(0.0f, 1.0f, 0.0f)));
    player->SetName("Player 456");

    pool.Queue(ePoolType::Player, *player);
    // The second return must leave the lists alone. If the object were listed twice, two later
    // requests could be given the same one.
    pool.Queue(ePoolType::Player, *player);

    EXPECT_EQ(pool.AvailableObjects.at(ePoolType::Player).size(), 1u);
    EXPECT_TRUE(pool.ActiveObjects.at(ePoolType::Player).empty());
    EXPECT_EQ(player->Parent(), pool.PoolHolderType.at(ePoolType::Player));
    EXPECT_EQ(player->Name(), "Player Pool ");
    EXPECT_FALSE(player->ActiveSelf());
    EXPECT_EQ(player->GetTransform().Position(), Vector3(0.0f));
    EXPECT_EQ(player->GetTransform().Rotation(), Engine::k_QuaternionIdentity);
}

TEST(PoolReset, GameResetHandsEveryLentObjectBackLastFirst)
{
    PoolWorld w;
    PoolManager& pool = w.AddPool({{ePoolType::Platform, Single(3, ProbeTemplate("Platform"))},
                                   {ePoolType::Bot, Single(2, ProbeTemplate("Bot"))}});
    GameObject& level = w.Scenes.ActiveScene().CreateObject("Level");
    std::vector<GameObject*> platforms;
    for (int i = 0; i < 3; ++i)
    {
        platforms.push_back(pool.Dequeue(ePoolType::Platform, {float(i), 0.0f, 4.0f}));
        // Moving the objects out of the pool's hierarchy gives the parent check after the reset
        // something to prove.
        platforms.back()->SetParent(&level);
    }
    GameObject* firstBot = pool.Dequeue(ePoolType::Bot, {0.0f, 1.0f, 0.0f});
    pool.Dequeue(ePoolType::Bot, {2.0f, 1.0f, 0.0f});

    // The pool is not called directly; it has to hear the event by itself.
    GameLoopEvents::RaiseGameReset();

    for (const auto& [type, active] : pool.ActiveObjects)
        EXPECT_TRUE(active.empty()) << ToString(type);
    for (const auto& [type, available] : pool.AvailableObjects)
        for (const auto& handle : available)
        {
            EXPECT_FALSE(handle->ActiveSelf());
            EXPECT_EQ(handle->GetTransform().Position(), Vector3(0.0f));
            EXPECT_EQ(handle->Parent(), pool.PoolHolderType.at(type));
        }
    EXPECT_EQ(pool.AvailableObjects.at(ePoolType::Platform).size(), 3u);
    EXPECT_EQ(pool.AvailableObjects.at(ePoolType::Bot).size(), 2u);
    // The last lent went back first, so the first lent is on top again.
    EXPECT_EQ(pool.Dequeue(ePoolType::Platform), platforms[0]);
    EXPECT_EQ(pool.Dequeue(ePoolType::Bot), firstBot);
}

TEST(PoolReset, ALentObjectDestroyedByItsBorrowerIsDropped)
{
    PoolWorld w;
    PoolManager& pool = w.AddPool({{ePoolType::Weapon, Single(2, ProbeTemplate("Weapon"))}});
    GameObject* kept = pool.Dequeue(ePoolType::Weapon);
    GameObject* lost = pool.Dequeue(ePoolType::Weapon);
    // Leaves a dead handle in the active list. This object was lent last, so a reset working from
    // the end meets it first and must still go on to the one that was kept.
    w.Scenes.DestroyImmediate(*lost);

    pool.OnCoreLoop_Reset();

    EXPECT_TRUE(pool.ActiveObjects.at(ePoolType::Weapon).empty());
    ASSERT_EQ(pool.AvailableObjects.at(ePoolType::Weapon).size(), 1u);
    EXPECT_EQ(pool.AvailableObjects.at(ePoolType::Weapon)[0].Get(), kept);
}

TEST(PoolReset, ADisabledPoolDoesNotHearTheReset)
{
    PoolWorld w;
    PoolManager& pool = w.AddPool({{ePoolType::Billboard, Single(1, ProbeTemplate("Billboard"))}});
    GameObject* billboard = pool.Dequeue(ePoolType::Billboard);

    // While disabled, the pool leaves lent objects active and still listed as lent. Enabling it
    // again lets the next reset reach them, so nothing is lost in between.
    pool.SetEnabled(false);
    GameLoopEvents::RaiseGameReset();
    EXPECT_TRUE(billboard->ActiveSelf());
    EXPECT_EQ(pool.ActiveObjects.at(ePoolType::Billboard).size(), 1u);

    pool.SetEnabled(true);
    GameLoopEvents::RaiseGameReset();
    EXPECT_FALSE(billboard->ActiveSelf());
}
