/*
 * Turns JSON values into typed config values and back through Codec specialisations, and words the
 * error when a value does not fit. A Read checks the kind of the JSON first, then its content, and
 * throws a ReadError holding the path of the bad value and a message; FormatError later joins
 * these to a file label. Composite readers pass paths extended by FieldPath and IndexPath to the
 * readers of their parts, so an error names the innermost bad element. Enum codecs share name
 * tables that drive reading, writing and the list of choices in messages. No state is kept between
 * calls.
 */
#include "game/framework/config/ConfigJson.h"

#include "engine/core/Assert.h"
#include "game/framework/config/PrintableText.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <limits>

namespace KestruneSDKSlim::ConfigJson
{
namespace
{
// What a bad value held, for messages about a value of the right kind but the wrong content.
std::string Shown(const Json& i_Value)
{
    // Text built in code may hold bytes that are not UTF-8; shown replaced rather than thrown on.
    std::string text = i_Value.dump(-1, ' ', false, Json::error_handler_t::replace);
    constexpr size_t k_MaxShown = 60;
    // The limit counts bytes of the dumped JSON, quotes included: a dump of 200 bytes is shown as
    // its first 60 followed by "...", while one of exactly 60 is shown whole.
    if (text.size() > k_MaxShown)
        text = text.substr(0, k_MaxShown) + "...";
    return text;
}

// Being noreturn, it lets a reader use the value right after its check without an else branch.
// Errors about missing or unknown fields throw ReadError directly, since their wording does not
// follow the "expected ..., got ..." form.
[[noreturn]] void Fail(const std::string& i_Path, const std::string& i_Expected, const std::string& i_Got)
{
    throw ReadError{i_Path, "expected " + i_Expected + ", got " + i_Got};
}

// One row of an enum's name table. Name points to a string literal, so the tables can be constexpr
// and nothing has to be freed.
template <typename E> struct NamedValue
{
    E Value;
    const char* Name;
};

// Builds the choices from the table itself, so a new row shows up in messages without further
// edits. For k_PopupModeNames the result is: one of "LevelLoad", "LevelComplete".
template <typename E, size_t N> std::string NameChoices(const std::array<NamedValue<E>, N>& i_Table)
{
    std::string choices = "one of";
    for (size_t i = 0; i < N; ++i)
        choices += std::string(i == 0 ? " \"" : ", \"") + i_Table[i].Name + "\"";
    return choices;
}

// The match is exact and case-sensitive: "coin" does not match "Coin". A value that is not a
// string is reported by its kind, an unknown name by its text, and in both cases o_Value is left
// untouched.
template <typename E, size_t N>
void ReadName(const std::array<NamedValue<E>, N>& i_Table, const Json& i_Json, E& o_Value,
              const std::string& i_Path)
{
    if (!i_Json.is_string())
        Fail(i_Path, NameChoices(i_Table), KindOf(i_Json));
    const std::string& name = i_Json.get_ref<const std::string&>();
    for (const auto& entry : i_Table)
    {
        if (name == entry.Name)
        {
            o_Value = entry.Value;
            return;
        }
    }
    Fail(i_Path, NameChoices(i_Table), Shown(i_Json));
}

// The reverse lookup of ReadName; the first row holding the value wins. If execution goes on past
// the assert, the enumerator is written as its integer, which ReadName rejects because it is not a
// string.
template <typename E, size_t N> Json WriteName(const std::array<NamedValue<E>, N>& i_Table, E i_Value)
{
    for (const auto& entry : i_Table)
    {
        if (entry.Value == i_Value)
            return entry.Name;
    }
    KS_ASSERT(false, "enumerator missing from its name table");
    return static_cast<int>(i_Value);
}

// A new enumerator needs a row here and a larger size in the type. A size above the number of rows
// still compiles but leaves a zeroed entry whose Name is null, and NameChoices and ReadName would
// then use that null as text. The strings are the file format: renaming one makes files that hold
// the old name fail to read.
constexpr std::array<NamedValue<HapticTypes>, 7> k_HapticNames{{
    {HapticTypes::Selection, "Selection"},
    {HapticTypes::Success, "Success"},
    {HapticTypes::Warning, "Warning"},
    {HapticTypes::Failure, "Failure"},
    {HapticTypes::LightImpact, "LightImpact"},
    {HapticTypes::MediumImpact, "MediumImpact"},
    {HapticTypes::HeavyImpact, "HeavyImpact"},
}};

constexpr std::array<NamedValue<eButtonScaleAnim>, 2> k_ButtonScaleAnimNames{{
    {eButtonScaleAnim::ScaleInOut, "ScaleInOut"},
    {eButtonScaleAnim::Punch, "Punch"},
}};

constexpr std::array<NamedValue<eRangeCurveMode>, 4> k_RangeCurveModeNames{{
    {eRangeCurveMode::Constant, "Constant"},
    {eRangeCurveMode::Curve, "Curve"},
    {eRangeCurveMode::TwoCurves, "TwoCurves"},
    {eRangeCurveMode::TwoConstants, "TwoConstants"},
}};

constexpr std::array<NamedValue<eCoinSenderType>, 4> k_CoinSenderNames{{
    {eCoinSenderType::Default, "Default"},
    {eCoinSenderType::LevelComplete_Claim, "LevelComplete_Claim"},
    {eCoinSenderType::LevelComplete_NoThanks, "LevelComplete_NoThanks"},
    {eCoinSenderType::Override, "Override"},
}};

constexpr std::array<NamedValue<Collectable::eCollectableType>, 1> k_CollectableNames{{
    {Collectable::eCollectableType::Coin, "Coin"},
}};

constexpr std::array<NamedValue<ePopupMode>, 2> k_PopupModeNames{{
    {ePopupMode::LevelLoad, "LevelLoad"},
    {ePopupMode::LevelComplete, "LevelComplete"},
}};

// Shared by the messages of ReadKeys, the curve codec and the range curve codec, so that they
// describe a key the same way.
const char* const k_KeysExpected = R"(array of keys {"time", "value", "in", "out"})";

// One key as the file writes it; tangents may be left out.
struct KeyRecord
{
    // The defaults matter for the tangents: a key that leaves out "in" or "out" gets slope 0, so
    // the curve is flat on that side of it.
    float time = 0.0f;
    float value = 0.0f;
    float in = 0.0f;
    float out = 0.0f;

