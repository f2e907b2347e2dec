#pragma once

#include "game/telemetry/remote/FirebaseGenericValueType.h"

namespace KestruneSDKSlim
{
// An integer remote setting read from and written to the store under its key on every access, so a
// stored value takes effect at the next read. Nothing stored (or another type stored) reads as the
// default.
class FirebaseIntValue : public FirebaseGenericValueType<int>
{
public:
    using FirebaseGenericValueType::FirebaseGenericValueType;

    int Value() const override;
    void SetValue(const int& i_Value) override;
};
} // namespace KestruneSDKSlim
