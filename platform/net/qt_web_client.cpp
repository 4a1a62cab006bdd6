/*
 * Fetches pages into memory and downloads files to disk through a QNetworkAccessManager, keeping
 * one Transfer per QNetworkReply in m_transfers from start until finished. fetchPage and download
 * check the address, and for downloads the target, first; a refusal is reported through failLater
 * on a later event-loop turn, not inside the call. start wires the reply's signals: redirected
 * checks each hop against the address policy, metaDataChanged sizes a download's deadline from its
 * announced length, readyRead streams data into the page or the QSaveFile, and finished removes
 * the transfer and calls its handler. A failure found along the way is stored in the Transfer and
 * the reply aborted, so that finished reports that cause rather than the abort.
 */
#include "platform/net/qt_web_client.h"

#include "platform/linux/file_io.h"
#include "platform/net/address_policy.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkProxyFactory>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSaveFile>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

namespace nuvra::platform {
namespace {

// What a reply reads ahead of the file it is written to.
constexpr qint64 kReadBufferBytes = 256 * 1024;

// The same test as the http rule of isPermittedAddress, so exactly the hosts allowed plain http
// are reached without a proxy.
bool isLoopbackHost(const QString& name)
{
    const QString host = name.toLower();
    return host == QLatin1String("localhost") || QHostAddress(host).isLoopback();
}

// The system's proxy for the world, none for this machine: a proxy could not reach the local
// server that the tests start anyway.
class SystemProxyExceptLoopback final : public QNetworkProxyFactory {
public:
    QList<QNetworkProxy> queryProxy(const QNetworkProxyQuery& query) override
    {
        if (isLoopbackHost(query.peerHostName()))
            return {QNetworkProxy(QNetworkProxy::NoProxy)};
        return systemProxyForQuery(query);
    }
};

// What Qt or a server says, made fit to show.
std::string text(const QString& value)
{
    return printableText(value.toStdString());
}

// Rounds up to whole seconds: 1001 ms gives "2 s", 0 ms gives "0 s".
std::string seconds(std::chrono::milliseconds time)
{
    return std::to_string((time.count() + 999) / 1000) + " s";
}

WebFailure refusal(const QUrl& address)
{
    return {WebError::NotPermitted, 0,
            "Refused " + text(address.toDisplayString()) + ": updates are fetched over https only"};
}

} // namespace

// Only one of pageDone and downloadDone is set; a non-null file is what marks a transfer as a
// download in every method below.
struct QtWebClient::Transfer {
    PageHandler pageDone;
    DownloadHandler downloadDone;
    ProgressHandler progress;
    QByteArray page;
    std::unique_ptr<QSaveFile> file;
    std::filesystem::path folder; // where the download is saved
    // Bytes written to the file so far, checked against the size limit as data arrives and against
    // Content-Length at the end.
    qint64 written = 0;
    QTimer* deadline = nullptr; // a child of the reply, so it goes when the reply goes
    QElapsedTimer clock;
    // Decided here before the reply ended: a refused redirection, too long a page, a failed
    // write.
    std::optional<WebFailure> failure;
};

// Without a given manager, the client makes one as its own child; the proxy factory is installed
// on either kind, and the manager takes ownership of it.
QtWebClient::QtWebClient(QNetworkAccessManager* network, QObject* parent, WebLimits limits)
    : QObject(parent), m_network(network ? network : new QNetworkAccessManager(this)),
      m_limits(limits)
{
    m_network->setProxyFactory(new SystemProxyExceptLoopback);
}

// Disconnecting first keeps the finished signal that abort emits from reaching finished() and
// calling a handler.
QtWebClient::~QtWebClient()
{
    // Nobody is told of transfers cut short by the client's end.
    for (auto& [reply, transfer] : m_transfers) {
        disconnect(reply, nullptr, this, nullptr);
        reply->abort();
        delete reply;
    }
}

// With this client as the timer's context, the call is dropped if the client is destroyed before
// the event loop runs it.
template <typename Handler> void QtWebClient::failLater(Handler done, WebFailure failure)
{
    QTimer::singleShot(0, this, [done = std::move(done), failure = std::move(failure)] {
        done(core::unexpected(failure));
    });
}

void QtWebClient::fetchPage(const std::string& address, PageHandler done)
{
    const QUrl url(QString::fromStdString(address));
    if (!isPermittedAddress(url)) {
        failLater(std::move(done), refusal(url));
        return;
    }
    auto transfer = std::make_unique<Transfer>();
    transfer->pageDone = std::move(done);
    start(url, std::move(transfer));
}

void QtWebClient::download(const std::string& address, const std::filesystem::path& target,
                           ProgressHandler progress, DownloadHandler done)
{
    const QUrl url(QString::fromStdString(address));
    if (!isPermittedAddress(url)) {
        failLater(std::move(done), refusal(url));
        return;
    }
    // Only a regular file, or a new name, is saved to; a download never takes the place of a
    // device or a FIFO.
    const auto place = outputTargetOf(target);
    if (!place || place->place != OutputPlace::Replaced) {
        failLater(std::move(done),
                  WebFailure{WebError::CannotWrite, 0,
                             printableText(target.string()) + " is not a regular file"});
        return;
    }
    auto transfer = std::make_unique<Transfer>();
    transfer->downloadDone = std::move(done);
    transfer->progress = std::move(progress);
    // The folder of the resolved path, where announced measures free space.
    transfer->folder = place->path.parent_path();
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // download leaves any existing file as it was.
    transfer->file = std::make_unique<QSaveFile>(QString::fromStdString(place->path.string()));
    if (!transfer->file->open(QIODevice::WriteOnly)) {
        failLater(std::move(transfer->downloadDone),
                  WebFailure{WebError::CannotWrite, 0, text(transfer->file->errorString())});
        return;
    }
    start(url, std::move(transfer));
}

void QtWebClient::start(const QUrl& address, std::unique_ptr<Transfer> transfer)
{
    QNetworkRequest request(address);
    // Each redirect waits for redirectAllowed, which only the redirected handler below emits,
    // after its policy check.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::UserVerifiedRedirectPolicy);
    // This covers a transfer that stops sending data; the deadline timer below limits its total
    // time.
    request.setTransferTimeout(kStallTimeoutMs);
    request.setHeader(QNetworkRequest::UserAgentHeader, QCoreApplication::applicationName());
    // A file is saved as the server sends it, so that its length can be checked against the
    // announced one.
    if (transfer->file)
        request.setRawHeader("Accept-Encoding", "identity");
    QNetworkReply* reply = m_network->get(request);
    reply->setReadBufferSize(kReadBufferBytes);
    transfer->deadline = new QTimer(reply);
    transfer->deadline->setSingleShot(true);
    transfer->deadline->setTimerType(Qt::PreciseTimer);
    // For a download, announced may later replace this interval with one sized by the announced
    // length.
    transfer->deadline->setInterval(transfer->file ? m_limits.downloadDeadline
                                                   : m_limits.pageDeadline);
    // Started with the deadline, so that announced can subtract the time already spent.
    transfer->clock.start();
    connect(transfer->deadline, &QTimer::timeout, this, [this, reply] { timedOut(reply); });
    transfer->deadline->start();
    // The transfer is stored before any signal is connected, since every handler looks the reply
    // up here.
    m_transfers.emplace(reply, std::move(transfer));

    connect(reply, &QNetworkReply::redirected, this, [this, reply](const QUrl& target) {
        if (isPermittedAddress(target)) {
            emit reply->redirectAllowed();
            return;
        }
        // The refusal is stored before the abort so that finished reports it instead of the
        // cancellation.
        m_transfers.at(reply)->failure = refusal(target);
        reply->abort();
    });
    connect(reply, &QNetworkReply::metaDataChanged, this, [this, reply] { announced(reply); });
    connect(reply, &QNetworkReply::readyRead, this, [this, reply] { received(reply); });
    connect(reply, &QNetworkReply::downloadProgress, this,
            [this, reply](qint64 bytes, qint64 total) {
                const auto found = m_transfers.find(reply);
                if (found == m_transfers.end())
                    return;
                const Transfer& transfer = *found->second;
                // Progress is no longer reported once a failure has been recorded.
                if (transfer.progress && !transfer.failure)
                    transfer.progress(bytes, total);
            });
    connect(reply, &QNetworkReply::finished, this, [this, reply] { finished(reply); });
}

// The first failure wins; a later one, or one for a reply that has already left the map, is
// ignored.
void QtWebClient::fail(QNetworkReply* reply, WebFailure failure)
{
    const auto found = m_transfers.find(reply);
    if (found == m_transfers.end() || found->second->failure)
        return;
    found->second->failure = std::move(failure);
    reply->abort();
}

// A download's announced length: refused when larger than a download may be or than the
// folder has room for, before anything is written; otherwise its deadline follows it.
void QtWebClient::announced(QNetworkReply* reply)
{
    const auto found = m_transfers.find(reply);
    if (found == m_transfers.end() || !found->second->file || found->second->failure)
        return;
    Transfer& transfer = *found->second;
    const QVariant header = reply->header(QNetworkRequest::ContentLengthHeader);
    // Without a usable Content-Length the deadline stays at downloadDeadline, and only the running
    // count in received limits the size.
    if (!header.isValid())
        return;
    const qint64 length = header.toLongLong();
    if (length < 0)
        return;
    if (length > m_limits.largestDownload) {
        fail(reply, {WebError::TooLarge, 0,
                     "The download of " + std::to_string(length) + " bytes is larger than " +
                         std::to_string(m_limits.largestDownload) + " bytes"});
        return;
    }
    std::error_code error;
    const std::filesystem::space_info space = std::filesystem::space(transfer.folder, error);
    // When the free space cannot be read, this check is skipped.
    if (!error && std::uintmax_t(length) > space.available) {
        fail(reply, {WebError::CannotWrite, 0,
                     "The download of " + std::to_string(length) + " bytes needs more than the " +
                         std::to_string(space.available) + " bytes free"});
        return;
    }
    // For example, with downloadDeadline 60 s, slowestBytesPerSecond 100000 and a length of
    // 5000000 bytes, 110 s are allowed; after 3 s the deadline is reset to 107 s. The max keeps a
    // zero rate from dividing by zero.
    const auto allowed = m_limits.downloadDeadline +
                         std::chrono::milliseconds(
                             length * 1000 / std::max<qint64>(1, m_limits.slowestBytesPerSecond));
    const auto left = allowed - std::chrono::milliseconds(transfer.clock.elapsed());
    // Time already used up fails the transfer at once as a timeout.
    if (left <= std::chrono::milliseconds(0)) {
        timedOut(reply);
        return;
    }
    transfer.deadline->setInterval(left);
    transfer.deadline->start();
}

void QtWebClient::timedOut(QNetworkReply* reply)
{
    const auto found = m_transfers.find(reply);
    if (found == m_transfers.end())
        return;
    const std::chrono::milliseconds took(found->second->clock.elapsed());
    fail(reply, {WebError::TimedOut, 0, "The server did not finish within " + seconds(took)});
}

void QtWebClient::received(QNetworkReply* reply)
{
    // at() needs the reply still mapped; finished calls this before it removes the transfer.
    Transfer& transfer = *m_transfers.at(reply);
    if (transfer.failure)
        return;
    if (transfer.file) {
        // The limit is checked before reading, so no byte beyond largestDownload reaches the file.
        if (transfer.written + reply->bytesAvailable() > m_limits.largestDownload) {
            fail(reply, {WebError::TooLarge, 0,
                         "The download is larger than " + std::to_string(m_limits.largestDownload) +
                             " bytes"});
            return;
        }
        const QByteArray chunk = reply->readAll();
        // A short write fails the download; finished then cancels the QSaveFile, so the target is
        // not touched.
        if (transfer.file->write(chunk) != chunk.size()) {
            transfer.failure =
                WebFailure{WebError::CannotWrite, 0, text(transfer.file->errorString())};
            reply->abort();
            return;
        }
        transfer.written += chunk.size();
        return;
    }
    // Pages have their own fixed limit, kMaximumPageBytes, checked the same way before reading.
    if (transfer.page.size() + reply->bytesAvailable() > kMaximumPageBytes) {
        transfer.failure = WebFailure{WebError::TooLarge, 0, "The page is too long for a feed"};
        reply->abort();
        return;
    }
    transfer.page += reply->readAll();
}

void QtWebClient::finished(QNetworkReply* reply)
{
    // Drains data still buffered after the last readyRead, which the size checks must also see.
    received(reply);
    // The transfer leaves the map before any handler runs, so fail and timedOut no longer find it;
    // node owns it until this method returns.
    auto node = m_transfers.extract(reply);
    reply->deleteLater();
    Transfer& transfer = *node.mapped();
    transfer.deadline->stop();

    // Precedence: a failure recorded earlier, then a status other than 200, then a network error.
    std::optional<WebFailure> failure = transfer.failure;
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // A reply without an HTTP status skips this check; any other status, even 204 or 206, fails,
    // e.g. "The server answered 404 Not Found".
    if (!failure && status.isValid() && status.toInt() != 200) {
        const QString reason =
            reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
        std::string said = "The server answered " + std::to_string(status.toInt());
        if (!reason.isEmpty()) {
            said += ' ';
            said += text(reason);
        }
        failure = WebFailure{WebError::HttpStatus, status.toInt(), std::move(said)};
    }
    if (!failure && reply->error() != QNetworkReply::NoError)
        failure = WebFailure{WebError::NoConnection, 0, text(reply->errorString())};

    if (!transfer.file) {
        if (failure)
            transfer.pageDone(core::unexpected(*failure));
        else
            transfer.pageDone(std::string(transfer.page.constData(),
                                          static_cast<std::size_t>(transfer.page.size())));
        return;
    }

    const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
    // With Content-Length 1000 and 900 bytes written this gives "Only 900 of 1000 bytes arrived";
    // the identity encoding asked for in start makes the two comparable.
    if (!failure && length.isValid() && length.toLongLong() != transfer.written)
        failure = WebFailure{WebError::Incomplete, 0,
                             "Only " + std::to_string(transfer.written) + " of " +
                                 std::to_string(length.toLongLong()) + " bytes arrived"};
    if (!failure && !transfer.file->commit())
        failure = WebFailure{WebError::CannotWrite, 0, text(transfer.file->errorString())};
    if (failure) {
        // Discards the temporary file, so the target keeps what it held before.
        transfer.file->cancelWriting();
        transfer.downloadDone(core::unexpected(*failure));
        return;
    }
    transfer.downloadDone({});
}

} // namespace nuvra::platform
