/*
 * Checks how RenderQueue turns a scene into instanced batches without drawing anything. Collect
 * walks the enabled renderers and texts of one SceneManager, groups them by mesh and material, and
 * stores a world matrix for each instance; the water goes into a list of its own. The tests reuse
 * one queue across several Collect calls, so each call has to replace the previous result rather
 * than add to it. Most compare counts before and after a change to the scene, which makes the nine
 * platforms of the shared world a fixed baseline.
 */
#include "engine/animation/HumanoidRig.h"
#include "engine/core/SceneManager.h"
#include "engine/render/BlockFont.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/WorldText.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace Engine;

namespace
{
// An arena in miniature: a row of platforms, the water, and characters dressed from a few looks.
struct RenderWorld
{
    SceneManager Scenes;
    // Renderers keep raw pointers to these, so each material is allocated separately and stays put
    // when the vector grows.
    std::vector<std::unique_ptr<Material>> Looks;
    Material Block{"Block"};
    Material Water{"Water"};
    Material Dead{"Dead"};

    RenderWorld()
    {
        for (int i = 0; i < 9; ++i)
            Looks.push_back(std::make_unique<Material>("Look " + std::to_string(i)));
        // Nine cubes with one material, at x = 0 to 16. Tests rely on this count: with nothing
        // else visible, InstanceCount is 9.
        for (int i = 0; i < 9; ++i)
        {
            GameObject& platform = Scenes.ActiveScene().CreateObject("Platform");
            platform.GetTransform().SetPosition({static_cast<float>(i) * 2.0f, 0.0f, 0.0f});
            platform.AddComponent<MeshFilter>().Mesh = "Cube";
            platform.AddComponent<MeshRenderer>().Materials = {&Block};
        }
        // Water is collected separately and adds nothing to InstanceCount or Batches.
        GameObject& water = Scenes.ActiveScene().CreateObject("Water Surface");
        water.AddComponent<MeshFilter>().Mesh = "Water";
        water.AddComponent<MeshRenderer>().Materials = {&Water};
    }

    // A character wearing look i_Look (three materials per look: shirt, trousers, skin).
    std::vector<SkinnedMeshRenderer*> AddCharacter(int i_Look)
    {
        // The body, head and number are all children of this root, so switching it off hides the
        // whole character.
        GameObject& root = Scenes.ActiveScene().CreateObject("Character");
        HumanoidRig::Build(root, 1.7f);
        // Filled in the order of eHumanoidBone, one entry per bone. The rig must be built first,
        // since the result of FindBone is dereferenced at once.
        std::vector<Transform*> bones;
        for (int b = 0; b < HumanoidRig::k_BoneCount; ++b)
            bones.push_back(&HumanoidRig::FindBone(root, static_cast<eHumanoidBone>(b))->GetTransform());
        // Each look takes three neighbouring materials out of nine: look 0 uses 0, 1, 2, look 1
        // uses 3, 4, 5 and look 2 uses 6, 7, 8. Look 3 wraps round to 0 again, so there are three
        // distinct looks.
        Material* shirt = Looks[static_cast<size_t>(i_Look * 3 % 9)].get();
        Material* trousers = Looks[static_cast<size_t>((i_Look * 3 + 1) % 9)].get();
        Material* skin = Looks[static_cast<size_t>((i_Look * 3 + 2) % 9)].get();
        std::vector<SkinnedMeshRenderer*> parts;
        // The body has three material slots and the head two. The order matters to callers: the
        // returned parts[0] is the body and parts[1] the head.
        for (const auto& [mesh, materials] :
             {std::pair{"Humanoid_Body", std::vector<Material*>{shirt, trousers, skin}},
              std::pair{"Humanoid_Head", std::vector<Material*>{skin, shirt}}})
        {
            auto& renderer =
                Scenes.ActiveScene().CreateObject(mesh, &root).AddComponent<SkinnedMeshRenderer>();
            renderer.Mesh = mesh;
            renderer.Materials = materials;
            renderer.Bones = bones;
            renderer.LocalBounds.Extents = {0.34f, 0.8f, 0.2f};
            parts.push_back(&renderer);
        }
        auto& number = Scenes.ActiveScene().CreateObject("NumberText", &root).AddComponent<WorldText>();
        number.Text = "07";
        return parts;
    }
};
} // namespace

