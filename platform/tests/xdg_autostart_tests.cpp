/*
 * Checks how XdgAutostart maps a value name to a .desktop file name, writes and parses Exec lines,
 * and adds, reads, replaces and removes autostart entries. The parameterised suites run tables of
 * cases through the free functions. The fixture gives each test a fresh temporary directory whose
 * autostart subfolder does not yet exist, so an add must create it. The refusal and failure cases
 * also check what is left on disk afterwards.
 */
#include "platform/linux/xdg_autostart.h"
#include "platform/temporary_directory.h"
#include "platform/test_files.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <string_view>
#include <sys/stat.h>

namespace nuvra::platform {
namespace {

struct FileNameCase {
    const char* name;
    std::string_view valueName;
    std::string_view fileName;
};

class XdgEntryFileName : public ::testing::TestWithParam<FileNameCase> {};

TEST_P(XdgEntryFileName, FollowsTheValueName)
{
    EXPECT_EQ(XdgAutostart::entryFileName(GetParam().valueName), GetParam().fileName);
}

// Letters are lowered, blanks become hyphens, digits and underscores stay and every other
// character is dropped, so "Nü/vra.!" gives "nvra.desktop". A name with nothing left yields an
// empty string, without the suffix.
INSTANTIATE_TEST_SUITE_P(
    Names, XdgEntryFileName,
    ::testing::Values(FileNameCase{"calculator", "Nuvra", "nuvra.desktop"},
                      FileNameCase{"updater", "Nuvra Updater", "nuvra-updater.desktop"},
                      FileNameCase{"digits_and_underscore", "Nuvra_Updater 2",
                                   "nuvra_updater-2.desktop"},
                      FileNameCase{"other_characters_dropped", "Nü/vra.!", "nvra.desktop"},
                      FileNameCase{"nothing_left", "Ü!?", ""}),
    [](const auto& info) { return std::string(info.param.name); });

struct ExecCase {
    const char* name;
    StartupCommand command;
    std::string_view exec; // as it stands in the file
};

class XdgExecLine : public ::testing::TestWithParam<ExecCase> {};

TEST_P(XdgExecLine, QuotesOnlyWhatNeedsIt)
{
    EXPECT_EQ(desktopExecLine(GetParam().command), GetParam().exec);
}

TEST_P(XdgExecLine, ParsesBackToTheSameCommand)
{
    EXPECT_EQ(parseDesktopExecLine(GetParam().exec), GetParam().command);
}

// Each row is checked in both directions, so writing and parsing stay inverse. A value is quoted
// only for a blank, emptiness, a quote, a reserved or a control character. Inside quotes, dollar,
// double quote, backtick and backslash get a backslash, and then the string escape doubles every
// backslash. A percent sign is doubled so it is not read as a field code.
INSTANTIATE_TEST_SUITE_P(
    Commands, XdgExecLine,
    ::testing::Values(
        ExecCase{
            "bare_path_and_argument", {"/opt/nuvra/bin/Nuvra", {"4"}}, "/opt/nuvra/bin/Nuvra 4"},
        ExecCase{
            "no_arguments", {"/opt/nuvra/bin/Nuvra_Updater", {}}, "/opt/nuvra/bin/Nuvra_Updater"},
        ExecCase{"blank_in_path", {"/home/a b/Nuvra", {"4"}}, "\"/home/a b/Nuvra\" 4"},
        // The quoting backslash is itself doubled by the string escape of the format.
        ExecCase{"dollar_and_quote", {"/x/$HOME\"q", {}}, "\"/x/\\\\$HOME\\\\\"q\""},
        ExecCase{"backtick", {"/x/`cmd`", {}}, "\"/x/\\\\`cmd\\\\`\""},
        // Quoting doubles the backslash and the string escape doubles both again.
        ExecCase{"backslash", {"/x/a\\b", {}}, "\"/x/a\\\\\\\\b\""},
        ExecCase{"single_quote", {"/x/it's", {}}, "\"/x/it's\""},
        ExecCase{"percent_doubled", {"/x/Nuvra", {"50%"}}, "/x/Nuvra 50%%"},
        ExecCase{"empty_argument", {"/x/Nuvra", {""}}, "/x/Nuvra \"\""},
        ExecCase{"newline_in_argument", {"/x/Nuvra", {"a\nb"}}, "/x/Nuvra \"a\\nb\""},
        ExecCase{"non_ascii_path", {"/home/jürgen/Nuvra", {"4"}}, "/home/jürgen/Nuvra 4"}),
    [](const auto& info) { return std::string(info.param.name); });

struct BadExecCase {
    const char* name;
    std::string_view exec;
};

class XdgBadExecLine : public ::testing::TestWithParam<BadExecCase> {};

TEST_P(XdgBadExecLine, GivesNoCommand)
{
    EXPECT_EQ(parseDesktopExecLine(GetParam().exec), std::nullopt);
}

// Each row is refused whole, not parsed in part: an open quote, an unknown string escape, text
// glued to a closing quote, an unquoted dollar, a field code, or a quoted empty program.
INSTANTIATE_TEST_SUITE_P(Lines, XdgBadExecLine,
                         ::testing::Values(BadExecCase{"empty", ""},
                                           BadExecCase{"blanks_only", "   "},
                                           BadExecCase{"unterminated_quote", "\"/x/Nuvra 4"},
                                           BadExecCase{"unknown_string_escape", "/x/Nu\\qvra"},
                                           BadExecCase{"quote_running_into_text", "\"/x\"/Nuvra"},
                                           BadExecCase{"reserved_character_unquoted", "/x/$HOME"},
                                           BadExecCase{"field_code", "/x/Nuvra %f"},
                                           BadExecCase{"empty_program", "\"\" 4"}),
                         [](const auto& info) { return std::string(info.param.name); });

class XdgAutostartTest : public ::testing::Test {
protected:
    // An empty path means the temporary directory was not made, and the fixture would then write
    // into a relative "autostart" folder.
    void SetUp() override { ASSERT_FALSE(m_folder.path().empty()); }

