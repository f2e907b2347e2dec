/*
 * Converts the themes' vectors and enumerations to and from JSON. Each codec is a thin call into a
 * shared template: ReadVector and WriteVector for the vectors, ReadName and WriteName with a name
 * table for the enumerations. The Expected texts come from the same helpers as the read errors, so
 * both describe a value in the same words. A value of the wrong kind, length or name throws
 * ReadError with its JSON path, and the target keeps its old value.
 */
#include "game/themes/ColorSchemeJson.h"

#include <array>
#include <string_view>
#include <utility>

namespace KestruneSDKSlim
{
// Returns the error text for a bad value and nullopt for a good one. Zero passes; -0.5 gives
// "expected a number >= 0, got -0.5".
std::optional<std::string> CheckNotNegativeNumber::operator()(float i_Value) const
{
    if (i_Value < 0.0f)
        return "expected a number >= 0, got " + ConfigJson::Json(i_Value).dump();
    return std::nullopt;
}
} // namespace KestruneSDKSlim

namespace KestruneSDKSlim::ConfigJson
{
namespace
{
// The text is a view, so it must point at storage that outlives the table; the string literals
// below do.
template <typename E> using Named = std::pair<E, std::string_view>;

// These spellings are the file format: reading and writing both go through the table, so changing
// a name makes files that use the old one fail to load. The order here is also the order of the
// choices in error messages.
constexpr std::array<Named<Engine::eAmbientMode>, 4> k_AmbientModes{{
    {Engine::eAmbientMode::Skybox, "Skybox"},
    {Engine::eAmbientMode::Trilight, "Trilight"},
    {Engine::eAmbientMode::Flat, "Flat"},
    {Engine::eAmbientMode::Custom, "Custom"},
}};

constexpr std::array<Named<eColorScheme_MaterialPropertyType>, 6> k_PropertyTypes{{
    {eColorScheme_MaterialPropertyType::NotSet, "NotSet"},
    {eColorScheme_MaterialPropertyType::Float, "Float"},
    {eColorScheme_MaterialPropertyType::Vector4, "Vector4"},
    {eColorScheme_MaterialPropertyType::Texture, "Texture"},
    {eColorScheme_MaterialPropertyType::OffsetTilling, "OffsetTilling"},
    {eColorScheme_MaterialPropertyType::Color, "Color"},
}};

constexpr std::array<Named<eEditorMode>, 2> k_EditorModes{{
    {eEditorMode::Dev, "Dev"},
    {eEditorMode::Artist, "Artist"},
}};

// Builds the list from the table, so a new row shows up in the messages by itself. For the editor
// modes the result is: editor mode, one of "Dev", "Artist".
template <typename E, size_t N>
std::string Choices(const char* i_Kind, const std::array<Named<E>, N>& i_Table)
{
    std::string choices = std::string(i_Kind) + ", one of";
    for (size_t i = 0; i < N; ++i)
        choices += std::string(i == 0 ? " \"" : ", \"") + std::string(i_Table[i].second) + "\"";
    return choices;
}

// Linear search by exact, case-sensitive text: "Dev" matches and "dev" does not. The output is
// written only on a match.
template <typename E, size_t N>
void ReadName(const char* i_Kind, const std::array<Named<E>, N>& i_Table, const Json& i_Json, E& o_Value,
              const std::string& i_Path)
{
    if (i_Json.is_string())
    {
        const std::string& name = i_Json.get_ref<const std::string&>();
        for (const auto& [value, text] : i_Table)
        {
            if (name == text)
            {
                o_Value = value;
                return;
            }
        }
    }
    // A wrong string is quoted in the message so that a misspelling can be seen; for other JSON
    // kinds only the kind is named.
    const std::string got = i_Json.is_string() ? i_Json.dump() : KindOf(i_Json);
    throw ReadError{i_Path, "expected " + Choices(i_Kind, i_Table) + ", got " + got};
}

template <typename E, size_t N> Json WriteName(const std::array<Named<E>, N>& i_Table, E i_Value)
{
    for (const auto& [value, text] : i_Table)
    {
        if (value == i_Value)
            return std::string(text);
    }
    // An ambient mode set in memory to a value the engine does not know; keep it as it is.
    return static_cast<int>(i_Value);
}

// N must be 3 or 4, because N - 3 indexes the two names. For 3 the text is "[x, y, z] array of 3
// numbers".
template <int N> std::string VectorExpected()
{
    static constexpr const char* k_Names[] = {"[x, y, z]", "[x, y, z, w]"};
    return std::string(k_Names[N - 3]) + " array of " + std::to_string(N) + " numbers";
}

template <int N, typename V> void ReadVector(const Json& i_Json, V& o_Value, const std::string& i_Path)
{
    // The kind is tested as well as the size, since a JSON object with N members also has size N.
    // A two-element array is reported as "array of 2".
    if (!i_Json.is_array() || i_Json.size() != N)
        throw ReadError{
            i_Path, "expected " + VectorExpected<N>() + ", got " +
                        (i_Json.is_array() ? "array of " + std::to_string(i_Json.size()) : KindOf(i_Json))};
    // Components go into a local first, so a bad one in the middle cannot leave the target half
    // overwritten.
    V value;
    // Each component gets its own indexed path, so an error points at the number and not just at
    // the vector.
    for (int i = 0; i < N; ++i)
        Codec<float>::Read(i_Json[static_cast<size_t>(i)], value[i],
                           IndexPath(i_Path, static_cast<size_t>(i)));
    o_Value = value;
}

template <int N, typename V> Json WriteVector(const V& i_Value)
{
    Json array = Json::array();
    for (int i = 0; i < N; ++i)
        array.push_back(i_Value[i]);
    return array;
}
} // namespace

std::string Codec<Engine::Vector3>::Expected()
{
    return VectorExpected<3>();
}

void Codec<Engine::Vector3>::Read(const Json& i_Json, Engine::Vector3& o_Value, const std::string& i_Path)
{
    ReadVector<3>(i_Json, o_Value, i_Path);
}

Json Codec<Engine::Vector3>::Write(const Engine::Vector3& i_Value)
{
    return WriteVector<3>(i_Value);
}

std::string Codec<Engine::Vector4>::Expected()
{
    return VectorExpected<4>();
}

void Codec<Engine::Vector4>::Read(const Json& i_Json, Engine::Vector4& o_Value, const std::string& i_Path)
{
    ReadVector<4>(i_Json, o_Value, i_Path);
}

Json Codec<Engine::Vector4>::Write(const Engine::Vector4& i_Value)
{
    return WriteVector<4>(i_Value);
}

std::string Codec<Engine::eAmbientMode>::Expected()
{
    return Choices("ambient mode", k_AmbientModes);
}

void Codec<Engine::eAmbientMode>::Read(const Json& i_Json, Engine::eAmbientMode& o_Value,
                                       const std::string& i_Path)
{
    ReadName("ambient mode", k_AmbientModes, i_Json, o_Value, i_Path);
}

Json Codec<Engine::eAmbientMode>::Write(const Engine::eAmbientMode& i_Value)
{
    return WriteName(k_AmbientModes, i_Value);
}

std::string Codec<eColorScheme_MaterialPropertyType>::Expected()
{
    return Choices("property type", k_PropertyTypes);
}

void Codec<eColorScheme_MaterialPropertyType>::Read(const Json& i_Json,
                                                    eColorScheme_MaterialPropertyType& o_Value,
                                                    const std::string& i_Path)
{
    ReadName("property type", k_PropertyTypes, i_Json, o_Value, i_Path);
}

Json Codec<eColorScheme_MaterialPropertyType>::Write(const eColorScheme_MaterialPropertyType& i_Value)
{
    return WriteName(k_PropertyTypes, i_Value);
}

std::string Codec<eEditorMode>::Expected()
{
    return Choices("editor mode", k_EditorModes);
}

void Codec<eEditorMode>::Read(const Json& i_Json, eEditorMode& o_Value, const std::string& i_Path)
{
    ReadName("editor mode", k_EditorModes, i_Json, o_Value, i_Path);
}

Json Codec<eEditorMode>::Write(const eEditorMode& i_Value)
{
    return WriteName(k_EditorModes, i_Value);
}
} // namespace KestruneSDKSlim::ConfigJson