    template <typename V> void Visit(V& i_V)
    {
        i_V.Required("time", time);
        i_V.Required("value", value);
        i_V.Optional("in", in);
        i_V.Optional("out", out);
    }
};

// Reads keys, allowing none; whether a curve may be empty depends on where it is used.
Engine::KeyframeCurve ReadKeys(const Json& i_Json, const std::string& i_Path)
{
    // An element's error carries its index: a bad time in the third key of "curveMax" is reported
    // at "curveMax[2].time".
    if (!i_Json.is_array())
        Fail(i_Path, k_KeysExpected, KindOf(i_Json));
    std::vector<Engine::Keyframe> keys;
    keys.reserve(i_Json.size());
    for (size_t i = 0; i < i_Json.size(); ++i)
    {
        KeyRecord key;
        Codec<KeyRecord>::Read(i_Json[i], key, IndexPath(i_Path, i));
        // The values are passed by position and are all floats, so a change in the order
        // Engine::Keyframe takes them would still compile and silently swap, say, the two
        // tangents.
        keys.push_back({key.time, key.value, key.in, key.out});
    }
    return Engine::KeyframeCurve(std::move(keys));
}

// An empty curve becomes [], which ReadKeys accepts but Codec<KeyframeCurve>::Read refuses. All
// four fields of a key are handed over, zero tangents included.
Json WriteKeys(const Engine::KeyframeCurve& i_Curve)
{
    Json array = Json::array();
    for (const Engine::Keyframe& key : i_Curve.Keys())
        array.push_back(
            Codec<KeyRecord>::Write(KeyRecord{key.Time, key.Value, key.InTangent, key.OutTangent}));
    return array;
}

int ChannelByte(float i_Channel)
{
    return static_cast<int>(std::lround(std::clamp(i_Channel, 0.0f, 1.0f) * 255.0f));
}
} // namespace

// An empty parent stands for the root of the document, so a top-level field is plain "mode" rather
// than ".mode".
std::string FieldPath(const std::string& i_Parent, std::string_view i_Name)
{
    if (i_Parent.empty())
        return std::string(i_Name);
    return i_Parent + "." + std::string(i_Name);
}

std::string IndexPath(const std::string& i_Parent, size_t i_Index)
{
    return i_Parent + "[" + std::to_string(i_Index) + "]";
}

std::string KindOf(const Json& i_Value)
{
    // Integers are tested first because is_number() is true for them too; in the other order 3
    // would be called "number".
    if (i_Value.is_number_integer())
        return "integer";
    if (i_Value.is_number())
        return "number";
    return i_Value.type_name();
}

bool FieldNameCollector::Has(std::string_view i_Name) const
{
    return std::find(m_Names.begin(), m_Names.end(), i_Name) != m_Names.end();
}

// An empty path is left out along with its colon, so an error about the whole document reads
// "label: message" instead of "label: : message".
std::string FormatError(const std::string& i_FileLabel, const ReadError& i_Error)
{
    // Keys, names and values come from the file as they are: escaped, they cannot break the line.
    std::string message = i_FileLabel + ": ";
    if (!i_Error.Path.empty())
        message += i_Error.Path + ": ";
    return PrintableText(message + i_Error.Message);
}

std::string Codec<bool>::Expected()
{
    return "true or false";
}

void Codec<bool>::Read(const Json& i_Json, bool& o_Value, const std::string& i_Path)
{
    // No conversion is attempted: 0, 1 and "true" are all refused.
    if (!i_Json.is_boolean())
        Fail(i_Path, Expected(), KindOf(i_Json));
    o_Value = i_Json.get<bool>();
}

Json Codec<bool>::Write(const bool& i_Value)
{
    return i_Value;
}

std::string Codec<int>::Expected()
{
    return "integer";
}

void Codec<int>::Read(const Json& i_Json, int& o_Value, const std::string& i_Path)
{
    // A number written with a fraction is refused even when it is whole: 3.0 fails with "expected
    // integer, got number 3.0". The value is added in that case because the kind alone would not
    // show what is wrong.
    if (!i_Json.is_number_integer())
        Fail(i_Path, Expected(), i_Json.is_number() ? "number " + Shown(i_Json) : KindOf(i_Json));
    // Unsigned values are compared as uint64_t before any signed conversion. Read as int64_t,
    // 18446744073709551615 would turn into -1 and pass the range test.
    const bool fits = i_Json.is_number_unsigned()
                          ? i_Json.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int>::max())
                          : i_Json.get<int64_t>() >= std::numeric_limits<int>::min() &&
                                i_Json.get<int64_t>() <= std::numeric_limits<int>::max();
    if (!fits)
        Fail(i_Path, "integer within the range of an int", Shown(i_Json));
    // The range is known to fit by now, so neither the 64-bit read nor the narrowing changes the
    // value.
    o_Value = static_cast<int>(i_Json.get<int64_t>());
}

