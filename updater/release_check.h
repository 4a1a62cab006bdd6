#pragma once

#include "updater/check_date.h"
#include "updater/feed.h"

#include <string>
#include <string_view>

namespace nuvra::updater {

class VersionSettings;

enum class CheckOutcome {
    NoCheck, // the page names no release: nothing was compared and nothing stored
    UpToDate,
    UpdateAvailable,
};

struct CheckResult {
    CheckOutcome outcome = CheckOutcome::NoCheck;
    std::string message; // for an available update
    FeedValues feed;

    bool operator==(const CheckResult&) const = default;
};

// A fetched page against an installed version and build. `previous` holds the values kept
// from an earlier reading (the download link).
CheckResult CompareFeed(std::string_view page, std::string_view installedVersion,
                        std::string_view installedBuild, const FeedValues& previous = {});

// The check of both programs: a page that names a release is compared with the stored
// "Version" and "Build", and `now` is stored as "Last Checked"; any other page is no check and
// stores nothing.
CheckResult CheckRelease(std::string_view page, VersionSettings& settings,
                         const CalendarTime& now, const FeedValues& previous = {});

} // namespace nuvra::updater
