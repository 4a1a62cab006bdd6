#pragma once

#include "core/result.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace nuvra::platform {

enum class WebError {
    NotPermitted, // the address is refused before any connection: not https, nor http on loopback
    NoConnection, // the server could not be reached, or the transfer broke off
    HttpStatus,   // the server answered with a status other than 200
    Incomplete,   // fewer bytes arrived than the server announced
    TooLarge,     // a page longer than a page may be, a download larger than a download may be
    CannotWrite,  // the downloaded file could not be saved
    TimedOut,     // the transfer took longer than its deadline
};

struct WebFailure {
    WebError kind = WebError::NoConnection;
    int httpStatus = 0;
    // What the network layer or the file system said, for a person.
    std::string detail;
};

// A text from the network or said about it (a server's reason phrase, an error text) made fit
// for a window or a terminal: every byte that is not printable ASCII becomes "?", so that no
// line break, escape sequence or markup of a server's choosing reaches the user.
std::string printableText(std::string_view text);

// Pages and files over HTTPS (plain HTTP only to this machine). The handlers are called later,
// on the thread that asked, never from within the call; a client that is destroyed first calls
// none of them.
class WebClient {
public:
    using PageHandler = std::function<void(core::Result<std::string, WebFailure>)>;
    using DownloadHandler = std::function<void(core::Result<void, WebFailure>)>;
    // Bytes received so far and the announced length, or -1 when the server announced none.
    using ProgressHandler = std::function<void(std::int64_t received, std::int64_t total)>;

    virtual ~WebClient() = default;
    virtual void fetchPage(const std::string& address, PageHandler done) = 0;
    // Saves the body at `target` once it is complete, replacing what stood there; a failed
    // download leaves `target` as it was.
    virtual void download(const std::string& address, const std::filesystem::path& target,
                          ProgressHandler progress, DownloadHandler done) = 0;
};

} // namespace nuvra::platform
