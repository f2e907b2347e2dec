#include "engine/render/Mesh.h"

#include "engine/core/Assert.h"

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include <cmath>
#include <utility>

namespace Engine
{
namespace
{
// One flat-shaded triangle: its corners get their own copies carrying the face normal.
void FlatTriangle(Mesh& io_Mesh, Vector3 i_A, Vector3 i_B, Vector3 i_C)
{
    const Vector3 cross = glm::cross(i_B - i_A, i_C - i_A);
    const float length = glm::length(cross);
    if (length < 1e-9f)
        return; // a degenerate sliver at a pole adds nothing
    const Vector3 normal = cross / length;
    const auto first = static_cast<std::uint32_t>(io_Mesh.Vertices.size());
    io_Mesh.Vertices.push_back({i_A, normal});
    io_Mesh.Vertices.push_back({i_B, normal});
    io_Mesh.Vertices.push_back({i_C, normal});
    io_Mesh.Indices.insert(io_Mesh.Indices.end(), {first, first + 1, first + 2});
}

void FlatQuad(Mesh& io_Mesh, Vector3 i_A, Vector3 i_B, Vector3 i_C, Vector3 i_D)
{
    FlatTriangle(io_Mesh, i_A, i_B, i_C);
    FlatTriangle(io_Mesh, i_A, i_C, i_D);
}

// A point on a sphere of radius r at latitude angle (0 at the north pole, pi at the south).
Vector3 OnSphere(float i_Radius, float i_Polar, float i_Azimuth)
{
    return {i_Radius * std::sin(i_Polar) * std::cos(i_Azimuth), i_Radius * std::cos(i_Polar),
            i_Radius * std::sin(i_Polar) * std::sin(i_Azimuth)};
}

// Bands of a body of revolution between successive profile points (radius, height), from top to
// bottom: (upper a0, upper a1, lower a1) points out.
void Revolve(Mesh& io_Mesh, const std::vector<glm::vec2>& i_Profile, int i_Segments)
{
    const float step = glm::two_pi<float>() / static_cast<float>(i_Segments);
    for (size_t p = 0; p + 1 < i_Profile.size(); ++p)
    {
        const glm::vec2 top = i_Profile[p];
        const glm::vec2 bottom = i_Profile[p + 1];
        for (int s = 0; s < i_Segments; ++s)
        {
            const float a0 = step * static_cast<float>(s);
            const float a1 = step * static_cast<float>(s + 1);
            const Vector3 t0{top.x * std::cos(a0), top.y, top.x * std::sin(a0)};
            const Vector3 t1{top.x * std::cos(a1), top.y, top.x * std::sin(a1)};
            const Vector3 b0{bottom.x * std::cos(a0), bottom.y, bottom.x * std::sin(a0)};
            const Vector3 b1{bottom.x * std::cos(a1), bottom.y, bottom.x * std::sin(a1)};
            FlatQuad(io_Mesh, t0, t1, b1, b0);
        }
    }
}

std::vector<glm::vec2> SphereProfile(float i_Radius, float i_CentreY, int i_Rings, float i_From, float i_To)
{
    std::vector<glm::vec2> profile;
    for (int r = 0; r <= i_Rings; ++r)
    {
        const float polar = i_From + (i_To - i_From) * static_cast<float>(r) / static_cast<float>(i_Rings);
        const Vector3 p = OnSphere(i_Radius, polar, 0.0f);
        profile.emplace_back(std::abs(p.x) < 1e-7f ? 0.0f : p.x, p.y + i_CentreY);
    }
    return profile;
}
} // namespace

Mesh MeshBuilder::Cube()
{
    Mesh mesh;
    mesh.Name = "Cube";
    const float h = 0.5f;
    // Corners named by their signs: n negative, p positive, in x, y, z order.
    const Vector3 nnn{-h, -h, -h}, nnp{-h, -h, h}, npn{-h, h, -h}, npp{-h, h, h};
    const Vector3 pnn{h, -h, -h}, pnp{h, -h, h}, ppn{h, h, -h}, ppp{h, h, h};
    FlatQuad(mesh, npn, npp, ppp, ppn); // top
    FlatQuad(mesh, nnn, pnn, pnp, nnp); // bottom
    FlatQuad(mesh, nnn, npn, ppn, pnn); // front (-z)
    FlatQuad(mesh, nnp, pnp, ppp, npp); // back (+z)
    FlatQuad(mesh, nnn, nnp, npp, npn); // left (-x)
    FlatQuad(mesh, pnn, ppn, ppp, pnp); // right (+x)
    return mesh;
}

Mesh MeshBuilder::Sphere(int i_Segments, int i_Rings)
{
    KS_ASSERT(i_Segments >= 3 && i_Rings >= 2, "a sphere needs three segments and two rings");
    Mesh mesh;
    mesh.Name = "Sphere";
    Revolve(mesh, SphereProfile(0.5f, 0.0f, i_Rings, 0.0f, glm::pi<float>()), i_Segments);
    return mesh;
}

Mesh MeshBuilder::Hemisphere(int i_Segments, int i_Rings)
{
    KS_ASSERT(i_Segments >= 3 && i_Rings >= 1, "a hemisphere needs three segments and a ring");
    Mesh mesh;
    mesh.Name = "Hemisphere";
    std::vector<glm::vec2> profile = SphereProfile(0.5f, 0.0f, i_Rings, 0.0f, glm::half_pi<float>());
    profile.emplace_back(0.0f, 0.0f); // the flat bottom
    Revolve(mesh, profile, i_Segments);
    return mesh;
}

Mesh MeshBuilder::Capsule(int i_Segments, int i_Rings)
{
    KS_ASSERT(i_Segments >= 3 && i_Rings >= 1, "a capsule needs three segments and a ring");
    Mesh mesh;
    mesh.Name = "Capsule";
    std::vector<glm::vec2> profile = SphereProfile(0.5f, 0.5f, i_Rings, 0.0f, glm::half_pi<float>());
    const std::vector<glm::vec2> lower =
        SphereProfile(0.5f, -0.5f, i_Rings, glm::half_pi<float>(), glm::pi<float>());
    profile.insert(profile.end(), lower.begin(), lower.end());
    Revolve(mesh, profile, i_Segments);
    return mesh;
}

Mesh MeshBuilder::Cylinder(int i_Segments)
{
    KS_ASSERT(i_Segments >= 3, "a cylinder needs three segments");
    Mesh mesh;
    mesh.Name = "Cylinder";
    Revolve(mesh, {{0.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 0.0f}, {0.0f, 0.0f}}, i_Segments);
    return mesh;
}

Mesh MeshBuilder::Limb(int i_Segments, int i_Rings)
{
    KS_ASSERT(i_Segments >= 3 && i_Rings >= 1, "a limb needs three segments and a ring");
    Mesh mesh;
    mesh.Name = "Limb";
    // Built as a capsule of unit length so the faces get their true normals, then every cap
    // vertex is folded onto its end ring and keeps how far it reached.
    std::vector<glm::vec2> profile = SphereProfile(1.0f, 1.0f, i_Rings, 0.0f, glm::half_pi<float>());
    const std::vector<glm::vec2> lower =
        SphereProfile(1.0f, 0.0f, i_Rings, glm::half_pi<float>(), glm::pi<float>());
    profile.insert(profile.end(), lower.begin(), lower.end());
    Revolve(mesh, profile, i_Segments);
    for (MeshVertex& v : mesh.Vertices)
    {
        v.Rounded = 1.0f;
        const float end = v.Position.y > 0.5f ? 1.0f : 0.0f;
        v.Reach = v.Position.y - end;
        v.Position.y = end;
    }
    return mesh;
}

Vector3 MeshBuilder::LimbPosition(const MeshVertex& i_Vertex, float i_Radius, float i_Length)
{
    return {i_Vertex.Position.x * i_Radius, i_Vertex.Position.y * i_Length + i_Vertex.Reach * i_Radius,
            i_Vertex.Position.z * i_Radius};
}

Mesh MeshBuilder::Plane(int i_Divisions)
{
    KS_ASSERT(i_Divisions >= 1, "a plane has at least one division");
    Mesh mesh;
    mesh.Name = "Plane";
    const int n = i_Divisions;
    for (int z = 0; z <= n; ++z)
        for (int x = 0; x <= n; ++x)
            mesh.Vertices.push_back({{static_cast<float>(x) / static_cast<float>(n) - 0.5f, 0.0f,
                                      static_cast<float>(z) / static_cast<float>(n) - 0.5f},
                                     {0.0f, 1.0f, 0.0f}});
    const auto at = [n](int x, int z) { return static_cast<std::uint32_t>(z * (n + 1) + x); };
    for (int z = 0; z < n; ++z)
        for (int x = 0; x < n; ++x)
        {
            // cross((0,0,1), (1,0,1)) = +y: (x,z) -> (x,z+1) -> (x+1,z+1) faces up.
            mesh.Indices.insert(mesh.Indices.end(), {at(x, z), at(x, z + 1), at(x + 1, z + 1)});
            mesh.Indices.insert(mesh.Indices.end(), {at(x, z), at(x + 1, z + 1), at(x + 1, z)});
        }
    return mesh;
}

namespace
{
// A triangle of a flat mark: wound to face +y whatever order its corners come in.
void UpTriangle(Mesh& io_Mesh, Vector3 i_A, Vector3 i_B, Vector3 i_C)
{
    if (glm::cross(i_B - i_A, i_C - i_A).y < 0.0f)
        std::swap(i_B, i_C);
    FlatTriangle(io_Mesh, i_A, i_B, i_C);
}

void UpQuad(Mesh& io_Mesh, Vector3 i_A, Vector3 i_B, Vector3 i_C, Vector3 i_D)
{
    UpTriangle(io_Mesh, i_A, i_B, i_C);
    UpTriangle(io_Mesh, i_A, i_C, i_D);
}
} // namespace

Mesh MeshBuilder::Ring(float i_InnerRatio, int i_Segments)
{
    KS_ASSERT(i_InnerRatio >= 0.0f && i_InnerRatio < 1.0f, "a ring's hole is smaller than the ring");
    KS_ASSERT(i_Segments >= 3, "a ring has at least three segments");
    Mesh mesh;
    mesh.Name = "Ring";
    const float outer = 0.5f;
    const float inner = 0.5f * i_InnerRatio;
    const float step = glm::two_pi<float>() / static_cast<float>(i_Segments);
    for (int s = 0; s < i_Segments; ++s)
    {
        const float a0 = step * static_cast<float>(s);
        const float a1 = step * static_cast<float>(s + 1);
        const Vector3 d0{std::cos(a0), 0.0f, std::sin(a0)};
        const Vector3 d1{std::cos(a1), 0.0f, std::sin(a1)};
        UpQuad(mesh, d0 * inner, d0 * outer, d1 * outer, d1 * inner);
    }
    return mesh;
}

Mesh MeshBuilder::Cross(float i_Width)
{
    KS_ASSERT(i_Width > 0.0f && i_Width < 1.0f, "a cross's bars are narrower than they are long");
    Mesh mesh;
    mesh.Name = "Cross";
    // A plus of a centre square and four arms, turned an eighth of a turn onto the diagonals.
    const float h = 0.5f * i_Width;
    const float c = std::sqrt(0.5f);
    const auto turned = [c](float i_X, float i_Z) { return Vector3(c * (i_X - i_Z), 0.0f, c * (i_X + i_Z)); };
    UpQuad(mesh, turned(-h, -h), turned(h, -h), turned(h, h), turned(-h, h));
    for (int arm = 0; arm < 4; ++arm)
    {
        // The arm along +x, rotated by quarter turns: (x, z) -> (-z, x).
        Vector3 corners[4] = {{h, 0.0f, -h}, {0.5f, 0.0f, -h}, {0.5f, 0.0f, h}, {h, 0.0f, h}};
        for (Vector3& p : corners)
            for (int k = 0; k < arm; ++k)
                p = Vector3(-p.z, 0.0f, p.x);
        UpQuad(mesh, turned(corners[0].x, corners[0].z), turned(corners[1].x, corners[1].z),
               turned(corners[2].x, corners[2].z), turned(corners[3].x, corners[3].z));
    }
    return mesh;
}
} // namespace Engine