// Ten and two hundred characters share the same three looks, so both crowds need the same mesh and
// material pairs and differ only in instances.
TEST(RenderQueue, BatchesDoNotGrowWithTheNumberOfCharacters)
{
    size_t batchesAt10 = 0, instancesAt10 = 0;
    for (int characters : {10, 200})
    {
        SCOPED_TRACE(characters);
        RenderWorld world;
        for (int i = 0; i < characters; ++i)
            world.AddCharacter(i % 3);
        RenderQueue queue;
        queue.Collect(world.Scenes);
        ASSERT_EQ(queue.Water().size(), 1u);
        EXPECT_EQ(queue.MissingMeshes(), 0);
        if (characters == 10)
        {
            batchesAt10 = queue.Batches().size();
            instancesAt10 = queue.InstanceCount();
            // The first round only records its counts; the comparison needs the second.
            continue;
        }
        // Twenty times the characters must give the same number of batches but twenty times the
        // instances, once the nine platforms are taken off both sides.
        EXPECT_EQ(queue.Batches().size(), batchesAt10);
        // Everything but the nine platforms scales with the crowd.
        EXPECT_EQ(queue.InstanceCount() - 9, (instancesAt10 - 9) * 20);
    }
}

TEST(RenderQueue, BatchesAreKeyedByMeshAndMaterial)
{
    RenderWorld world;
    RenderQueue queue;
    queue.Collect(world.Scenes);
    ASSERT_EQ(queue.Batches().size(), 1u); // nine platforms, one cube, one material
    EXPECT_EQ(queue.Batches()[0]->Instances.size(), 9u);
    // Batches refer to the material itself rather than to a copy, so addresses can be compared.
    EXPECT_EQ(queue.Batches()[0]->MaterialData, &world.Block);

    // A shared material swapped in (a death) joins that material's batches rather than adding
    // per-character ones.
    const std::vector<SkinnedMeshRenderer*> first = world.AddCharacter(0);
    const std::vector<SkinnedMeshRenderer*> second = world.AddCharacter(1);
    // Every slot is overwritten, so none of the character's original look remains on its body or
    // head.
    for (SkinnedMeshRenderer* part : first)
        std::fill(part->Materials.begin(), part->Materials.end(), &world.Dead);
    queue.Collect(world.Scenes);
    const size_t withOneDead = queue.Batches().size();
    for (SkinnedMeshRenderer* part : second)
        std::fill(part->Materials.begin(), part->Materials.end(), &world.Dead);
    queue.Collect(world.Scenes);
    // The second character's own look no longer needs batches, and its parts fit into the Dead
    // ones the first already made, so the count must fall.
    EXPECT_LT(queue.Batches().size(), withOneDead);
    // Compares each batch with every other one: no two may share both mesh and material, though
    // sharing one of them is normal.
    for (const RenderBatch* batch : queue.Batches())
        for (const RenderBatch* other : queue.Batches())
        {
            if (batch != other)
            {
                EXPECT_FALSE(batch->MeshData == other->MeshData &&
                             batch->MaterialData == other->MaterialData);
            }
        }
}

TEST(RenderQueue, SkipsWhatIsNotShownAndCountsUnknownMeshes)
{
    RenderWorld world;
    const std::vector<SkinnedMeshRenderer*> parts = world.AddCharacter(0);
    RenderQueue queue;
    queue.Collect(world.Scenes);
    // The platforms, the body, the head and the number text, counted before anything is hidden.
    const size_t all = queue.InstanceCount();

    parts[1]->SetEnabled(false); // the head
    queue.Collect(world.Scenes);
    const size_t headless = queue.InstanceCount();
    EXPECT_LT(headless, all);

    // Goes from the body's object up to the character root. Making the parent inactive must hide
    // its children too, including the number text, which is not in parts.
    parts[0]->GetGameObject().Parent()->SetActive(false); // the whole character
    queue.Collect(world.Scenes);
    EXPECT_EQ(queue.InstanceCount(), 9u);

    // The mesh library has no such name. The object must be counted as missing and left out, with
    // the other instances still collected.
    GameObject& odd = world.Scenes.ActiveScene().CreateObject("Odd");
    odd.AddComponent<MeshFilter>().Mesh = "Teapot";
    odd.AddComponent<MeshRenderer>().Materials = {&world.Block};
    queue.Collect(world.Scenes);
    EXPECT_EQ(queue.MissingMeshes(), 1);
    EXPECT_EQ(queue.InstanceCount(), 9u);
}

