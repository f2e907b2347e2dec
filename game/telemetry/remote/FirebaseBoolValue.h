#pragma once

#include "game/telemetry/remote/FirebaseGenericValueType.h"

namespace KestruneSDKSlim
{
// A switch stored as the integer 1 or 0 under its key, read on every access. Only a stored 1
// reads as true; any other stored integer reads false. Nothing stored reads as the default.
class FirebaseBoolValue : public FirebaseGenericValueType<bool>
{
public:
    using FirebaseGenericValueType::FirebaseGenericValueType;

    bool Value() const override;
    void SetValue(const bool& i_Value) override;
};
} // namespace KestruneSDKSlim