Json Codec<int>::Write(const int& i_Value)
{
    return i_Value;
}

std::string Codec<float>::Expected()
{
    return "number";
}

void Codec<float>::Read(const Json& i_Json, float& o_Value, const std::string& i_Path)
{
    if (!i_Json.is_number())
        Fail(i_Path, Expected(), KindOf(i_Json));
    // Compared before the conversion: a double beyond a float's range has no float value.
    const double value = i_Json.get<double>();
    // Written as a negated <= so that NaN, for which every ordered comparison is false, is refused
    // as well. 1e39 fails here, while 0.1 passes and is rounded to the nearest float.
    if (!(std::fabs(value) <= static_cast<double>(std::numeric_limits<float>::max())))
        Fail(i_Path, "number within the range of a float", Shown(i_Json));
    o_Value = static_cast<float>(value);
}

Json Codec<float>::Write(const float& i_Value)
{
    return i_Value;
}

std::string Codec<std::string>::Expected()
{
    return "string";
}

void Codec<std::string>::Read(const Json& i_Json, std::string& o_Value, const std::string& i_Path)
{
    if (!i_Json.is_string())
        Fail(i_Path, Expected(), KindOf(i_Json));
    o_Value = i_Json.get<std::string>();
}

Json Codec<std::string>::Write(const std::string& i_Value)
{
    return i_Value;
}

