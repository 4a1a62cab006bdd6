#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace nuvra::updater {

// A value of the update feed stands between an opening and a closing marker character.
struct FeedMarkers {
    char open;
    char close;
};

inline constexpr FeedMarkers kVersionMarkers{'!', '%'};
inline constexpr FeedMarkers kBuildMarkers{'^', '~'};
inline constexpr FeedMarkers kLinkMarkers{'@', ';'};

// The characters strictly between the first opening and the first closing marker. When the
// closing marker is missing or comes before the opening one, the value stays `previous`; when
// only the opening marker is missing, the value is everything before the first closing marker.
std::string ExtractFeedValue(std::string_view feedText, FeedMarkers markers,
                             std::string_view previous);

// The part of a fetched page that holds the feed: the page from its root element on, as a
// browser hands over the root's markup. The prolog before it (blank space, an XML declaration,
// a document type line, comments) is dropped, since its "!" would be taken for the version's
// opening marker. A page of text alone is taken whole.
std::string_view FeedText(std::string_view page);

// A release's version as a feed may give it: whole numbers joined by dots ("1.4.1"), at most
// kMaxVersionLength characters.
inline constexpr std::size_t kMaxVersionLength = 32;
bool IsReleaseVersion(std::string_view text);

// A release's build stamp as a feed may give it: digits alone ("20150511"), at most
// kMaxBuildLength of them.
inline constexpr std::size_t kMaxBuildLength = 16;
bool IsReleaseBuild(std::string_view text);

// True when the feed text names a release: the version and the build each stand between their
// markers, the opening marker first, and each has its form. A page without them, or with
// anything else between the markers, is not a feed: nothing read from the network is shown or
// stored unless it has the form of a version and a build.
bool HoldsRelease(std::string_view feedText);

struct FeedValues {
    std::string version;
    std::string build;
    std::string link; // the installer's address

    bool operator==(const FeedValues&) const = default;
};

// The three values; each one that cannot be extracted keeps its value in `previous`, and so
// does a link with anything but printable ASCII characters (no blank, no control character).
FeedValues ExtractFeed(std::string_view feedText, const FeedValues& previous = {});

enum class ReleaseVerdict { UpToDate, UpdateAvailable };

struct Comparison {
    ReleaseVerdict verdict = ReleaseVerdict::UpToDate;
    // For an available update: "Update to a newer build of 1.4.1" when only the build differs,
    // otherwise "Update from 1.4.1 to 1.5.0".
    std::string message;

    bool operator==(const Comparison&) const = default;
};

// Up to date when both texts equal the stored ones exactly.
Comparison CompareRelease(std::string_view feedVersion, std::string_view feedBuild,
                          std::string_view storedVersion, std::string_view storedBuild);

} // namespace nuvra::updater
