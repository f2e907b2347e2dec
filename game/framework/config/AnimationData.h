#pragma once

#include "engine/core/Assert.h"
#include "game/economy/collectables/CollectableJsonCodecs.h"
#include "game/economy/collectables/EarnMessageAnimData.h"
#include "game/economy/collectables/HapticsData.h"
#include "game/economy/collectables/ReceiveAnimData.h"
#include "game/economy/collectables/SendAnimData.h"
#include "game/economy/collectables/eCollectableEarnMessageAnimType.h"
#include "game/economy/collectables/eCollectableReceiveAnimType.h"
#include "game/economy/collectables/eCollectableSendAnimType.h"

#include <map>
#include <optional>
#include <string>

namespace KestruneSDKSlim
{
// The settings of the collectables' send, receive and earn-message animations and of the sender
// ticks. A lookup by a key the file leaves out uses the Default entry.
struct AnimationData
{
    std::map<Collectable::eCollectableSendAnimType, Collectable::SendAnimData> SendAnim{
        {Collectable::eCollectableSendAnimType::Default, {}}};
    std::map<Collectable::eCollectableReceiveAnimType, Collectable::ReceiveAnimData> ReceiveAnim{
        {Collectable::eCollectableReceiveAnimType::Default, {}}};
    std::map<Collectable::eCollectableEarnMessageAnimType, Collectable::EarnMessageAnimData> EarnMessageAnim{
        {Collectable::eCollectableEarnMessageAnimType::Default, {}}};
    Collectable::HapticsData Haptics;

    // The entry of the key, else the Default one. The loader refuses a file without a Default entry,
    // so only settings changed in code can miss it: that is a broken invariant.
    const Collectable::SendAnimData& Send(Collectable::eCollectableSendAnimType i_Type) const
    {
        return Lookup(SendAnim, i_Type);
    }
    const Collectable::ReceiveAnimData& Receive(Collectable::eCollectableReceiveAnimType i_Type) const
    {
        return Lookup(ReceiveAnim, i_Type);
    }
    const Collectable::EarnMessageAnimData&
    EarnMessage(Collectable::eCollectableEarnMessageAnimType i_Type) const
    {
        return Lookup(EarnMessageAnim, i_Type);
    }

    template <typename V> void Visit(V& i_V)
    {
        i_V.Optional("SendAnim", SendAnim, k_CheckHasDefault);
        i_V.Optional("ReceiveAnim", ReceiveAnim, k_CheckHasDefault);
        i_V.Optional("EarnMessageAnim", EarnMessageAnim, k_CheckHasDefault);
        i_V.Optional("Haptics", Haptics);
    }

private:
    struct CheckHasDefault
    {
        template <typename K, typename T>
        std::optional<std::string> operator()(const std::map<K, T>& i_Map) const
        {
            if (i_Map.count(K::Default) == 0)
                return std::string("expected a \"Default\" entry");
            return std::nullopt;
        }
    };
    static constexpr CheckHasDefault k_CheckHasDefault{};

    template <typename K, typename T> static const T& Lookup(const std::map<K, T>& i_Map, K i_Key)
    {
        auto found = i_Map.find(i_Key);
        if (found == i_Map.end())
            found = i_Map.find(K::Default);
        KS_CHECK(found != i_Map.end(), "animation settings without a Default entry");
        return found->second;
    }
};
} // namespace KestruneSDKSlim
