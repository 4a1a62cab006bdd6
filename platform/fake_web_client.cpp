/*
 * Queues page and download requests in arrival order and answers them only when the test calls an
 * answer method. The oldest request is always answered first. Each answer removes that request
 * from the queue, so the test's calls must match what is open, while progress reports leave the
 * request open.
 */
#include "platform/fake_web_client.h"

#include <cassert>
#include <fstream>
#include <utility>

namespace nuvra::platform {

void FakeWebClient::fetchPage(const std::string& address, PageHandler done)
{
    m_addresses.push_back(address);
    // A page request leaves the target, the progress handler and the download handler empty. The
    // fail method tells the two kinds apart by whether pageDone is set.
    m_open.push_back({address, {}, {}, std::move(done), {}});
}

void FakeWebClient::download(const std::string& address, const std::filesystem::path& target,
                             ProgressHandler progress, DownloadHandler done)
{
    m_addresses.push_back(address);
    m_open.push_back({address, target, std::move(progress), {}, std::move(done)});
}

std::vector<std::string> FakeWebClient::addresses() const
{
    return m_addresses;
}

FakeWebClient::Request FakeWebClient::take()
{
    assert(!m_open.empty());
    Request request = std::move(m_open.front());
    m_open.pop_front();
    return request;
}

void FakeWebClient::answerPage(const std::string& page)
{
    Request request = take();
    assert(request.pageDone);
    request.pageDone(page);
}

void FakeWebClient::answerDownload(const std::string& body)
{
    Request request = take();
    assert(request.downloadDone);
    // The temporary stream closes before the handler runs, so the handler can read the complete
    // file.
    std::ofstream(request.target, std::ios::binary | std::ios::trunc) << body;
    request.downloadDone({});
}

void FakeWebClient::reportProgress(std::int64_t received, std::int64_t total)
{
    assert(!m_open.empty() && m_open.front().progress);
    m_open.front().progress(received, total);
}

void FakeWebClient::fail(WebError kind, std::string detail)
{
    Request request = take();
    // Only HttpStatus failures carry a status, always 404. Every other kind gets 0.
    const WebFailure failure{kind, kind == WebError::HttpStatus ? 404 : 0, std::move(detail)};
    if (request.pageDone)
        request.pageDone(core::unexpected(failure));
    else
        request.downloadDone(core::unexpected(failure));
}

} // namespace nuvra::platform
