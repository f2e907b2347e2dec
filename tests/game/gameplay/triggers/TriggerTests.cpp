/*
 * Runs trigger components against a live physics world and checks what they signal. The shared
 * fixture loads a scene with a weapon pool, a ground volume at the origin and two balls parked out
 * of reach. A test changes ball positions, runs frames so that physics can see the new overlaps,
 * then reads component state and the counters its callbacks filled. Extra objects are placed 20
 * units away along z, or 10 along x, so that they stay clear of the ground volume.
 */
#include "GameWorld.h"
#include "RaiseCheck.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshFilter.h"
#include "game/framework/config/GameConfig.h"
#include "game/framework/pool/PoolManager.h"
#include "game/gameplay/triggers/ExplodingObjectBase.h"
#include "game/gameplay/triggers/GroundTrigger.h"
#include "game/gameplay/triggers/TriggerCheckBase.h"
#include "game/gameplay/triggers/Weapon.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// Checked at compile time: the type returned by OnCollect() must not be raisable with a weapon
// type from here, so callers can subscribe and unsubscribe but the build breaks if raising becomes
// open to them.
static_assert(!Raisable<decltype(KestruneSDKSlim::Weapon::OnCollect()), KestruneSDKSlim::eWeaponType>);

namespace
{
using KestruneSDKSlim::GroundTrigger;
using KestruneSDKSlim::Weapon;

constexpr const char* k_SceneName = "TriggerTest";
// Far from the volume: nothing touches it there.
const Engine::Vector3 k_Away{0.0f, 50.0f, 0.0f};

// Handed to the pool as the recipe for its weapon objects. The visible part is a child, so scaling
// it during the spawn and collect animations leaves the root and its trigger sphere at their own
// size.
void BuildWeapon(Engine::GameObject& i_Root)
{
    Engine::GameObject& look = i_Root.GetScene().CreateObject("Look", &i_Root);
    Weapon& weapon = i_Root.AddComponent<Weapon>();
    weapon.m_Scalable = &look.GetTransform();
    weapon.m_MeshFilter = &look.AddComponent<Engine::MeshFilter>();
    weapon.m_BatMesh = "Bat";
    weapon.m_HammerMesh = "Hammer";
    weapon.m_SwordMesh = "Sword";
    i_Root.AddComponent<Engine::SphereCollider>(0.5f).SetTrigger(true);
}

// A small world of its own: a pool that lends weapons, a ground volume, and two solid balls that
// the tests move in and out of the volumes.
class TriggerFixture : public ::testing::Test
{
protected:
    // Physics takes a reference to the world's scenes and hooks into its loop, so the world has to
    // exist first. Registering only stores the builder; m_Ground and m_Balls are filled when
    // LoadScene runs it, and one frame passes before the test body starts.
    void SetUp() override
    {
        m_World = std::make_unique<GameWorld>(false);
        m_Physics = std::make_unique<Engine::PhysicsWorld>(*m_World->Scenes);
        m_Physics->Attach(*m_World->Loop);
        m_World->Scenes->RegisterScene(
            k_SceneName,
            [this](Engine::Scene& i_Scene)
            {
                auto& pool = i_Scene.CreateObject("PoolManager").AddComponent<KestruneSDKSlim::PoolManager>();
                pool.PoolItemsDefinition[KestruneSDKSlim::ePoolType::Weapon] = {
                    false, {"Weapon", BuildWeapon}, {}, 1};
                Engine::GameObject& ground = i_Scene.CreateObject("Ground");
                ground.AddComponent<Engine::BoxCollider>(Engine::Vector3(2.0f)).SetTrigger(true);
                m_Ground = &ground.AddComponent<GroundTrigger>();
                // The callback captures the fixture and counts signals, which lets a test tell one
                // signal from two, something IsTriggered() cannot show.
                m_Ground->OnTrigger = [this] { ++m_Signals; };
                for (const char* name : {"Ball A", "Ball B"})
                {
                    Engine::GameObject& ball = i_Scene.CreateObject(name);
                    ball.GetTransform().SetPosition(k_Away);
                    // Unlike the volumes, the balls are not marked as triggers. Their 0.25 radius
                    // matters when offsets are chosen in the tests.
                    ball.AddComponent<Engine::SphereCollider>(0.25f);
                    m_Balls.push_back(&ball);
                }
            });
        m_World->Scenes->LoadScene(k_SceneName);
        m_World->Frames(1);
    }