// The child inherits the parent's position, so the matrix must hold the combined pose, not the
// local one.
TEST(RenderQueue, InstancesCarryTheWorldPose)
{
    SceneManager scenes;
    Material block("Block");
    GameObject& parent = scenes.ActiveScene().CreateObject("Parent");
    parent.GetTransform().SetPosition({10.0f, 0.0f, 0.0f});
    GameObject& child = scenes.ActiveScene().CreateObject("Child", &parent);
    child.GetTransform().SetLocalPosition({0.0f, 2.0f, 0.0f});
    child.GetTransform().SetLocalScale({3.0f, 1.0f, 1.0f});
    child.AddComponent<MeshFilter>().Mesh = "Cube";
    child.AddComponent<MeshRenderer>().Materials = {&block};
    RenderQueue queue;
    queue.Collect(scenes);
    ASSERT_EQ(queue.Batches().size(), 1u);
    const glm::mat4& model = queue.Batches()[0]->Instances.at(0);
    // glm matrices are stored by column: column 3 is the translation, here (10, 0, 0) + (0, 2, 0),
    // and column 0 is the x axis, whose length is the scale of 3.
    EXPECT_FLOAT_EQ(model[3].x, 10.0f);
    EXPECT_FLOAT_EQ(model[3].y, 2.0f);
    EXPECT_FLOAT_EQ(model[0].x, 3.0f);
}

// The queue draws from the components that are on, kept by the components themselves: what a
// manager does not show, or what has gone, is never drawn, and nothing is left dangling.
TEST(RenderQueue, DrawsOnlyTheLiveComponentsOfItsOwnScenes)
{
    Material block("Block");
    // Returns a pointer into the scene, valid until the object is destroyed there.
    const auto platform = [&](SceneManager& io_Scenes)
    {
        GameObject& object = io_Scenes.ActiveScene().CreateObject("Platform");
        object.AddComponent<MeshFilter>().Mesh = "Cube";
        object.AddComponent<MeshRenderer>().Materials = {&block};
        return &object;
    };
    SceneManager shown;
    platform(shown);
    GameObject* second = platform(shown);
    // Declared outside the inner block so that it outlives the other manager, and collects again
    // after that manager has gone.
    RenderQueue queue;
    {
        SceneManager other; // another manager's scene, then its destruction with its objects on
        platform(other);
        // The platform in the other manager is enabled too, so a count of 2 shows that Collect
        // keeps to the manager it is given.
        queue.Collect(shown);
        EXPECT_EQ(queue.InstanceCount(), 2u);
    }
    queue.Collect(shown);
    EXPECT_EQ(queue.InstanceCount(), 2u);

    // The object and its renderer are switched off in turn; either one alone must be enough to
    // hide it, and switching it on again must bring it back.
    second->SetActive(false);
    queue.Collect(shown);
    EXPECT_EQ(queue.InstanceCount(), 1u);
    second->SetActive(true);
    second->GetComponent<MeshRenderer>()->SetEnabled(false);
    queue.Collect(shown);
    EXPECT_EQ(queue.InstanceCount(), 1u);
    second->GetComponent<MeshRenderer>()->SetEnabled(true);
    queue.Collect(shown);
    EXPECT_EQ(queue.InstanceCount(), 2u);
    // EndFrame runs before the next Collect, and second must not be used from here on.
    shown.Destroy(*second);
    shown.EndFrame();
    queue.Collect(shown);
    EXPECT_EQ(queue.InstanceCount(), 1u);
}

