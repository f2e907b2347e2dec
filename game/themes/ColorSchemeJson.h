#pragma once

#include "engine/core/MathTypes.h"
#include "engine/render/RenderSettings.h"
#include "game/framework/config/ConfigJson.h"
#include "game/themes/eColorScheme_MaterialPropertyType.h"
#include "game/themes/eEditorMode.h"

#include <optional>
#include <string>

namespace KestruneSDKSlim
{
// Light intensities: a negative one is no light the engine can take.
struct CheckNotNegativeNumber
{
    std::optional<std::string> operator()(float i_Value) const;
};
} // namespace KestruneSDKSlim

// The JSON forms of the colour themes' own value kinds: vectors as arrays of numbers, enumerations
// by name.
namespace KestruneSDKSlim::ConfigJson
{
#define KS_THEME_CODEC(Type)                                                                                 \
    template <> struct Codec<Type>                                                                           \
    {                                                                                                        \
        static std::string Expected();                                                                       \
        static void Read(const Json& i_Json, Type& o_Value, const std::string& i_Path);                      \
        static Json Write(const Type& i_Value);                                                              \
    }

KS_THEME_CODEC(Engine::Vector3);
KS_THEME_CODEC(Engine::Vector4);
KS_THEME_CODEC(Engine::eAmbientMode);
KS_THEME_CODEC(eColorScheme_MaterialPropertyType);
KS_THEME_CODEC(eEditorMode);

#undef KS_THEME_CODEC
} // namespace KestruneSDKSlim::ConfigJson
