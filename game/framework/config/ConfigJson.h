#pragma once

#include "engine/core/Color.h"
#include "engine/core/KeyframeCurve.h"
#include "engine/core/MathTypes.h"
#include "engine/tween/Ease.h"
#include "game/framework/config/ConfigChecks.h"
#include "game/framework/config/MinMaxRange.h"
#include "game/framework/config/RangeCurve.h"
#include "game/framework/config/eButtonScaleAnim.h"
#include "game/framework/config/eCoinSenderType.h"
#include "game/framework/config/eCollectableType.h"
#include "game/framework/haptics/HapticTypes.h"
#include "game/ui/rateus/ePopupMode.h"

#include <nlohmann/json.hpp>

#include <exception>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The JSON form of the configuration assets. A record lists its fields once, in a Visit template:
//
//     template <typename V> void Visit(V& i_V)
//     {
//         i_V.Required("TotalSeconds", TotalSeconds);                 // the file must give it
//         i_V.Optional("StandRadius", StandRadius);                   // keeps its initial value
//         i_V.Required("DigitNumber", DigitNumber, CheckPowerOfTenExponent{});
//     }
//
// and the same list serves the reader, the writer and the check for unknown (misspelt) keys.
namespace KestruneSDKSlim::ConfigJson
{
// Ordered, so a written file keeps the fields in declaration order.
using Json = nlohmann::ordered_json;

// Thrown inside the reader only; the public loaders turn it into their one-line message.
struct ReadError
{
    std::string Path;
    std::string Message;
};

// A value rule's problem at the field i_Path, or below it when the rule names a part of the value.
inline ReadError ProblemAt(const std::string& i_Path, std::string i_Message)
{
    return {i_Path, std::move(i_Message)};
}
inline ReadError ProblemAt(const std::string& i_Path, ValueProblem i_Problem)
{
    return {i_Path + i_Problem.SubPath, std::move(i_Problem.Message)};
}

std::string FieldPath(const std::string& i_Parent, std::string_view i_Name);
std::string IndexPath(const std::string& i_Parent, size_t i_Index);
// "string", "array", ... for messages about a value of the wrong kind.
std::string KindOf(const Json& i_Value);

template <typename T> struct Codec;

class FieldNameCollector
{
public:
    template <typename T, typename C = NoCheck> void Required(std::string_view i_Name, const T&, C = {})
    {
        m_Names.push_back(i_Name);
    }
    template <typename T, typename C = NoCheck> void Optional(std::string_view i_Name, const T&, C = {})
    {
        m_Names.push_back(i_Name);
    }

    bool Has(std::string_view i_Name) const;

private:
    std::vector<std::string_view> m_Names;
};

template <typename T>
concept ConfigRecord = requires(T& i_Record, FieldNameCollector& i_Collector)
{
    i_Record.Visit(i_Collector);
};

// i_Object is null for a record the file leaves out: its optional fields keep their initial values
// and the first required one is reported missing.
template <ConfigRecord T>
void ReadRecordFields(const Json* i_Object, T& io_Record, const std::string& i_Path);

class FieldReader
{
public:
    FieldReader(const Json* i_Object, const std::string& i_Path) : m_Object(i_Object), m_Path(i_Path) {}

    template <typename T, typename C = NoCheck>
    void Required(std::string_view i_Name, T& io_Value, C i_Check = {})
    {
        Field(i_Name, io_Value, i_Check, true);
    }
    template <typename T, typename C = NoCheck>
    void Optional(std::string_view i_Name, T& io_Value, C i_Check = {})
    {
        Field(i_Name, io_Value, i_Check, false);
    }

private:
    template <typename T, typename C>
    void Field(std::string_view i_Name, T& io_Value, C i_Check, bool i_Required)
    {
        const std::string path = FieldPath(m_Path, i_Name);
        const Json* value = nullptr;
        if (m_Object != nullptr)
        {
            const auto found = m_Object->find(i_Name);
            if (found != m_Object->end())
                value = &*found;
        }
        if (value != nullptr)
            Codec<T>::Read(*value, io_Value, path);
        else if (i_Required)
            throw ReadError{path, "missing required field (expected " + Codec<T>::Expected() + ")"};
        else if constexpr (ConfigRecord<T>)
            ReadRecordFields(nullptr, io_Value, path);

        if (auto problem = i_Check(std::as_const(io_Value)))
            throw ProblemAt(path, std::move(*problem));
    }

    const Json* m_Object;
    std::string m_Path;
};

class FieldWriter
{
public:
    explicit FieldWriter(Json& io_Object) : m_Object(io_Object) {}

