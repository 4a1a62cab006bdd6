#pragma once

#include "core/result.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

namespace nuvra::platform {

enum class WebError {
    NotPermitted, // the address is refused before any connection: not https, nor http on loopback
    NoConnection, // the server could not be reached, or the transfer broke off
    HttpStatus,   // the server answered with a status other than 200
    Incomplete,   // fewer bytes arrived than the server announced
    TooLarge,     // a page longer than a page may be
    CannotWrite,  // the downloaded file could not be saved
};

struct WebFailure {
    WebError kind = WebError::NoConnection;
    int httpStatus = 0;
    // What the network layer or the file system said, for a person.
    std::string detail;
};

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
