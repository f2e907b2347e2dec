#pragma once

#include "engine/core/MathTypes.h"

#include <glm/mat4x4.hpp>

#include <cstdint>

namespace Engine
{
class GameObject;
class TransformWatch;

// Position, rotation and scale of one object relative to its parent. The hierarchy itself lives
// in GameObject. World values are composed from the parents (position, rotation and the scales
// multiplied down) and kept until this transform or one above it changes: a change marks the
// subtree below, visiting only the children whose values were composed since the last mark, so
// a crowd of bones written every frame and read now and then costs little either way.
class Transform
{
public:
    explicit Transform(GameObject& i_Owner) : m_Owner(&i_Owner) {}
    ~Transform();
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& GetGameObject() const { return *m_Owner; }
    Transform* Parent() const;

    // Setting the value a transform already has leaves the world values below it alone.
    Vector3 LocalPosition() const { return m_LocalPosition; }
    void SetLocalPosition(Vector3 i_Position)
    {
        if (i_Position == m_LocalPosition)
            return;
        m_LocalPosition = i_Position;
        MarkWorldStale();
    }
    Quaternion LocalRotation() const { return m_LocalRotation; }
    void SetLocalRotation(Quaternion i_Rotation)
    {
        if (i_Rotation == m_LocalRotation)
            return;
        m_LocalRotation = i_Rotation;
        MarkWorldStale();
    }
    Vector3 LocalScale() const { return m_LocalScale; }
    void SetLocalScale(Vector3 i_Scale)
    {
        if (i_Scale == m_LocalScale)
            return;
        m_LocalScale = i_Scale;
        MarkWorldStale();
    }

    Vector3 Position() const;
    void SetPosition(Vector3 i_WorldPosition);
    Quaternion Rotation() const;
    void SetRotation(Quaternion i_WorldRotation);
    Vector3 LossyScale() const;
    // Position and rotation in the world at once (the scale stays), the world values kept as given.
    // Under a parent whose scale has collapsed no local pose solves it: false, and nothing changes.
    bool SetWorldPose(Vector3 i_Position, Quaternion i_Rotation);
    // Changes whenever the world values are composed anew or set (reading it composes them), so
    // whoever kept the last stamp knows the world pose is unchanged without comparing it.
    uint32_t WorldStamp() const
    {
        CachedWorld();
        return m_WorldStamp;
    }

    Vector3 Forward() const { return Rotation() * Vector3(0, 0, 1); }
    Vector3 Right() const { return Rotation() * Vector3(1, 0, 0); }
    Vector3 Up() const { return Rotation() * Vector3(0, 1, 0); }

    glm::mat4 LocalMatrix() const;
    glm::mat4 LocalToWorldMatrix() const;
    Vector3 TransformPoint(Vector3 i_Local) const;
    Vector3 InverseTransformPoint(Vector3 i_World) const;

private:
    friend class GameObject;
    friend class Scene;
    friend class SceneManager;
    friend class TransformWatch;

    struct World
    {
        Vector3 Position{0.0f};
        Quaternion Rotation{1.0f, 0.0f, 0.0f, 0.0f};
        Vector3 Scale{1.0f};
    };
    const World& CachedWorld() const;
    // A world value from the parent's.
    static World Compose(const World& i_Above, Vector3 i_LocalPosition, Quaternion i_LocalRotation,
                         Vector3 i_LocalScale)
    {
        return {i_Above.Position + i_Above.Rotation * (i_Above.Scale * i_LocalPosition),
                i_Above.Rotation * i_LocalRotation, i_Above.Scale * i_LocalScale};
    }
    // This transform and everything below it must compose their world values again.
    // Marks are const: they only drop what is kept.
    void MarkWorldStale() const
    {
        if (!m_WorldStale)
            MarkSubtreeStale();
    }
    void MarkSubtreeStale() const;
    void MarkChildrenStale() const;
    // The world pose may have moved: the watches hear of it.
    void ListWatches() const;

    // The parent as the transforms see it, kept by GameObject in step with its own.
    void LinkUnder(Transform* i_Parent);
    void Unlink();
    // A child's world values are fresh: the next mark of this one must reach it.
    void NoteFreshChild(const Transform& i_Child) const;

    // What animators write and every composition and mark reads comes first, in one cache line
    // when the transform is aligned (GameObject aligns it); the world values and the rest follow.
    Vector3 m_LocalPosition{0.0f};
    Quaternion m_LocalRotation{1.0f, 0.0f, 0.0f, 0.0f};
    mutable uint32_t m_WorldStamp = 0;
    mutable bool m_WorldStale = true;
    mutable bool m_InFreshList = false; // in the parent's list of fresh children
    bool m_Watched = false;             // m_Watches is set
    Transform* m_Parent = nullptr;
    // The children whose world values were composed or set since this one was last marked: only
    // they can be fresh below a change, so a mark visits them and no other child.
    mutable const Transform* m_FirstFresh = nullptr;
    mutable const Transform* m_NextFresh = nullptr;

    mutable World m_World;
    Vector3 m_LocalScale{1.0f};
    TransformWatch* m_Watches = nullptr;
    GameObject* m_Owner;
};
} // namespace Engine
