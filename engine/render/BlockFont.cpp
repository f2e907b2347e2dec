/*
 * Turns a character into a 3 × 5 glyph by table lookup. Find tries digits first, then folds lower
 * case into upper case for the letter table, and leaves the few signs to a switch. Glyphs are
 * returned by value, so callers hold no reference into the tables.
 */
#include "engine/render/BlockFont.h"

namespace Engine
{
namespace
{
// Each row as three bits, left to right.
constexpr BlockFont::Glyph k_Digits[10] = {
    {{0b111, 0b101, 0b101, 0b101, 0b111}}, {{0b010, 0b110, 0b010, 0b010, 0b111}},
    {{0b111, 0b001, 0b111, 0b100, 0b111}}, {{0b111, 0b001, 0b111, 0b001, 0b111}},
    {{0b101, 0b101, 0b111, 0b001, 0b001}}, {{0b111, 0b100, 0b111, 0b001, 0b111}},
    {{0b111, 0b100, 0b111, 0b101, 0b111}}, {{0b111, 0b001, 0b010, 0b010, 0b010}},
    {{0b111, 0b101, 0b111, 0b101, 0b111}}, {{0b111, 0b101, 0b111, 0b001, 0b111}},
};

// Indexed by distance from 'A', so the order must stay alphabetical. In B's top row, 0b110, Lit
// shifts by 2 for column 0 and finds 1, and by 0 for column 2 and finds 0: left and middle are
// lit.
constexpr BlockFont::Glyph k_Letters[26] = {
    {{0b010, 0b101, 0b111, 0b101, 0b101}}, // A
    {{0b110, 0b101, 0b110, 0b101, 0b110}}, // B
    {{0b011, 0b100, 0b100, 0b100, 0b011}}, // C
    {{0b110, 0b101, 0b101, 0b101, 0b110}}, // D
    {{0b111, 0b100, 0b110, 0b100, 0b111}}, // E
    {{0b111, 0b100, 0b110, 0b100, 0b100}}, // F
    {{0b011, 0b100, 0b101, 0b101, 0b011}}, // G
    {{0b101, 0b101, 0b111, 0b101, 0b101}}, // H
    {{0b111, 0b010, 0b010, 0b010, 0b111}}, // I
    {{0b001, 0b001, 0b001, 0b101, 0b010}}, // J
    {{0b101, 0b101, 0b110, 0b101, 0b101}}, // K
    {{0b100, 0b100, 0b100, 0b100, 0b111}}, // L
    {{0b101, 0b111, 0b111, 0b101, 0b101}}, // M
    {{0b110, 0b101, 0b101, 0b101, 0b101}}, // N
    {{0b010, 0b101, 0b101, 0b101, 0b010}}, // O
    {{0b110, 0b101, 0b110, 0b100, 0b100}}, // P
    {{0b010, 0b101, 0b101, 0b110, 0b011}}, // Q
    {{0b110, 0b101, 0b110, 0b101, 0b101}}, // R
    {{0b011, 0b100, 0b010, 0b001, 0b110}}, // S
    {{0b111, 0b010, 0b010, 0b010, 0b010}}, // T
    {{0b101, 0b101, 0b101, 0b101, 0b111}}, // U
    {{0b101, 0b101, 0b101, 0b101, 0b010}}, // V
    {{0b101, 0b101, 0b111, 0b111, 0b101}}, // W
    {{0b101, 0b101, 0b010, 0b101, 0b101}}, // X
    {{0b101, 0b101, 0b010, 0b010, 0b010}}, // Y
    {{0b111, 0b001, 0b010, 0b100, 0b111}}, // Z
};
} // namespace

BlockFont::Glyph BlockFont::Find(char i_Character)
{
    if (i_Character >= '0' && i_Character <= '9')
        return k_Digits[i_Character - '0'];
    // Folding comes before the letter test, so one table serves both cases: 'c' becomes 'C' and
    // picks entry 2.
    if (i_Character >= 'a' && i_Character <= 'z')
        i_Character = static_cast<char>(i_Character - 'a' + 'A');
    if (i_Character >= 'A' && i_Character <= 'Z')
        return k_Letters[i_Character - 'A'];
    switch (i_Character)
    {
    case '-':
        return {{0, 0, 0b111, 0, 0}};
    case '!':
        return {{0b010, 0b010, 0b010, 0, 0b010}};
    case '.':
        return {{0, 0, 0, 0, 0b010}};
    default:
        // Value-initialised, so every row is zero and nothing is lit; a space ends here too.
        return {};
    }
}
} // namespace Engine
