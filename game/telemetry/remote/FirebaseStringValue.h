#pragma once

#include "game/telemetry/remote/FirebaseGenericValueType.h"

#include <string>

namespace KestruneSDKSlim
{
// A text remote setting read from and written to the store under its key on every access, so a
// stored value takes effect at the next read. Nothing stored (or another type stored) reads as the
// default.
class FirebaseStringValue : public FirebaseGenericValueType<std::string>
{
public:
    using FirebaseGenericValueType::FirebaseGenericValueType;

    std::string Value() const override;
    void SetValue(const std::string& i_Value) override;
};
} // namespace KestruneSDKSlim
