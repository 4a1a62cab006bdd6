#pragma once

#include "platform/web_client.h"

#include <deque>
#include <filesystem>
#include <string>
#include <vector>

namespace nuvra::platform {

// A web client for tests: it records what was asked and answers when the test says so.
class FakeWebClient final : public WebClient {
public:
    struct Request {
        std::string address;
        std::filesystem::path target; // empty for a page
        ProgressHandler progress;
        PageHandler pageDone;
        DownloadHandler downloadDone;
    };

    void fetchPage(const std::string& address, PageHandler done) override;
    void download(const std::string& address, const std::filesystem::path& target,
                  ProgressHandler progress, DownloadHandler done) override;

    // Every address asked for, in order.
    std::vector<std::string> addresses() const;
    std::size_t openCount() const { return m_open.size(); }
    // The oldest open request; the test must know there is one.
    const Request& oldestOpen() const { return m_open.front(); }
    // Answer the oldest open request: a page, a download whose body is written to its target
    // (as the real client does when the body is complete), or a failure.
    void answerPage(const std::string& page);
    void answerDownload(const std::string& body);
    void reportProgress(std::int64_t received, std::int64_t total);
    void fail(WebError kind, std::string detail = "failed");

private:
    Request take();

    std::vector<std::string> m_addresses;
    std::deque<Request> m_open;
};

} // namespace nuvra::platform