    std::filesystem::path folder() const { return m_folder.path() / "autostart"; }

    TemporaryDirectory m_folder;
    // Declared after m_folder, so m_folder is constructed first and its path is ready here;
    // swapping the two declarations would read an unconstructed member.
    XdgAutostart m_list{m_folder.path() / "autostart"};
};

TEST_F(XdgAutostartTest, WritesAFreedesktopAutostartEntry)
{
    ASSERT_TRUE(m_list.add("Nuvra", {"/opt/nuvra/bin/Nuvra", {"4"}}));

    // The exact text fixes the group header, the key order and the Exec quoting, so any change to
    // the written format must update it.
    EXPECT_EQ(fileText(folder() / "nuvra.desktop"), "[Desktop Entry]\n"
                                                    "Type=Application\n"
                                                    "Name=Nuvra\n"
                                                    "Exec=/opt/nuvra/bin/Nuvra 4\n"
                                                    "X-GNOME-Autostart-enabled=true\n"
                                                    "Terminal=false\n");
    // No file other than the entry is left in the folder.
    EXPECT_EQ(folderEntries(folder()), std::set<std::string>{"nuvra.desktop"});
}

TEST_F(XdgAutostartTest, EntryReadsBackWhatWasAddedAndAddReplaces)
{
    ASSERT_TRUE(m_list.add("Nuvra Updater", {"/old/Nuvra_Updater", {}}));
    // The second add overwrites the first file rather than failing, and the blank in the path
    // survives the round trip.
    ASSERT_TRUE(m_list.add("Nuvra Updater", {"/opt/my apps/Nuvra_Updater", {"--silent"}}));

    EXPECT_EQ(m_list.entry("Nuvra Updater"),
              (StartupCommand{"/opt/my apps/Nuvra_Updater", {"--silent"}}));
    EXPECT_EQ(m_list.entry("Nuvra"), std::nullopt);
    EXPECT_TRUE(std::filesystem::is_regular_file(folder() / "nuvra-updater.desktop"));
}

TEST_F(XdgAutostartTest, RemoveDeletesTheEntryAndSucceedsWhenAbsent)
{
    ASSERT_TRUE(m_list.add("Nuvra", {"/opt/nuvra/bin/Nuvra", {"4"}}));
    ASSERT_TRUE(m_list.add("Nuvra Updater", {"/opt/nuvra/bin/Nuvra_Updater", {}}));

    EXPECT_TRUE(m_list.remove("Nuvra"));
    EXPECT_EQ(m_list.entry("Nuvra"), std::nullopt);
    EXPECT_TRUE(m_list.entry("Nuvra Updater").has_value());
    // Removing an absent name, or removing from a folder that was never created, still succeeds.
    EXPECT_TRUE(m_list.remove("Nuvra"));
    XdgAutostart missingFolder(m_folder.path() / "never-created");
    EXPECT_TRUE(missingFolder.remove("Nuvra"));
}

TEST_F(XdgAutostartTest, HiddenEntryCountsAsAbsent)
{
    std::filesystem::create_directories(folder());
    writeFileText(folder() / "nuvra.desktop",
                  "[Desktop Entry]\nType=Application\nExec=/opt/nuvra/bin/Nuvra 4\nHidden=true\n");

    EXPECT_EQ(m_list.entry("Nuvra"), std::nullopt);
}

TEST_F(XdgAutostartTest, ReadsAnEntryWrittenByAnotherTool)
{
    std::filesystem::create_directories(folder());
    // CRLF endings, a comment, an Exec in another group and blanks around "=" must be tolerated;
    // only the Exec under [Desktop Entry] counts.
    writeFileText(folder() / "nuvra.desktop",
                  "# made by hand\r\n[Other]\r\nExec=/wrong\r\n[Desktop Entry]\r\n"
                  "Name=Nuvra\r\nExec = /usr/bin/Nuvra 4\r\n");

    EXPECT_EQ(m_list.entry("Nuvra"), (StartupCommand{"/usr/bin/Nuvra", {"4"}}));
}

struct RefusedAddCase {
    const char* name;
    std::string_view valueName;
    StartupCommand command;
    StartupError error;
};

class XdgRefusedAdd : public XdgAutostartTest,
                      public ::testing::WithParamInterface<RefusedAddCase> {};

TEST_P(XdgRefusedAdd, ReportsTheReasonAndWritesNothing)
{
    const auto added = m_list.add(GetParam().valueName, GetParam().command);

    ASSERT_FALSE(added);
    EXPECT_EQ(added.error(), GetParam().error);
    // Invalid input is rejected before anything touches the disk, so not even the folder appears.
    EXPECT_FALSE(std::filesystem::exists(folder()));
}

INSTANTIATE_TEST_SUITE_P(Inputs, XdgRefusedAdd,
                         ::testing::Values(RefusedAddCase{"name_without_usable_characters",
                                                          "?!",
                                                          {"/opt/nuvra/bin/Nuvra", {}},
                                                          StartupError::InvalidName},
                                           RefusedAddCase{"empty_program",
                                                          "Nuvra",
                                                          {"", {"4"}},
                                                          StartupError::InvalidCommand}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(XdgAutostartTest, FailedWriteLeavesNoEntryBehind)
{
    // A folder with the entry's name cannot be replaced by a file.
    std::filesystem::create_directories(folder() / "nuvra.desktop" / "inside");

    const auto added = m_list.add("Nuvra", {"/opt/nuvra/bin/Nuvra", {"4"}});

    ASSERT_FALSE(added);
    EXPECT_EQ(added.error(), StartupError::CannotWrite);
    EXPECT_EQ(m_list.entry("Nuvra"), std::nullopt);
    // The directory remains the only entry, so a failed write leaves no partial file beside it.
    EXPECT_EQ(folderEntries(folder()), std::set<std::string>{"nuvra.desktop"});
}

TEST_F(XdgAutostartTest, AnEntryKeptElsewhereThroughALinkIsWrittenThereAndAFifoIsLeftAlone)
{
    std::filesystem::create_directories(folder());
    const auto kept = m_folder.path() / "dotfiles.desktop";
    writeFileText(kept, "[Desktop Entry]\nExec=/old\n");
    std::filesystem::create_symlink(kept, folder() / "nuvra.desktop");

    // The link stays a link, and the new Exec is read back through it from the file it points to.
    ASSERT_TRUE(m_list.add("Nuvra", {"/opt/nuvra/bin/Nuvra", {"4"}}));
    EXPECT_TRUE(std::filesystem::is_symlink(folder() / "nuvra.desktop"));
    EXPECT_EQ(m_list.entry("Nuvra"), (StartupCommand{"/opt/nuvra/bin/Nuvra", {"4"}}));

    std::filesystem::remove(folder() / "nuvra.desktop");
    ASSERT_EQ(::mkfifo((folder() / "nuvra.desktop").c_str(), 0600), 0);
    // A FIFO at the entry's path is refused with CannotWrite and left in place.
    const auto added = m_list.add("Nuvra", {"/opt/nuvra/bin/Nuvra", {"4"}});
    ASSERT_FALSE(added);
    EXPECT_EQ(added.error(), StartupError::CannotWrite);
    EXPECT_TRUE(std::filesystem::is_fifo(folder() / "nuvra.desktop"));
}

TEST_F(XdgAutostartTest, FolderThatCannotBeCreatedFailsTheAdd)
{
    // A regular file where the folder should be makes creating the folder fail.
    writeFileText(m_folder.path() / "autostart", "a file, not a folder\n");

    const auto added = m_list.add("Nuvra", {"/opt/nuvra/bin/Nuvra", {"4"}});

    ASSERT_FALSE(added);
    EXPECT_EQ(added.error(), StartupError::CannotWrite);
    EXPECT_EQ(m_list.entry("Nuvra"), std::nullopt);
}

} // namespace
} // namespace nuvra::platform
