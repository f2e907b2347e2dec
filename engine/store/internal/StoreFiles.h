#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

// The store's files as files: what may stand at their names, setting a bad one aside, and what a
// refusal from the operating system means in words. Nothing here follows a link at the store's names.
namespace Engine::StoreFiles
{
// The files SQLite keeps beside a database, and what each is called in messages.
struct Companion
{
    const char* Suffix;
    const char* What;
};
inline constexpr Companion k_Companions[] = {{"-wal", "log"}, {"-journal", "journal"}, {"-shm", "log index"}};

std::filesystem::path WithSuffix(const std::filesystem::path& i_Path, const char* i_Suffix);

// Why the store must not open i_File, or nothing: each of the file and its companions must be absent
// or a plain file. A link is refused rather than followed (or moved aside): it is either the player's
// own arrangement, which a fresh store would silently hide, or a way to make the store write outside
// its folder; either way the message says which path to fix and nothing is touched.
std::optional<std::string> CheckNames(const std::filesystem::path& i_File);

// Moves i_File with its log and journal to `<file>.corrupt-<unix time>` (with `-2`, `-3`... when that
// name is taken) and removes a stale log index. Returns where the file went, or nothing with o_Error.
std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& i_File, std::string& o_Error);

// The bytes of a plain file, or nothing when it is missing, a link, unreadable or above i_MaxSize.
std::optional<std::string> ReadPlainFile(const std::filesystem::path& i_Path, size_t i_MaxSize);

// What stops the store from creating or writing its files, when that is permissions or the file
// system rather than the database: "permission denied on '<path>': ...", a read-only file system, a
// full disk. i_Errno is the operating system's last error, when known (0 otherwise).
std::optional<std::string> DescribeRefusal(const std::filesystem::path& i_File, int i_Errno);
} // namespace Engine::StoreFiles