std::string Codec<Engine::Vector2>::Expected()
{
    return "[x, y] array of two numbers";
}

void Codec<Engine::Vector2>::Read(const Json& i_Json, Engine::Vector2& o_Value, const std::string& i_Path)
{
    if (!i_Json.is_array() || i_Json.size() != 2)
        Fail(i_Path, Expected(),
             i_Json.is_array() ? "array of " + std::to_string(i_Json.size()) : KindOf(i_Json));
    // Filled locally and assigned last: if the second number is bad, o_Value does not end up with
    // a new x and an old y.
    Engine::Vector2 value;
    Codec<float>::Read(i_Json[0], value.x, IndexPath(i_Path, 0));
    Codec<float>::Read(i_Json[1], value.y, IndexPath(i_Path, 1));
    o_Value = value;
}

Json Codec<Engine::Vector2>::Write(const Engine::Vector2& i_Value)
{
    return Json::array({i_Value.x, i_Value.y});
}

std::string Codec<Engine::Color>::Expected()
{
    return R"(colour "#RRGGBB" or "#RRGGBBAA")";
}

void Codec<Engine::Color>::Read(const Json& i_Json, Engine::Color& o_Value, const std::string& i_Path)
{
    if (!i_Json.is_string())
        Fail(i_Path, Expected(), KindOf(i_Json));
    // The parser decides which texts are colours and fills o_Value itself; a refused text is
    // quoted in the message.
    if (!Engine::ParseHexColor(i_Json.get_ref<const std::string&>(), o_Value))
        Fail(i_Path, Expected(), Shown(i_Json));
}

Json Codec<Engine::Color>::Write(const Engine::Color& i_Value)
{
    // Room for '#', eight hex digits and the terminating null. Alpha is written even when opaque,
    // so white comes out as "#FFFFFFFF", and channels are kept only to the nearest 1/255.
    char text[10];
    std::snprintf(text, sizeof(text), "#%02X%02X%02X%02X", ChannelByte(i_Value.r), ChannelByte(i_Value.g),
                  ChannelByte(i_Value.b), ChannelByte(i_Value.a));
    return std::string(text);
}

std::string Codec<MinMaxRange>::Expected()
{
    return "[min, max] array of two numbers";
}

void Codec<MinMaxRange>::Read(const Json& i_Json, MinMaxRange& o_Value, const std::string& i_Path)
{
    if (!i_Json.is_array() || i_Json.size() != 2)
        Fail(i_Path, Expected(),
             i_Json.is_array() ? "array of " + std::to_string(i_Json.size()) : KindOf(i_Json));
    MinMaxRange value;
    Codec<float>::Read(i_Json[0], value.Min, IndexPath(i_Path, 0));
    Codec<float>::Read(i_Json[1], value.Max, IndexPath(i_Path, 1));
    // Equal ends are allowed: [2,2] is a fixed value, while [3,2] fails with "expected min <= max,
    // got [3,2]". The error is placed on the pair, since neither number is wrong alone.
    if (value.Min > value.Max)
        Fail(i_Path, "min <= max", Shown(i_Json));
    o_Value = value;
}

Json Codec<MinMaxRange>::Write(const MinMaxRange& i_Value)
{
    return Json::array({i_Value.Min, i_Value.Max});
}

std::string Codec<Engine::eEase>::Expected()
{
    return R"(easing name such as "Linear" or "OutBack")";
}

void Codec<Engine::eEase>::Read(const Json& i_Json, Engine::eEase& o_Value, const std::string& i_Path)
{
    if (!i_Json.is_string())
        Fail(i_Path, Expected(), KindOf(i_Json));
    const auto ease = Engine::EaseFromName(i_Json.get_ref<const std::string&>());
    if (!ease)
        Fail(i_Path, Expected(), Shown(i_Json));
    o_Value = *ease;
}

