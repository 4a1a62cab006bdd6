/*
 * Tests the update feed code from the marker parser up to a full check against stored settings.
 * Table-driven suites cover ExtractFeedValue, FeedText, CompareRelease and InstallerFileName, each
 * row naming its own test. The ReleaseCheckTest fixture runs CheckRelease over an in-memory
 * settings backend and reads back what was stored. The last tests cover link keeping in
 * CompareFeed and the three update addresses.
 */
#include "platform/fake_settings_backend.h"
#include "updater/feed.h"
#include "updater/release_check.h"
#include "updater/update_places.h"
#include "updater/version_settings.h"

#include <gtest/gtest.h>

namespace nuvra::updater {
namespace {

// One row: the text, the marker pair, the fallback value and the expected result; name becomes the
// test's name.
struct ExtractCase {
    const char* name;
    const char* text;
    FeedMarkers markers;
    const char* previous;
    const char* value;
};

class ExtractTest : public testing::TestWithParam<ExtractCase> {};

TEST_P(ExtractTest, TakesTheTextBetweenTheFirstMarkers)
{
    const auto& row = GetParam();
    EXPECT_EQ(ExtractFeedValue(row.text, row.markers, row.previous), row.value);
}

// Scanned with first markers: "!" to "%" gives the version, "^" to "~" the build and "@" to ";"
// the link; no marker character appears in the markup before them.
constexpr const char* kFeed = "<html><body>!1.5.0%^20260101~@https://h/nuvra_1.5.0_amd64.deb;"
                              "</body></html>";

INSTANTIATE_TEST_SUITE_P(
    Feeds, ExtractTest,
    testing::Values(
        ExtractCase{"version", kFeed, kVersionMarkers, "", "1.5.0"},
        ExtractCase{"build", kFeed, kBuildMarkers, "", "20260101"},
        ExtractCase{"link", kFeed, kLinkMarkers, "", "https://h/nuvra_1.5.0_amd64.deb"},
        ExtractCase{"empty_value", "a!%b", kVersionMarkers, "old", ""},
        ExtractCase{"first_markers_win", "!1%!2%", kVersionMarkers, "", "1"},
        // A style sheet's "%" before the version keeps what the value held.
        ExtractCase{"close_before_open", "width:100%; !1.5.0%", kVersionMarkers, "1.4.1",
                    "1.4.1"},
        ExtractCase{"close_missing", "!1.5.0", kVersionMarkers, "1.4.1", "1.4.1"},
        ExtractCase{"both_missing", "no markers here", kVersionMarkers, "1.4.1", "1.4.1"},
        ExtractCase{"open_missing_takes_text_before_close", "abc%def", kVersionMarkers, "x",
                    "abc"},
        ExtractCase{"case_and_bytes_exact", "^\xc3\xa9t\xc3\xa9~", kBuildMarkers, "",
                    "\xc3\xa9t\xc3\xa9"},
        ExtractCase{"empty_text", "", kLinkMarkers, "kept", "kept"}),
    [](const auto& info) { return std::string(info.param.name); });

struct FeedTextCase {
    const char* name;
    const char* page;
    const char* feedText;
};

class FeedTextTest : public testing::TestWithParam<FeedTextCase> {};

TEST_P(FeedTextTest, StartsAtTheRootElement)
{
    EXPECT_EQ(FeedText(GetParam().page), GetParam().feedText);
}

INSTANTIATE_TEST_SUITE_P(
    Pages, FeedTextTest,
    testing::Values(
        FeedTextCase{"plain_root", "<html>!1%</html>", "<html>!1%</html>"},
        FeedTextCase{"doctype_dropped", "<!DOCTYPE html>\n<html>!1%</html>", "<html>!1%</html>"},
        FeedTextCase{"declaration_and_comment_dropped",
                     "<?xml version=\"1.0\"?>\r\n<!-- 100% done! -->\n<html>x</html>",
                     "<html>x</html>"},
        FeedTextCase{"comment_inside_kept", "<html><!-- a! -->x</html>",
                     "<html><!-- a! -->x</html>"},
        FeedTextCase{"text_alone", "  !1.5.0%^1~", "!1.5.0%^1~"},
        FeedTextCase{"unclosed_comment", "<!-- never closed !1%", ""},
        FeedTextCase{"empty", "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

struct CompareCase {
    const char* name;
    const char* feedVersion;
    const char* feedBuild;
    const char* storedVersion;
    const char* storedBuild;
    ReleaseVerdict verdict;
    const char* message;
};

class CompareTest : public testing::TestWithParam<CompareCase> {};

TEST_P(CompareTest, ComparesWithTheInstalledRelease)
{
    const auto& row = GetParam();
    EXPECT_EQ(CompareRelease(row.feedVersion, row.feedBuild, row.storedVersion, row.storedBuild),
              (Comparison{row.verdict, row.message}));
}

INSTANTIATE_TEST_SUITE_P(
    Releases, CompareTest,
    testing::Values(
        CompareCase{"same_version_and_build", "1.4.1", "20150511", "1.4.1", "20150511",
                    ReleaseVerdict::UpToDate, ""},
        CompareCase{"newer_build", "1.4.1", "20160101", "1.4.1", "20150511",
                    ReleaseVerdict::UpdateAvailable, "Update to a newer build of 1.4.1"},
        CompareCase{"newer_version_same_build", "1.5.0", "20150511", "1.4.1", "20150511",
                    ReleaseVerdict::UpdateAvailable, "Update from 1.4.1 to 1.5.0"},
        CompareCase{"newer_version_and_build", "1.5.0", "20260101", "1.4.1", "20150511",
                    ReleaseVerdict::UpdateAvailable, "Update from 1.4.1 to 1.5.0"},
        // Any difference counts, even an older feed.
        CompareCase{"older_feed", "1.4.0", "20150511", "1.4.1", "20150511",
                    ReleaseVerdict::UpdateAvailable, "Update from 1.4.1 to 1.4.0"},
        CompareCase{"empty_store", "1.4.1", "20150511", "", "",
                    ReleaseVerdict::UpdateAvailable, "Update from  to 1.4.1"}),
    [](const auto& info) { return std::string(info.param.name); });

class ReleaseCheckTest : public testing::Test {
protected:
    // Reads straight from the backend, in the group the settings are expected to write to, or
    // "<absent>" when nothing is there.
    std::string stored(std::string_view key) const
    {
        return backend.read("Nuvra", "Version", key).value_or("<absent>");
    }
    platform::FakeSettingsBackend backend;
    // Declared after backend, so the backend exists before settings is built on it.
    BackendVersionSettings settings{backend};
    static constexpr CalendarTime kNow{2026, 12, 13, 9, 15, 0};
};

TEST_F(ReleaseCheckTest, StoresTheDateOfEveryComparison)
{
    ASSERT_TRUE(backend.write("Nuvra", "Version", "Version", "1.4.1"));
    ASSERT_TRUE(backend.write("Nuvra", "Version", "Build", "20150511"));

    // FeedText drops the document type line and "<p>" ends the prolog; version and build match the
    // stored ones, so the check is up to date and the stamp is still written.
    const CheckResult same = CheckRelease("<!DOCTYPE html><p>!1.4.1%^20150511~@x;", settings, kNow);
    EXPECT_EQ(same.outcome, CheckOutcome::UpToDate);
    EXPECT_EQ(stored("Last Checked"), "2026-12-13T09:15:00");

    // kFeed differs in both version and build, so the from-to message is given and all three feed
    // values are returned.
    const CheckResult newer = CheckRelease(kFeed, settings, kNow);
    EXPECT_EQ(newer.outcome, CheckOutcome::UpdateAvailable);
    EXPECT_EQ(newer.message, "Update from 1.4.1 to 1.5.0");
    EXPECT_EQ(newer.feed, (FeedValues{"1.5.0", "20260101", "https://h/nuvra_1.5.0_amd64.deb"}));
}

TEST_F(ReleaseCheckTest, AnEmptyStoreAlwaysHasAnUpdate)
{
    // Nothing was written to the backend, so both stored texts read as empty and any feed differs.
    const CheckResult result = CheckRelease("!1.4.1%^20150511~", settings, kNow);
    EXPECT_EQ(result.outcome, CheckOutcome::UpdateAvailable);
    EXPECT_EQ(result.message, "Update from  to 1.4.1");
}

// A page that names no release (an error page, a portal's login page, a style sheet's "%"
// before the version) is no check: nothing is compared or stored.
TEST_F(ReleaseCheckTest, APageWithoutAReleaseIsNoCheck)
{
    // The style sheet's "%" comes before the version's "!", the fourth page has no build markers
    // and the fifth no "!", so HoldsRelease fails for each.
    for (const char* page : {"<html><body>Not found</body></html>", "",
                             "<style>p{width:100%}</style>!1.5.0%^20260101~",
                             "<p>!1.5.0% and no build</p>", "<p>1.5.0%^20260101~</p>",
                             // Values that are no version or build: empty, a line break or a
                             // terminal's escape sequence, letters, misplaced dots, too long.
                             "!%^~", "!1.5.0\n\x1b[2J%^20260101~", "!1.5.0%^2026-01-01~",
                             "!v1.5%^1~", "!1..5%^1~", "!.5%^1~", "!1.5.%^1~", "!1.5%^ 1~",
                             "!1.2.3.4.5.6.7.8.9.10.11.12.13.14.15%^1~",
                             "!1%^12345678901234567~"}) {
        SCOPED_TRACE(page);
        const CheckResult result = CheckRelease(page, settings, kNow, {"", "", "kept"});
        EXPECT_EQ(result.outcome, CheckOutcome::NoCheck);
        EXPECT_EQ(result.feed.link, "kept");
        EXPECT_EQ(stored("Last Checked"), "<absent>");
    }
    // No write across the whole loop shows that no settings were touched for any page.
    EXPECT_EQ(backend.writeCount(), 0);
}

TEST(CompareFeed, KeepsALinkTheFeedDoesNotName)
{
    // The page has no "@" or ";", so the link falls back to the previous one while version and
    // build come from the feed.
    const CheckResult result = CompareFeed("!1.5.0%^2~", "1.4.1", "1", {"", "", "https://old"});
    EXPECT_EQ(result.feed, (FeedValues{"1.5.0", "2", "https://old"}));
    // A link with a blank or a control character is no address either.
    for (const char* page : {"!1.5.0%^2~@https://h/a b.deb;", "!1.5.0%^2~@https://h/\x1b[2J;"}) {
        SCOPED_TRACE(page);
        EXPECT_EQ(CompareFeed(page, "1.4.1", "1", {"", "", "https://old"}).feed.link,
                  "https://old");
    }
    // With default previous values the link comes from the feed, and multi-digit parts pass the
    // version check.
    EXPECT_EQ(CompareFeed("!10.20.30%^2~@https://h/n.deb;", "1", "1").feed,
              (FeedValues{"10.20.30", "2", "https://h/n.deb"}));
}

struct InstallerCase {
    const char* name;
    const char* address;
    const char* fileName;
};

class InstallerNameTest : public testing::TestWithParam<InstallerCase> {};

// The rows expect the fixed setup prefix plus the extension after the last dot of the path's final
// segment, ignoring query and fragment, and the bare prefix when there is no such extension or the
// path holds an encoded slash.
TEST_P(InstallerNameTest, KeepsTheLastExtension)
{
    EXPECT_EQ(InstallerFileName(GetParam().address), GetParam().fileName);
}

INSTANTIATE_TEST_SUITE_P(
    Addresses, InstallerNameTest,
    testing::Values(
        InstallerCase{"deb", "https://h/pool/nuvra_1.5.0_amd64.deb", "Nuvra_Setup.deb"},
        InstallerCase{"query_and_fragment", "https://h/a/setup.exe?mirror=2.zip#x.y",
                      "Nuvra_Setup.exe"},
        InstallerCase{"last_extension_only", "https://h/nuvra.tar.gz", "Nuvra_Setup.gz"},
        InstallerCase{"no_extension", "https://h/download/latest", "Nuvra_Setup"},
        InstallerCase{"host_is_not_a_file", "https://updates.example.org", "Nuvra_Setup"},
        InstallerCase{"folder_with_dot", "https://h/v1.5/latest", "Nuvra_Setup"},
        InstallerCase{"trailing_dot", "https://h/setup.", "Nuvra_Setup"},
        InstallerCase{"encoded_slash_refused", "https://h/setup.deb%2F..%2Fx", "Nuvra_Setup"},
        InstallerCase{"empty", "", "Nuvra_Setup"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(UpdateAddresses, HangTheThreePagesOffTheBase)
{
    // Two pages sit under a fixed subfolder and one at the base; a trailing slash on the base
    // gives the same addresses, and a base with a port and path keeps both.
    const UpdateAddresses expected{"https://u.example.org/nuvra/app0.htm",
                                   "https://u.example.org/app0.htm",
                                   "https://u.example.org/nuvra/changelog.htm"};
    EXPECT_EQ(updateAddresses("https://u.example.org"), expected);
    EXPECT_EQ(updateAddresses("https://u.example.org/"), expected);
    EXPECT_EQ(updateAddresses("http://127.0.0.1:8000/base").windowFeed,
              "http://127.0.0.1:8000/base/app0.htm");
}

} // namespace
} // namespace nuvra::updater
