#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// What every fuzz target is made of: an entry that takes one input, and the seed inputs it starts
// from. In a fuzz program (KS_FUZZ_PROGRAM) the entry is libFuzzer's LLVMFuzzerTestOneInput; in
// the ordinary build it is KsFuzzEntry_<name>, which the regression suite calls with every stored
// input, so a reproducer fails the ordinary tests without clang.
#ifdef KS_FUZZ_PROGRAM
#define KS_FUZZ_TARGET(Name)                                                                                 \
    extern "C" int LLVMFuzzerInitialize(int*, char***)                                                       \
    {                                                                                                        \
        Fuzz::StartFuzzProgram();                                                                            \
        return 0;                                                                                            \
    }                                                                                                        \
    extern "C" int LLVMFuzzerTestOneInput(const uint8_t* i_Data, size_t i_Size)
#else
#define KS_FUZZ_TARGET(Name) extern "C" int KsFuzzEntry_##Name(const uint8_t* i_Data, size_t i_Size)
#endif
// The inputs a target starts from and the words its dictionary adds to the hand-written one.
#define KS_FUZZ_CORPUS(Name) Fuzz::StartCorpus KsFuzzCorpus_##Name()

namespace Fuzz
{
struct SeedInput
{
    std::string Name;
    std::string Bytes;
};

struct StartCorpus
{
    std::vector<SeedInput> Seeds;
    // Made from the shipped files (a format's keys and names), unquoted; may be empty.
    std::vector<std::string> DictionaryWords;
};

using EntryFunction = int (*)(const uint8_t*, size_t);
using CorpusFunction = StartCorpus (*)();

struct TargetInfo
{
    const char* Name;
    EntryFunction Entry;
    CorpusFunction Corpus;
    // The largest input the fuzzer makes: big enough for what the format allows, nesting included.
    size_t MaxLength;
    // The hand-written dictionary (fuzz/dict/...), or empty.
    const char* Dictionary;
};

// Every target of the build, in the order fuzz/CMakeLists.txt lists them (generated).
const std::vector<TargetInfo>& Targets();
const TargetInfo* FindTarget(std::string_view i_Name);

// Silences the game's log: millions of inputs each warning about what they got wrong would bury the
// fuzzer's own report. The regression suite keeps the log, to show what a failing input did.
void StartFuzzProgram();

// A finding the sanitizers cannot see (a broken promise of the code under test): one line on
// standard error starting "fuzz finding: ", then abort(), which the fuzzer records as a crash and
// the regression suite as a failed test.
[[noreturn]] void Fail(std::string_view i_What);

// Reads a fuzz input front to back; past the end every read gives zeros, so any input decodes.
class ByteReader
{
public:
    ByteReader(const uint8_t* i_Data, size_t i_Size) : m_Data(i_Data), m_Size(i_Size) {}

    bool AtEnd() const { return m_Offset >= m_Size; }
    uint8_t Byte();
    uint32_t Word32();
    // Up to i_MaxLength bytes, the length taken from the input first.
    std::string Text(size_t i_MaxLength);

private:
    const uint8_t* m_Data;
    size_t m_Size;
    size_t m_Offset = 0;
};

std::string ReadTextFile(const std::string& i_Path);
} // namespace Fuzz
