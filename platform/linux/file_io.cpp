/*
 * Reads and writes whole files with Linux system calls. readWholeFile reads only regular files.
 * replaceFile writes a temporary file beside the target, flushes it, renames it over the target
 * and then flushes the folder. writeOutputFile first follows symbolic links through
 * outputTargetOf, then either replaces the file or writes in place to a device, pipe or /proc
 * link. checkReplaceable and removeStaleTemporaryFiles use the same temporary name that
 * temporaryFileFor builds, and FileDescriptor closes each descriptor these functions open.
 */
#include "platform/linux/file_io.h"

#include <cerrno>
#include <charconv>
#include <csignal>
#include <fcntl.h>
#include <linux/magic.h>
#include <string>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <system_error>
#include <unistd.h>
#include <utility>

namespace nuvra::platform {

namespace {

bool writeAll(int fd, std::string_view content)
{
    while (!content.empty()) {
        // A write may store fewer bytes than asked; the loop drops what was stored and sends the
        // rest, and it retries an interrupted call instead of failing.
        const ssize_t written = ::write(fd, content.data(), content.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        content.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

core::Unexpected<FileFailure> failure(FileError kind, int systemError,
                                      const std::filesystem::path& path)
{
    return core::unexpected(FileFailure{kind, systemError, path});
}

// Makes the rename itself survive a crash; a folder that cannot be opened is not an error.
void syncFolder(const std::filesystem::path& folder)
{
    // An empty folder means the file was named without one, so the current folder is the one that
    // holds it.
    const FileDescriptor fd(
        ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    // The result of fsync is ignored, so a folder that cannot be flushed does not fail the
    // replace.
    if (fd.isOpen()) {
        ::fsync(fd.get());
    }
}

} // namespace

FileDescriptor::~FileDescriptor()
{
    if (m_fd >= 0) {
        ::close(m_fd);
    }
}

// The source is left at -1, so only the new owner closes the descriptor.
FileDescriptor::FileDescriptor(FileDescriptor&& other) noexcept
    : m_fd(std::exchange(other.m_fd, -1))
{
}

FileDescriptor& FileDescriptor::operator=(FileDescriptor&& other) noexcept
{
    // Without this check, a self-assignment would close its own descriptor and then keep the
    // closed number.
    if (this != &other) {
        if (m_fd >= 0) {
            ::close(m_fd);
        }
        m_fd = std::exchange(other.m_fd, -1);
    }
    return *this;
}

std::filesystem::path temporaryFileFor(const std::filesystem::path& file, int pid)
{
    // For /home/a/nuvra.ini and pid 42 the result is /home/a/.nuvra.ini.42.tmp, in the target's
    // own folder, because rename only works within one file system.
    std::string name(".");
    name += file.filename().string();
    name += '.';
    name += std::to_string(pid);
    name += ".tmp";
    return file.parent_path() / name;
}

core::Result<std::string, FileFailure> readWholeFile(const std::filesystem::path& file)
{
    // Non-blocking, so that a FIFO in the file's place does not wait for a writer; a regular
    // file reads the same either way.
    const FileDescriptor fd(::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (!fd.isOpen()) {
        // errno is copied once, then tested twice. ENOTDIR, where a part of the path is a file,
        // also counts as missing.
        const int error = errno;
        return failure(error == ENOENT || error == ENOTDIR ? FileError::Missing
                                                           : FileError::CannotRead,
                       error, file);
    }
    struct stat status {};
    if (::fstat(fd.get(), &status) != 0) {
        return failure(FileError::CannotRead, errno, file);
    }
    if (!S_ISREG(status.st_mode)) {
        // The error number is 0 because no call failed.
        return failure(FileError::NotRegularFile, 0, file);
    }
    std::string content;
    // The size only sizes the buffer; reading goes on until read returns 0, so a file that changes
    // size meanwhile is still read to its end.
    content.reserve(static_cast<std::size_t>(status.st_size));
    char buffer[16384];
    for (;;) {
        const ssize_t got = ::read(fd.get(), buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            return failure(FileError::CannotRead, errno, file);
        }
        if (got == 0) {
            break;
        }
        content.append(buffer, static_cast<std::size_t>(got));
    }
    return content;
}

core::Result<void, FileFailure> replaceFile(const std::filesystem::path& file,
                                            std::string_view content, FileMode mode)
{
    const auto temporary = temporaryFileFor(file, ::getpid());
    struct stat existing {};
    // stat follows links, so this is the mode of the file a link points to; a target that does not
    // exist yet leaves keepMode false, and the open below applies the umask.
    const bool keepMode = mode == FileMode::LikeTheFile && ::stat(file.c_str(), &existing) == 0;
    int error = 0;
    {
        // O_TRUNC empties a temporary file left by an earlier call in this process.
        const FileDescriptor fd(::open(temporary.c_str(),
                                       O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOCTTY,
                                       mode == FileMode::Private ? 0600 : 0666));
        if (!fd.isOpen()) {
            return failure(FileError::CannotWrite, errno, temporary);
        }
        // fchmod is not filtered by the umask, so the old permissions come back exactly; its
        // result is ignored.
        if (keepMode) {
            ::fchmod(fd.get(), existing.st_mode & 07777);
        }
        // errno is saved here because the descriptor closes at the end of this block, before the
        // rename.
        if (!writeAll(fd.get(), content) || ::fsync(fd.get()) != 0) {
            error = errno;
        }
    }
    // A failed rename is reported against the target, while a failed write or flush is reported
    // against the temporary file.
    if (error == 0 && ::rename(temporary.c_str(), file.c_str()) != 0) {
        error = errno;
        ::unlink(temporary.c_str());
        return failure(FileError::CannotWrite, error, file);
    }
    if (error != 0) {
        ::unlink(temporary.c_str());
        return failure(FileError::CannotWrite, error, temporary);
    }
    syncFolder(file.parent_path());
    return {};
}

core::Result<OutputTarget, FileFailure> outputTargetOf(const std::filesystem::path& file)
{
    // As many links as the kernel follows in one path.
    constexpr int kMostLinks = 40;
    std::filesystem::path path = file;
    // At most 41 paths are examined: up to 40 links are followed before ELOOP.
    for (int links = 0; links <= kMostLinks; ++links) {
        struct stat status {};
        if (::lstat(path.c_str(), &status) != 0) {
            if (errno == ENOENT) {
                // A missing name, including the missing target of a dangling link, is a new file
                // to create.
                return OutputTarget{path, OutputPlace::Replaced};
            }
            return failure(FileError::CannotWrite, errno, path);
        }
        if (S_ISREG(status.st_mode)) {
            return OutputTarget{path, OutputPlace::Replaced};
        }
        if (S_ISCHR(status.st_mode) || S_ISFIFO(status.st_mode)) {
            return OutputTarget{path, OutputPlace::Direct};
        }
        if (!S_ISLNK(status.st_mode)) {
            // A folder is reported as EISDIR; block devices and sockets get 0.
            return failure(FileError::NotRegularFile, S_ISDIR(status.st_mode) ? EISDIR : 0, path);
        }
        // The kernel's links in /proc name open files, not places: /dev/stdout is one.
        const std::filesystem::path folder =
            path.parent_path().empty() ? std::filesystem::path(".") : path.parent_path();
        struct statfs filesystem {};
        // The statfs looks at the folder that holds the link, so /proc/self/fd/1 is written as an
        // open file rather than followed.
        if (::statfs(folder.c_str(), &filesystem) == 0 &&
            filesystem.f_type == static_cast<decltype(filesystem.f_type)>(PROC_SUPER_MAGIC)) {
            return OutputTarget{path, OutputPlace::Direct};
        }
        std::error_code error;
        const std::filesystem::path target = std::filesystem::read_symlink(path, error);
        if (error) {
            return failure(FileError::CannotWrite, error.value(), path);
        }
        // A relative target is resolved against the link's folder: a link /a/b pointing to c
        // becomes /a/c.
        path = target.is_absolute() ? target : path.parent_path() / target;
    }
    return failure(FileError::CannotWrite, ELOOP, file);
}

core::Result<void, FileFailure> writeOutputFile(const std::filesystem::path& file,
                                                std::string_view content)
{
    const auto target = outputTargetOf(file);
    if (!target) {
        return core::unexpected(target.error());
    }
    if (target->place == OutputPlace::Replaced) {
        // LikeTheFile keeps the permissions of the file at the end of the links.
        return replaceFile(target->path, content, FileMode::LikeTheFile);
    }
    // Opened without waiting: a FIFO without a reader fails at once instead of hanging. A file
    // held open by a process is appended to, as that process's own writes would be.
    const FileDescriptor fd(
        ::open(target->path.c_str(), O_WRONLY | O_APPEND | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (!fd.isOpen()) {
        return failure(FileError::CannotWrite, errno, target->path);
    }
    struct stat status {};
    // The opened file is checked again because the path may name something else now, or a /proc
    // link may name something that is not a file.
    if (::fstat(fd.get(), &status) != 0) {
        return failure(FileError::CannotWrite, errno, target->path);
    }
    if (S_ISDIR(status.st_mode) || S_ISBLK(status.st_mode) || S_ISSOCK(status.st_mode)) {
        return failure(FileError::NotRegularFile, 0, target->path);
    }
    // Non-blocking mode was needed only for the open; it is cleared so that a full pipe makes the
    // write wait instead of failing with EAGAIN.
    const int flags = ::fcntl(fd.get(), F_GETFL);
    if (flags >= 0) {
        ::fcntl(fd.get(), F_SETFL, flags & ~O_NONBLOCK);
    }
    if (!writeAll(fd.get(), content)) {
        return failure(FileError::CannotWrite, errno, target->path);
    }
    return {};
}

core::Result<void, FileFailure> checkReplaceable(const std::filesystem::path& file,
                                                 std::string_view content)
{
    const auto temporary = temporaryFileFor(file, ::getpid());
    const FileDescriptor fd(
        ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOCTTY, 0600));
    if (!fd.isOpen()) {
        return failure(FileError::CannotWrite, errno, temporary);
    }
    // errno is taken before the unlink, which could change it; the temporary file is removed
    // whether or not the write worked.
    const int error = writeAll(fd.get(), content) ? 0 : errno;
    ::unlink(temporary.c_str());
    if (error != 0) {
        return failure(FileError::CannotWrite, error, temporary);
    }
    return {};
}

void removeStaleTemporaryFiles(const std::filesystem::path& file)
{
    std::string prefix(".");
    prefix += file.filename().string();
    prefix += '.';
    constexpr std::string_view kSuffix = ".tmp";
    std::error_code error;
    std::filesystem::directory_iterator entries(
        file.parent_path().empty() ? std::filesystem::path(".") : file.parent_path(), error);
    if (error) {
        return;
    }
    for (const auto& entry : entries) {
        const std::string name = entry.path().filename().string();
        // A name must be the prefix, a non-empty middle and ".tmp", so the file itself and other
        // files are skipped.
        if (!name.starts_with(prefix) || !name.ends_with(kSuffix) ||
            name.size() <= prefix.size() + kSuffix.size()) {
            continue;
        }
        const char* first = name.data() + prefix.size();
        const char* last = name.data() + name.size() - kSuffix.size();
        int pid = 0;
        const auto [end, parsed] = std::from_chars(first, last, pid);
        // Only a whole positive decimal pid other than this process's is used; ".nuvra.ini.42.tmp"
        // gives 42. The file is then removed only when kill reports no such process, so EPERM,
        // which means the process exists, keeps it.
        if (parsed != std::errc() || end != last || pid <= 0 || pid == ::getpid()) {
            continue;
        }
        // A process that still runs may be a writer in another pid namespace; leave its file.
        if (::kill(pid, 0) != 0 && errno == ESRCH) {
            ::unlink(entry.path().c_str());
        }
    }
}

} // namespace nuvra::platform
