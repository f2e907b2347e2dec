#include "GameWorld.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"
#include "game/framework/config/GameConfig.h"
#include "game/framework/pool/PoolManager.h"
#include "game/gameplay/skins/MeshFilter.h"
#include "game/gameplay/triggers/GroundTrigger.h"
#include "game/gameplay/triggers/Weapon.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
using KestruneSDKSlim::GroundTrigger;
using KestruneSDKSlim::Weapon;

constexpr const char* k_SceneName = "TriggerTest";
// Far from the volume: nothing touches it there.
const Engine::Vector3 k_Away{0.0f, 50.0f, 0.0f};

void BuildWeapon(Engine::GameObject& i_Root)
{
    Engine::GameObject& look = i_Root.GetScene().CreateObject("Look", &i_Root);
    Weapon& weapon = i_Root.AddComponent<Weapon>();
    weapon.m_Scalable = &look.GetTransform();
    weapon.m_MeshFilter = &look.AddComponent<KestruneSDKSlim::MeshFilter>();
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
                m_Ground->OnTrigger = [this] { ++m_Signals; };
                for (const char* name : {"Ball A", "Ball B"})
                {
                    Engine::GameObject& ball = i_Scene.CreateObject(name);
                    ball.GetTransform().SetPosition(k_Away);
                    ball.AddComponent<Engine::SphereCollider>(0.25f);
                    m_Balls.push_back(&ball);
                }
            });
        m_World->Scenes->LoadScene(k_SceneName);
        m_World->Frames(1);
    }

    void TearDown() override
    {
        m_World.reset();
        m_Physics.reset();
    }

    void Move(size_t i_Ball, Engine::Vector3 i_Position)
    {
        m_Balls.at(i_Ball)->GetTransform().SetPosition(i_Position);
    }

    std::unique_ptr<GameWorld> m_World;
    std::unique_ptr<Engine::PhysicsWorld> m_Physics;
    GroundTrigger* m_Ground = nullptr;
    std::vector<Engine::GameObject*> m_Balls;
    int m_Signals = 0;
};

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
    const float duration = KestruneSDKSlim::GameConfig::Instance()->GamePlay.FallTriggeActivationDuration;
    Move(0, Engine::Vector3(0.0f));
    m_World->Frames(3);
    ASSERT_TRUE(m_Ground->IsInContact());
    Move(0, k_Away);
    m_World->Seconds(GetParam().GapSeconds);
    Move(0, Engine::Vector3(0.0f));
    m_World->Seconds(duration + 0.2f);
    EXPECT_EQ(m_Signals, GetParam().Fires ? 1 : 0);
    EXPECT_EQ(m_Ground->IsTriggered(), GetParam().Fires);

    // Whatever happened, contact now ends for good: at most one signal since the enable.
    Move(0, k_Away);
    m_World->Seconds(duration + 0.2f);
    EXPECT_EQ(m_Signals, 1);

    m_Ground->SetEnabled(false);
    m_Ground->SetEnabled(true);
    Move(0, Engine::Vector3(0.0f));
    m_World->Frames(3);
    Move(0, k_Away);
    m_World->Seconds(duration + 0.2f);
    EXPECT_EQ(m_Signals, 2);
}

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
    Engine::EventToken token = Weapon::OnCollect.Subscribe([&collected](KestruneSDKSlim::eWeaponType i_Type)
                                                           { collected.push_back(i_Type); });

    weapon.Spawn(Engine::Vector3(0.0f));
    m_World->Seconds(0.5f);
    EXPECT_NEAR(weapon.m_Scalable->LocalScale().x, 1.0f, 1e-4f);
    const std::string shown = weapon.m_MeshFilter->Mesh;
    const char* expected[] = {"Bat", "Hammer", "Sword"};
    EXPECT_EQ(shown, expected[static_cast<int>(weapon.WeaponType())]);

    Move(0, Engine::Vector3(10.0f, 0.0f, 0.0f));
    Move(1, Engine::Vector3(10.2f, 0.0f, 0.0f));
    m_World->Frames(3);
    EXPECT_TRUE(weapon.IsCollected());
    ASSERT_EQ(collected.size(), 1u);
    EXPECT_EQ(collected[0], weapon.WeaponType());
    EXPECT_TRUE(object->ActiveSelf());
    m_World->Seconds(0.4f);
    EXPECT_FALSE(object->ActiveSelf());
    EXPECT_EQ(collected.size(), 1u);
    Weapon::OnCollect.Unsubscribe(token);
}
} // namespace
