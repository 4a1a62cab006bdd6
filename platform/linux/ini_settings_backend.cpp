#include "platform/linux/ini_settings_backend.h"

#include "platform/linux/file_io.h"
#include "platform/linux/ini_text.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <fcntl.h>
#include <memory>
#include <mutex>
#include <sys/file.h>
#include <system_error>
#include <thread>
#include <unistd.h>
#include <utility>

namespace nuvra::platform {

namespace {

bool isValidApplication(std::string_view application)
{
    return !application.empty() && application.find('/') == std::string_view::npos &&
           application.find('\0') == std::string_view::npos;
}

std::string fileName(std::string_view application)
{
    std::string name(application);
    name += ".ini";
    return name;
}

// A blocking flock on a duplicate of the lock file's descriptor, in a thread of its own, so
// that the caller can stop waiting. Blocking rather than polling keeps the kernel's queue of
// waiters: a poller loses the lock again and again to a writer that takes it back at once.
// When the caller gives up, the waiter stays blocked until the holder lets go, then closes the
// last descriptor, which releases the lock it got.
class LockWaiter {
public:
    static std::shared_ptr<LockWaiter> start(int fd)
    {
        auto waiter = std::make_shared<LockWaiter>();
        waiter->m_fd = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
        if (waiter->m_fd < 0) {
            return nullptr;
        }
        std::thread([waiter] { waiter->run(); }).detach();
        return waiter;
    }

    // 0 once locked, the error number of a failed flock, or nullopt after `wait`.
    std::optional<int> wait(std::chrono::milliseconds wait)
    {
        std::unique_lock guard(m_mutex);
        m_done.wait_for(guard, wait, [this] { return m_result.has_value(); });
        return m_result;
    }

private:
    void run()
    {
        int result = 0;
        while (::flock(m_fd, LOCK_EX) != 0) {
            if (errno != EINTR) {
                result = errno;
                break;
            }
        }
        std::lock_guard guard(m_mutex);
        m_result = result;
        // Closing a duplicate keeps the lock while the caller's descriptor is open; after an
        // abandoned wait it was the last one, and the lock goes with it.
        ::close(m_fd);
        m_done.notify_all();
    }

    int m_fd = -1;
    std::mutex m_mutex;
    std::condition_variable m_done;
    std::optional<int> m_result;
};

// The lock file holds a count of the times the lock was taken. Each holder adds one, so that a
// writer waiting in a queue can tell a line of writers that each finish in milliseconds from a
// holder that makes no progress.
std::uint64_t takenCount(int fd)
{
    std::uint64_t count = 0;
    if (::pread(fd, &count, sizeof count, 0) != static_cast<ssize_t>(sizeof count)) {
        return 0;
    }
    return count;
}

void countTaking(int fd)
{
    const std::uint64_t count = takenCount(fd) + 1;
    // A lock file that cannot take the count only makes waiters less patient.
    [[maybe_unused]] const ssize_t written = ::pwrite(fd, &count, sizeof count, 0);
}

// How often a waiting writer looks at the count, and how long it waits in all, however busy
// the queue.
constexpr std::chrono::milliseconds kProgressLook{100};
constexpr int kMostWaitsInAll = 30;

// Takes an exclusive lock on the lock file; the lock is held until the descriptor closes. A
// writer holds it for milliseconds, so a holder that lets nobody through for `wait` is stuck
// (hung, or stopped), and the caller is better off failing than hanging. While others take and
// release the lock the wait goes on, up to kMostWaitsInAll times `wait`.
core::Result<FileDescriptor, SettingsFailure> lockExclusively(const std::filesystem::path& lockFile,
                                                              std::chrono::milliseconds wait)
{
    FileDescriptor fd(
        ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0600));
    if (!fd.isOpen()) {
        return core::unexpected(SettingsFailure{SettingsError::CannotLock, errno, lockFile});
    }
    int result = 0;
    do {
        result = ::flock(fd.get(), LOCK_EX | LOCK_NB) == 0 ? 0 : errno;
    } while (result == EINTR);
    if (result == EWOULDBLOCK) {
        const auto waiter = LockWaiter::start(fd.get());
        if (!waiter) {
            return core::unexpected(SettingsFailure{SettingsError::CannotLock, errno, lockFile});
        }
        using Clock = std::chrono::steady_clock;
        const auto started = Clock::now();
        auto progressed = started;
        std::uint64_t seen = takenCount(fd.get());
        std::optional<int> waited;
        for (;;) {
            waited = waiter->wait(std::min(wait, kProgressLook));
            if (waited) {
                break;
            }
            const auto now = Clock::now();
            if (const std::uint64_t count = takenCount(fd.get()); count != seen) {
                seen = count;
                progressed = now;
            }
            if (now - progressed >= wait || now - started >= wait * kMostWaitsInAll) {
                return core::unexpected(SettingsFailure{SettingsError::LockTimedOut, 0, lockFile});
            }
        }
        result = *waited;
    }
    if (result != 0) {
        return core::unexpected(SettingsFailure{SettingsError::CannotLock, result, lockFile});
    }
    countTaking(fd.get());
    return fd;
}

SettingsFailure fromFile(const FileFailure& failure)
{
    const SettingsError kind = failure.kind == FileError::NotRegularFile
                                   ? SettingsError::NotRegularFile
                               : failure.kind == FileError::CannotWrite ? SettingsError::CannotWrite
                                                                        : SettingsError::CannotRead;
    return {kind, failure.systemError, failure.path};
}

} // namespace