    template <typename T, typename C = NoCheck>
    void Required(std::string_view i_Name, const T& i_Value, C = {})
    {
        m_Object[std::string(i_Name)] = Codec<T>::Write(i_Value);
    }
    template <typename T, typename C = NoCheck>
    void Optional(std::string_view i_Name, const T& i_Value, C = {})
    {
        m_Object[std::string(i_Name)] = Codec<T>::Write(i_Value);
    }

private:
    Json& m_Object;
};

template <ConfigRecord T> void ReadRecordFields(const Json* i_Object, T& io_Record, const std::string& i_Path)
{
    if (i_Object != nullptr)
    {
        // Unknown keys first: a misspelt name would otherwise surface as a missing field.
        FieldNameCollector names;
        io_Record.Visit(names);
        for (const auto& item : i_Object->items())
        {
            if (!names.Has(item.key()))
                throw ReadError{FieldPath(i_Path, item.key()), "unknown field (misspelt or misplaced?)"};
        }
    }
    FieldReader reader(i_Object, i_Path);
    io_Record.Visit(reader);
}

template <ConfigRecord T> struct Codec<T>
{
    static std::string Expected() { return "object"; }
    static void Read(const Json& i_Json, T& o_Value, const std::string& i_Path)
    {
        if (!i_Json.is_object())
            throw ReadError{i_Path, "expected object, got " + KindOf(i_Json)};
        ReadRecordFields(&i_Json, o_Value, i_Path);
    }
    static Json Write(const T& i_Value)
    {
        Json object = Json::object();
        FieldWriter writer(object);
        // Visit is shared with the reader and so not const; the writer only reads through it.
        const_cast<T&>(i_Value).Visit(writer);
        return object;
    }
};

#define KS_CONFIG_LEAF_CODEC(Type)                                                                           \
    template <> struct Codec<Type>                                                                           \
    {                                                                                                        \
        static std::string Expected();                                                                       \
        static void Read(const Json& i_Json, Type& o_Value, const std::string& i_Path);                      \
        static Json Write(const Type& i_Value);                                                              \
    }

KS_CONFIG_LEAF_CODEC(bool);
KS_CONFIG_LEAF_CODEC(int);
KS_CONFIG_LEAF_CODEC(float);
KS_CONFIG_LEAF_CODEC(std::string);
KS_CONFIG_LEAF_CODEC(Engine::Vector2);
KS_CONFIG_LEAF_CODEC(Engine::Color);
KS_CONFIG_LEAF_CODEC(Engine::eEase);
KS_CONFIG_LEAF_CODEC(Engine::KeyframeCurve);
KS_CONFIG_LEAF_CODEC(HapticTypes);
KS_CONFIG_LEAF_CODEC(eButtonScaleAnim);
KS_CONFIG_LEAF_CODEC(eRangeCurveMode);
KS_CONFIG_LEAF_CODEC(eCoinSenderType);
KS_CONFIG_LEAF_CODEC(Collectable::eCollectableType);
KS_CONFIG_LEAF_CODEC(ePopupMode);
KS_CONFIG_LEAF_CODEC(MinMaxRange);
KS_CONFIG_LEAF_CODEC(RangeCurve);

#undef KS_CONFIG_LEAF_CODEC

template <typename T> struct Codec<std::vector<T>>
{
    static std::string Expected() { return "array of " + Codec<T>::Expected(); }
    static void Read(const Json& i_Json, std::vector<T>& o_Value, const std::string& i_Path)
    {
        if (!i_Json.is_array())
            throw ReadError{i_Path, "expected " + Expected() + ", got " + KindOf(i_Json)};
        std::vector<T> values(i_Json.size());
        for (size_t i = 0; i < values.size(); ++i)
            Codec<T>::Read(i_Json[i], values[i], IndexPath(i_Path, i));
        o_Value = std::move(values);
    }
    static Json Write(const std::vector<T>& i_Value)
    {
        Json array = Json::array();
        for (const T& element : i_Value)
            array.push_back(Codec<T>::Write(element));
        return array;
    }
};

// Maps keyed by an enumeration, written as an object keyed by the enumerators' names.
template <typename K, typename T> struct Codec<std::map<K, T>>
{
    static std::string Expected() { return "object keyed by " + Codec<K>::Expected(); }
    static void Read(const Json& i_Json, std::map<K, T>& o_Value, const std::string& i_Path)
    {
        if (!i_Json.is_object())
            throw ReadError{i_Path, "expected " + Expected() + ", got " + KindOf(i_Json)};
        std::map<K, T> values;
        for (const auto& item : i_Json.items())
        {
            const std::string path = FieldPath(i_Path, item.key());
            K key{};
            Codec<K>::Read(Json(item.key()), key, path);
            Codec<T>::Read(item.value(), values[key], path);
        }
        o_Value = std::move(values);
    }
    static Json Write(const std::map<K, T>& i_Value)
    {
        Json object = Json::object();
        for (const auto& [key, value] : i_Value)
            object[Codec<K>::Write(key).template get<std::string>()] = Codec<T>::Write(value);
        return object;
    }
};

// "<file>: <path>: <message>", escaped so that it prints on one line whatever the file held.
std::string FormatError(const std::string& i_FileLabel, const ReadError& i_Error);

// A whole asset (any record) from an already parsed document. Returns the empty string, or the
// one-line error naming i_FileLabel, the path inside the document and what was expected; o_Asset is
// then partly read and should be dropped. Nothing escapes it, not even running out of memory.
template <ConfigRecord T>
std::string ReadDocument(const Json& i_Document, T& o_Asset, const std::string& i_FileLabel)
{
    try
    {
        Codec<T>::Read(i_Document, o_Asset, std::string());
        return {};
    }
    catch (const ReadError& error)
    {
        return FormatError(i_FileLabel, error);
    }
    catch (const std::exception& error)
    {
        return FormatError(i_FileLabel, ReadError{std::string(), error.what()});
    }
}

template <ConfigRecord T> Json WriteDocument(const T& i_Asset)
{
    return Codec<T>::Write(i_Asset);
}
} // namespace KestruneSDKSlim::ConfigJson
