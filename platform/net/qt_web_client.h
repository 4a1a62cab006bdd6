#pragma once

#include "platform/web_client.h"

#include <QObject>

#include <chrono>
#include <map>
#include <memory>

class QNetworkAccessManager;
class QNetworkReply;

namespace nuvra::platform {

// How long transfers may take, and how large a download may be. A server that sends a byte
// now and then never stalls, so every transfer also has a deadline: a page's is fixed, a
// download's grows with the length it announces, at the slowest rate worth waiting for.
struct WebLimits {
    std::chrono::milliseconds pageDeadline{30000};
    // A download's without a length; with one, a second more for each slowestBytesPerSecond.
    std::chrono::milliseconds downloadDeadline{30000};
    qint64 slowestBytesPerSecond = 16 * 1024;
    qint64 largestDownload = qint64(1) << 30; // 1 GiB
};

// Pages and downloads through Qt's network access. Every address, and every address a server
// redirects to, passes isPermittedAddress before a connection is made. A download is written
// as it arrives into a temporary file beside its target, so memory stays constant, and takes
// the target's place only when it is complete.
class QtWebClient final : public QObject, public WebClient {
public:
    // A page longer than this is refused; a feed is a few hundred bytes.
    static constexpr qint64 kMaximumPageBytes = 1 << 20;
    // A transfer that receives nothing for this long is given up.
    static constexpr int kStallTimeoutMs = 30000;

    // Uses `network` (the tests give it a stand-in); without one the client makes its own.
    explicit QtWebClient(QNetworkAccessManager* network = nullptr, QObject* parent = nullptr,
                         WebLimits limits = {});
    ~QtWebClient() override;

    void fetchPage(const std::string& address, PageHandler done) override;
    void download(const std::string& address, const std::filesystem::path& target,
                  ProgressHandler progress, DownloadHandler done) override;

private:
    struct Transfer;

    void start(const QUrl& address, std::unique_ptr<Transfer> transfer);
    void received(QNetworkReply* reply);
    void announced(QNetworkReply* reply);
    void timedOut(QNetworkReply* reply);
    void fail(QNetworkReply* reply, WebFailure failure);
    void finished(QNetworkReply* reply);
    // Tells a failure found before any transfer, once the caller has returned.
    template <typename Handler> void failLater(Handler done, WebFailure failure);

    QNetworkAccessManager* m_network;
    WebLimits m_limits;
    std::map<QNetworkReply*, std::unique_ptr<Transfer>> m_transfers;
};

} // namespace nuvra::platform
