/*
 * Follows skins from the catalogue to the characters: the templates built from each look, the Skin
 * component, the selector that dresses player and bots, random meshes, renderer bounds and a skin
 * change on a loaded level. The tests before the last share SkinFixture, whose selectors sit on
 * inactive objects; level, chances and shop selection are set first, because activating the object
 * makes the choice. Bots draw from the global random source, so tests that look at the draws seed
 * it. The last test runs a whole GameWorld and follows the player's body and cameras through each
 * change.
 */
#include "GameWorld.h"
#include "RaiseCheck.h"

#include "engine/animation/Animator.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Random.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/ragdoll/Ragdoll.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/WorldText.h"
#include "game/economy/shop/ShopManager.h"
#include "game/framework/config/GameConfig.h"
#include "game/framework/gameloop/GameManager.h"
#include "game/framework/storage/StorageManager.h"
#include "game/gameplay/arena/Platform.h"
#include "game/gameplay/cameras/CameraManager.h"
#include "game/gameplay/cameras/CameraSwitcher.h"
#include "game/gameplay/characters/Player.h"
#include "game/gameplay/level/LevelManager.h"
#include "game/gameplay/skins/RandomMeshSelector.h"
#include "game/gameplay/skins/Skin.h"
#include "game/gameplay/skins/SkinSelector.h"
#include "game/scene/templates/SkinTemplates.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace KestruneSDKSlim
{
// Checked at compile time: what OnSelected() hands out cannot be raised with a Skin, so callers
// may subscribe to the event but not fire it.
static_assert(!Raisable<decltype(std::declval<SkinSelector&>().OnSelected()), Skin&>);

namespace
{
using Shop::eItemType;
using Shop::ShopManager;
using eCameraType = CameraSwitcher::eCameraType;

// The game scene with the catalogue's skin templates, and selectors made as the characters carry
// them: on an object of their own, instantiating the catalogue's skins.
class SkinFixture : public testing::Test
{
protected:
    static constexpr const char* k_SceneName = "SkinTest";

    void SetUp() override
    {
        m_World = std::make_unique<GameWorld>(false);
        Engine::SceneManager& scenes = *m_World->Scenes;
        // The first catalogue name stands for the whole set: if it is found, the templates are
        // there already and are not registered a second time. They have to be in place before the
        // scene loads and selectors start to instantiate them.
        if (!scenes.Templates().Find(ShopManager::GetItems(eItemType::Skin).front().Name))
            StillStanding::RegisterSkinTemplates(scenes.Templates());
        scenes.RegisterScene(k_SceneName, StillStanding::AssembleGameScene);
        scenes.LoadScene(k_SceneName);
        m_World->Frames(1);
    }
    void TearDown() override { m_World.reset(); }

    const std::vector<Shop::ItemData>& Items() const { return ShopManager::GetItems(eItemType::Skin); }

    // A selector on a fresh inactive object; activating the object makes its choice.
    SkinSelector& MakeSelector(bool i_IsManual)
    {
        Engine::GameObject& holder =
            m_World->Scenes->ActiveScene().CreateObject(i_IsManual ? "Bot" : "Player");
        // Inactive before the component is added, so the selector does not choose until its mode
        // and its skins are set and the test has prepared level, curves and shop.
        holder.SetActive(false);
        SkinSelector& selector = holder.AddComponent<SkinSelector>();
        // This flag makes the difference between the two kinds: a manual selector picks by the
        // bots' rules and ignores the shop, the other wears the shop's selection.
        selector.SetIsManualSelection(i_IsManual);
        StillStanding::UseCatalogueSkins(selector);
        return selector;
    }

    // Gives -1 both when nothing is worn and when the worn skin's name is not in the catalogue, so
    // -1 turns up as a key of its own in BotPicks.
    int WornIndex(const SkinSelector& i_Selector) const
    {
        const Skin* skin = i_Selector.SelectedSkin();
        if (!skin)
            return -1;
        for (size_t i = 0; i < Items().size(); ++i)
            if (Items()[i].Name == skin->Name())
                return static_cast<int>(i);
        return -1;
    }

    // One key makes each curve constant, so the chance does not depend on where the selector reads
    // it. The first curve acts on levels 1 to 9 and the second from level 11 on; level 10 uses
    // neither.
    void SetCurves(float i_Early, float i_Late)
    {
        GamePlayVariablesEditor& gameplay = GameConfig::Instance()->GamePlay;
        gameplay.DifferentSkinsProbablitityQuellan = Engine::KeyframeCurve({{0.0f, i_Early, 0.0f, 0.0f}});
        gameplay.DifferentSkinsProbablitity = Engine::KeyframeCurve({{0.0f, i_Late, 0.0f, 0.0f}});
    }
    void SetLevel(int i_Level) { StorageManager::Instance()->SetCurrentLevel(i_Level); }
    void SelectInShop(int i_Index)
    {
        // The false makes it a real selection and not a preview, so the player's selector follows
        // it.
        ShopManager::Instance()->SelectItem(Items()[static_cast<size_t>(i_Index)], false);
    }

    // The skins a bot picks over many seeds at the current level.
    std::map<int, int> BotPicks(int i_Seeds)
    {
        SkinSelector& selector = MakeSelector(true);
        // Activation already makes a pick, which is not counted. Each counted pick starts from a
        // seed of its own, so the counts are the same on every run.
        selector.GetGameObject().SetActive(true);
        std::map<int, int> picks;
        for (int seed = 1; seed <= i_Seeds; ++seed)
        {
            Engine::Random::Global().SetSeed(static_cast<uint64_t>(seed));
            selector.SelectRandom();
            ++picks[WornIndex(selector)];
        }
        // Gives the skins taken off during the loop a frame in which to be destroyed.
        m_World->Frames(1);
        return picks;
    }

    std::unique_ptr<GameWorld> m_World;
};

TEST_F(SkinFixture, EveryCatalogueSkinHasATemplateBuiltFromItsLook)
{
    ASSERT_GE(Items().size(), 12u);
    const auto templates = StillStanding::CatalogueSkinTemplates(m_World->Scenes->Templates());
    ASSERT_EQ(templates.size(), Items().size());
    for (size_t i = 0; i < Items().size(); ++i)
    {
        SCOPED_TRACE(Items()[i].Name);
        EXPECT_EQ(templates[i]->Name, Items()[i].Name);
        Engine::GameObject& root = m_World->Scenes->Instantiate(*templates[i]);
        const Skin* skin = root.GetComponent<Skin>();
        ASSERT_NE(skin, nullptr);
        EXPECT_EQ(skin->Name(), Items()[i].Name);
        EXPECT_TRUE(skin->IsItemToActivate(Items()[i].Name));
        // A trailing space is enough to be refused: the name has to match exactly.
        EXPECT_FALSE(skin->IsItemToActivate(Items()[i].Name + " "));
        EXPECT_EQ(skin->Body(), root.GetComponent<Engine::Rigidbody>());
        EXPECT_EQ(skin->Collider(), root.GetComponent<Engine::CapsuleCollider>());
        EXPECT_EQ(skin->Animator(), root.GetComponent<Engine::Animator>());
        ASSERT_NE(skin->Ragdoll(), nullptr);
        const Engine::Ragdoll::Muscle* spine = skin->Ragdoll()->FirstMuscle(Engine::eMuscleGroup::Spine);
        ASSERT_NE(spine, nullptr);
        // Kicks go to the body of the first spine muscle, which is not looked up on the root as
        // the skin's own body is.
        EXPECT_EQ(skin->KickBody(), spine->Body());
        ASSERT_NE(skin->RedAreaTrigger(), nullptr);
        EXPECT_EQ(skin->RedAreaTrigger()->GetGameObject().Name(), Skin::k_RedAreaTriggerName);
        ASSERT_NE(skin->NumberText(), nullptr);
        EXPECT_TRUE(skin->IsUseNumber());
        ASSERT_NE(skin->DeadMaterial(), nullptr);
        EXPECT_EQ(skin->DeadMaterial()->Name(), StillStanding::k_DeadMaterialName);
        // The order matters to whoever recolours a skin: the first renderer has the shirt in slot
        // 0 and the trousers in slot 1, the second has the hair in slot 1.
        ASSERT_EQ(skin->Renderers().size(), 2u);
        const Shop::SkinLook& look = *Items()[i].Look;
        EXPECT_EQ(skin->Renderers()[0]->Materials.at(0)->MainColor(), look.ShirtColor);
        EXPECT_EQ(skin->Renderers()[0]->Materials.at(1)->MainColor(), look.TrousersColor);
        EXPECT_EQ(skin->Renderers()[1]->Materials.at(1)->MainColor(), look.HairColor);
        EXPECT_NE(skin->Renderers()[0]->RootBone, nullptr);
        // Destroyed at once, so the skins of earlier passes do not pile up in the scene.
        m_World->Scenes->DestroyImmediate(root);
    }
}

TEST_F(SkinFixture, ActivationShowsTheNumberOnlyWhenTheSkinUsesOne)
{
    Engine::GameObject& root =
        m_World->Scenes->Instantiate(*StillStanding::CatalogueSkinTemplates(m_World->Scenes->Templates())[1]);
    Skin& skin = *root.GetComponent<Skin>();
    Engine::GameObject& extra = m_World->Scenes->ActiveScene().CreateObject("Hat");
    // An object added this way is switched on and off together with the skin, although it is not a
    // child of the skin's root.
    skin.AddSkinObject(extra);

    skin.Deactivate();
    EXPECT_FALSE(root.ActiveSelf());
    EXPECT_FALSE(extra.ActiveSelf());
    // Activate is called after each change of the flag, so what is checked is the text as
    // activation leaves it.
    skin.SetIsUseNumber(false);
    skin.Activate();
    EXPECT_TRUE(root.ActiveSelf());
    EXPECT_TRUE(extra.ActiveSelf());
    EXPECT_FALSE(skin.NumberText()->IsVisible);
    skin.SetIsUseNumber(true);
    skin.Activate();
    EXPECT_TRUE(skin.NumberText()->IsVisible);
}

TEST_F(SkinFixture, ThePlayerWearsTheShopSelectionAndFollowsLaterOnes)
{
    SelectInShop(4);
    SkinSelector& selector = MakeSelector(false);
    int selectedEvents = 0;
    // Subscribed before the object is activated, so the first choice counts as well: one event for
    // item 4 at activation and one for item 7 make the two expected below.
    selector.OnSelected().Subscribe([&](Skin&) { ++selectedEvents; });
    selector.GetGameObject().SetActive(true);
    EXPECT_TRUE(selector.IsInit());
    EXPECT_EQ(WornIndex(selector), 4);
    Skin* first = selector.SelectedSkin();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetGameObject().Parent(), &selector.GetGameObject());
    EXPECT_EQ(first->GetTransform().LocalPosition(), Engine::Vector3(0.0f));

    SelectInShop(7);
    EXPECT_EQ(WornIndex(selector), 7);
    EXPECT_EQ(selectedEvents, 2);
    // The skin taken off is looked for only after a frame has run. The search covers inactive
    // children too, so a skin that was merely hidden would be found.
    m_World->Frames(1);
    std::vector<Skin*> worn;
    selector.GetGameObject().GetComponentsInChildren<Skin>(worn, true);
    EXPECT_EQ(worn.size(), 1u) << "the skin taken off is gone";

    // A preview of another item is not a selection: the player keeps its skin.
    ShopManager::Instance()->SelectItem(Items()[2], true);
    EXPECT_EQ(WornIndex(selector), 7);
    ShopManager::Instance()->ResetSelection();
    EXPECT_EQ(WornIndex(selector), 7);

    // Disabled it stops following; enabled again it takes the selection of that moment.
    selector.GetGameObject().SetActive(false);
    EXPECT_FALSE(selector.IsInit());
    SelectInShop(9);
    EXPECT_EQ(WornIndex(selector), 7);
    selector.GetGameObject().SetActive(true);
    EXPECT_EQ(WornIndex(selector), 9);
}

TEST_F(SkinFixture, ABotsSelectorIgnoresTheShop)
{
    SetCurves(0.0f, 0.0f);
    SetLevel(3);
    SelectInShop(5);
    SkinSelector& bot = MakeSelector(true);
    bot.GetGameObject().SetActive(true);
    // With both chances at zero a bot falls back to index 0, whatever the player has selected.
    EXPECT_EQ(WornIndex(bot), 0);
    SelectInShop(6);
    EXPECT_EQ(WornIndex(bot), 0);
}

// One row of the table below: the level, the two constant chances and the player's skin go in, the
// indices to expect come out. The label becomes part of the test's name, so GoogleTest needs it to
// be unique and free of spaces and punctuation.
struct PickCase
{
    const char* Label;
    int Level;
    float Early;
    float Late;
    int PlayerSkin;
    // Every index that must come up, and every index that must not.
    std::set<int> Seen;
    std::set<int> NeverSeen;

    // GoogleTest finds this by argument lookup and prints the label; without it a failing row
    // would be shown as raw bytes.
    friend void PrintTo(const PickCase& i_Case, std::ostream* o_Stream) { *o_Stream << i_Case.Label; }
};

// Every row runs as a test of its own, with a new world from the fixture's SetUp.
class BotSkinPicks : public SkinFixture, public testing::WithParamInterface<PickCase>
{
};

TEST_P(BotSkinPicks, FollowTheLevelRules)
{
    // Early levels draw from 1 to 10 and late ones from the whole catalogue; a draw that hits the
    // player's skin moves on by one. With the player on 10 at level 5, a draw of 10 becomes 11, so
    // 11 is seen although it lies outside the early range. With the player on 12 at level 30, a
    // draw of 12 wraps to 0.
    const PickCase& c = GetParam();
    SetCurves(c.Early, c.Late);
    SetLevel(c.Level);
    SelectInShop(c.PlayerSkin);
    // Among ten equally likely indices, a given one stays out of 120 draws about three times in a
    // million. The seeds are fixed, so a row that passes keeps passing until the rules or the
    // generator change.
    const std::map<int, int> picks = BotPicks(120);
    for (int index : c.Seen)
    {
        EXPECT_GT(picks.count(index), 0u) << "index " << index;
    }
    for (int index : c.NeverSeen)
    {
        EXPECT_EQ(picks.count(index), 0u) << "index " << index;
    }
}

// Both ends are included: Range(1, 12) gives twelve indices. With i_From above i_To the set is
// empty.
std::set<int> Range(int i_From, int i_To)
{
    std::set<int> indices;
    for (int i = i_From; i <= i_To; ++i)
        indices.insert(i);
    return indices;
}

// 13 skins in the shipped catalogue: indices 0..12.
INSTANTIATE_TEST_SUITE_P(
    Cases, BotSkinPicks,
    testing::Values(PickCase{"BothCurvesOffEarly", 4, 0.0f, 0.0f, 0, {0}, Range(1, 12)},
                    PickCase{"BothCurvesOffLate", 25, 0.0f, 0.0f, 0, {0}, Range(1, 12)},
                    PickCase{"LevelTenIsNeitherEvenWithBothCurvesOn", 10, 1.0f, 1.0f, 0, {0}, Range(1, 12)},
                    PickCase{"EarlyPicksOneToTen", 1, 1.0f, 0.0f, 0, Range(1, 10), {0, 11, 12}},
                    PickCase{"EarlyLastLevel", 9, 1.0f, 0.0f, 0, Range(1, 10), {0, 11, 12}},
                    PickCase{"EarlyMovesOffThePlayersSkin", 5, 1.0f, 0.0f, 3, {1, 2, 4, 10}, {0, 3, 11, 12}},
                    PickCase{
                        "EarlyPastTheTenthWhenThatIsThePlayers", 5, 1.0f, 0.0f, 10, {1, 9, 11}, {0, 10, 12}},
                    PickCase{"LateCurveDoesNotActEarly", 6, 0.0f, 1.0f, 0, {0}, Range(1, 12)},
                    PickCase{"EarlyCurveDoesNotActLate", 11, 1.0f, 0.0f, 0, {0}, Range(1, 12)},
                    PickCase{"LatePicksAnySkin", 11, 0.0f, 1.0f, 5, {0, 1, 4, 6, 12}, {5}},
                    PickCase{"LateWrapsFromTheLastSkinToTheFirst", 30, 0.0f, 1.0f, 12, {0, 1, 11}, {12}}),
    [](const testing::TestParamInfo<PickCase>& i_Info) { return std::string(i_Info.param.Label); });

TEST_F(SkinFixture, ThePlayersSkinShareGoesToTheNextSkin)
{
    SetCurves(1.0f, 0.0f);
    SetLevel(2);
    SelectInShop(3);
    // Expected: 400 draws over ten indices give about 40 each, so index 4 gets about 80 and the
    // eight others together about 320.
    const std::map<int, int> picks = BotPicks(400);
    // Index 4 takes the draws of 3 and its own: about twice any other of 1..10.
    int others = 0;
    for (int index : {1, 2, 5, 6, 7, 8, 9, 10})
        others += picks.at(index);
    // Compares index 4 with the average of the others without dividing: 80 * 8 = 640 has to lie
    // between 320 * 3 / 2 = 480 and 320 * 5 / 2 = 800, a ratio between 1.5 and 2.5.
    EXPECT_GT(picks.at(4) * 8, others * 3 / 2)
        << picks.at(4) << " against " << others << " over eight others";
    EXPECT_LT(picks.at(4) * 8, others * 5 / 2);
}

TEST_F(SkinFixture, EachChanceIsDrawnOnlyAtItsLevels)
{
    // No draw at level 10, where no chance applies; one when the level's chance is drawn and
    // fails; two when it succeeds and the skin is drawn as well. The curve of the other range is
    // set to 1 in the failing cases, to show that it is not consulted.
    struct Case
    {
        int Level;
        float Early;
        float Late;
        int Draws; // values taken from the shared random source
    };
    SelectInShop(0);
    SkinSelector& selector = MakeSelector(true);
    // Activation picks once before the loop; whatever it drew is wiped out when each case sets the
    // seed.
    selector.GetGameObject().SetActive(true);
    for (const Case& c : {Case{10, 1.0f, 1.0f, 0}, Case{3, 0.0f, 1.0f, 1}, Case{3, 1.0f, 0.0f, 2},
                          Case{15, 1.0f, 0.0f, 1}, Case{15, 0.0f, 1.0f, 2}})
    {
        SCOPED_TRACE("level " + std::to_string(c.Level));
        SetCurves(c.Early, c.Late);
        SetLevel(c.Level);
        Engine::Random::Global().SetSeed(42);
        selector.SelectRandom();
        // A second generator with the same seed skips the expected number of values. The next
        // value of both agrees only if the selector took just as many, so an extra or a missing
        // draw shows at once.
        Engine::Random reference(42);
        for (int i = 0; i < c.Draws; ++i)
            reference.NextUInt();
        EXPECT_EQ(Engine::Random::Global().NextUInt(), reference.NextUInt());
    }
}

TEST_F(SkinFixture, APooledBotChoosesAgainAtEveryEnable)
{
    SetCurves(1.0f, 0.0f);
    SetLevel(4);
    SkinSelector& bot = MakeSelector(true);
    // Seeded once, outside the loop, so the twelve picks continue one sequence. Seeding in every
    // pass would repeat the same pick and the set would stay at one skin.
    Engine::Random::Global().SetSeed(3);
    std::set<int> worn;
    for (int level = 0; level < 12; ++level)
    {
        bot.GetGameObject().SetActive(true);
        ASSERT_NE(bot.SelectedSkin(), nullptr);
        worn.insert(WornIndex(bot));
        bot.GetGameObject().SetActive(false);
        bot.DisableAllItems(); // what the character does when it goes back to the pool
        EXPECT_EQ(bot.SelectedSkin(), nullptr);
        m_World->Frames(1);
    }
    EXPECT_GT(worn.size(), 3u);
    // Skins the selector instantiated are destroyed when they are taken off, so none may be left
    // under the bot, not even an inactive one.
    std::vector<Skin*> left;
    bot.GetGameObject().GetComponentsInChildren<Skin>(left, true);
    EXPECT_TRUE(left.empty());
}

// Recycling selectors (the crowd's) keep what they throw away and wear it again: each time a
// bot is back it wears a skin other than the one it threw away, as it was built, under a new
// identity, whatever play did to it.
TEST_F(SkinFixture, RecyclingBotsWearThrownAwaySkinsAgainAsFreshOnes)
{
    SetCurves(0.0f, 0.0f); // every bot wears the first skin
    SetLevel(4);
    std::vector<SkinSelector*> bots;
    for (int i = 0; i < 3; ++i)
    {
        bots.push_back(&MakeSelector(true));
        bots.back()->SetRecycleSkins(true);
    }
    // The pointers serve only for comparison. On the first level a bot has no entry yet and the
    // lookup gives null, which any worn skin differs from.
    std::map<const SkinSelector*, const Skin*> threwAway;
    // Collects distinct skins over four levels. Three bots that wear each other's old skins never
    // need more than the three built on the first level.
    std::set<const Skin*> everWorn;
    for (int level = 0; level < 4; ++level)
    {
        SCOPED_TRACE("level " + std::to_string(level));
        for (SkinSelector* bot : bots)
        {
            bot->GetGameObject().SetActive(true);
            Skin* skin = bot->SelectedSkin();
            ASSERT_NE(skin, nullptr);
            EXPECT_NE(skin, threwAway[bot]) << "never the one it threw away";
            everWorn.insert(skin);
            // As built.
            for (const Engine::SkinnedMeshRenderer* renderer : skin->Renderers())
                for (const Engine::Material* material : renderer->Materials)
                    EXPECT_NE(material, skin->DeadMaterial());
            // On the first level these checks describe a newly built skin. On later ones they show
            // that a recycled skin was brought back to that state, since the end of each pass
            // spoils materials, number, scale, animator, velocity and ragdoll.
            ASSERT_NE(skin->NumberText(), nullptr);
            EXPECT_EQ(skin->NumberText()->Text, "");
            EXPECT_EQ(skin->GetTransform().LocalScale(), Engine::Vector3(1.0f));
            EXPECT_FALSE(skin->Animator()->IsTriggerSet("IsRun"));
            EXPECT_EQ(skin->Animator()->GetInteger("RunType"), 0);
            EXPECT_EQ(skin->Animator()->Speed(), 1.0f);
            EXPECT_TRUE(skin->Animator()->IsEnabled());
            EXPECT_EQ(skin->Ragdoll()->State(), Engine::Ragdoll::eState::Alive);
            EXPECT_EQ(skin->Ragdoll()->MuscleWeight(), 1.0f);
            EXPECT_EQ(skin->Body()->Velocity(), Engine::Vector3(0.0f));
        }
        m_World->Frames(1);
        // What a level does to the skins: deaths, numbers, a run.
        for (SkinSelector* bot : bots)
        {
            Skin* skin = bot->SelectedSkin();
            for (Engine::SkinnedMeshRenderer* renderer : skin->Renderers())
                std::fill(renderer->Materials.begin(), renderer->Materials.end(), skin->DeadMaterial());
            skin->NumberText()->Text = "007";
            skin->GetTransform().SetLocalScale(Engine::Vector3(0.0f));
            skin->Animator()->SetTrigger("IsRun");
            skin->Animator()->SetInteger("RunType", 2);
            skin->Animator()->SetSpeed(0.5f);
            skin->Animator()->SetEnabled(false);
            skin->Body()->SetVelocity(Engine::Vector3(1.0f, 0.0f, 0.0f));
            skin->Ragdoll()->SetState(Engine::Ragdoll::eState::Dead);
        }
        m_World->Frames(1);
        // Handles are taken while the skins are still worn. A kept skin stays at its address, so
        // only a handle can tell later whether its identity has changed.
        std::vector<Engine::Handle<Skin>> thrown;
        for (SkinSelector* bot : bots)
        {
            thrown.emplace_back(bot->SelectedSkin());
            threwAway[bot] = bot->SelectedSkin();
            bot->GetGameObject().SetActive(false);
            bot->Discard(); // what the character does when it goes back to the pool
            EXPECT_EQ(bot->SelectedSkin(), nullptr);
            std::vector<Skin*> left;
            bot->GetGameObject().GetComponentsInChildren<Skin>(left, true);
            EXPECT_TRUE(left.empty()) << "kept away from the bot";
        }
        m_World->Frames(1);
        if (level > 0)
            continue;
        // Worn again, a kept skin is a new one to whoever held it.
        bots.front()->GetGameObject().SetActive(true);
        // The front bot has taken one of the three kept skins, and that one's old handle is dead.
        // The two skins still waiting keep their identity, so their handles stay alive.
        const int gone = static_cast<int>(std::count_if(
            thrown.begin(), thrown.end(), [](const Engine::Handle<Skin>& h) { return !h.IsAlive(); }));
        EXPECT_EQ(gone, 1);
        // Thrown away again, so that the next level starts with all three skins kept.
        bots.front()->GetGameObject().SetActive(false);
        bots.front()->Discard();
    }
    EXPECT_EQ(everWorn.size(), 3u) << "after the first level nothing is built again";
}

TEST_F(SkinFixture, PlacedSkinsAreSwitchedOnAndOffByName)
{
    Engine::Scene& scene = m_World->Scenes->ActiveScene();
    Engine::GameObject& holder = scene.CreateObject("Preview");
    holder.SetActive(false);
    std::vector<Skin*> skins;
    for (const char* name : {"Red", "Green", "Blue"})
    {
        Skin& skin = scene.CreateObject(name, &holder).AddComponent<Skin>();
        skin.SetItemName(name);
        skins.push_back(&skin);
    }
    // Follows the weapon shop, which has no item of these names: nothing is worn until asked.
    SkinSelector& selector = holder.AddComponent<SkinSelector>();
    selector.SetType(eItemType::Weapon);
    // Collects the skins placed under the holder, so it has to come after they are created. It
    // also comes after SetType, since the skins take over the selector's item type.
    selector.SetRefs();
    holder.SetActive(true);
    ASSERT_EQ(selector.SkinCount(), 3);
    EXPECT_EQ(skins[2]->Type(), eItemType::Weapon);

    EXPECT_TRUE(selector.SelectSkinByName("Green"));
    EXPECT_EQ(selector.SelectedSkin(), skins[1]);
    EXPECT_FALSE(skins[0]->GetGameObject().ActiveSelf());
    EXPECT_TRUE(skins[1]->GetGameObject().ActiveSelf());
    EXPECT_FALSE(skins[2]->GetGameObject().ActiveSelf());
    // Names are compared with their case. A name that is not found changes nothing: Green stays
    // selected.
    EXPECT_FALSE(selector.SelectSkinByName("green"));
    EXPECT_EQ(selector.SelectedSkin(), skins[1]);
    // Taken before the skins are switched off, because a plain pointer could not tell whether its
    // skin still exists.
    std::vector<Engine::Handle<Skin>> handles(skins.begin(), skins.end());
    selector.DisableAllItems();
    EXPECT_FALSE(skins[1]->GetGameObject().ActiveSelf());
    // Destruction may wait for the end of a frame, so the handles are read only after one has run.
    m_World->Frames(1);
    for (const auto& handle : handles)
    {
        EXPECT_TRUE(handle.IsAlive()) << "placed skins are hidden, never destroyed";
    }
}

TEST_F(SkinFixture, RandomMeshesAreDrawnWhenTheModeSays)
{
    Engine::Scene& scene = m_World->Scenes->ActiveScene();
    // OnWake says whether the very first activation draws a mesh, OnEnable whether each later one
    // does. The first activation counts as an enable too, so the OnEnable mode expects both.
    struct Case
    {
        RandomMeshSelector::eChangeType Mode;
        bool OnWake;
        bool OnEnable;
    };
    for (const Case& c : {Case{RandomMeshSelector::eChangeType::OnAwake, true, false},
                          Case{RandomMeshSelector::eChangeType::OnEnable, true, true},
                          Case{RandomMeshSelector::eChangeType::Manual, false, false},
                          Case{RandomMeshSelector::eChangeType::None, false, false}})
    {
        SCOPED_TRACE(static_cast<int>(c.Mode));
        Engine::GameObject& object = scene.CreateObject("Rock");
        object.SetActive(false);
        auto& renderer = object.AddComponent<Engine::SkinnedMeshRenderer>();
        auto& filter = object.AddComponent<Engine::MeshFilter>();
        // A marker that is not among the meshes to draw from, so any draw shows as a change.
        renderer.Mesh = filter.Mesh = "Unset";
        auto& selector = object.AddComponent<RandomMeshSelector>();
        selector.SetChangeType(c.Mode);
        selector.SetMeshes({"A", "B", "C"});
        // Called once the renderer and the filter are both on the object, and before activation,
        // which may draw straight away.
        selector.SetRefs();
        object.SetActive(true);
        EXPECT_EQ(renderer.Mesh != "Unset", c.OnWake);
        EXPECT_EQ(filter.Mesh, renderer.Mesh) << "one draw serves both";

        std::set<std::string> meshes;
        for (int i = 0; i < 40; ++i)
        {
            // The marker is put back before every toggle. In the modes that do not draw on enable,
            // a mesh left from the first activation would otherwise look like a new draw.
            renderer.Mesh = "Unset";
            object.SetActive(false);
            object.SetActive(true);
            if (c.OnEnable)
                meshes.insert(renderer.Mesh);
            else
            {
                EXPECT_EQ(renderer.Mesh, "Unset");
            }
        }
        if (c.OnEnable)
        {
            EXPECT_EQ(meshes, (std::set<std::string>{"A", "B", "C"}));
        }
        // An explicit call draws in every mode, None included.
        selector.RandomizeMesh();
        EXPECT_NE(renderer.Mesh, "Unset");
        m_World->Scenes->DestroyImmediate(object);
    }
}

TEST_F(SkinFixture, RendererBoundsFollowTheRootBone)
{
    Engine::Scene& scene = m_World->Scenes->ActiveScene();
    Engine::GameObject& bone = scene.CreateObject("Pelvis");
    // The renderer's own object stays at the origin. Bounds taken from it instead of the bone
    // would be centred at x = 0 and fail the checks below.
    auto& renderer = scene.CreateObject("Body").AddComponent<Engine::SkinnedMeshRenderer>();
    renderer.RootBone = &bone.GetTransform();
    // Centre first, then half sizes: a box one unit tall that stands on the bone's origin.
    renderer.LocalBounds = {{0.0f, 0.5f, 0.0f}, {0.2f, 0.5f, 0.1f}};
    bone.GetTransform().SetPosition({3.0f, 0.2f, -1.0f});
    // Lying on its side: the tall box lies along x.
    bone.GetTransform().SetRotation(glm::angleAxis(glm::radians(90.0f), Engine::Vector3(0, 0, 1)));
    // A quarter turn about z takes the local centre (0, 0.5, 0) to (-0.5, 0, 0), and with the bone
    // at (3, 0.2, -1) the centre comes to (2.5, 0.2, -1). The half sizes along x and y change
    // places: 0.2 and 0.5 become 0.5 and 0.2, while z keeps 0.1.
    const Engine::Bounds world = renderer.WorldBounds();
    EXPECT_NEAR(world.Center.x, 2.5f, 1e-5f);
    EXPECT_NEAR(world.Center.y, 0.2f, 1e-5f);
    EXPECT_NEAR(world.Extents.x, 0.5f, 1e-5f);
    EXPECT_NEAR(world.Extents.y, 0.2f, 1e-5f);
    EXPECT_NEAR(world.Extents.z, 0.1f, 1e-5f);
}
// A skin change while a level is loaded: the shop's selection, or the stored selection raised
// again as the shop does when it opens. The new body stands where the old one stood, turned the
// same way, wears the player's number, and the cameras that framed the old body frame the new.
TEST(PlayerSkinChange, TheNewSkinTakesThePlayersSpotAndItsCameras)
{
    GameWorld world;
    world.Frames(1); // level 1 is loaded, the player on its middle platform
    // The player object outlives its skins, so this reference holds through all the changes below;
    // its skin and body have to be fetched again after each one.
    Player& player = *LevelManager::Instance()->Player();
    CameraSwitcher& cameras = *CameraSwitcher::Instance();
    const std::vector<Shop::ItemData>& items = ShopManager::GetItems(eItemType::Skin);

    // Off the selector's origin, turned: a spot nothing else would give the new skin.
    const Platform& corner = *LevelManager::Instance()->Platforms().front();
    const Engine::Vector3 spot = corner.GetTransform().Position() + Engine::Vector3(0.0f, 0.5f, 0.0f);
    const Engine::Quaternion facing = glm::angleAxis(glm::radians(40.0f), Engine::Vector3(0.0f, 1.0f, 0.0f));
    player.GetRagdoll()->Teleport(spot, facing);
    // Lets the body settle after the teleport, so the position read in the loop is one at rest.
    world.Seconds(0.5f);

    struct Case
    {
        const char* Name;
        // A plain function pointer is enough: the lambdas capture nothing and reach the shop
        // through its Instance.
        void (*Change)(const std::vector<Shop::ItemData>&);
    };
    const Case cases[] = {
        {"a shop selection",
         [](const auto& i_Items) { ShopManager::Instance()->SelectItem(i_Items[3], false); }},
        {"the stored selection raised again",
         [](const auto&) { ShopManager::Instance()->OpenShop(eItemType::Skin); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Name);
        const Skin* old = player.ActiveSkin();
        ASSERT_NE(old, nullptr);
        // Copied before the change, because the old body goes away with its skin. Afterwards the
        // old pointer is only compared, never followed.
        const Engine::Vector3 position = old->Body()->Position();
        const Engine::Quaternion rotation = old->Body()->Rotation();
        c.Change(items);
        const Skin* now = player.ActiveSkin();
        ASSERT_NE(now, nullptr);
        ASSERT_NE(now, old);
        // Measured before another frame runs, so the new body has to be put on the spot by the
        // change itself and not by later movement.
        EXPECT_LT(glm::distance(now->Body()->Position(), position), 1e-3f);
        // A quaternion and its negative are the same rotation, hence the absolute value. A dot
        // product of 0.9999 allows a difference of about 1.6 degrees.
        EXPECT_GT(std::abs(glm::dot(now->Body()->Rotation(), rotation)), 0.9999f);
        Engine::Transform* body = &now->Body()->GetTransform();
        for (eCameraType type : {eCameraType::MoveCamera, eCameraType::StandCamera})
        {
            const Engine::VirtualCamera* camera = cameras.GetCamera(type);
            ASSERT_NE(camera, nullptr);
            EXPECT_EQ(camera->Follow(), body) << static_cast<int>(type);
            EXPECT_EQ(camera->LookAt(), body) << static_cast<int>(type);
        }
        // The menu camera follows the player's target and not the skin's body, so a change of skin
        // must leave it alone.
        EXPECT_EQ(cameras.GetCamera(eCameraType::MainMenuCamera)->Follow(), player.Target());
        ASSERT_NE(now->NumberText(), nullptr);
        // A newly built skin starts with an empty text, so the number has to be written again
        // after the change.
        EXPECT_EQ(now->NumberText()->Text, "456");

        // The old body is gone and the new one stays on its spot.
        world.Seconds(0.5f);
        // Wider than the check right after the change, since half a second of physics may shift
        // the body a little. A skin that fell or slid away from its spot would still be caught.
        EXPECT_LT(glm::distance(player.Body()->Position(), position), 0.3f);
        EXPECT_EQ(cameras.GetCamera(eCameraType::StandCamera)->Follow(), &player.Body()->GetTransform());
    }

    // Mid-level too, and the camera aimed at the level's start follows the new body as well.
    GameManager::Instance()->StartGame();
    world.Seconds(0.2f);
    // The body is replaced while the level is running, so the camera fetched next has to have been
    // aimed again and not still hold the transform of the old body.
    ShopManager::Instance()->SelectItem(items[5], false);
    const Engine::VirtualCamera* started = CameraManager::Instance()->VirtualCamera();
    ASSERT_NE(started, nullptr);
    EXPECT_EQ(started->Follow(), &player.Body()->GetTransform());
    EXPECT_EQ(started->LookAt(), &player.Body()->GetTransform());
    EXPECT_EQ(cameras.GetCamera(eCameraType::StandCamera)->Follow(), &player.Body()->GetTransform());
}
} // namespace
} // namespace KestruneSDKSlim