Json Codec<Engine::eEase>::Write(const Engine::eEase& i_Value)
{
    return std::string(Engine::EaseName(i_Value));
}

std::string Codec<HapticTypes>::Expected()
{
    // The "haptic type" prefix appears only where Expected() is used; ReadName words its own
    // errors from the bare list of names.
    return "haptic type, " + NameChoices(k_HapticNames);
}

void Codec<HapticTypes>::Read(const Json& i_Json, HapticTypes& o_Value, const std::string& i_Path)
{
    ReadName(k_HapticNames, i_Json, o_Value, i_Path);
}

Json Codec<HapticTypes>::Write(const HapticTypes& i_Value)
{
    return WriteName(k_HapticNames, i_Value);
}

std::string Codec<eButtonScaleAnim>::Expected()
{
    return NameChoices(k_ButtonScaleAnimNames);
}

void Codec<eButtonScaleAnim>::Read(const Json& i_Json, eButtonScaleAnim& o_Value, const std::string& i_Path)
{
    ReadName(k_ButtonScaleAnimNames, i_Json, o_Value, i_Path);
}

Json Codec<eButtonScaleAnim>::Write(const eButtonScaleAnim& i_Value)
{
    return WriteName(k_ButtonScaleAnimNames, i_Value);
}

std::string Codec<eRangeCurveMode>::Expected()
{
    return NameChoices(k_RangeCurveModeNames);
}

void Codec<eRangeCurveMode>::Read(const Json& i_Json, eRangeCurveMode& o_Value, const std::string& i_Path)
{
    ReadName(k_RangeCurveModeNames, i_Json, o_Value, i_Path);
}

Json Codec<eRangeCurveMode>::Write(const eRangeCurveMode& i_Value)
{
    return WriteName(k_RangeCurveModeNames, i_Value);
}

std::string Codec<eCoinSenderType>::Expected()
{
    return "coin sender type, " + NameChoices(k_CoinSenderNames);
}

void Codec<eCoinSenderType>::Read(const Json& i_Json, eCoinSenderType& o_Value, const std::string& i_Path)
{
    ReadName(k_CoinSenderNames, i_Json, o_Value, i_Path);
}

Json Codec<eCoinSenderType>::Write(const eCoinSenderType& i_Value)
{
    return WriteName(k_CoinSenderNames, i_Value);
}

std::string Codec<Collectable::eCollectableType>::Expected()
{
    return "collectable type, " + NameChoices(k_CollectableNames);
}

void Codec<Collectable::eCollectableType>::Read(const Json& i_Json, Collectable::eCollectableType& o_Value,
                                                const std::string& i_Path)
{
    ReadName(k_CollectableNames, i_Json, o_Value, i_Path);
}

Json Codec<Collectable::eCollectableType>::Write(const Collectable::eCollectableType& i_Value)
{
    return WriteName(k_CollectableNames, i_Value);
}

std::string Codec<ePopupMode>::Expected()
{
    return "popup mode, " + NameChoices(k_PopupModeNames);
}

void Codec<ePopupMode>::Read(const Json& i_Json, ePopupMode& o_Value, const std::string& i_Path)
{
    ReadName(k_PopupModeNames, i_Json, o_Value, i_Path);
}

Json Codec<ePopupMode>::Write(const ePopupMode& i_Value)
{
    return WriteName(k_PopupModeNames, i_Value);
}

std::string Codec<Engine::KeyframeCurve>::Expected()
{
    return std::string("non-empty ") + k_KeysExpected;
}

void Codec<Engine::KeyframeCurve>::Read(const Json& i_Json, Engine::KeyframeCurve& o_Value,
                                        const std::string& i_Path)
{
    // ReadKeys lets an empty array through, so a curve that stands alone as a field is checked for
    // keys here.
    Engine::KeyframeCurve curve = ReadKeys(i_Json, i_Path);
    if (curve.IsEmpty())
        Fail(i_Path, Expected(), "an empty array");
    o_Value = std::move(curve);
}

Json Codec<Engine::KeyframeCurve>::Write(const Engine::KeyframeCurve& i_Value)
{
    return WriteKeys(i_Value);
}

