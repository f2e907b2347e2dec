#pragma once

namespace KestruneSDKSlim
{
class CameraVariablesEditorBase
{
public:
    template <typename V> void Visit(V&) {}
};

class CameraVariablesEditor : public CameraVariablesEditorBase
{
};
} // namespace KestruneSDKSlim
