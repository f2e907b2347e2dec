#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace KestruneSDKSlim
{
// Where in a text, both 1-based; columns count bytes, as the JSON parser's messages do.
struct TextPosition
{
    size_t Line = 1;
    size_t Column = 1;
};

// The bracket that opens level i_MaxDepth + 1 of arrays and objects, found without parsing: one pass
// over the bytes that skips strings (escapes included). For any text a JSON parser accepts this is
// exactly its nesting; for other text it may stop early, which only trades one refusal for another.
inline std::optional<TextPosition> FindNestingDeeperThan(std::string_view i_Text, size_t i_MaxDepth)
{
    size_t depth = 0;
    size_t lineStart = 0;
    size_t line = 1;
    bool inString = false;
    for (size_t i = 0; i < i_Text.size(); ++i)
    {
        const char c = i_Text[i];
        if (inString)
        {
            if (c == '\\')
                ++i; // the escaped character cannot end the string
            else if (c == '"')
                inString = false;
            // A raw line break is not allowed inside a string: the parser refuses it on its own.
            continue;
        }
        switch (c)
        {
        case '"':
            inString = true;
            break;
        case '[':
        case '{':
            if (++depth > i_MaxDepth)
                return TextPosition{line, i - lineStart + 1};
            break;
        case ']':
        case '}':
            if (depth > 0)
                --depth;
            break;
        case '\n':
            ++line;
            lineStart = i + 1;
            break;
        default:
            break;
        }
    }
    return std::nullopt;
}
} // namespace KestruneSDKSlim