std::string Codec<RangeCurve>::Expected()
{
    return R"(range curve {"mode", "multiplier", "constantMin", "constantMax", "curveMin", "curveMax"})";
}

void Codec<RangeCurve>::Read(const Json& i_Json, RangeCurve& o_Value, const std::string& i_Path)
{
    if (!i_Json.is_object())
        Fail(i_Path, Expected(), KindOf(i_Json));
    // Must stay in step with the lookups below and with Write: a key written there but absent here
    // would make the codec refuse its own output.
    static constexpr std::array<std::string_view, 6> k_Keys{"mode",        "multiplier", "constantMin",
                                                            "constantMax", "curveMin",   "curveMax"};
    for (const auto& item : i_Json.items())
    {
        // Checked before the search for "mode", so a misspelt "Mode" is reported as an unknown
        // field instead of as a missing "mode".
        if (std::find(k_Keys.begin(), k_Keys.end(), item.key()) == k_Keys.end())
            throw ReadError{FieldPath(i_Path, item.key()), "unknown field (misspelt or misplaced?)"};
    }
    const auto mode = i_Json.find("mode");
    if (mode == i_Json.end())
        throw ReadError{FieldPath(i_Path, "mode"),
                        "missing required field (expected " + Codec<eRangeCurveMode>::Expected() + ")"};

    // Starts from RangeCurve's defaults, not from o_Value, so an optional field left out does not
    // keep what the caller had there.
    RangeCurve value;
    Codec<eRangeCurveMode>::Read(*mode, value.Mode, FieldPath(i_Path, "mode"));
    if (const auto found = i_Json.find("multiplier"); found != i_Json.end())
        Codec<float>::Read(*found, value.Multiplier, FieldPath(i_Path, "multiplier"));
    if (const auto found = i_Json.find("constantMin"); found != i_Json.end())
        Codec<float>::Read(*found, value.ConstantMin, FieldPath(i_Path, "constantMin"));
    if (const auto found = i_Json.find("constantMax"); found != i_Json.end())
        Codec<float>::Read(*found, value.ConstantMax, FieldPath(i_Path, "constantMax"));
    // Uses ReadKeys and not the curve codec, because a curve the mode does not read may be empty;
    // Write emits such curves as [] and they have to read back.
    if (const auto found = i_Json.find("curveMin"); found != i_Json.end())
        value.CurveMin = ReadKeys(*found, FieldPath(i_Path, "curveMin"));
    if (const auto found = i_Json.find("curveMax"); found != i_Json.end())
        value.CurveMax = ReadKeys(*found, FieldPath(i_Path, "curveMax"));

    // The mode codec has already accepted this value, so it is known to be a string and one of the
    // listed names.
    const std::string modeName = mode->get<std::string>();
    // Done after all fields are read because it depends on both the mode and the curves, whatever
    // their order in the file. The error is placed on the curve and names the mode that needs it.
    if (value.UsesCurveMin() && value.CurveMin.IsEmpty())
        throw ReadError{FieldPath(i_Path, "curveMin"), "expected a non-empty " + std::string(k_KeysExpected) +
                                                           " (mode \"" + modeName + "\" reads it)"};
    if (value.UsesCurveMax() && value.CurveMax.IsEmpty())
        throw ReadError{FieldPath(i_Path, "curveMax"), "expected a non-empty " + std::string(k_KeysExpected) +
                                                           " (mode \"" + modeName + "\" reads it)"};
    o_Value = std::move(value);
}

// Writes all six fields whatever the mode, so constants and curves the current mode ignores
// survive a write followed by a read.
Json Codec<RangeCurve>::Write(const RangeCurve& i_Value)
{
    Json object = Json::object();
    object["mode"] = Codec<eRangeCurveMode>::Write(i_Value.Mode);
    object["multiplier"] = i_Value.Multiplier;
    object["constantMin"] = i_Value.ConstantMin;
    object["constantMax"] = i_Value.ConstantMax;
    object["curveMin"] = WriteKeys(i_Value.CurveMin);
    object["curveMax"] = WriteKeys(i_Value.CurveMax);
    return object;
}
} // namespace KestruneSDKSlim::ConfigJson