    void TearDown() override
    {
        // Members would be destroyed in reverse order of declaration, physics before world. The
        // explicit resets turn that round: the world and its objects go first, physics after them.
        m_World.reset();
        m_Physics.reset();
    }

    // Changes the transform and nothing else. Follow it with Frames or Seconds before checking a
    // trigger; two moves with no frame between them reach physics together. An index past the two
    // balls throws.
    void Move(size_t i_Ball, Engine::Vector3 i_Position)
    {
        m_Balls.at(i_Ball)->GetTransform().SetPosition(i_Position);
    }

    std::unique_ptr<GameWorld> m_World;
    std::unique_ptr<Engine::PhysicsWorld> m_Physics;
    GroundTrigger* m_Ground = nullptr;
    // Borrowed pointers to objects that the scene owns, in creation order: 0 is "Ball A", 1 is
    // "Ball B". They must not be used once the world is reset.
    std::vector<Engine::GameObject*> m_Balls;
    int m_Signals = 0;
};

// One row of the gap table: how long the ball stays away, and whether that alone is enough to
// signal.
struct GapCase
{
    const char* Name;
    float GapSeconds; // contact lost for this long, then back
    bool Fires;
};

class GroundGap : public TriggerFixture, public ::testing::WithParamInterface<GapCase>
{
};

// Only a loss of contact that lasts the whole activation time signals, and only once per enable.
TEST_P(GroundGap, SignalsOnlyAfterAFullLossOfContact)
{
    // The wait comes from the game's configuration while the gaps in the table are fixed, so the
    // table holds only while this value lies between 0.1 and 0.5 seconds.
    const float duration = KestruneSDKSlim::GameConfig::Instance()->GamePlay.FallTriggeActivationDuration;
    Move(0, Engine::Vector3(0.0f));
    m_World->Frames(3);
    ASSERT_TRUE(m_Ground->IsInContact());
    Move(0, k_Away);
    m_World->Seconds(GetParam().GapSeconds);
    Move(0, Engine::Vector3(0.0f));
    // The ball is back in contact, yet the wait runs past the full duration. A countdown that the
    // return had failed to cancel would fire in this time and break the short case, which expects
    // 0 signals.
    m_World->Seconds(duration + 0.2f);
    EXPECT_EQ(m_Signals, GetParam().Fires ? 1 : 0);
    EXPECT_EQ(m_Ground->IsTriggered(), GetParam().Fires);

    // Whatever happened, contact now ends for good: at most one signal since the enable.
    Move(0, k_Away);
    m_World->Seconds(duration + 0.2f);
    // Both cases meet at 1 by different routes: ShortGap goes from 0 to 1 with this loss, while
    // FullGap signalled earlier and stays at 1 although contact was lost again.
    EXPECT_EQ(m_Signals, 1);

    // Switching the component off and on arms it again, so the next full loss of contact takes the
    // count from 1 to 2.
    m_Ground->SetEnabled(false);
    m_Ground->SetEnabled(true);
    Move(0, Engine::Vector3(0.0f));
    m_World->Frames(3);
    Move(0, k_Away);
    m_World->Seconds(duration + 0.2f);
    EXPECT_EQ(m_Signals, 2);
}

// The generator makes the case name the last part of the test name, so names must be unique and
// free of spaces.
INSTANTIATE_TEST_SUITE_P(Table, GroundGap,
                         ::testing::Values(GapCase{"ShortGap", 0.1f, false}, GapCase{"FullGap", 0.5f, true}),
                         [](const auto& i_Info) { return std::string(i_Info.param.Name); });

// Touched by two colliders at once, a weapon is collected once; it shrinks away and goes back to
// the pool.
TEST_F(TriggerFixture, WeaponIsCollectedOnce)
{
    auto& pool = *KestruneSDKSlim::PoolManager::Instance();
    Engine::GameObject* object =
        pool.Dequeue(KestruneSDKSlim::ePoolType::Weapon, Engine::Vector3(10.0f, 0.0f, 0.0f));
    ASSERT_NE(object, nullptr);
    Weapon& weapon = *object->GetComponent<Weapon>();
    std::vector<KestruneSDKSlim::eWeaponType> collected;
    // The handler stores each type it receives, so the size of the vector is the number of times
    // the event was raised.
    Engine::EventToken token = Weapon::OnCollect().Subscribe([&collected](KestruneSDKSlim::eWeaponType i_Type)
                                                             { collected.push_back(i_Type); });

    weapon.Spawn(Engine::Vector3(0.0f));
    // Half a second is enough for the spawn animation to end, hence the check for full scale
    // before anything touches the weapon.
    m_World->Seconds(0.5f);
    EXPECT_NEAR(weapon.m_Scalable->LocalScale().x, 1.0f, 1e-4f);
    const std::string shown = weapon.m_MeshFilter->Mesh;
    // The test does not choose the weapon type, so it looks up the expected mesh by enum value: 0
    // is Bat, 1 Hammer, 2 Sword. Reordering the enum means reordering this array.
    const char* expected[] = {"Bat", "Hammer", "Sword"};
    EXPECT_EQ(shown, expected[static_cast<int>(weapon.WeaponType())]);

    // Both balls move before a frame runs. Their centres end up 0 and 0.2 from the weapon, well
    // within the combined radii of 0.5 + 0.25 = 0.75, so both overlap it at once.
    Move(0, Engine::Vector3(10.0f, 0.0f, 0.0f));
    Move(1, Engine::Vector3(10.2f, 0.0f, 0.0f));
    m_World->Frames(3);
    EXPECT_TRUE(weapon.IsCollected());
    ASSERT_EQ(collected.size(), 1u);
    EXPECT_EQ(collected[0], weapon.WeaponType());
    // Collection is reported at once, but the object stays active while it shrinks; 0.4 seconds
    // later it has been switched off.
    EXPECT_TRUE(object->ActiveSelf());
    m_World->Seconds(0.4f);
    EXPECT_FALSE(object->ActiveSelf());
    EXPECT_EQ(collected.size(), 1u);
    // The handler refers to a local vector and the event is reached without a weapon instance, so
    // the subscription must end before the vector does.
    Weapon::OnCollect().Unsubscribe(token);
}
} // namespace

