#include "engine/render/Mesh.h"
#include "engine/render/MeshLibrary.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <tuple>

using namespace Engine;

namespace
{
// Corners welded by position, so faceted meshes (a copy of each corner per face) can be checked
// for holes: in a closed surface every edge is walked once each way.
using Key = std::tuple<long, long, long>;
Key Weld(Vector3 p)
{
    return {std::lround(p.x * 1e4f), std::lround(p.y * 1e4f), std::lround(p.z * 1e4f)};
}

int UnmatchedEdges(const Mesh& i_Mesh)
{
    std::map<std::pair<Key, Key>, int> directed;
    for (size_t t = 0; t + 2 < i_Mesh.Indices.size(); t += 3)
        for (int e = 0; e < 3; ++e)
        {
            const Key a = Weld(i_Mesh.Vertices[i_Mesh.Indices[t + e]].Position);
            const Key b = Weld(i_Mesh.Vertices[i_Mesh.Indices[t + (e + 1) % 3]].Position);
            ++directed[{a, b}];
        }
    int unmatched = 0;
    for (const auto& [edge, count] : directed)
    {
        const auto reverse = directed.find({edge.second, edge.first});
        if (count != 1 || reverse == directed.end() || reverse->second != 1)
            ++unmatched;
    }
    return unmatched;
}

struct ShapeCase
{
    const char* Name;
    std::function<Mesh()> Build;
    size_t Triangles;
    bool Closed;
    Vector3 Inside; // a point inside the solid every face should point away from
};
} // namespace

TEST(MeshBuilder, ShapesAreClosedWithOutwardNormalsAndExpectedCounts)
{
    // Pole bands of revolved shapes lose their degenerate half: one triangle per segment there.
    const ShapeCase cases[] = {
        {"Cube", [] { return MeshBuilder::Cube(); }, 12, true, Vector3(0.0f)},
        {"Sphere", [] { return MeshBuilder::Sphere(12, 8); }, 12 * 6 * 2 + 12 * 2, true, Vector3(0.0f)},
        {"Hemisphere", [] { return MeshBuilder::Hemisphere(12, 4); }, 12 * 3 * 2 + 12 + 12, true,
         Vector3(0.0f, 0.1f, 0.0f)},
        {"Capsule", [] { return MeshBuilder::Capsule(12, 4); }, 12 * (3 + 1 + 3) * 2 + 12 * 2, true,
         Vector3(0.0f)},
        {"Cylinder", [] { return MeshBuilder::Cylinder(10); }, 10 + 10 * 2 + 10, true,
         Vector3(0.0f, 0.5f, 0.0f)},
        {"Plane", [] { return MeshBuilder::Plane(4); }, 4 * 4 * 2, false, Vector3(0.0f, -1.0f, 0.0f)},
        {"Ring", [] { return MeshBuilder::Ring(0.6f, 16); }, 16 * 2, false, Vector3(0.0f, -1.0f, 0.0f)},
        {"Cross", [] { return MeshBuilder::Cross(0.3f); }, 5 * 2, false, Vector3(0.0f, -1.0f, 0.0f)},
    };
    for (const ShapeCase& c : cases)
    {
        SCOPED_TRACE(c.Name);
        const Mesh mesh = c.Build();
        EXPECT_EQ(mesh.TriangleCount(), c.Triangles);
        ASSERT_EQ(mesh.Indices.size() % 3, 0u);
        for (std::uint32_t index : mesh.Indices)
            ASSERT_LT(index, mesh.Vertices.size());
        if (c.Closed)
        {
            EXPECT_EQ(UnmatchedEdges(mesh), 0);
        }
        int inward = 0, badNormals = 0;
        for (size_t t = 0; t < mesh.Indices.size(); t += 3)
        {
            const MeshVertex& a = mesh.Vertices[mesh.Indices[t]];
            const MeshVertex& b = mesh.Vertices[mesh.Indices[t + 1]];
            const MeshVertex& v = mesh.Vertices[mesh.Indices[t + 2]];
            const Vector3 face = glm::cross(b.Position - a.Position, v.Position - a.Position);
            const Vector3 centroid = (a.Position + b.Position + v.Position) / 3.0f;
            if (glm::dot(face, centroid - c.Inside) <= 0.0f)
                ++inward;
            // The stored normal is unit length and on the face's outer side.
            for (const MeshVertex* corner : {&a, &b, &v})
                if (std::abs(glm::length(corner->Normal) - 1.0f) > 1e-4f ||
                    glm::dot(corner->Normal, face) <= 0.0f)
                    ++badNormals;
        }
        EXPECT_EQ(inward, 0);
        EXPECT_EQ(badNormals, 0);
    }
}

TEST(MeshBuilder, UnitSizesMatchWhatInstanceMatricesAssume)
{
    const auto extent = [](const Mesh& i_Mesh)
    {
        Vector3 lo(1e9f), hi(-1e9f);
        for (const MeshVertex& v : i_Mesh.Vertices)
        {
            lo = glm::min(lo, v.Position);
            hi = glm::max(hi, v.Position);
        }
        return std::pair{lo, hi};
    };
    const auto [cubeLo, cubeHi] = extent(MeshBuilder::Cube());
    EXPECT_FLOAT_EQ(cubeHi.x - cubeLo.x, 1.0f);
    const auto [cylLo, cylHi] = extent(MeshBuilder::Cylinder());
    EXPECT_FLOAT_EQ(cylLo.y, 0.0f);
    EXPECT_FLOAT_EQ(cylHi.y, 1.0f);
    EXPECT_NEAR(cylHi.x, 1.0f, 1e-5f);
    const auto [capLo, capHi] = extent(MeshBuilder::Capsule());
    EXPECT_NEAR(capHi.y - capLo.y, 2.0f, 1e-5f);
    const auto [sphLo, sphHi] = extent(MeshBuilder::Sphere());
    EXPECT_NEAR(sphHi.y, 0.5f, 1e-5f);
}

