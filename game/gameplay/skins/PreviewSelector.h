#pragma once

#include "engine/core/Object.h"
#include "game/gameplay/skins/SkinSelector.h"

#include <vector>

namespace KestruneSDKSlim
{
class Rotator;

// The shop's preview character: a skin selector that also wears what the player is only looking
// at (a possible selection), may turn on the spot, and dances each time it changes clothes.
class PreviewSelector : public SkinSelector
{
public:
    static constexpr const char* k_DanceTrigger = "Dance";
    static constexpr const char* k_DanceTypeParameter = "DanceType";

    // Whether the rotation animator runs while the preview is on.
    bool IsRotate = true;
    // Whether the model dances when the preview comes on and after every selection.
    bool IsDanceOnSelect = true;

    // The dance variants picked from, uniformly; none fires the trigger alone.
    void SetDanceClips(std::vector<int> i_Clips) { m_DanceClips = std::move(i_Clips); }
    const std::vector<int>& DanceClips() const { return m_DanceClips; }
    Rotator* GetRotator() const { return m_Rotator.Get(); }

    // The worn model's animation controller gets the trigger "Dance" and a random "DanceType".
    void Dance();

    // Set-up: the base's, then the rotation animator among the selector and its children.
    void SetRefs() override;

protected:
    bool IsAllowPossibleSelection() const override { return true; }
    void OnEnable() override;
    void onSelectItem(const Shop::ItemData& i_ItemData) override;

private:
    Engine::Handle<Rotator> m_Rotator;
    std::vector<int> m_DanceClips;
    // Inside the base's enable step, whose own selection must not dance a second time.
    bool m_IsEnabling = false;
};
} // namespace KestruneSDKSlim
