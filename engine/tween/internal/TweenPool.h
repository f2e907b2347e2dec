#pragma once

// Internal to engine/tween: the pool behind TweenManager. Its layout (two records per tween, hot
// and cold, in chunks that never move) and its playback stay here, so a change to either
// recompiles the module and not the tweens' users.

#include "engine/tween/Ease.h"
#include "engine/tween/SequenceHandle.h"
#include "engine/tween/TweenHandle.h"
#include "engine/tween/TweenTypes.h"
#include "engine/tween/TweenValue.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace Engine
{
class TweenManager;

// What TweenManager does, done here; see there for the rules of a pass and of the callbacks.
class TweenPool
{
public:
    explicit TweenPool(TweenManager& i_Manager) : m_Manager(i_Manager) {}
    // Drops every tween without running any callback: what they refer to may be gone.
    ~TweenPool() = default;
    TweenPool(const TweenPool&) = delete;
    TweenPool& operator=(const TweenPool&) = delete;

    TweenManager& Manager() const { return m_Manager; }

    void Update(float i_ScaledDelta, float i_UnscaledDelta);

    TweenHandle CreateValue(eTweenValueKind i_ValueKind, TweenGetter&& i_Getter, TweenSetter&& i_Setter,
                            const TweenValue& i_End, float i_Duration);
    TweenHandle CreatePunch(eTweenValueKind i_ValueKind, TweenGetter&& i_Getter, TweenSetter&& i_Setter,
                            const TweenValue& i_Punch, float i_Duration, int i_Vibrato, float i_Elasticity);
    TweenHandle DelayedCall(float i_Delay, TweenCallback i_Callback, bool i_IgnoreTimeScale);
    SequenceHandle Sequence();

    int Kill(int i_Id, bool i_Complete);
    int Kill(const void* i_Target, bool i_Complete);
    int Complete(int i_Id);
    int Complete(const void* i_Target);
    int Pause(int i_Id);
    int Pause(const void* i_Target);
    int Play(int i_Id);
    int Play(const void* i_Target);
    int Goto(int i_Id, float i_Time, bool i_AndPlay);
    int Goto(const void* i_Target, float i_Time, bool i_AndPlay);
    int KillAll(bool i_Complete);
    int KillAllExcept(std::span<const int> i_ExcludedIds);

    bool IsTweening(int i_Id) const;
    bool IsTweening(const void* i_Target) const;
    size_t ActiveCount() const;
    size_t PoolCapacity() const { return m_Chunks.size() * k_ChunkSize; }
    void Reserve(size_t i_Slots);

private:
    friend class TweenHandleBase;
    friend class SequenceHandle;

    enum class eKind : uint8_t
    {
        Value,
        Punch,
        Callback,
        Sequence,
    };

    enum class eSlotState : uint8_t
    {
        Free,
        Alive,
        Killed,
    };

    enum eFlag : uint16_t
    {
        k_FlagStarted = 1 << 0,
        k_FlagCompleted = 1 << 1,
        k_FlagPaused = 1 << 2,
        k_FlagUnscaled = 1 << 3,
        k_FlagAutoKill = 1 << 4,
        k_FlagRelative = 1 << 5,
        k_FlagNested = 1 << 6,
        k_FlagHasFrom = 1 << 7,
        k_FlagCurve = 1 << 8,
        k_FlagOnStart = 1 << 9,
        k_FlagOnUpdate = 1 << 10,
        k_FlagOnComplete = 1 << 11,
        k_FlagOnKill = 1 << 12,
        k_FlagCaptured = 1 << 13,
    };

    static constexpr uint32_t k_None = 0xFFFFFFFFu;
    static constexpr size_t k_ChunkShift = 8;
    static constexpr size_t k_ChunkSize = size_t{1} << k_ChunkShift;

    // What every update touches: two cache lines per tween.
    struct alignas(64) Hot
    {
        TweenSetter Setter;
        TweenValue Start;
        // Value tweens: end minus start (quaternions: the end rotation). Punch: the punch vector.
        TweenValue Change;
        float Position = 0.0f; // within the current loop, 0..Duration
        float Duration = 0.0f;
        int32_t CompletedLoops = 0;
        int32_t Loops = 1;
        float InverseDuration = 0.0f; // value and punch tweens, 0 when Duration is
        uint32_t Generation = 1;
        uint16_t Flags = 0;
        eSlotState State = eSlotState::Free;
        eKind Kind = eKind::Value;
        eLoopType LoopType = eLoopType::Restart;
        eTweenValueKind ValueKind = eTweenValueKind::Float;
        uint8_t EaseValue = static_cast<uint8_t>(eEase::OutQuad); // an eEase, stored small

        eEase Ease() const { return static_cast<eEase>(EaseValue); }
        void SetEase(eEase i_Ease) { EaseValue = static_cast<uint8_t>(i_Ease); }
    };
    static_assert(sizeof(Hot) == 128, "keep the per-update record at two cache lines");

    struct Cold
    {
        TweenGetter Getter;
        TweenCallback OnStart;
        TweenCallback OnUpdate;
        TweenCallback OnComplete;
        TweenCallback OnKill;
        TweenCallback Callback; // the delayed or inserted callback itself
        EaseCurve Curve;
        TweenValue End;
        float Delay = 0.0f;
        float DelayElapsed = 0.0f;
        const void* Target = nullptr;
        int Id = k_NoTweenId;
        uint32_t Epoch = 0; // bumped by every top-level move; a callback that moved it ends the move
        // Punch shape.
        float Cycles = 1.0f;
        float Elasticity = 1.0f;
        // Sequence content: children ordered by start time.
        uint32_t Parent = k_None;
        uint32_t FirstChild = k_None;
        uint32_t LastChild = k_None;
        uint32_t Next = k_None;
        uint32_t Prev = k_None;
        float StartInParent = 0.0f;
        float LastAddedAt = 0.0f;
        float SequenceTime = 0.0f; // where the children were last rendered, on the content timeline
    };

    struct alignas(64) Chunk
    {
        Hot HotSlots[k_ChunkSize];
        Cold ColdSlots[k_ChunkSize];
    };

    // The callbacks a handle sets, each with the flag that says it is there.
    using eHook = TweenHandleBase::eHook;
    static_assert(k_FlagOnUpdate == k_FlagOnStart << 1 && k_FlagOnComplete == k_FlagOnStart << 2 &&
                      k_FlagOnKill == k_FlagOnStart << 3,
                  "one hook flag per hook, in the hooks' order");
    static uint16_t HookFlag(eHook i_Hook)
    {
        return static_cast<uint16_t>(k_FlagOnStart << static_cast<unsigned>(i_Hook));
    }
    static TweenCallback& HookOf(Cold& io_Cold, eHook i_Hook)
    {
        switch (i_Hook)
        {
        case eHook::Start:
            return io_Cold.OnStart;
        case eHook::Update:
            return io_Cold.OnUpdate;
        case eHook::Complete:
            return io_Cold.OnComplete;
        case eHook::Kill:
            break;
        }
        return io_Cold.OnKill;
    }

    // What a running move (update, Goto, Complete) checks after every callback it runs.
    struct MoveContext
    {
        uint32_t Root;
        uint32_t Epoch;
        bool Fire;
    };

    // Keeps slots from being reused while callbacks may still run; the outermost scope sweeps.
    class OperationScope
    {
    public:
        explicit OperationScope(TweenPool& i_Pool) : m_Pool(i_Pool) { ++m_Pool.m_Depth; }
        ~OperationScope()
        {
            if (--m_Pool.m_Depth == 0)
                m_Pool.Sweep();
        }
        OperationScope(const OperationScope&) = delete;
        OperationScope& operator=(const OperationScope&) = delete;

    private:
        TweenPool& m_Pool;
    };

    Hot& HotAt(uint32_t i_Index)
    {
        return m_Chunks[i_Index >> k_ChunkShift]->HotSlots[i_Index & (k_ChunkSize - 1)];
    }
    const Hot& HotAt(uint32_t i_Index) const
    {
        return m_Chunks[i_Index >> k_ChunkShift]->HotSlots[i_Index & (k_ChunkSize - 1)];
    }
    Cold& ColdAt(uint32_t i_Index)
    {
        return m_Chunks[i_Index >> k_ChunkShift]->ColdSlots[i_Index & (k_ChunkSize - 1)];
    }
    const Cold& ColdAt(uint32_t i_Index) const
    {
        return m_Chunks[i_Index >> k_ChunkShift]->ColdSlots[i_Index & (k_ChunkSize - 1)];
    }

    // Handle resolution: the slot index when the handle names a live tween, else k_None.
    uint32_t Resolve(const TweenHandleBase& i_Handle) const;
    uint32_t ResolveTopLevel(const TweenHandleBase& i_Handle) const;

    uint32_t Allocate(eKind i_Kind);
    void Grow();
    void Sweep();
    void FreeTree(uint32_t i_Index);

    // Playback.
    void Advance(uint32_t i_Index, float i_Delta);
    bool StartTopLevel(uint32_t i_Index, const MoveContext& i_Context);
    void CaptureStart(uint32_t i_Index);
    bool Render(uint32_t i_Index, const MoveContext& i_Context, int32_t i_Loop, float i_Position,
                bool i_AtEnd);
    void ApplyValue(Hot& io_Hot, const Cold& i_Cold, int32_t i_Loop, float i_Position, bool i_AtEnd);
    void ApplyValueAt(Hot& io_Hot, const Cold& i_Cold, int32_t i_Loop, float i_T);
    void ApplySpecialValue(Hot& io_Hot, const Cold& i_Cold, int32_t i_Loop, float i_T);
    static void SplitNested(const Hot& i_Hot, float i_LocalTime, bool i_AtEnd, int32_t& o_Loop,
                            float& o_Position);
    bool RenderSequence(uint32_t i_Index, const MoveContext& i_Context, int32_t i_Loop, float i_Position);
    bool PlayChildren(uint32_t i_Sequence, const MoveContext& i_Context, float i_From, float i_To);
    float SequenceContentTime(const Hot& i_Hot, const Cold& i_Cold, int32_t i_Loop, float i_Position) const;
    float EaseOf(const Hot& i_Hot, const Cold& i_Cold, float i_T) const;
    void Finish(uint32_t i_Index, const MoveContext& i_Context);
    bool IsCurrent(const MoveContext& i_Context) const;
    MoveContext BeginMove(uint32_t i_Index, bool i_Fire);

    // Operations shared by handles, ids and targets.
    void KillSlot(uint32_t i_Index);
    void KillChildren(uint32_t i_Index);
    void CompleteSlot(uint32_t i_Index);
    void GotoSlot(uint32_t i_Index, float i_Time, bool i_AndPlay);
    template <typename Match, typename Action> int ForEachTopLevel(Match&& i_Match, Action&& i_Action);

    // Sequence building.
    enum class ePlacement : uint8_t
    {
        Append,
        Join,
        Insert,
    };
    void SequenceAdd(const TweenHandleBase& i_Sequence, ePlacement i_Placement, float i_AtTime,
                     const TweenHandleBase& i_Tween);
    void SequenceAddCallback(const TweenHandleBase& i_Sequence, bool i_Append, float i_AtTime,
                             TweenCallback&& i_Callback);
    void SequenceInterval(const TweenHandleBase& i_Sequence, float i_Seconds, bool i_Prepend);
    uint32_t SequenceForBuilding(const TweenHandleBase& i_Handle) const;
    void InsertIntoSequence(uint32_t i_Sequence, float i_AtTime, uint32_t i_Child);

    TweenManager& m_Manager;
    std::vector<std::unique_ptr<Chunk>> m_Chunks;
    std::vector<uint32_t> m_Free;
    // Top-level tweens in creation order; dead and newly nested entries are dropped by the sweep.
    std::vector<uint32_t> m_Active;
    int m_Depth = 0;
    bool m_NeedsSweep = false;
    bool m_InUpdate = false;
};
} // namespace Engine