IniSettingsBackend::IniSettingsBackend(std::filesystem::path directory,
                                       std::chrono::milliseconds lockWait)
    : m_directory(std::move(directory)), m_lockWait(lockWait)
{
}

std::optional<std::string> IniSettingsBackend::read(std::string_view application,
                                                    std::string_view section,
                                                    std::string_view key) const
{
    if (!isValidApplication(application) || m_directory.empty()) {
        return std::nullopt;
    }
    const auto content = readWholeFile(m_directory / fileName(application));
    if (!content) {
        return std::nullopt;
    }
    return ini::readValue(*content, section, key);
}

core::Result<void, SettingsFailure> IniSettingsBackend::write(std::string_view application,
                                                              std::string_view section,
                                                              std::string_view key,
                                                              std::string_view value)
{
    if (!isValidApplication(application)) {
        return core::unexpected(SettingsFailure{SettingsError::InvalidName, 0, {}});
    }
    if (m_directory.empty()) {
        return core::unexpected(SettingsFailure{SettingsError::CannotCreateFolder, ENOENT, {}});
    }
    std::error_code error;
    std::filesystem::create_directories(m_directory, error);
    if (error) {
        return core::unexpected(
            SettingsFailure{SettingsError::CannotCreateFolder, error.value(), m_directory});
    }
    const std::string name = fileName(application);
    std::string lockName(".");
    lockName += name;
    lockName += ".lock";
    const auto lock = lockExclusively(m_directory / lockName, m_lockWait);
    if (!lock) {
        return core::unexpected(lock.error());
    }
    const auto file = m_directory / name;
    removeStaleTemporaryFiles(file);
    // Read again under the lock: another process may have written since any earlier read.
    auto current = readWholeFile(file);
    if (!current && current.error().kind != FileError::Missing) {
        return core::unexpected(fromFile(current.error()));
    }
    const std::string previous = current ? std::move(current.value()) : std::string();
    const std::string next = ini::withValue(previous, section, key, value);
    if (next == previous) {
        if (const auto checked = checkReplaceable(file, next); !checked) {
            return core::unexpected(fromFile(checked.error()));
        }
        return {};
    }
    if (const auto replaced = replaceFile(file, next); !replaced) {
        return core::unexpected(fromFile(replaced.error()));
    }
    return {};
}

} // namespace nuvra::platform