namespace
{
using KestruneSDKSlim::eTags;
using KestruneSDKSlim::ExplodingObjectBase;
using KestruneSDKSlim::TriggerCheckBase;

// Presence of a checked tag: the first such object turns the trigger on, its leaving turns it off;
// other tags are ignored.
TEST_F(TriggerFixture, PresenceTriggerFollowsCheckedTags)
{
    Engine::Scene& scene = m_World->Scenes->ActiveScene();
    Engine::GameObject& zone = scene.CreateObject("Zone");
    zone.GetTransform().SetPosition(Engine::Vector3(0.0f, 0.0f, 20.0f));
    zone.AddComponent<Engine::BoxCollider>(Engine::Vector3(2.0f)).SetTrigger(true);
    TriggerCheckBase& check = zone.AddComponent<TriggerCheckBase>();
    check.TagsToCheck = {eTags::Player};
    int on = 0;
    int off = 0;
    check.OnIsActive = [&on] { ++on; };
    check.OnIsNotActive = [&off] { ++off; };
    // Tags are set while both balls are still away, so each enters the zone with its final tag.
    m_Balls[0]->SetTag("Bot");
    m_Balls[1]->SetTag("Player");

    Move(0, Engine::Vector3(0.0f, 0.0f, 20.0f));
    m_World->Frames(3);
    EXPECT_FALSE(check.IsActive);
    Move(1, Engine::Vector3(0.3f, 0.0f, 20.0f));
    m_World->Frames(3);
    EXPECT_TRUE(check.IsActive);
    ASSERT_EQ(check.ObjectsInsideTrigger.size(), 1u);
    EXPECT_EQ(check.ObjectsInsideTrigger[0].Get(), m_Balls[1]);
    EXPECT_EQ(on, 1);
    // The untagged-for ball leaves while the checked one stays, which must not count as the zone
    // emptying.
    Move(0, k_Away);
    m_World->Frames(3);
    EXPECT_TRUE(check.IsActive);
    Move(1, k_Away);
    m_World->Frames(3);
    EXPECT_FALSE(check.IsActive);
    EXPECT_TRUE(check.ObjectsInsideTrigger.empty());
    EXPECT_EQ(off, 1);
}

// The intact model gives way to its pieces, which fly off from the blast and fall; a reset shows
// the intact model again and a new blast starts the pieces from their places.
TEST_F(TriggerFixture, ExplodingObjectBlowsItsPiecesApart)
{
    Engine::Scene& scene = m_World->Scenes->ActiveScene();
    Engine::GameObject& root = scene.CreateObject("Crate");
    root.GetTransform().SetPosition(Engine::Vector3(0.0f, 0.0f, -20.0f));
    // The children use the names the component publishes as constants, and the whole hierarchy is
    // in place before SetRefs is called.
    scene.CreateObject(ExplodingObjectBase::k_ModelName, &root);
    Engine::GameObject& exploded = scene.CreateObject(ExplodingObjectBase::k_ExplodedModelName, &root);
    const Engine::Vector3 places[] = {{-0.5f, 0.0f, 0.0f}, {0.5f, 0.0f, 0.0f}, {0.0f, 0.5f, 0.0f}};
    for (const Engine::Vector3& place : places)
    {
        Engine::GameObject& piece = scene.CreateObject("Piece", &exploded);
        piece.GetTransform().SetLocalPosition(place);
        piece.AddComponent<Engine::BoxCollider>(Engine::Vector3(0.3f));
    }
    ExplodingObjectBase& blast = root.AddComponent<ExplodingObjectBase>();
    blast.SetRefs();
    // Equal ends leave each range a single value, force 5 and upward modifier 0, so the outcome
    // does not vary between runs.
    blast.ExplosionForceRange = {5.0f, 5.0f};
    blast.ExplosionUpModifierRange = {0.0f, 0.0f};
    blast.ExplosionRadius = 0.0f;
    ASSERT_EQ(blast.ExplodedModelPieces.size(), 3u);
    for (size_t i = 0; i < 3; ++i)
    {
        EXPECT_TRUE(blast.ExplodedModelPieces[i]->IsKinematic());
        EXPECT_EQ(blast.ExplodedModelPiecesPos[i], places[i]);
    }

    for (int round = 0; round < 2; ++round)
    {
        // The centre lies half a unit below the root. Seen from there, the piece at x = -0.5 is up
        // and to the left and the one at 0.5 up and to the right, so their local x must drop below
        // -0.5 and rise above 0.5.
        blast.Explode(root.GetTransform().Position() + Engine::Vector3(0.0f, -0.5f, 0.0f));
        EXPECT_FALSE(blast.Model->ActiveSelf());
        EXPECT_TRUE(exploded.ActiveSelf());
        m_World->Seconds(0.3f);
        const Engine::Vector3 left = blast.ExplodedModelPieces[0]->GetTransform().LocalPosition();
        const Engine::Vector3 right = blast.ExplodedModelPieces[1]->GetTransform().LocalPosition();
        EXPECT_FALSE(blast.ExplodedModelPieces[0]->IsKinematic());
        EXPECT_LT(left.x, places[0].x);
        EXPECT_GT(right.x, places[1].x);
        blast.ResetObject();
        EXPECT_TRUE(blast.Model->ActiveSelf());
        EXPECT_FALSE(exploded.ActiveSelf());
    }
}
} // namespace
