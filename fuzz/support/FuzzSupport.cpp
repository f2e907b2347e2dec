/*
 * Reports a finding by aborting the process, and decodes fuzz input through a cursor that stops at
 * the end, so decoders may keep reading without checking the size.
 */
#include "fuzz/support/FuzzTarget.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace Fuzz
{
void StartFuzzProgram()
{
    spdlog::set_level(spdlog::level::off);
}

void Fail(std::string_view i_What)
{
    std::fprintf(stderr, "fuzz finding: %.*s\n", static_cast<int>(i_What.size()), i_What.data());
    // abort() need not flush streams, so the line goes out first.
    std::fflush(stderr);
    std::abort();
}

uint8_t ByteReader::Byte()
{
    return m_Offset < m_Size ? m_Data[m_Offset++] : 0;
}

uint32_t ByteReader::Word32()
{
    uint32_t value = 0;
    // Low byte first: 01 02 00 00 gives 513.
    for (int i = 0; i < 4; ++i)
        value |= static_cast<uint32_t>(Byte()) << (8 * i);
    return value;
}

std::string ByteReader::Text(size_t i_MaxLength)
{
    // The length is clamped, not wrapped: a length byte of 200 with a limit of 64 and 10 bytes
    // left after it yields 10.
    const size_t wanted = std::min<size_t>(Byte(), i_MaxLength);
    const size_t length = std::min(wanted, m_Size - std::min(m_Offset, m_Size));
    std::string text(reinterpret_cast<const char*>(m_Data + std::min(m_Offset, m_Size)), length);
    m_Offset += length;
    return text;
}

std::string ReadTextFile(const std::string& i_Path)
{
    std::ifstream file(i_Path, std::ios::binary);
    if (!file)
        throw std::runtime_error("cannot read " + i_Path);
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}
} // namespace Fuzz
