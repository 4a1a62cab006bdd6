#include "updater/feed.h"
#include "updater/release_check.h"
#include "updater/update_places.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

using namespace nuvra::updater;

namespace {

void require(bool condition)
{
    if (!condition)
        std::abort();
}

} // namespace

// Any page: the extraction keeps to the page, a release's values lie between their markers,
// the comparison agrees with plain equality, and the installer's name stays a plain file name.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view page(reinterpret_cast<const char*>(data), size);
    const std::string_view text = FeedText(page);
    require(text.size() <= page.size());
    require(page.substr(page.size() - text.size()) == text);

    for (FeedMarkers markers : {kVersionMarkers, kBuildMarkers, kLinkMarkers}) {
        const std::string value = ExtractFeedValue(text, markers, "previous");
        require(value == "previous" || text.find(value) != std::string_view::npos);
        require(value.find(markers.close) == std::string::npos);
    }

    const CheckResult result = CompareFeed(page, "1.4.1", "20150511", {"", "", "kept"});
    if (result.outcome == CheckOutcome::NoCheck) {
        require(!HoldsRelease(text));
        require(result.feed.link == "kept");
    } else {
        require(HoldsRelease(text));
        // Nothing but a version's and a build's characters reaches a terminal or a window.
        require(IsReleaseVersion(result.feed.version) && IsReleaseBuild(result.feed.build));
        require(result.message.find_first_not_of("Update fromtanewbuildof0123456789. ") ==
                std::string::npos);
        require(result.feed.link == "kept" ||
                result.feed.link.find_first_of(" \t\r\n\x1b\x7f") == std::string::npos);
        const bool same = result.feed.version == "1.4.1" && result.feed.build == "20150511";
        require(same == (result.outcome == CheckOutcome::UpToDate));
        require(same == result.message.empty());
    }

    const std::string name = InstallerFileName(page);
    require(name.rfind("Nuvra_Setup", 0) == 0);
    require(name.find('/') == std::string::npos && name.find("..") == std::string::npos);
    require(name.find('\0') == std::string::npos);
    return 0;
}
