/*
 * Stores tweens in reusable slots and plays them. A slot has a Hot part, read on every update, and
 * a Cold part for rarer data; handles name it by index and generation. Update walks m_Active and
 * sends each running tween either down a short inlined path or through Advance, which goes on to
 * Render and Finish. Complete and Goto share those last two steps, and sequences render by playing
 * their linked children to a new time. User callbacks can kill or move a tween at almost any
 * point, so each move carries an epoch that is checked again after they return. Killing only marks
 * a slot; Sweep frees it later.
 */
#include "engine/tween/internal/TweenPool.h"

#include "engine/core/Assert.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Engine
{
namespace
{
// A loop index from a count of completed loops, below the last loop of a finite tween. An endless
// one wraps at an even bound, which keeps its yoyo direction and the index in range.
int32_t LoopCount(double i_Completed, int32_t i_Loops)
{
    // Keeps the index at or below the last loop: with 3 loops, a count of 5 gives 2.
    if (i_Loops >= 0)
        return static_cast<int32_t>(std::min(i_Completed, static_cast<double>(i_Loops - 1)));
    // The bound is 2^30, so a count of 2^30 + 3 becomes 3: still odd, so a yoyo keeps playing
    // backwards.
    return static_cast<int32_t>(std::fmod(i_Completed, static_cast<double>(1 << 30)));
}

float NonNegative(float i_Value)
{
    return i_Value > 0.0f ? i_Value : 0.0f; // NaN too
}

// Decaying oscillation over t in 0..1: zero at both ends, first swing positive, negative swings
// scaled by the elasticity.
float PunchWave(float i_T, float i_Cycles, float i_Elasticity)
{
    // With one cycle and elasticity 0.5, t = 0.25 gives 1 * 0.75 = 0.75 and t = 0.75 gives -1 *
    // 0.5 * 0.25 = -0.125. The (1 - t) factor forces zero at the end even when the cycle count is
    // not whole.
    float wave = std::sin(2.0f * std::numbers::pi_v<float> * i_Cycles * i_T);
    if (wave < 0.0f)
        wave *= i_Elasticity;
    return wave * (1.0f - i_T);
}

// Repeats a rotation i_Power times by multiplying its angle about the same axis: a 30 degree turn
// with power 2 becomes 60 degrees.
Quaternion RotationPower(const Quaternion& i_Rotation, int32_t i_Power)
{
    // A turn this small has no dependable axis, so it counts as none. The negated comparison sends
    // a NaN angle the same way.
    const float angle = glm::angle(i_Rotation);
    if (!(std::abs(angle) > 1e-6f))
        return k_QuaternionIdentity;
    return glm::angleAxis(angle * static_cast<float>(i_Power), glm::axis(i_Rotation));
}
} // namespace

// ---- pool

void TweenPool::Grow()
{
    const size_t base = PoolCapacity();
    // Keeps the highest new index, base + k_ChunkSize - 1, below k_None, which the child links and
    // Resolve use to mean "no slot".
    KS_CHECK(base + k_ChunkSize <= k_None, "tween pool exhausted: slot indices would run into \"none\"");
    // Chunks are allocated one by one, so growing the vector moves only pointers. Hot and Cold
    // references held across a callback stay valid when that callback creates tweens.
    m_Chunks.push_back(std::make_unique<Chunk>());
    // Room for every slot in both lists now, so that returning a slot to the free list later
    // doesn't have to allocate.
    m_Free.reserve(PoolCapacity());
    m_Active.reserve(PoolCapacity());
    // Pushed from the highest index down, because Allocate takes from the back: base is handed out
    // first, then base + 1.
    for (size_t i = k_ChunkSize; i-- > 0;)
        m_Free.push_back(static_cast<uint32_t>(base + i));
}

// Grows by whole chunks, so the capacity may end up above i_Slots; a smaller request does nothing.
void TweenPool::Reserve(size_t i_Slots)
{
    while (PoolCapacity() < i_Slots)
        Grow();
}

uint32_t TweenPool::Allocate(eKind i_Kind)
{
    if (m_Free.empty())
        Grow();
    const uint32_t index = m_Free.back();
    m_Free.pop_back();

    Hot& hot = HotAt(index);
    KS_ASSERT(hot.State == eSlotState::Free, "the free list hands out free slots only");
    // The generation must outlive the reset below. If it started over, an old handle to this slot
    // could match the new tween.
    const uint32_t generation = hot.Generation;
    hot = Hot{};
    hot.Generation = generation;
    hot.State = eSlotState::Alive;
    hot.Kind = i_Kind;
    hot.Flags = k_FlagAutoKill;
    // Linear matters for sequences: it lets SequenceContentTime return exact times instead of
    // going through a curve.
    hot.SetEase((i_Kind == eKind::Value || i_Kind == eKind::Callback) ? eEase::OutQuad : eEase::Linear);
    ColdAt(index) = Cold{};

    m_Active.push_back(index);
    return index;
}

// Frees a slot and, depth first, everything nested under it. Nested slots are not freed on their
// own, since Sweep merely drops them from m_Active.
void TweenPool::FreeTree(uint32_t i_Index)
{
    Cold& cold = ColdAt(i_Index);
    for (uint32_t child = cold.FirstChild; child != k_None;)
    {
        // Read before the child is freed: a capture's destructor may create a tween that reuses
        // the slot and resets its links.
        const uint32_t next = ColdAt(child).Next;
        FreeTree(child);
        child = next;
    }

    // Releasing the callables may run destructors of their captures, hence only here, at depth 0.
    Hot& hot = HotAt(i_Index);
    hot.Setter.Reset();
    cold.Getter.Reset();
    cold.OnStart.Reset();
    cold.OnUpdate.Reset();
    cold.OnComplete.Reset();
    cold.OnKill.Reset();
    cold.Callback.Reset();
    cold.Curve.Reset();
    hot.State = eSlotState::Free;
    // The new generation makes every handle to the dead tween fail in Resolve. Zero is skipped
    // when the counter wraps.
    hot.Generation = hot.Generation + 1 == 0 ? 1 : hot.Generation + 1;
    m_Free.push_back(i_Index);
}

void TweenPool::Sweep()
{
    // Destructors run by FreeTree may call back into the manager; the depth keeps them from
    // sweeping underneath us and the loop picks up what they left.
    while (m_NeedsSweep)
    {
        // Cleared before the pass, so a kill made by a destructor during it sets the flag again
        // and causes another round.
        m_NeedsSweep = false;
        ++m_Depth;
        // Compacts in place while keeping the order, which is the creation order Update relies on:
        // A, killed B, C becomes A, C.
        size_t kept = 0;
        // The size is read again at each step, so tweens added by destructors during the pass are
        // kept too.
        for (size_t i = 0; i < m_Active.size(); ++i)
        {
            const uint32_t index = m_Active[i];
            const Hot& hot = HotAt(index);
            // Tested before the state: a killed child must be left to the FreeTree call of its
            // sequence, or it would be freed twice.
            if (hot.Flags & k_FlagNested)
                continue; // its sequence owns it now
            if (hot.State == eSlotState::Killed)
            {
                FreeTree(index);
                continue;
            }
            m_Active[kept++] = index;
        }
        m_Active.resize(kept);
        --m_Depth;
    }
}

// Turns a handle into a slot index, or k_None when it belongs to another pool, is out of range or
// refers to a tween that is gone. A killed slot awaiting the sweep still has its old generation,
// so the state is checked as well.
uint32_t TweenPool::Resolve(const TweenHandleBase& i_Handle) const
{
    // Must come first, as HotAt may only be given an index inside the pool.
    if (i_Handle.m_Pool != this || i_Handle.m_Index >= PoolCapacity())
        return k_None;
    const Hot& hot = HotAt(i_Handle.m_Index);
    if (hot.Generation != i_Handle.m_Generation || hot.State != eSlotState::Alive)
        return k_None;
    return i_Handle.m_Index;
}

// Like Resolve, but also refuses a tween that a sequence already carries.
uint32_t TweenPool::ResolveTopLevel(const TweenHandleBase& i_Handle) const
{
    const uint32_t index = Resolve(i_Handle);
    if (index == k_None || (HotAt(index).Flags & k_FlagNested))
        return k_None;
    return index;
}

// ---- creation

TweenHandle TweenPool::CreateValue(eTweenValueKind i_ValueKind, TweenGetter&& i_Getter,
                                   TweenSetter&& i_Setter, const TweenValue& i_End, float i_Duration)
{
    const uint32_t index = Allocate(eKind::Value);
    Hot& hot = HotAt(index);
    Cold& cold = ColdAt(index);
    hot.ValueKind = i_ValueKind;
    hot.Duration = NonNegative(i_Duration);
    // Lets Update multiply instead of divide. Zero stands in for a duration of zero, which never
    // reaches that fast path.
    hot.InverseDuration = hot.Duration > 0.0f ? 1.0f / hot.Duration : 0.0f;
    hot.Setter = std::move(i_Setter);
    cold.Getter = std::move(i_Getter);
    // Kept as given until CaptureStart, because the distance to travel isn't known before the
    // start value is read.
    cold.End = i_End;
    return TweenHandle(this, index, hot.Generation);
}

TweenHandle TweenPool::CreatePunch(eTweenValueKind i_ValueKind, TweenGetter&& i_Getter,
                                   TweenSetter&& i_Setter, const TweenValue& i_Punch, float i_Duration,
                                   int i_Vibrato, float i_Elasticity)
{
    const uint32_t index = Allocate(eKind::Punch);
    Hot& hot = HotAt(index);
    Cold& cold = ColdAt(index);
    hot.ValueKind = i_ValueKind;
    hot.Duration = NonNegative(i_Duration);
    hot.InverseDuration = hot.Duration > 0.0f ? 1.0f / hot.Duration : 0.0f;
    hot.Setter = std::move(i_Setter);
    // A punch is already an offset from the start value, so it goes straight into Change and
    // CaptureStart leaves it alone.
    hot.Change = i_Punch;
    cold.Getter = std::move(i_Getter);
    // A rate of 10 over 0.5 s makes 5 cycles; over 0.05 s it would make 0.5, so it is raised to
    // one full swing.
    cold.Cycles = std::max(1.0f, static_cast<float>(i_Vibrato) * hot.Duration);
    // NonNegative comes first because clamp alone would let a NaN through.
    cold.Elasticity = std::clamp(NonNegative(i_Elasticity), 0.0f, 1.0f);
    return TweenHandle(this, index, hot.Generation);
}

TweenHandle TweenPool::DelayedCall(float i_Delay, TweenCallback i_Callback, bool i_IgnoreTimeScale)
{
    const uint32_t index = Allocate(eKind::Callback);
    Hot& hot = HotAt(index);
    // The wait is held as a delay rather than a duration: Advance counts it down, then Finish runs
    // the callback.
    ColdAt(index).Delay = NonNegative(i_Delay);
    if (i_IgnoreTimeScale)
        hot.Flags |= k_FlagUnscaled;
    ColdAt(index).Callback = std::move(i_Callback);
    return TweenHandle(this, index, hot.Generation);
}

SequenceHandle TweenPool::Sequence()
{
    const uint32_t index = Allocate(eKind::Sequence);
    return SequenceHandle(this, index, HotAt(index).Generation);
}

// ---- playback

TweenPool::MoveContext TweenPool::BeginMove(uint32_t i_Index, bool i_Fire)
{
    Cold& cold = ColdAt(i_Index);
    // Each new move outdates the one in progress. If a callback calls Goto on its own tween, the
    // outer move finds a different epoch when control returns and stops, leaving the result of the
    // Goto in place.
    ++cold.Epoch;
    return {i_Index, cold.Epoch, i_Fire};
}

// To be asked after anything that can run user code. Nested children are checked through their
// root, since killing or moving the root is what invalidates the whole pass.
bool TweenPool::IsCurrent(const MoveContext& i_Context) const
{
    return HotAt(i_Context.Root).State == eSlotState::Alive &&
           ColdAt(i_Context.Root).Epoch == i_Context.Epoch;
}

float TweenPool::EaseOf(const Hot& i_Hot, const Cold& i_Cold, float i_T) const
{
    return (i_Hot.Flags & k_FlagCurve) ? i_Cold.Curve(i_T) : Evaluate(i_Hot.Ease(), i_T);
}

// The per-frame path of plain value tweens, inlined into Update; punches, rotations and custom
// curves take the general one.
inline void TweenPool::ApplyValueAt(Hot& io_Hot, const Cold& i_Cold, int32_t i_Loop, float i_T)
{
    if (io_Hot.Kind != eKind::Value || io_Hot.ValueKind == eTweenValueKind::Quaternion ||
        (io_Hot.Flags & k_FlagCurve))
    {
        ApplySpecialValue(io_Hot, i_Cold, i_Loop, i_T);
        return;
    }
    // Branch-free: across many yoyo tweens the loop parity is a coin toss the predictor loses.
    const bool backwards = (io_Hot.LoopType == eLoopType::Yoyo) & ((i_Loop & 1) != 0);
    // Gives t going forwards and 1 - t going backwards: for t = 0.25, 0.25 + 1 * (1 - 0.5) = 0.75.
    const float t = i_T + static_cast<float>(backwards) * (1.0f - 2.0f * i_T);
    float eased;
    // The two commonest cases are computed here to avoid the call to Evaluate. An ease left unset
    // plays as OutQuad, where t = 0.5 gives 0.75.
    if (io_Hot.Ease() == eEase::Linear)
        eased = t;
    else if (io_Hot.Ease() == eEase::OutQuad || io_Hot.Ease() == eEase::Unset)
        eased = t * (2.0f - t);
    else
        eased = Evaluate(io_Hot.Ease(), t);

    // An incremental loop begins one full Change further on: start 10, change 5, loop 2 and eased
    // 0.5 give 10 + 5 * 2.5 = 22.5.
    const float offset = io_Hot.LoopType == eLoopType::Incremental ? static_cast<float>(i_Loop) : 0.0f;
    TweenValue value;
    for (int i = 0; i < 4; ++i)
        value.v[i] = io_Hot.Start.v[i] + io_Hot.Change.v[i] * (eased + offset);
    KS_ASSERT(io_Hot.Setter, "a value tween has a setter");
    io_Hot.Setter(value);
}

void TweenPool::ApplySpecialValue(Hot& io_Hot, const Cold& i_Cold, int32_t i_Loop, float i_T)
{
    const bool backwards = io_Hot.LoopType == eLoopType::Yoyo && (i_Loop & 1);
    const float t = backwards ? 1.0f - i_T : i_T;
    const float eased = EaseOf(io_Hot, i_Cold, t);

    TweenValue value;
    if (io_Hot.Kind == eKind::Punch)
    {
        // No loop offset is added for a punch, even with Incremental: each loop swings around the
        // same start value.
        const float wave = PunchWave(eased, i_Cold.Cycles, i_Cold.Elasticity);
        for (int i = 0; i < 4; ++i)
            value.v[i] = io_Hot.Start.v[i] + io_Hot.Change.v[i] * wave;
    }
    else if (io_Hot.ValueKind == eTweenValueKind::Quaternion)
    {
        using Traits = TweenValueTraits<Quaternion>;
        const Quaternion from = Traits::Unpack(io_Hot.Start);
        // For rotations Change holds the target itself, not a difference; CaptureStart stores it
        // that way for slerp.
        const Quaternion to = Traits::Unpack(io_Hot.Change);
        Quaternion rotation = glm::slerp(from, to, eased);
        if (io_Hot.LoopType == eLoopType::Incremental && i_Loop > 0)
        {
            // Each loop repeats the same turn, applied after the previous loops' turns.
            const Quaternion shortest = glm::dot(from, to) < 0.0f ? -to : to;
            // Negating a quaternion leaves its rotation the same, so picking the sign above makes
            // this the short turn that slerp follows. In loop 2 of a 30 degree turn, 60 degrees
            // are added to the part done so far.
            rotation = RotationPower(shortest * glm::inverse(from), i_Loop) * rotation;
        }
        value = Traits::Pack(rotation);
    }
    else
    {
        // Reached by plain values with a custom curve; the arithmetic matches ApplyValueAt.
        const float offset = io_Hot.LoopType == eLoopType::Incremental ? static_cast<float>(i_Loop) : 0.0f;
        for (int i = 0; i < 4; ++i)
            value.v[i] = io_Hot.Start.v[i] + io_Hot.Change.v[i] * (eased + offset);
    }
    KS_ASSERT(io_Hot.Setter, "a value tween has a setter");
    io_Hot.Setter(value);
}

void TweenPool::Update(float i_ScaledDelta, float i_UnscaledDelta)
{
    // A nested pass would advance tweens twice and walk m_Active while the outer pass is still
    // using it.
    KS_ASSERT(!m_InUpdate, "TweenManager::Update called from inside a tween callback");
    OperationScope scope(*this);
    struct InUpdate
    {
        // Declared after scope and so destroyed before it: m_InUpdate is already false when the
        // scope's destructor runs.
        bool& Flag;
        explicit InUpdate(bool& io_Flag) : Flag(io_Flag) { Flag = true; }
        ~InUpdate() { Flag = false; }
    } inUpdate(m_InUpdate);

    // A negative or NaN delta counts as zero, so an update cannot move a tween back in time.
    const float scaled = NonNegative(i_ScaledDelta);
    const float unscaled = NonNegative(i_UnscaledDelta);
    constexpr uint16_t k_Skip = k_FlagNested | k_FlagPaused | k_FlagCompleted;
    constexpr size_t k_PrefetchDistance = 8;
    // Tweens created during the pass are appended beyond `count`: they wait for the next update.
    const size_t count = m_Active.size();
    // Walks by index because callbacks may append to m_Active, which could invalidate iterators.
    for (size_t i = 0; i < count; ++i)
    {
        const uint32_t index = m_Active[i];
        if (i + k_PrefetchDistance < count)
        {
            // Ten thousand records overflow the core's cache: ask for a later one's two lines now.
            const auto* ahead = reinterpret_cast<const char*>(&HotAt(m_Active[i + k_PrefetchDistance]));
            __builtin_prefetch(ahead);
            __builtin_prefetch(ahead + 64);
        }
        Hot& hot = HotAt(index);
        const float delta = (hot.Flags & k_FlagUnscaled) ? unscaled : scaled;

        // The common case, a running value tween inside a loop with no update callback, skips the
        // general bookkeeping. Nothing follows the setter, so it may even kill the tween.
        constexpr uint16_t k_FastMask = k_Skip | k_FlagStarted | k_FlagOnUpdate;
        // One masked comparison covers five flags: started must be set, while nested, paused,
        // completed and on-update must all be clear.
        if ((hot.Flags & k_FastMask) == k_FlagStarted && hot.State == eSlotState::Alive &&
            (hot.Kind == eKind::Value || hot.Kind == eKind::Punch))
        {
            const float position = hot.Position + delta;
            // Reaching the duration exactly is left to Advance, which handles loops and
            // completion. The position hasn't been stored yet at that point, so Advance applies
            // the same delta from the old one.
            if (position < hot.Duration)
            {
                hot.Position = position;
                ApplyValueAt(hot, ColdAt(index), hot.CompletedLoops, position * hot.InverseDuration);
                continue;
            }
        }
        // Checked for each tween at its turn, since a callback earlier in the pass may have
        // killed, paused or completed it.
        if (hot.State != eSlotState::Alive || (hot.Flags & k_Skip))
            continue;
        Advance(index, delta);
    }
}

// Moves one top-level tween forward: first through its delay, then through as many loops as the
// delta covers. Afterwards it renders, then runs the update callback, then finishes if the end was
// reached.
void TweenPool::Advance(uint32_t i_Index, float i_Delta)
{
    Hot& hot = HotAt(i_Index);
    float delta = i_Delta;
    if (!(hot.Flags & k_FlagStarted))
    {
        Cold& cold = ColdAt(i_Index);
        const float remaining = cold.Delay - cold.DelayElapsed;
        // Time beyond the delay isn't lost: with 0.25 s of delay left and a delta of 0.5, the
        // tween starts and advances 0.25 s in the same update. With no delay it starts even on a
        // zero delta.
        if (delta < remaining)
        {
            cold.DelayElapsed += delta;
            return;
        }
        delta -= remaining;
        cold.DelayElapsed = cold.Delay;
        // The start callback may kill, move or pause its own tween. In each case the rest of this
        // delta is dropped.
        if (!StartTopLevel(i_Index, BeginMove(i_Index, true)) || (hot.Flags & k_FlagPaused))
            return;
    }

    const MoveContext context = BeginMove(i_Index, true);
    const float duration = hot.Duration;
    int32_t loop = hot.CompletedLoops;
    float position = hot.Position;
    bool atEnd = false;
    if (!(duration > 0.0f))
    {
        // Also ends an endless zero-length loop instead of spinning on it.
        loop = hot.Loops > 0 ? hot.Loops - 1 : 0;
        atEnd = true;
    }
    else if (position + delta < duration)
    {
        position += delta;
    }
    else
    {
        // For duration 1, position 0.75 and delta 1.5 this is 2.25: two loop ends are crossed and
        // the new position is 0.25.
        double advanced = static_cast<double>(position) + delta;
        {
            const double crossed = std::floor(advanced / duration);
            // Ends at the full duration of the last loop rather than at zero of a loop that
            // doesn't exist: with 3 loops, loop 1 plus 2 crossed stops at loop 2. An endless tween
            // has a negative count and never gets here.
            if (hot.Loops >= 0 && loop + crossed >= hot.Loops)
            {
                loop = hot.Loops - 1;
                position = duration;
                atEnd = true;
            }
            else
            {
                loop = LoopCount(loop + crossed, hot.Loops);
                advanced -= crossed * duration;
                // Rounding down to float could land just outside the loop, hence the clamp.
                position = std::clamp(static_cast<float>(advanced), 0.0f, duration);
            }
        }
    }

    // Render reports true for a value tween even if its setter killed or moved it, so the context
    // is checked separately.
    if (!Render(i_Index, context, loop, position, atEnd) || !IsCurrent(context))
        return;
    if (hot.Flags & k_FlagOnUpdate)
    {
        ColdAt(i_Index).OnUpdate();
        if (!IsCurrent(context))
            return;
    }
    if (atEnd)
        Finish(i_Index, context);
}

// Runs the start callback and captures the start value; false means the tween was killed or moved
// meanwhile and the caller must stop. The callback runs whatever Fire says, because Fire governs
// nested children only.
bool TweenPool::StartTopLevel(uint32_t i_Index, const MoveContext& i_Context)
{
    Hot& hot = HotAt(i_Index);
    // Set before the callback, so that a Goto or Complete made from inside it doesn't start the
    // tween a second time.
    hot.Flags |= k_FlagStarted;
    if (hot.Flags & k_FlagOnStart)
    {
        ColdAt(i_Index).OnStart();
        if (!IsCurrent(i_Context))
            return false;
    }
    // Done after the callback, so the getter sees whatever the callback changed.
    if (!(hot.Flags & k_FlagCaptured))
        CaptureStart(i_Index);
    return IsCurrent(i_Context);
}

void TweenPool::CaptureStart(uint32_t i_Index)
{
    Hot& hot = HotAt(i_Index);
    Cold& cold = ColdAt(i_Index);
    // Set before the getter runs, so a getter that moves its own tween doesn't cause a second
    // capture.
    hot.Flags |= k_FlagCaptured;
    if (hot.Kind != eKind::Value && hot.Kind != eKind::Punch)
        return;
    // A start value given explicitly wins over the getter. Tweens made by Value have no getter at
    // all.
    if (!(hot.Flags & k_FlagHasFrom) && cold.Getter)
        hot.Start = cold.Getter();
    if (hot.Kind == eKind::Punch)
        return;

    if (hot.ValueKind == eTweenValueKind::Quaternion)
    {
        using Traits = TweenValueTraits<Quaternion>;
        const Quaternion end = Traits::Unpack(cold.End);
        // A relative rotation is multiplied on the right of the start, so it turns about the start
        // rotation's own axes.
        hot.Change = (hot.Flags & k_FlagRelative) ? Traits::Pack(Traits::Unpack(hot.Start) * end) : cold.End;
        return;
    }
    // From 10 to an end of 15, Change is 5. If relative, 15 is itself the distance and the tween
    // ends at 25.
    for (int i = 0; i < 4; ++i)
        hot.Change.v[i] = (hot.Flags & k_FlagRelative) ? cold.End.v[i] : cold.End.v[i] - hot.Start.v[i];
}

bool TweenPool::Render(uint32_t i_Index, const MoveContext& i_Context, int32_t i_Loop, float i_Position,
                       bool i_AtEnd)
{
    Hot& hot = HotAt(i_Index);
    switch (hot.Kind)
    {
    case eKind::Value:
    case eKind::Punch:
        // Recorded before the setter runs: if the setter moves this tween, the newer position must
        // not be overwritten afterwards.
        hot.CompletedLoops = i_Loop;
        hot.Position = i_Position;
        ApplyValue(hot, ColdAt(i_Index), i_Loop, i_Position, i_AtEnd);
        return true;
    // There is nothing to draw; the callable is run by Finish, or by PlayChildren when nested.
    case eKind::Callback:
        hot.CompletedLoops = i_Loop;
        hot.Position = i_Position;
        return true;
    case eKind::Sequence:
        // The opposite order from values: RenderSequence needs the old loop and position to know
        // where it comes from, so they are replaced only once the move succeeds.
        if (!RenderSequence(i_Index, i_Context, i_Loop, i_Position))
            return false;
        hot.CompletedLoops = i_Loop;
        hot.Position = i_Position;
        return true;
    }
    return true;
}

void TweenPool::ApplyValue(Hot& io_Hot, const Cold& i_Cold, int32_t i_Loop, float i_Position, bool i_AtEnd)
{
    // At the end progress is exactly 1, free of rounding, and this holds for a zero duration too.
    ApplyValueAt(io_Hot, i_Cold, i_Loop,
                 i_AtEnd ? 1.0f : (io_Hot.Duration > 0.0f ? i_Position / io_Hot.Duration : 0.0f));
}

float TweenPool::SequenceContentTime(const Hot& i_Hot, const Cold& i_Cold, int32_t i_Loop,
                                     float i_Position) const
{
    const float duration = i_Hot.Duration;
    if (!(duration > 0.0f))
        return 0.0f;
    // On an odd yoyo loop of a 4 s sequence, position 1 shows the content at 3.
    const bool backwards = i_Hot.LoopType == eLoopType::Yoyo && (i_Loop & 1);
    if (i_Hot.Ease() == eEase::Linear && !(i_Hot.Flags & k_FlagCurve))
        return backwards ? duration - i_Position : i_Position; // exact, so callbacks on the edges fire
    float t = i_Position / duration;
    if (backwards)
        t = 1.0f - t;
    // The curve's result isn't clamped and may also fall while the position rises, so PlayChildren
    // has to accept times in either direction and outside the duration.
    return duration * EaseOf(i_Hot, i_Cold, t);
}

bool TweenPool::RenderSequence(uint32_t i_Index, const MoveContext& i_Context, int32_t i_Loop,
                               float i_Position)
{
    Hot& hot = HotAt(i_Index);
    Cold& cold = ColdAt(i_Index);
    // Shares the epoch, so kills and moves are still noticed, but runs no callbacks of nested
    // children.
    const MoveContext quiet{i_Context.Root, i_Context.Epoch, false};
    MoveContext context = i_Context;

    int32_t fromLoop = hot.CompletedLoops;
    float fromPosition = hot.Position;
    auto rewind = [&]() -> bool
    {
        // Plays the children back to time 0 to restore their start values. It fails if a setter
        // killed or moved the root on the way.
        if (!PlayChildren(i_Index, quiet, cold.SequenceTime, 0.0f))
            return false;
        cold.SequenceTime = 0.0f;
        return true;
    };

    // A nested sequence comes through here as well when its parent plays backwards.
    if (i_Loop < fromLoop || (i_Loop == fromLoop && i_Position < fromPosition))
    {
        // Moving back on the sequence's own timeline (Goto): back to the start, then forward
        // without callbacks.
        if (!rewind())
            return false;
        fromLoop = 0;
        fromPosition = 0.0f;
        context.Fire = false;
    }
    if (i_Loop - fromLoop > 2)
    {
        // A step spanning many loops plays only the last two; the ones between would leave nothing.
        if (!rewind())
            return false;
        // Going from loop 0 to loop 5 plays only loops 4 and 5; callbacks in the skipped loops
        // don't run.
        fromLoop = i_Loop - 1;
        fromPosition = 0.0f;
        // Where the content stands as that loop begins: time 0 going forwards, but the far end for
        // an odd yoyo loop, so the children are first brought there quietly.
        const float entry = SequenceContentTime(hot, cold, fromLoop, 0.0f);
        if (!PlayChildren(i_Index, quiet, 0.0f, entry))
            return false;
        cold.SequenceTime = entry;
    }

    for (int32_t loop = fromLoop;; ++loop)
    {
        // Restart and Incremental both begin the next loop from time 0. A yoyo needs no rewind, as
        // each loop starts where the last one ended.
        if (loop != fromLoop && hot.LoopType != eLoopType::Yoyo && !rewind())
            return false;
        // Loops before the target are played through to their end. From 3 s in loop 1 to 1 s in
        // loop 2 of a 4 s sequence, that is 3 to 4, a rewind, then 0 to 1.
        const float position = loop == i_Loop ? i_Position : hot.Duration;
        const float time = SequenceContentTime(hot, cold, loop, position);
        if (!PlayChildren(i_Index, context, cold.SequenceTime, time))
            return false;
        cold.SequenceTime = time;
        if (loop >= i_Loop)
            return true;
    }
}

void TweenPool::SplitNested(const Hot& i_Hot, float i_LocalTime, bool i_AtEnd, int32_t& o_Loop,
                            float& o_Position)
{
    if (i_AtEnd)
    {
        // Loops is not negative here, as InsertIntoSequence turns an endless child into a single
        // loop.
        o_Loop = i_Hot.Loops - 1;
        o_Position = i_Hot.Duration;
        return;
    }
    // A child not yet reached, as when playing back past its start, sits at its very beginning.
    if (!(i_LocalTime > 0.0f) || !(i_Hot.Duration > 0.0f))
    {
        o_Loop = 0;
        o_Position = 0.0f;
        return;
    }
    // With duration 2 and 3 loops, a local time of 5 gives loop 2 at position 1. The min and the
    // clamp absorb rounding near loop edges.
    o_Loop = std::min(i_Hot.Loops - 1, static_cast<int32_t>(i_LocalTime / i_Hot.Duration));
    o_Position = std::clamp(i_LocalTime - static_cast<float>(o_Loop) * i_Hot.Duration, 0.0f, i_Hot.Duration);
}

// Moves the children from one content time to another. False means that user code killed or moved
// the root, after which the child list must not be walked further.
bool TweenPool::PlayChildren(uint32_t i_Sequence, const MoveContext& i_Context, float i_From, float i_To)
{
    const Cold& sequence = ColdAt(i_Sequence);
    // Equal times count as forwards, so playing from 0 to 0 still reaches children placed at 0.
    if (i_To >= i_From)
    {
        for (uint32_t child = sequence.FirstChild; child != k_None; child = ColdAt(child).Next)
        {
            Hot& hot = HotAt(child);
            Cold& cold = ColdAt(child);
            const float start = cold.StartInParent;
            if (start > i_To)
                break; // ordered by start time: nothing further is reached
            const float span = hot.Duration * static_cast<float>(hot.Loops);
            // Both conditions are needed: a child that ended before i_From but isn't marked
            // complete still has to be played to its end.
            if (start + span <= i_From && (hot.Flags & k_FlagCompleted))
                continue;

            const float local = i_To - start;
            // A child with no length is at its end as soon as its start time is reached.
            const bool atEnd = local >= span;
            if (!(hot.Flags & k_FlagStarted))
            {
                // Nothing clears this flag on a rewind, so later loops reuse the captured start
                // value and don't run the start callback again.
                hot.Flags |= k_FlagStarted;
                if (i_Context.Fire && (hot.Flags & k_FlagOnStart))
                {
                    cold.OnStart();
                    if (!IsCurrent(i_Context))
                        return false;
                }
                // Children are visited in start order, so one that follows another on the same
                // object captures the value the earlier one has just written.
                CaptureStart(child);
            }
            int32_t loop = 0;
            float position = 0.0f;
            SplitNested(hot, local, atEnd, loop, position);
            if (!Render(child, i_Context, loop, position, atEnd) || !IsCurrent(i_Context))
                return false;
            if (i_Context.Fire && (hot.Flags & k_FlagOnUpdate))
            {
                cold.OnUpdate();
                if (!IsCurrent(i_Context))
                    return false;
            }
            if (atEnd && !(hot.Flags & k_FlagCompleted))
            {
                // Set even when callbacks are off: a callback passed over quietly is not run later
                // unless playback goes back over it.
                hot.Flags |= k_FlagCompleted;
                if (i_Context.Fire && hot.Kind == eKind::Callback && cold.Callback)
                {
                    cold.Callback();
                    if (!IsCurrent(i_Context))
                        return false;
                }
                if (i_Context.Fire && (hot.Flags & k_FlagOnComplete))
                {
                    cold.OnComplete();
                    if (!IsCurrent(i_Context))
                        return false;
                }
            }
        }
        return true;
    }

    // Backwards: later children first, so where two overlap the earlier one leaves the value.
    for (uint32_t child = sequence.LastChild; child != k_None; child = ColdAt(child).Prev)
    {
        Hot& hot = HotAt(child);
        Cold& cold = ColdAt(child);
        // Never reached, so it has written nothing that needs undoing.
        if (!(hot.Flags & k_FlagStarted))
            continue;
        const float start = cold.StartInParent;
        const float span = hot.Duration * static_cast<float>(hot.Loops);
        if (start + span < i_To && (hot.Flags & k_FlagCompleted))
            continue; // still wholly behind the new time
        // Already at its first frame; writing the start value again could overwrite what another
        // tween has set since.
        const bool atStart =
            hot.CompletedLoops == 0 && hot.Position == 0.0f && !(hot.Flags & k_FlagCompleted);
        if (start >= i_From && atStart)
            continue;

        const float local = i_To - start;
        const bool atEnd = local >= span;
        int32_t loop = 0;
        float position = 0.0f;
        SplitNested(hot, local, atEnd, loop, position);
        // Not complete any more, even when left exactly at its end: a callback at the time a
        // rewind lands on runs again on the next forward pass.
        hot.Flags &= static_cast<uint16_t>(~k_FlagCompleted);
        if (!Render(child, i_Context, loop, position, atEnd) || !IsCurrent(i_Context))
            return false;
        // Playing backwards runs update callbacks only. Start, complete and the children's own
        // callables belong to the forward branch.
        if (i_Context.Fire && (hot.Flags & k_FlagOnUpdate))
        {
            cold.OnUpdate();
            if (!IsCurrent(i_Context))
                return false;
        }
    }
    return true;
}

void TweenPool::Finish(uint32_t i_Index, const MoveContext& i_Context)
{
    Hot& hot = HotAt(i_Index);
    Cold& cold = ColdAt(i_Index);
    // Set before the callbacks, so completing the tween again from inside one of them does
    // nothing.
    hot.Flags |= k_FlagCompleted;
    if (hot.Kind == eKind::Callback && cold.Callback)
    {
        cold.Callback();
        if (!IsCurrent(i_Context))
            return;
    }
    if (hot.Flags & k_FlagOnComplete)
    {
        cold.OnComplete();
        // A complete callback that sends its tween back with Goto keeps it alive, since the
        // outdated move returns before the kill.
        if (!IsCurrent(i_Context))
            return;
    }
    // Without this flag the tween stays alive at its end, skipped by Update until a Goto clears
    // the completed flag.
    if (hot.Flags & k_FlagAutoKill)
        KillSlot(i_Index);
}

// ---- operations

void TweenPool::KillChildren(uint32_t i_Index)
{
    // Marks each child before descending and runs the deepest kill callbacks first. Following Next
    // afterwards works because slots are freed only by the sweep.
    for (uint32_t child = ColdAt(i_Index).FirstChild; child != k_None; child = ColdAt(child).Next)
    {
        Hot& hot = HotAt(child);
        hot.State = eSlotState::Killed;
        KillChildren(child);
        if (hot.Flags & k_FlagOnKill)
            ColdAt(child).OnKill();
    }
}

void TweenPool::KillSlot(uint32_t i_Index)
{
    Hot& hot = HotAt(i_Index);
    // Makes a second kill harmless, including one made from the kill callback, so that callback
    // runs once.
    if (hot.State != eSlotState::Alive)
        return;
    hot.State = eSlotState::Killed;
    m_NeedsSweep = true;
    KillChildren(i_Index);
    if (hot.Flags & k_FlagOnKill)
        ColdAt(i_Index).OnKill();
}

// Jumps to the end state and finishes, running the tween's own callbacks but not those of children
// nested in a sequence.
void TweenPool::CompleteSlot(uint32_t i_Index)
{
    Hot& hot = HotAt(i_Index);
    if (hot.State != eSlotState::Alive || (hot.Flags & k_FlagCompleted))
        return;
    const MoveContext context = BeginMove(i_Index, false);
    if (!(hot.Flags & k_FlagStarted))
    {
        // Treats the rest of the delay as already waited.
        ColdAt(i_Index).DelayElapsed = ColdAt(i_Index).Delay;
        if (!StartTopLevel(i_Index, context))
            return;
    }
    else if (!(hot.Flags & k_FlagCaptured))
    {
        CaptureStart(i_Index); // completed from its own start callback
    }

    // An endless tween has no last loop, so it completes at the end of the one it is in.
    const int32_t loop = hot.Loops >= 0 ? hot.Loops - 1 : hot.CompletedLoops;
    if (!Render(i_Index, context, loop, hot.Duration, true) || !IsCurrent(context))
        return;
    if (hot.Flags & k_FlagOnUpdate)
    {
        ColdAt(i_Index).OnUpdate();
        if (!IsCurrent(context))
            return;
    }
    Finish(i_Index, context);
}

// Jumps to a time counted from after the delay and across loops. Pause is left as it is unless
// i_AndPlay is set, and nested callbacks don't run.
void TweenPool::GotoSlot(uint32_t i_Index, float i_Time, bool i_AndPlay)
{
    Hot& hot = HotAt(i_Index);
    if (hot.State != eSlotState::Alive)
        return;
    if (i_AndPlay)
        hot.Flags &= static_cast<uint16_t>(~k_FlagPaused);
    const MoveContext context = BeginMove(i_Index, false);
    if (!(hot.Flags & k_FlagStarted))
    {
        ColdAt(i_Index).DelayElapsed = ColdAt(i_Index).Delay;
        if (!StartTopLevel(i_Index, context))
            return;
    }
    else if (!(hot.Flags & k_FlagCaptured))
    {
        CaptureStart(i_Index);
    }

    const float time = NonNegative(i_Time);
    const float duration = hot.Duration;
    int32_t loop = 0;
    float position = 0.0f;
    bool atEnd = false;
    if (!(duration > 0.0f))
    {
        loop = hot.Loops > 0 ? hot.Loops - 1 : 0;
        atEnd = true;
    }
    else if (hot.Loops >= 0 && static_cast<double>(time) >= static_cast<double>(duration) * hot.Loops)
    {
        // With duration 2 and 3 loops, any time from 6 on means the end.
        loop = hot.Loops - 1;
        position = duration;
        atEnd = true;
    }
    else
    {
        const double loops = std::floor(static_cast<double>(time) / duration);
        loop = LoopCount(loops, hot.Loops);
        // An endless loop index may have been wrapped by LoopCount, so its start is computed from
        // the unwrapped count. For 5 s with duration 2, loop 2 starts at 4 and the position is 1.
        const double loopStart = (hot.Loops >= 0 ? static_cast<double>(loop) : loops) * duration;
        position = std::clamp(static_cast<float>(time - loopStart), 0.0f, duration);
    }

    const bool wasComplete = (hot.Flags & k_FlagCompleted) != 0;
    if (!atEnd)
        hot.Flags &= static_cast<uint16_t>(~k_FlagCompleted);
    if (!Render(i_Index, context, loop, position, atEnd) || !IsCurrent(context))
        return;
    if (hot.Flags & k_FlagOnUpdate)
    {
        ColdAt(i_Index).OnUpdate();
        if (!IsCurrent(context))
            return;
    }
    // Going to the end of a tween that is already complete doesn't run its complete callback
    // again.
    if (atEnd && !wasComplete)
        Finish(i_Index, context);
}

template <typename Match, typename Action> int TweenPool::ForEachTopLevel(Match&& i_Match, Action&& i_Action)
{
    OperationScope scope(*this);
    int affected = 0;
    // Tweens created by the callbacks run here land beyond `count` and are left alone.
    const size_t count = m_Active.size();
    for (size_t i = 0; i < count; ++i)
    {
        const uint32_t index = m_Active[i];
        const Hot& hot = HotAt(index);
        // Evaluated when the tween's turn comes, so one killed by an earlier action in this same
        // walk is neither touched nor counted.
        if (hot.State != eSlotState::Alive || (hot.Flags & k_FlagNested) || !i_Match(index))
            continue;
        i_Action(index);
        ++affected;
    }
    return affected;
}

int TweenPool::Kill(int i_Id, bool i_Complete)
{
    return ForEachTopLevel([&](uint32_t i) { return ColdAt(i).Id == i_Id; },
                           [&](uint32_t i)
                           {
                               // Completing may already have killed the tween, in which case
                               // KillSlot does nothing. If auto-kill is off, or a callback moved
                               // the tween instead, the kill still happens here.
                               if (i_Complete)
                                   CompleteSlot(i);
                               KillSlot(i);
                           });
}

int TweenPool::Kill(const void* i_Target, bool i_Complete)
{
    return ForEachTopLevel([&](uint32_t i) { return ColdAt(i).Target == i_Target; },
                           [&](uint32_t i)
                           {
                               if (i_Complete)
                                   CompleteSlot(i);
                               KillSlot(i);
                           });
}

int TweenPool::Complete(int i_Id)
{
    return ForEachTopLevel([&](uint32_t i) { return ColdAt(i).Id == i_Id; },
                           [&](uint32_t i) { CompleteSlot(i); });
}

int TweenPool::Complete(const void* i_Target)
{
    return ForEachTopLevel([&](uint32_t i) { return ColdAt(i).Target == i_Target; },
                           [&](uint32_t i) { CompleteSlot(i); });
}

int TweenPool::Pause(int i_Id)
{
    return ForEachTopLevel([&](uint32_t i) { return ColdAt(i).Id == i_Id; },
                           [&](uint32_t i) { HotAt(i).Flags |= k_FlagPaused; });
}

int TweenPool::Pause(const void* i_Target)
{
    return ForEachTopLevel([&](uint32_t i) { return ColdAt(i).Target == i_Target; },
                           [&](uint32_t i) { HotAt(i).Flags |= k_FlagPaused; });
}

int TweenPool::Play(int i_Id)
{
    return ForEachTopLevel([&](uint32_t i) { return ColdAt(i).Id == i_Id; },
                           [&](uint32_t i) { HotAt(i).Flags &= static_cast<uint16_t>(~k_FlagPaused); });
}

int TweenPool::Play(const void* i_Target)
{
    return ForEachTopLevel([&](uint32_t i) { return ColdAt(i).Target == i_Target; },
                           [&](uint32_t i) { HotAt(i).Flags &= static_cast<uint16_t>(~k_FlagPaused); });
}

int TweenPool::Goto(int i_Id, float i_Time, bool i_AndPlay)
{
    return ForEachTopLevel([&](uint32_t i) { return ColdAt(i).Id == i_Id; },
                           [&](uint32_t i) { GotoSlot(i, i_Time, i_AndPlay); });
}

int TweenPool::Goto(const void* i_Target, float i_Time, bool i_AndPlay)
{
    return ForEachTopLevel([&](uint32_t i) { return ColdAt(i).Target == i_Target; },
                           [&](uint32_t i) { GotoSlot(i, i_Time, i_AndPlay); });
}

int TweenPool::KillAll(bool i_Complete)
{
    return ForEachTopLevel([](uint32_t) { return true; },
                           [&](uint32_t i)
                           {
                               if (i_Complete)
                                   CompleteSlot(i);
                               KillSlot(i);
                           });
}

int TweenPool::KillAllExcept(std::span<const int> i_ExcludedIds)
{
    return ForEachTopLevel(
        [&](uint32_t i) {
            // An empty list matches every tween, so all top-level ones are killed.
            return std::find(i_ExcludedIds.begin(), i_ExcludedIds.end(), ColdAt(i).Id) == i_ExcludedIds.end();
        },
        [&](uint32_t i) { KillSlot(i); });
}

// A tween that is paused or still waiting out its delay counts as tweening.
bool TweenPool::IsTweening(int i_Id) const
{
    return std::any_of(m_Active.begin(), m_Active.end(),
                       [&](uint32_t i)
                       {
                           const Hot& hot = HotAt(i);
                           return hot.State == eSlotState::Alive &&
                                  !(hot.Flags & (k_FlagNested | k_FlagCompleted)) && ColdAt(i).Id == i_Id;
                       });
}

bool TweenPool::IsTweening(const void* i_Target) const
{
    return std::any_of(m_Active.begin(), m_Active.end(),
                       [&](uint32_t i)
                       {
                           const Hot& hot = HotAt(i);
                           return hot.State == eSlotState::Alive &&
                                  !(hot.Flags & (k_FlagNested | k_FlagCompleted)) &&
                                  ColdAt(i).Target == i_Target;
                       });
}

// Unlike IsTweening, this includes completed tweens that were kept alive.
size_t TweenPool::ActiveCount() const
{
    return static_cast<size_t>(std::count_if(m_Active.begin(), m_Active.end(),
                                             [&](uint32_t i)
                                             {
                                                 const Hot& hot = HotAt(i);
                                                 return hot.State == eSlotState::Alive &&
                                                        !(hot.Flags & k_FlagNested);
                                             }));
}

// ---- sequence building

uint32_t TweenPool::SequenceForBuilding(const TweenHandleBase& i_Handle) const
{
    const uint32_t index = Resolve(i_Handle);
    if (index == k_None)
        return k_None;
    const Hot& hot = HotAt(index);
    KS_ASSERT(hot.Kind == eKind::Sequence, "only a sequence takes tweens, intervals and callbacks");
    KS_ASSERT(!(hot.Flags & k_FlagStarted), "a sequence cannot change once it has started");
    KS_ASSERT(!(hot.Flags & k_FlagNested), "a sequence cannot change once it is nested");
    // Repeats the asserted rules as a plain test, so a wrong call is still refused where the
    // asserts don't stop the program.
    if (hot.Kind != eKind::Sequence || (hot.Flags & (k_FlagStarted | k_FlagNested)))
        return k_None;
    return index;
}

void TweenPool::InsertIntoSequence(uint32_t i_Sequence, float i_AtTime, uint32_t i_Child)
{
    Hot& child = HotAt(i_Child);
    Cold& childCold = ColdAt(i_Child);
    child.Flags |= k_FlagNested;
    m_NeedsSweep = true; // drops it from the top-level list
    // A child needs a finite length for the sequence to have an end, so an endless one plays once.
    if (child.Loops < 0)
        child.Loops = 1;
    childCold.Parent = i_Sequence;
    // The child's own delay becomes part of its start time: placed at 2 with a delay of 0.5, it
    // starts at 2.5. It is zeroed below so that it doesn't count twice.
    childCold.StartInParent = NonNegative(i_AtTime) + childCold.Delay;
    childCold.Delay = 0.0f;
    childCold.DelayElapsed = 0.0f;

    Hot& sequence = HotAt(i_Sequence);
    Cold& sequenceCold = ColdAt(i_Sequence);
    const float end = childCold.StartInParent + child.Duration * static_cast<float>(child.Loops);
    // Takes the maximum, as a child inserted early may end before the present end, including any
    // interval added there.
    sequence.Duration = std::max(sequence.Duration, end);

    // Keep children ordered by start time; equal starts stay in the order they were added.
    uint32_t before = sequenceCold.LastChild;
    // Searches from the tail, where an appended child finds its place at once. Stopping at an
    // equal start puts the new child after the earlier ones.
    while (before != k_None && ColdAt(before).StartInParent > childCold.StartInParent)
        before = ColdAt(before).Prev;
    childCold.Prev = before;
    childCold.Next = before == k_None ? sequenceCold.FirstChild : ColdAt(before).Next;
    if (childCold.Next != k_None)
        ColdAt(childCold.Next).Prev = i_Child;
    else
        sequenceCold.LastChild = i_Child;
    if (before != k_None)
        ColdAt(before).Next = i_Child;
    else
        sequenceCold.FirstChild = i_Child;
}

void TweenPool::SequenceAdd(const TweenHandleBase& i_Sequence, ePlacement i_Placement, float i_AtTime,
                            const TweenHandleBase& i_Tween)
{
    const uint32_t sequence = SequenceForBuilding(i_Sequence);
    // A tween already carried by a sequence isn't found here, so it cannot end up in two child
    // lists.
    const uint32_t child = ResolveTopLevel(i_Tween);
    if (sequence == k_None || child == k_None)
        return;
    KS_ASSERT(child != sequence, "a sequence cannot contain itself");
    KS_ASSERT(!(HotAt(child).Flags & k_FlagStarted), "a tween that has started cannot join a sequence");
    if (child == sequence || (HotAt(child).Flags & k_FlagStarted))
        return;

    Cold& cold = ColdAt(sequence);
    float at = i_AtTime;
    switch (i_Placement)
    {
    case ePlacement::Append:
        // Appending a 2 s tween to an empty sequence puts it at 0; the next append goes to 2, and
        // a join after that also goes to 2.
        at = HotAt(sequence).Duration;
        cold.LastAddedAt = at;
        break;
    case ePlacement::Join:
        at = cold.LastAddedAt;
        break;
    case ePlacement::Insert:
        at = NonNegative(i_AtTime);
        cold.LastAddedAt = at;
        break;
    }
    InsertIntoSequence(sequence, at, child);
}

void TweenPool::SequenceAddCallback(const TweenHandleBase& i_Sequence, bool i_Append, float i_AtTime,
                                    TweenCallback&& i_Callback)
{
    const uint32_t sequence = SequenceForBuilding(i_Sequence);
    if (sequence == k_None)
        return;
    // LastAddedAt is left alone, so a Join after a callback still lines up with the last tween
    // placed.
    const float at = i_Append ? HotAt(sequence).Duration : NonNegative(i_AtTime);
    const uint32_t child = Allocate(eKind::Callback);
    ColdAt(child).Callback = std::move(i_Callback);
    InsertIntoSequence(sequence, at, child);
}

void TweenPool::SequenceInterval(const TweenHandleBase& i_Sequence, float i_Seconds, bool i_Prepend)
{
    const uint32_t sequence = SequenceForBuilding(i_Sequence);
    if (sequence == k_None)
        return;
    const float seconds = NonNegative(i_Seconds);
    Hot& hot = HotAt(sequence);
    Cold& cold = ColdAt(sequence);
    // Lengthening the sequence is all an appended interval takes, because the next append starts
    // at Duration.
    hot.Duration += seconds;
    if (!i_Prepend)
        return;
    // A prepended interval moves the join point along with the children. All starts shift by the
    // same amount, so their order holds without sorting.
    cold.LastAddedAt += seconds;
    for (uint32_t child = cold.FirstChild; child != k_None; child = ColdAt(child).Next)
        ColdAt(child).StartInParent += seconds;
}
} // namespace Engine
