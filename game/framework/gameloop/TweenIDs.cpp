/*
 * Joins the two id arrays once into a static vector, {-100, -90, 1}, which must outlive the
 * returned non-owning span.
 */
#include "game/framework/gameloop/TweenIDs.h"

namespace KestruneSDKSlim
{
std::span<const int> TweenIDs::ExclusionList()
{
    static const std::vector<int> s_List = [] {
        std::vector<int> list(std::begin(IdsBase), std::end(IdsBase));
        list.insert(list.end(), std::begin(Ids), std::end(Ids));
        return list;
    }();
    return s_List;
}
} // namespace KestruneSDKSlim
