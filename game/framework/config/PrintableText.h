#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace KestruneSDKSlim
{
namespace PrintableTextDetail
{
inline void AppendEscape(std::string& io_Text, const char* i_Format, unsigned i_Value)
{
    char escape[8];
    std::snprintf(escape, sizeof(escape), i_Format, i_Value);
    io_Text += escape;
}

// Length of the well-formed UTF-8 sequence starting at i_At, with its code point; 0 when the bytes
// there are not one.
inline size_t DecodeUtf8(std::string_view i_Text, size_t i_At, uint32_t& o_CodePoint)
{
    const auto byte = [&](size_t i_Index) { return static_cast<unsigned char>(i_Text[i_Index]); };
    const unsigned char lead = byte(i_At);
    size_t length = 0;
    uint32_t codePoint = 0;
    uint32_t lowest = 0;
    if (lead >= 0xC2 && lead <= 0xDF)
        length = 2, codePoint = lead & 0x1Fu, lowest = 0x80;
    else if (lead >= 0xE0 && lead <= 0xEF)
        length = 3, codePoint = lead & 0x0Fu, lowest = 0x800;
    else if (lead >= 0xF0 && lead <= 0xF4)
        length = 4, codePoint = lead & 0x07u, lowest = 0x10000;
    else
        return 0;
    if (i_At + length > i_Text.size())
        return 0;
    for (size_t i = 1; i < length; ++i)
    {
        const unsigned char next = byte(i_At + i);
        if ((next & 0xC0u) != 0x80u)
            return 0;
        codePoint = (codePoint << 6) | (next & 0x3Fu);
    }
    // Overlong forms, surrogates and values past the last code point are not UTF-8.
    if (codePoint < lowest || (codePoint >= 0xD800 && codePoint <= 0xDFFF) || codePoint > 0x10FFFF)
        return 0;
    o_CodePoint = codePoint;
    return length;
}
} // namespace PrintableTextDetail

// i_Text made safe to print inside a one-line message: control characters (C0, DEL, C1), line and
// paragraph separators get JSON-style escapes ("\n", "\u0001", "\u2028") and bytes that are not
// UTF-8 become "\xff". Everything else, backslashes included, is kept, so text that is already
// printable comes back unchanged and escaping twice changes nothing.
inline std::string PrintableText(std::string_view i_Text)
{
    std::string text;
    text.reserve(i_Text.size());
    for (size_t i = 0; i < i_Text.size();)
    {
        const auto byte = static_cast<unsigned char>(i_Text[i]);
        if (byte >= 0x20 && byte < 0x7F)
        {
            text += static_cast<char>(byte);
            ++i;
            continue;
        }
        switch (byte)
        {
        case '\n':
            text += "\\n";
            ++i;
            continue;
        case '\r':
            text += "\\r";
            ++i;
            continue;
        case '\t':
            text += "\\t";
            ++i;
            continue;
        case '\b':
            text += "\\b";
            ++i;
            continue;
        case '\f':
            text += "\\f";
            ++i;
            continue;
        default:
            break;
        }
        if (byte < 0x80)
        {
            PrintableTextDetail::AppendEscape(text, "\\u%04x", byte);
            ++i;
            continue;
        }
        uint32_t codePoint = 0;
        const size_t length = PrintableTextDetail::DecodeUtf8(i_Text, i, codePoint);
        if (length == 0)
        {
            PrintableTextDetail::AppendEscape(text, "\\x%02x", byte);
            ++i;
            continue;
        }
        if ((codePoint >= 0x80 && codePoint <= 0x9F) || codePoint == 0x2028 || codePoint == 0x2029)
            PrintableTextDetail::AppendEscape(text, "\\u%04x", codePoint);
        else
            text.append(i_Text.substr(i, length));
        i += length;
    }
    return text;
}
} // namespace KestruneSDKSlim
