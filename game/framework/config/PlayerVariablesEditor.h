/*
 * Declares player settings that hold no fields, so visiting them does nothing.
 */
#pragma once

namespace KestruneSDKSlim
{
class PlayerVariablesEditorBase
{
public:
    template <typename V> void Visit(V&) {}
};

class PlayerVariablesEditor : public PlayerVariablesEditorBase
{
};
} // namespace KestruneSDKSlim
