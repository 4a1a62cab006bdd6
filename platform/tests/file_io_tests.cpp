/*
 * Tests writeOutputFile and outputTargetOf, which decide how output is written from what a name
 * finally refers to. Each test works in a fresh TemporaryDirectory. A regular file, named directly
 * or through a chain of symbolic links, gets the new content while the links stay links and the
 * file keeps its permissions; a dangling link creates its target. Devices, FIFOs and /proc/self/fd
 * names are written in place, and folders, link loops and missing parent folders are refused.
 * Failures come back as a result whose error carries a FileError kind and the system's errno.
 */
#include "platform/linux/file_io.h"
#include "platform/temporary_directory.h"
#include "platform/test_files.h"

#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace nuvra::platform {
namespace {

namespace fs = std::filesystem;

class OutputFileTest : public ::testing::Test {
protected:
    // Every name is taken inside this test's own folder, which the fixture's TemporaryDirectory
    // provides.
    fs::path at(std::string_view name) const { return m_folder.path() / name; }

    TemporaryDirectory m_folder;
};

TEST_F(OutputFileTest, RegularFilesAndNewNamesAreReplacedThroughTheirLinks)
{
    // The old content is longer than any text written later, so a leftover tail would show up in
    // the comparison.
    writeFileText(at("old.png"), "old content, longer than the new one");
    ::chmod(at("old.png").c_str(), 0640);
    // A relative link target is resolved against the link's own folder, not the working directory.
    fs::create_symlink("old.png", at("link.png"));
    fs::create_symlink(at("link.png"), at("link-to-link.png"));
    fs::create_symlink("made-through-the-link.png", at("dangling.png"));

    ASSERT_TRUE(writeOutputFile(at("new.png"), "new"));
    EXPECT_EQ(fileText(at("new.png")), "new");

    // Written through two links, the bytes land in old.png, and neither link is replaced by a
    // regular file.
    ASSERT_TRUE(writeOutputFile(at("link-to-link.png"), "picture"));
    EXPECT_EQ(fileText(at("old.png")), "picture");
    EXPECT_TRUE(fs::is_symlink(at("link.png")));
    EXPECT_TRUE(fs::is_symlink(at("link-to-link.png")));
    // The 0640 mode set above survives the write: owner read and write plus group read.
    EXPECT_EQ(fs::status(at("old.png")).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);

    // The link points at a name that does not exist yet; the write creates that file and leaves
    // the link in place.
    ASSERT_TRUE(writeOutputFile(at("dangling.png"), "made"));
    EXPECT_TRUE(fs::is_symlink(at("dangling.png")));
    EXPECT_EQ(fileText(at("made-through-the-link.png")), "made");
}

// Nothing but a regular file is ever replaced: a device or a FIFO, named or reached through a
// link, is written where it stands or refused, and stays what it was.
TEST_F(OutputFileTest, DevicesAndFifosAreWrittenInPlaceOrRefusedNeverReplaced)
{
    // Writes to /dev/full fail with ENOSPC, so that error shows the write reached the device
    // itself rather than a file put in its place.
    fs::create_symlink("/dev/full", at("full.png"));
    fs::create_symlink("/dev/null", at("null.png"));
    ASSERT_EQ(::mkfifo(at("fifo.png").c_str(), 0600), 0);

    const auto full = writeOutputFile(at("full.png"), "picture");
    ASSERT_FALSE(full);
    EXPECT_EQ(full.error().kind, FileError::CannotWrite);
    EXPECT_EQ(full.error().systemError, ENOSPC);
    // The device is still a character device after the failed write.
    EXPECT_TRUE(fs::is_character_file("/dev/full"));

    // /dev/null accepts and discards the bytes, and stays a character device.
    EXPECT_TRUE(writeOutputFile(at("null.png"), "picture"));
    EXPECT_TRUE(fs::is_character_file("/dev/null"));

    // Nobody reads the FIFO: the write fails at once rather than waiting for a reader.
    const auto unread = writeOutputFile(at("fifo.png"), "picture");
    ASSERT_FALSE(unread);
    // ENXIO is what an open for writing that does not wait returns on a FIFO with no reader.
    EXPECT_EQ(unread.error().systemError, ENXIO);
    EXPECT_TRUE(fs::is_fifo(at("fifo.png")));

    std::string received;
    // The reader's open blocks until a writer opens the other end; it then reads until the writer
    // closes, so received collects what one write sent.
    std::thread reader([&] {
        const int fd = ::open(at("fifo.png").c_str(), O_RDONLY);
        char buffer[64];
        for (ssize_t got; (got = ::read(fd, buffer, sizeof buffer)) > 0;)
            received.append(buffer, static_cast<std::size_t>(got));
        ::close(fd);
    });
    // The reader may not have opened its end yet.
    core::Result<void, FileFailure> read = unread;
    // Up to 500 tries 10 ms apart, about five seconds, retrying only while the write keeps
    // failing.
    for (int attempt = 0; attempt < 500 && !read; ++attempt) {
        read = writeOutputFile(at("fifo.png"), "picture");
        if (!read)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    reader.join();
    EXPECT_TRUE(read);
    // The reader received exactly the written text, and the FIFO is still a FIFO.
    EXPECT_EQ(received, "picture");
    EXPECT_TRUE(fs::is_fifo(at("fifo.png")));
}

// A pipe held open by this process, named the way /dev/stdout names standard output.
TEST_F(OutputFileTest, AnOpenFileNamedThroughProcIsWrittenNotReplaced)
{
    // ends[0] is the read end and ends[1] the write end of the pipe.
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    // /proc/self/fd/N names this process's descriptor N, so the path resolves to the pipe's write
    // end.
    const fs::path name = "/proc/self/fd/" + std::to_string(ends[1]);

    const auto target = outputTargetOf(name);
    ASSERT_TRUE(target);
    // The test expects a name like this to resolve to OutputPlace::Direct.
    EXPECT_EQ(target->place, OutputPlace::Direct);
    ASSERT_TRUE(writeOutputFile(name, "through the pipe"));
    ::close(ends[1]);
    char buffer[64] = {};
    // The buffer has room for 63 bytes, and the 16-byte text fits in one read.
    EXPECT_EQ(std::string_view(buffer, static_cast<std::size_t>(::read(ends[0], buffer, 63))),
              "through the pipe");
    ::close(ends[0]);
}

TEST_F(OutputFileTest, FoldersAndLinkLoopsAreRefused)
{
    // A folder under an output name, and two links pointing at each other, so resolving either one
    // never ends.
    fs::create_directory(at("folder.png"));
    fs::create_symlink("loop-b.png", at("loop-a.png"));
    fs::create_symlink("loop-a.png", at("loop-b.png"));

    for (const char* name : {"folder.png", "loop-a.png"}) {
        const auto written = writeOutputFile(at(name), "picture");
        EXPECT_FALSE(written) << name;
    }
    EXPECT_TRUE(fs::is_directory(at("folder.png")));
    // A folder is reported as NotRegularFile, and it is still there afterwards.
    EXPECT_EQ(writeOutputFile(at("folder.png"), "x").error().kind, FileError::NotRegularFile);
    // A name inside a folder that does not exist fails the write as well.
    EXPECT_FALSE(writeOutputFile(at("no-such-folder") / "out.png", "x"));
}

} // namespace
} // namespace nuvra::platform
