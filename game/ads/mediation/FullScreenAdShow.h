#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace KestruneSDKSlim
{
// The one full-screen ad show an adapter reports on, and what of its life has been reported, so
// that each step reaches the game once: a duplicated callback, one of an earlier show arriving
// late, or one after the show ended is dropped. The show is known by the network's show id,
// taken from the first callback that carries one after the show was asked for; id 0 (a
// simulated ad) always means the show on screen. Main thread only.
class FullScreenAdShow
{
public:
    // A show was asked for: from now on only its callbacks count.
    void Begin();
    // Whether a callback of show i_ShowId belongs to the show asked for last.
    bool Accept(uint64_t i_ShowId);
    // Asked for and not yet over.
    bool IsActive() const { return m_IsRequested && !m_IsOver; }
    // Changes with every Begin, so work scheduled for one show can tell it is still that show.
    uint64_t Generation() const { return m_Generation; }
    bool IsFailed() const { return m_IsFailed; }

    // Each returns true the first time only, and never once the show is over.
    bool MarkOpened() { return Mark(m_IsOpened); }
    bool MarkRewarded() { return Mark(m_IsRewarded); }
    bool MarkHidden() { return Mark(m_IsHidden); }
    bool MarkFailed() { return Mark(m_IsFailed); }
    // The show has closed: nothing of it is reported after this.
    bool MarkOver();

private:
    static constexpr size_t k_RetiredIds = 16;

    bool Mark(bool& io_Flag);
    bool IsRetired(uint64_t i_ShowId) const;

    uint64_t m_ShowId = 0;
    bool m_HasShowId = false;
    bool m_IsRequested = false;
    bool m_IsOpened = false;
    bool m_IsRewarded = false;
    bool m_IsHidden = false;
    bool m_IsFailed = false;
    bool m_IsOver = false;
    uint64_t m_Generation = 0;
    // Ids of the last shows, whose late callbacks must not be taken for the next show's.
    std::array<uint64_t, k_RetiredIds> m_Retired{};
    size_t m_RetiredNext = 0;
};
} // namespace KestruneSDKSlim
