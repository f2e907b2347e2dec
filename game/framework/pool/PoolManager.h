/*
 * Gives the pool the concrete type its singleton is looked up by.
 */
#pragma once

#include "game/framework/pool/PoolManagerBase.h"

namespace KestruneSDKSlim
{
class PoolManager : public PoolManagerBase
{
};
} // namespace KestruneSDKSlim
