/*
 * Keeps the bound ad SDK in one process-wide, non-owning pointer.
 */
#include "engine/ads/AdSdkBinding.h"

namespace Engine
{
namespace
{
IAdSdk* s_Bound = nullptr;
}

void BindAdSdk(IAdSdk* i_Sdk)
{
    s_Bound = i_Sdk;
}

IAdSdk* BoundAdSdk()
{
    return s_Bound;
}
} // namespace Engine
