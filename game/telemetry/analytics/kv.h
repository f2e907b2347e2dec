#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace KestruneSDKSlim
{
// One analytics event parameter: a key with exactly one of a text, an integer or a real value.
// A value type, copied when passed. Built from an int it holds a long, from a float a double, and
// from a bool the text "True" or "False".
struct kv
{
    kv() = default;
    kv(std::string_view i_Key, std::string_view i_Value) : key(i_Key) { SetValueString(i_Value); }
    // Without it a string literal would pick the bool constructor.
    kv(std::string_view i_Key, const char* i_Value) : kv(i_Key, std::string_view(i_Value)) {}
    kv(std::string_view i_Key, const std::string& i_Value) : kv(i_Key, std::string_view(i_Value)) {}
    kv(std::string_view i_Key, int i_Value) : key(i_Key) { SetValueLong(i_Value); }
    kv(std::string_view i_Key, std::int64_t i_Value) : key(i_Key) { SetValueLong(i_Value); }
    kv(std::string_view i_Key, float i_Value) : key(i_Key) { SetValueDouble(i_Value); }
    kv(std::string_view i_Key, double i_Value) : key(i_Key) { SetValueDouble(i_Value); }
    kv(std::string_view i_Key, bool i_Value) : kv(i_Key, std::string_view(i_Value ? "True" : "False")) {}

    void ClearValues()
    {
        IsString = IsLong = IsDouble = false;
        valueString.clear();
        valueLong = 0;
        valueDouble = 0.0;
    }
    void SetValueString(std::string_view i_Value)
    {
        ClearValues();
        valueString.assign(i_Value);
        IsString = true;
    }
    void SetValueLong(std::int64_t i_Value)
    {
        ClearValues();
        valueLong = i_Value;
        IsLong = true;
    }
    void SetValueDouble(double i_Value)
    {
        ClearValues();
        valueDouble = i_Value;
        IsDouble = true;
    }

    std::string key;
    bool IsString = false;
    std::string valueString;
    bool IsLong = false;
    std::int64_t valueLong = 0;
    bool IsDouble = false;
    double valueDouble = 0.0;
};
} // namespace KestruneSDKSlim
