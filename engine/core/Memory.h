#pragma once

namespace Engine
{
// Hands free heap pages back to the system: what a phone runtime's "collect now" gives after a
// burst of start-up allocations.
void ReclaimFreeMemory();
} // namespace Engine