// Block text covers exactly its glyphs' lit cells with a few solid blocks.
TEST(RenderQueue, TextBlocksCoverTheLitCellsOnce)
{
    SceneManager scenes;
    WorldText& text = scenes.ActiveScene().CreateObject("Caption").AddComponent<WorldText>();
    text.Size = 1.0f;
    // With Size 1, a glyph is one unit high, so a cell is one unit divided by the number of rows.
    const float cell = 1.0f / static_cast<float>(BlockFont::k_Rows);
    for (const char* caption : {"0", "8", "123", "STILL STANDING", "X7"})
    {
        SCOPED_TRACE(caption);
        text.Text = caption;
        // The expected area, counted cell by cell from the font itself, so the test holds whatever
        // the glyphs look like.
        int lit = 0;
        for (const char* c = caption; *c; ++c)
            for (int row = 0; row < BlockFont::k_Rows; ++row)
                for (int column = 0; column < BlockFont::k_Columns; ++column)
                    lit += BlockFont::Find(*c).Lit(column, row) ? 1 : 0;
        RenderQueue queue;
        queue.Collect(scenes);
        // All glyphs of a caption share one mesh and one material, so even a long caption is a
        // single batch.
        ASSERT_EQ(queue.Batches().size(), 1u);
        float area = 0.0f;
        // The lengths of columns 0 and 1 are a block's width and height. Each block is 0.02 of a
        // cell larger than the cells it covers, which is taken off here: lengths of 3.02 and 1.02
        // cells count as 3 * 1 = 3. Overlapping or missing blocks would make the sum differ from
        // the lit cells.
        for (const glm::mat4& block : queue.Batches()[0]->Instances)
            area += (glm::length(Vector3(block[0])) / cell - 0.02f) *
                    (glm::length(Vector3(block[1])) / cell - 0.02f);
        EXPECT_NEAR(area, static_cast<float>(lit), 1e-3f);
        // Fewer blocks than lit cells means that neighbouring cells were merged.
        EXPECT_LT(queue.InstanceCount(), static_cast<size_t>(lit));
    }
}

// A camera's mask against the layers of rigid parts and texts.
TEST(RenderQueue, CollectsOnlyTheLayersOfTheMask)
{
    SceneManager scenes;
    Material look("Look");
    // Puts one cube and one single-digit label on the same layer, so a mask must keep or drop both
    // kinds together.
    const auto place = [&](int i_Layer)
    {
        GameObject& part = scenes.ActiveScene().CreateObject("Part");
        part.SetLayer(i_Layer);
        part.AddComponent<MeshFilter>().Mesh = "Cube";
        part.AddComponent<MeshRenderer>().Materials = {&look};
        GameObject& label = scenes.ActiveScene().CreateObject("Label");
        label.SetLayer(i_Layer);
        label.AddComponent<WorldText>().Text = "1";
    };
    place(0);
    place(3);
    // Seen under the full mask only: the table expects 3 parts there, but just 1, the part on
    // layer 0, once layer 3 is taken out.
    place(40); // no bit of its own
    struct Case
    {
        const char* What;
        LayerMask Mask;
        size_t Parts; // cubes, each label also adds its blocks
    };
    const Case cases[] = {
        {"every layer", k_EveryLayer, 3},
        {"all but layer 3", k_EveryLayer & ~LayerBit(3), 1},
        {"layer 3 alone", LayerBit(3), 1},
        {"none", 0u, 0},
    };
    RenderQueue everything;
    everything.Collect(scenes);
    // How many blocks one label makes is taken from the queue, not assumed. The batch without the
    // cubes' material holds the blocks of all three equal labels, so a third of it belongs to one.
    size_t perLabel = 0;
    for (const RenderBatch* batch : everything.Batches())
        if (batch->MaterialData != &look)
            perLabel = batch->Instances.size() / 3;
    // With zero blocks per label, the counts below would no longer test the labels.
    ASSERT_GT(perLabel, 0u);
    RenderQueue queue;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.What);
        queue.Collect(scenes, c.Mask);
        // Each visible part adds one cube and its label's blocks, so three parts give 3 + 3 *
        // perLabel and an empty mask gives 0.
        EXPECT_EQ(queue.InstanceCount(), c.Parts * (1 + perLabel));
    }
}
