/*
 * Checks, moves and reads the store's files through the file system alone, without opening a
 * database. Names are examined with symlink_status and contents opened with O_NOFOLLOW, so a link
 * is seen as itself. CheckNames and DescribeRefusal take the file before its companions and return
 * nothing when they find no problem to report; MoveAside also starts with the file and deals with
 * the rest after. No state is kept between calls.
 */
#include "engine/store/internal/StoreFiles.h"

#include <cerrno>
#include <ctime>
#include <fcntl.h>
#include <spdlog/fmt/fmt.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace Engine::StoreFiles
{
namespace
{
namespace fs = std::filesystem;

// A dangling link counts as existing. A path that cannot be examined, for instance in a folder
// without search permission, counts as absent.
bool Exists(const fs::path& i_Path)
{
    std::error_code error;
    return fs::symlink_status(i_Path, error).type() != fs::file_type::not_found && !error;
}

// 0 when the calling user may do i_Mode on the path; the errno otherwise. Effective ids, as the
// kernel checks them on open.
int AccessError(const fs::path& i_Path, int i_Mode)
{
    return faccessat(AT_FDCWD, i_Path.c_str(), i_Mode, AT_EACCESS) == 0 ? 0 : errno;
}

// Only permission and read-only errors get words; 0, ENOENT and the rest give nothing, which lets
// DescribeRefusal go on to its next candidate.
std::optional<std::string> DescribeErrno(int i_Errno, const fs::path& i_Path, std::string_view i_What)
{
    if (i_Errno == EACCES || i_Errno == EPERM)
        return fmt::format("permission denied on '{}': {}", i_Path.string(), i_What);
    if (i_Errno == EROFS)
        return fmt::format("'{}' is on a read-only file system", i_Path.string());
    return std::nullopt;
}
} // namespace

fs::path WithSuffix(const fs::path& i_Path, const char* i_Suffix)
{
    fs::path result = i_Path;
    result += i_Suffix;
    return result;
}

std::optional<std::string> CheckNames(const fs::path& i_File)
{
    auto check = [](const fs::path& i_Path, std::string_view i_What) -> std::optional<std::string>
    {
        std::error_code error;
        const fs::file_status status = fs::symlink_status(i_Path, error);
        switch (status.type())
        {
        case fs::file_type::not_found:
        case fs::file_type::regular:
            return std::nullopt;
        case fs::file_type::symlink:
        {
            const fs::path target = fs::read_symlink(i_Path, error);
            return fmt::format("'{}' is a symbolic link (to '{}'); the store never follows links for its "
                               "files: put the {} itself there, or remove the link",
                               i_Path.string(), target.string(), i_What);
        }
        case fs::file_type::directory:
            return fmt::format("'{}' is a folder where the store's {} should be; remove it", i_Path.string(),
                               i_What);
        default:
            // A failed lookup other than "not found" has no file type and lands here; without this
            // branch it would be described as the wrong kind of file.
            if (error)
                return fmt::format("'{}' cannot be examined: {}", i_Path.string(), error.message());
            return fmt::format("'{}' is not a plain file, where the store's {} should be; remove it",
                               i_Path.string(), i_What);
        }
    };
    if (auto problem = check(i_File, "file"))
        return problem;
    for (const Companion& companion : k_Companions)
        if (auto problem = check(WithSuffix(i_File, companion.Suffix), companion.What))
            return problem;
    return std::nullopt;
}

std::optional<fs::path> MoveAside(const fs::path& i_File, std::string& o_Error)
{
    const std::string stamp =
        fmt::format("{}.corrupt-{}", i_File.string(), static_cast<long long>(std::time(nullptr)));
    // Two failures within one second must not overwrite the first copy.
    fs::path target = stamp;
    // The log's name is tested too: a log left by an earlier move would be overwritten by the
    // rename below even where the main name is free.
    for (int n = 2; Exists(target) || Exists(WithSuffix(target, "-wal")); ++n)
        target = fmt::format("{}-{}", stamp, n);

    std::error_code error;
    // The main file goes first: when it cannot move, its companions are still in place and the
    // caller gets the reason.
    fs::rename(i_File, target, error);
    if (error)
    {
        o_Error = error.message();
        return std::nullopt;
    }
    // A log or journal left next to the new empty file would be replayed into it. Renaming moves a
    // link itself, never what it points to.
    for (const char* suffix : {"-wal", "-journal"})
    {
        const fs::path companion = WithSuffix(i_File, suffix);
        if (!Exists(companion))
            continue;
        fs::rename(companion, WithSuffix(target, suffix), error);
        if (error)
            fs::remove(companion, error);
    }
    fs::remove(WithSuffix(i_File, "-shm"), error);
    return target;
}

std::optional<std::string> ReadPlainFile(const fs::path& i_Path, size_t i_MaxSize)
{
    const int fd = open(i_Path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    std::optional<std::string> bytes;
    struct stat info
    {
    };
    // The open descriptor is examined, not the name, so the checks and the reads concern the same
    // file even if the name is replaced meanwhile. A size equal to i_MaxSize is accepted.
    if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && static_cast<size_t>(info.st_size) <= i_MaxSize)
    {
        bytes.emplace(static_cast<size_t>(info.st_size), '\0');
        size_t got = 0;
        while (got < bytes->size())
        {
            // One read may return fewer bytes than asked, so got marks where the next one
            // continues. A file that shrank from 4096 to 4000 bytes after the size was taken comes
            // back as 4000, without the padding zeros.
            const ssize_t n = read(fd, bytes->data() + got, bytes->size() - got);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                break;
            got += static_cast<size_t>(n);
        }
        bytes->resize(got);
    }
    close(fd);
    return bytes;
}

std::optional<std::string> DescribeRefusal(const fs::path& i_File, int i_Errno)
{
    // SQLite reports these as "unable to open", "disk I/O error" or "readonly database" whichever file
    // refused; asking the file system again tells which path it was.
    const fs::path folder = i_File.parent_path();
    if (auto text = DescribeErrno(AccessError(folder, W_OK | X_OK), folder,
                                  "the store cannot create its files in this folder"))
        return text;
    if (Exists(i_File))
        if (auto text = DescribeErrno(AccessError(i_File, R_OK | W_OK), i_File, "the store cannot write it"))
            return text;
    for (const Companion& companion : k_Companions)
    {
        const fs::path path = WithSuffix(i_File, companion.Suffix);
        if (Exists(path))
            if (auto text = DescribeErrno(AccessError(path, R_OK | W_OK), path, "the store cannot write it"))
                return text;
    }
    // Reached only when none of the probes above gave a text. A full disk or spent quota does not
    // show in permissions, so it rests on the caller's errno; with 0, the last line gives nothing.
    if (i_Errno == ENOSPC || i_Errno == EDQUOT)
        return fmt::format("the disk holding '{}' is full", folder.string());
    return DescribeErrno(i_Errno, folder, "the store cannot use this folder");
}
} // namespace Engine::StoreFiles
