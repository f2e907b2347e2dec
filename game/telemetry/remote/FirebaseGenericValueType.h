#pragma once

#include <string>
#include <utility>

namespace KestruneSDKSlim
{
// One named remote setting with a built-in default. This base keeps its value in memory; the typed
// values replace Value with the persistent store under Key.
template <typename T> class FirebaseGenericValueType
{
public:
    FirebaseGenericValueType(std::string i_Key, T i_DefaultValue)
        : Key(std::move(i_Key)), m_DefaultValue(i_DefaultValue), m_Value(std::move(i_DefaultValue))
    {
    }
    virtual ~FirebaseGenericValueType() = default;

    virtual T Value() const { return m_Value; }
    virtual void SetValue(const T& i_Value) { m_Value = i_Value; }

    const T& DefaultValue() const { return m_DefaultValue; }
    // Replaces the default; with i_UpdateValue also writes it as the value (which stores it).
    void SetToDefaultValue(const T& i_DefaultValue, bool i_UpdateValue)
    {
        m_DefaultValue = i_DefaultValue;
        if (i_UpdateValue)
            SetValue(i_DefaultValue);
    }

    std::string Key;

protected:
    T m_DefaultValue;

private:
    T m_Value;
};
} // namespace KestruneSDKSlim
