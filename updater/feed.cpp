#include "updater/feed.h"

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
    if (page.substr(at, 4) == "<!--")
        closing = "-->";
    else if (page.substr(at, 2) == "<?")
        closing = "?>";
    const std::size_t end = page.find(closing, at + 2);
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

bool HoldsRelease(std::string_view feedText)
{
    const auto holds = [feedText](FeedMarkers markers) {
        const std::size_t open = feedText.find(markers.open);
        const std::size_t close = feedText.find(markers.close);
        return open != std::string_view::npos && close != std::string_view::npos && open < close;
    };
    return holds(kVersionMarkers) && holds(kBuildMarkers);
}

FeedValues ExtractFeed(std::string_view feedText, const FeedValues& previous)
{
    return {ExtractFeedValue(feedText, kVersionMarkers, previous.version),
            ExtractFeedValue(feedText, kBuildMarkers, previous.build),
            ExtractFeedValue(feedText, kLinkMarkers, previous.link)};
}

Comparison CompareRelease(std::string_view feedVersion, std::string_view feedBuild,
                          std::string_view storedVersion, std::string_view storedBuild)
{
    if (feedBuild == storedBuild && feedVersion == storedVersion)
        return {ReleaseVerdict::UpToDate, {}};
    std::string message;
    if (feedBuild != storedBuild && feedVersion == storedVersion)
        message = "Update to a newer build of " + std::string(storedVersion);
    else
        message = "Update from " + std::string(storedVersion) + " to " + std::string(feedVersion);
    return {ReleaseVerdict::UpdateAvailable, std::move(message)};
}

} // namespace nuvra::updater
