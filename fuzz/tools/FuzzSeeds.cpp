// Prepares a fuzz run: writes a target's seed inputs into its corpus folder and its dictionary
// (the hand-written one plus the words of the shipped files), and lists the targets.
//
//   fuzz_seeds list                               name and largest input of every target
//   fuzz_seeds <target> <corpus folder> <dictionary file>
#include "fuzz/support/FuzzTarget.h"

#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>

namespace
{
// A libFuzzer dictionary entry: the word in double quotes, bytes outside printable ASCII as \xNN.
std::string DictionaryEntry(std::string_view i_Word)
{
    std::string entry = "\"";
    for (const unsigned char c : i_Word)
    {
        if (c >= 0x20 && c < 0x7f && c != '"' && c != '\\')
        {
            entry += static_cast<char>(c);
            continue;
        }
        char escaped[8];
        std::snprintf(escaped, sizeof escaped, "\\x%02X", c);
        entry += escaped;
    }
    return entry + "\"";
}

std::string FileName(std::string_view i_SeedName)
{
    std::string name = "seed-";
    for (const char c : i_SeedName)
        name += std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' ? c : '_';
    return name;
}

int Prepare(const Fuzz::TargetInfo& i_Target, const std::filesystem::path& i_Corpus,
            const std::filesystem::path& i_Dictionary)
{
    const Fuzz::StartCorpus corpus = i_Target.Corpus();
    std::filesystem::create_directories(i_Corpus);
    for (const Fuzz::SeedInput& seed : corpus.Seeds)
    {
        std::ofstream file(i_Corpus / FileName(seed.Name), std::ios::binary | std::ios::trunc);
        file.write(seed.Bytes.data(), static_cast<std::streamsize>(seed.Bytes.size()));
    }

    std::ofstream dictionary(i_Dictionary, std::ios::trunc);
    if (i_Target.Dictionary[0] != '\0')
        dictionary << std::ifstream(i_Target.Dictionary).rdbuf() << "\n";
    if (!corpus.DictionaryWords.empty())
    {
        dictionary << "# The shipped file's keys and names, quoted as they appear in it.\n";
        for (const std::string& word : corpus.DictionaryWords)
            dictionary << DictionaryEntry("\"" + word + "\"") << "\n";
    }
    if (!dictionary)
    {
        std::cerr << "fuzz_seeds: cannot write " << i_Dictionary.string() << "\n";
        return 1;
    }
    std::cout << corpus.Seeds.size() << " seeds in " << i_Corpus.string() << ", dictionary "
              << i_Dictionary.string() << "\n";
    return 0;
}
} // namespace

int main(int i_Argc, char** i_Argv)
{
    try
    {
        if (i_Argc == 2 && std::string_view(i_Argv[1]) == "list")
        {
            for (const Fuzz::TargetInfo& target : Fuzz::Targets())
                std::cout << target.Name << " " << target.MaxLength << "\n";
            return 0;
        }
        if (i_Argc != 4)
        {
            std::cerr << "usage: fuzz_seeds list | fuzz_seeds <target> <corpus folder> <dictionary file>\n";
            return 2;
        }
        const Fuzz::TargetInfo* target = Fuzz::FindTarget(i_Argv[1]);
        if (target == nullptr)
        {
            std::cerr << "fuzz_seeds: no target named '" << i_Argv[1] << "' (fuzz_seeds list names them)\n";
            return 2;
        }
        return Prepare(*target, i_Argv[2], i_Argv[3]);
    }
    catch (const std::exception& error)
    {
        std::cerr << "fuzz_seeds: " << error.what() << "\n";
        return 1;
    }
}