// The flat marks lie in y = 0 and cover exactly their shape's area, so no part of them is drawn
// twice over a surface (coplanar overlaps would flicker) and none is missing.
TEST(MeshBuilder, FlatMarksCoverTheirAreaOnceInThePlane)
{
    const auto area = [](const Mesh& i_Mesh)
    {
        float sum = 0.0f;
        for (size_t t = 0; t + 2 < i_Mesh.Indices.size(); t += 3)
        {
            const Vector3 a = i_Mesh.Vertices[i_Mesh.Indices[t]].Position;
            const Vector3 b = i_Mesh.Vertices[i_Mesh.Indices[t + 1]].Position;
            const Vector3 c = i_Mesh.Vertices[i_Mesh.Indices[t + 2]].Position;
            sum += 0.5f * glm::length(glm::cross(b - a, c - a));
        }
        return sum;
    };
    const auto flat = [](const Mesh& i_Mesh)
    {
        return std::all_of(i_Mesh.Vertices.begin(), i_Mesh.Vertices.end(),
                           [](const MeshVertex& v) { return v.Position.y == 0.0f; });
    };
    const float pi = 3.14159265f;
    // A 256-gon's area is within 0.02 % of its circle's.
    const Mesh ring = MeshBuilder::Ring(0.6f, 256);
    EXPECT_TRUE(flat(ring));
    EXPECT_NEAR(area(ring), pi * (0.25f - 0.09f), 2e-4f);
    float outer = 0.0f, inner = 1.0f;
    for (const MeshVertex& v : ring.Vertices)
    {
        outer = std::max(outer, glm::length(v.Position));
        inner = std::min(inner, glm::length(v.Position));
    }
    EXPECT_NEAR(outer, 0.5f, 1e-5f);
    EXPECT_NEAR(inner, 0.3f, 1e-5f);

    const Mesh cross = MeshBuilder::Cross(0.3f);
    EXPECT_TRUE(flat(cross));
    EXPECT_NEAR(area(cross), 2.0f * 0.3f - 0.3f * 0.3f, 1e-5f);
    // Along the diagonals: the bars' ends reach half a length out on x = z and x = -z.
    float reach = 0.0f;
    for (const MeshVertex& v : cross.Vertices)
        reach = std::max(reach, std::abs(v.Position.x + v.Position.z) * std::sqrt(0.5f));
    EXPECT_NEAR(reach, 0.5f, 1e-5f);
}

TEST(MeshLibrary, KnowsTheBuiltInNamesAndNothingElse)
{
    for (const char* name :
         {"Cube", "Sphere", "Hemisphere", "Capsule", "Cylinder", "Limb", "Plane", "Water", "Ring", "Cross"})
    {
        const Mesh* mesh = MeshLibrary::Default().Find(name);
        ASSERT_NE(mesh, nullptr) << name;
        EXPECT_EQ(mesh->Name, name);
    }
    EXPECT_EQ(MeshLibrary::Default().Find("Teapot"), nullptr);
}

// A limb shown at any stretch is a closed outward capsule whose ends reach exactly one radius
// beyond the segment, with the normals of the shape it shows.
TEST(MeshBuilder, LimbEndsStayRoundAtAnyStretch)
{
    const Mesh limb = MeshBuilder::Limb();
    for (const auto& [radius, length] :
         {std::pair{0.05f, 0.4f}, std::pair{0.1f, 0.1f}, std::pair{0.2f, 3.0f}})
    {
        SCOPED_TRACE(length / radius);
        Mesh shown = limb;
        float lo = 1e9f, hi = -1e9f;
        for (MeshVertex& v : shown.Vertices)
        {
            EXPECT_EQ(v.Rounded, 1.0f);
            v.Position = MeshBuilder::LimbPosition(v, radius, length);
            lo = std::min(lo, v.Position.y);
            hi = std::max(hi, v.Position.y);
            // Every point lies on the capsule around the segment from 0 to length.
            const float along = std::clamp(v.Position.y, 0.0f, length);
            EXPECT_NEAR(glm::length(v.Position - Vector3(0.0f, along, 0.0f)), radius, 1e-4f);
        }
        EXPECT_NEAR(lo, -radius, 1e-5f);
        EXPECT_NEAR(hi, length + radius, 1e-5f);
        EXPECT_EQ(UnmatchedEdges(shown), 0);
        int wrong = 0;
        for (size_t t = 0; t < shown.Indices.size(); t += 3)
        {
            const Vector3 a = shown.Vertices[shown.Indices[t]].Position;
            const Vector3 b = shown.Vertices[shown.Indices[t + 1]].Position;
            const Vector3 c = shown.Vertices[shown.Indices[t + 2]].Position;
            const Vector3 face = glm::normalize(glm::cross(b - a, c - a));
            const Vector3 centroid = (a + b + c) / 3.0f;
            if (glm::dot(face, centroid - Vector3(0.0f, std::clamp(centroid.y, 0.0f, length), 0.0f)) <= 0.0f)
                ++wrong;
            // The stored normal is the shown face's, once the stretch is undone as the shader does.
            const Vector3 n = shown.Vertices[shown.Indices[t]].Normal;
            if (glm::dot(n, face) < 0.999f)
                ++wrong;
        }
        EXPECT_EQ(wrong, 0);
    }
}
