#pragma once

#include "engine/core/MathTypes.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Engine
{
struct MeshVertex
{
    Vector3 Position{0.0f};
    Vector3 Normal{0.0f, 1.0f, 0.0f};
    // Limb meshes only (Rounded = 1): the vertex lies on an end ring of the limb and reaches
    // Reach radii beyond it along the limb's axis, so its ends stay round however far an instance
    // stretches the limb's length. The shaders add that reach after the instance's transform.
    float Rounded = 0.0f;
    float Reach = 0.0f;
};

// Triangle geometry on the CPU, faceted for the low-poly look: each triangle's corners carry its
// own flat normal unless the builder says otherwise. Front faces wind so that
// cross(b - a, c - a) points out of the solid.
struct Mesh
{
    std::string Name;
    std::vector<MeshVertex> Vertices;
    std::vector<std::uint32_t> Indices; // three per triangle

    size_t TriangleCount() const { return Indices.size() / 3; }
};

// The built-in shapes, all centred on the origin unless noted, in unit sizes that instance
// matrices scale.
class MeshBuilder
{
public:
    // Side 1.
    static Mesh Cube();
    // Radius 0.5; i_Segments around, i_Rings from pole to pole.
    static Mesh Sphere(int i_Segments = 12, int i_Rings = 8);
    // The upper half of Sphere, closed by a disc at y = 0.
    static Mesh Hemisphere(int i_Segments = 12, int i_Rings = 4);
    // Radius 0.5, total height 2 (hemispherical ends), along y.
    static Mesh Capsule(int i_Segments = 12, int i_Rings = 4);
    // Radius 1, from y = 0 to y = 1, capped: limbs scale it along their bone.
    static Mesh Cylinder(int i_Segments = 10);
    // "Limb": like Cylinder (radius 1 from y = 0 to y = 1) with round ends of its radius beyond
    // both ends, which stay round under any stretch along y (see MeshVertex::Reach). One limb
    // segment, joints included, is one instance.
    static Mesh Limb(int i_Segments = 10, int i_Rings = 3);
    // Where a Limb vertex shows for a segment of i_Radius and i_Length (what the shaders compute).
    static Vector3 LimbPosition(const MeshVertex& i_Vertex, float i_Radius, float i_Length);
    // Side 1 in x and z, facing +y, split in i_Divisions × i_Divisions cells (the water moves its
    // vertices, so it needs them); smooth normals, single-sided.
    static Mesh Plane(int i_Divisions = 1);
    // A flat band between radius 0.5 and 0.5 × i_InnerRatio at y = 0, facing +y: a mark laid on
    // a surface.
    static Mesh Ring(float i_InnerRatio = 0.7f, int i_Segments = 32);
    // A flat X at y = 0, facing +y: two bars of length 1 and width i_Width crossing at the
    // origin along the diagonals of the x-z square. No part is covered twice, so a coplanar
    // surface under it never shows through.
    static Mesh Cross(float i_Width = 0.2f);
};
} // namespace Engine
