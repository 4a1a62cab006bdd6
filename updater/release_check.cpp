/*
 * Runs one update check on a fetched page: CompareFeed reads and compares the feed, and
 * CheckRelease wraps it with the stored settings.
 */
#include "updater/release_check.h"

#include "updater/version_settings.h"

namespace nuvra::updater {

CheckResult CompareFeed(std::string_view page, std::string_view installedVersion,
                        std::string_view installedBuild, const FeedValues& previous)
{
    const std::string_view text = FeedText(page);
    if (!HoldsRelease(text))
        return {CheckOutcome::NoCheck, {}, previous};
    CheckResult result;
    result.feed = ExtractFeed(text, previous);
    Comparison comparison =
        CompareRelease(result.feed.version, result.feed.build, installedVersion, installedBuild);
    result.outcome = comparison.verdict == ReleaseVerdict::UpToDate
                         ? CheckOutcome::UpToDate
                         : CheckOutcome::UpdateAvailable;
    result.message = std::move(comparison.message);
    return result;
}

CheckResult CheckRelease(std::string_view page, VersionSettings& settings,
                         const CalendarTime& now, const FeedValues& previous)
{
    // This gate comes before any settings access, so a page without a release writes no "Last
    // Checked"; CompareFeed repeats the test on the same page and passes it.
    if (!HoldsRelease(FeedText(page)))
        return {CheckOutcome::NoCheck, {}, previous};
    const std::string version = settings.read(kVersionKey, "");
    const std::string build = settings.read(kBuildKey, "");
    // The stamp is written before the comparison, whatever its outcome.
    settings.write(kLastCheckedKey, dateTimeText(now));
    return CompareFeed(page, version, build, previous);
}

} // namespace nuvra::updater
