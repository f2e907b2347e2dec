#pragma once

#include "game/telemetry/remote/FirebaseGenericValueType.h"

namespace KestruneSDKSlim
{
// A float remote setting read from and written to the store under its key on every access, so a
// stored value takes effect at the next read. Nothing stored (or another type stored) reads as the
// default.
class FirebaseFloatValue : public FirebaseGenericValueType<float>
{
public:
    using FirebaseGenericValueType::FirebaseGenericValueType;

    float Value() const override;
    void SetValue(const float& i_Value) override;
};
} // namespace KestruneSDKSlim
