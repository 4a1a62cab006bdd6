/*
 * Finds the update feed inside a fetched page and reads its version, build and download link.
 * FeedText drops the prolog, HoldsRelease decides whether the rest names a release, ExtractFeed
 * pulls the three marker-bounded values with ExtractFeedValue, and CompareRelease sets them
 * against the installed ones. Each value is bounded by the first opening and first closing marker
 * character in the whole text.
 */
#include "updater/feed.h"

#include <algorithm>

namespace nuvra::updater {
namespace {

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

// Where the construct opened at `at` ("<!--", "<!", "<?") ends, past its closing text; the
// page's end when it is never closed.
std::size_t skipConstruct(std::string_view page, std::size_t at)
{
    std::string_view closing = ">";
    // A plain "<!" such as a document type line ends at the first ">"; the search starts past the
    // two opening characters.
    if (page.substr(at, 4) == "<!--")
        closing = "-->";
    else if (page.substr(at, 2) == "<?")
        closing = "?>";
    const std::size_t end = page.find(closing, at + 2);
    // An unclosed construct swallows the rest of the page, so the feed text comes out empty.
    return end == std::string_view::npos ? page.size() : end + closing.size();
}

} // namespace

std::string ExtractFeedValue(std::string_view feedText, FeedMarkers markers,
                             std::string_view previous)
{
    const std::size_t open = feedText.find(markers.open);
    const std::size_t close = feedText.find(markers.close);
    if (close == std::string_view::npos)
        return std::string(previous);
    if (open == std::string_view::npos)
        return std::string(feedText.substr(0, close));
    if (close < open)
        return std::string(previous);
    // Example: in "!1.5.0%" open is 0 and close 6, so the value is the five characters "1.5.0";
    // adjacent markers give an empty value.
    return std::string(feedText.substr(open + 1, close - open - 1));
}

std::string_view FeedText(std::string_view page)
{
    std::size_t at = 0;
    while (at < page.size()) {
        if (isBlank(page[at])) {
            ++at;
        } else if (page[at] == '<' && at + 1 < page.size() &&
                   (page[at + 1] == '!' || page[at + 1] == '?')) {
            at = skipConstruct(page, at);
        } else {
            break;
        }
    }
    return page.substr(at);
}

bool IsReleaseVersion(std::string_view text)
{
    if (text.empty() || text.size() > kMaxVersionLength)
        return false;
    bool digitBefore = false;
    for (const char c : text) {
        if (c == '.') {
            // Rejects a leading dot and two dots in a row; the final return rejects a trailing
            // dot.
            if (!digitBefore)
                return false;
            digitBefore = false;
        } else if (c >= '0' && c <= '9') {
            digitBefore = true;
        } else {
            return false;
        }
    }
    return digitBefore;
}

bool IsReleaseBuild(std::string_view text)
{
    return !text.empty() && text.size() <= kMaxBuildLength &&
           text.find_first_not_of("0123456789") == std::string_view::npos;
}

bool HoldsRelease(std::string_view feedText)
{
    const auto holds = [feedText](FeedMarkers markers) {
        const std::size_t open = feedText.find(markers.open);
        const std::size_t close = feedText.find(markers.close);
        // Both markers must be present, opening first, so each ExtractFeedValue call below returns
        // the text between them, not its empty fallback.
        return open != std::string_view::npos && close != std::string_view::npos && open < close;
    };
    return holds(kVersionMarkers) && holds(kBuildMarkers) &&
           IsReleaseVersion(ExtractFeedValue(feedText, kVersionMarkers, {})) &&
           IsReleaseBuild(ExtractFeedValue(feedText, kBuildMarkers, {}));
}

FeedValues ExtractFeed(std::string_view feedText, const FeedValues& previous)
{
    std::string link = ExtractFeedValue(feedText, kLinkMarkers, previous.link);
    // Every byte must lie above the blank and below DEL, so bytes from 0x80 up fail whether char
    // is signed or not; an empty link passes, since all_of holds on no characters.
    const bool printable = std::ranges::all_of(link, [](char c) { return c > ' ' && c < 0x7f; });
    return {ExtractFeedValue(feedText, kVersionMarkers, previous.version),
            ExtractFeedValue(feedText, kBuildMarkers, previous.build),
            printable ? std::move(link) : previous.link};
}

Comparison CompareRelease(std::string_view feedVersion, std::string_view feedBuild,
                          std::string_view storedVersion, std::string_view storedBuild)
{
    // Equality is exact text with no ordering, so an older feed release also counts as an update.
    if (feedBuild == storedBuild && feedVersion == storedVersion)
        return {ReleaseVerdict::UpToDate, {}};
    std::string message;
    // Only a differing build with an equal version selects the newer-build message; any version
    // difference selects the from-to message.
    if (feedBuild != storedBuild && feedVersion == storedVersion)
        message = "Update to a newer build of " + std::string(storedVersion);
    else
        message = "Update from " + std::string(storedVersion) + " to " + std::string(feedVersion);
    return {ReleaseVerdict::UpdateAvailable, std::move(message)};
}

} // namespace nuvra::updater
