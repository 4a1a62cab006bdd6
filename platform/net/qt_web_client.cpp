#include "platform/net/qt_web_client.h"

#include "platform/net/address_policy.h"

#include <QCoreApplication>
#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkProxyFactory>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSaveFile>
#include <QTimer>
#include <QUrl>

#include <optional>

namespace nuvra::platform {
namespace {

// What a reply reads ahead of the file it is written to.
constexpr qint64 kReadBufferBytes = 256 * 1024;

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

std::string text(const QString& value)
{
    return value.toStdString();
}

WebFailure refusal(const QUrl& address)
{
    return {WebError::NotPermitted, 0,
            "Refused " + text(address.toDisplayString()) +
                ": updates are fetched over https only"};
}

} // namespace

struct QtWebClient::Transfer {
    PageHandler pageDone;
    DownloadHandler downloadDone;
    ProgressHandler progress;
    QByteArray page;
    std::unique_ptr<QSaveFile> file;
    qint64 written = 0;
    // Decided here before the reply ended: a refused redirection, too long a page, a failed
    // write.
    std::optional<WebFailure> failure;
};

QtWebClient::QtWebClient(QNetworkAccessManager* network, QObject* parent)
    : QObject(parent), m_network(network ? network : new QNetworkAccessManager(this))
{
    m_network->setProxyFactory(new SystemProxyExceptLoopback);
}

QtWebClient::~QtWebClient()
{
    // Nobody is told of transfers cut short by the client's end.
    for (auto& [reply, transfer] : m_transfers) {
        disconnect(reply, nullptr, this, nullptr);
        reply->abort();
        delete reply;
    }
}

template <typename Handler>
void QtWebClient::failLater(Handler done, WebFailure failure)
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
    auto transfer = std::make_unique<Transfer>();
    transfer->downloadDone = std::move(done);
    transfer->progress = std::move(progress);
    transfer->file = std::make_unique<QSaveFile>(QString::fromStdString(target.string()));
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
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::UserVerifiedRedirectPolicy);
    request.setTransferTimeout(kStallTimeoutMs);
    request.setHeader(QNetworkRequest::UserAgentHeader, QCoreApplication::applicationName());
    // A file is saved as the server sends it, so that its length can be checked against the
    // announced one.
    if (transfer->file)
        request.setRawHeader("Accept-Encoding", "identity");
    QNetworkReply* reply = m_network->get(request);
    reply->setReadBufferSize(kReadBufferBytes);
    m_transfers.emplace(reply, std::move(transfer));

    connect(reply, &QNetworkReply::redirected, this, [this, reply](const QUrl& target) {
        if (isPermittedAddress(target)) {
            emit reply->redirectAllowed();
            return;
        }
        m_transfers.at(reply)->failure = refusal(target);
        reply->abort();
    });
    connect(reply, &QNetworkReply::readyRead, this, [this, reply] { received(reply); });
    connect(reply, &QNetworkReply::downloadProgress, this,
            [this, reply](qint64 bytes, qint64 total) {
                const auto found = m_transfers.find(reply);
                if (found == m_transfers.end())
                    return;
                const Transfer& transfer = *found->second;
                if (transfer.progress && !transfer.failure)
                    transfer.progress(bytes, total);
            });
    connect(reply, &QNetworkReply::finished, this, [this, reply] { finished(reply); });
}

void QtWebClient::received(QNetworkReply* reply)
{
    Transfer& transfer = *m_transfers.at(reply);
    if (transfer.failure)
        return;
    if (transfer.file) {
        const QByteArray chunk = reply->readAll();
        if (transfer.file->write(chunk) != chunk.size()) {
            transfer.failure = WebFailure{WebError::CannotWrite, 0,
                                          text(transfer.file->errorString())};
            reply->abort();
            return;
        }
        transfer.written += chunk.size();
        return;
    }
    if (transfer.page.size() + reply->bytesAvailable() > kMaximumPageBytes) {
        transfer.failure = WebFailure{WebError::TooLarge, 0, "The page is too long for a feed"};
        reply->abort();
        return;
    }
    transfer.page += reply->readAll();
}

void QtWebClient::finished(QNetworkReply* reply)
{
    received(reply);
    auto node = m_transfers.extract(reply);
    reply->deleteLater();
    Transfer& transfer = *node.mapped();

    std::optional<WebFailure> failure = transfer.failure;
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!failure && status.isValid() && status.toInt() != 200) {
        const QString reason =
            reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
        failure = WebFailure{WebError::HttpStatus, status.toInt(),
                             "The server answered " + std::to_string(status.toInt()) +
                                 (reason.isEmpty() ? "" : " " + text(reason))};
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
    if (!failure && length.isValid() && length.toLongLong() != transfer.written)
        failure = WebFailure{WebError::Incomplete, 0,
                             "Only " + std::to_string(transfer.written) + " of " +
                                 std::to_string(length.toLongLong()) + " bytes arrived"};
    if (!failure && !transfer.file->commit())
        failure = WebFailure{WebError::CannotWrite, 0, text(transfer.file->errorString())};
    if (failure) {
        transfer.file->cancelWriting();
        transfer.downloadDone(core::unexpected(*failure));
        return;
    }
    transfer.downloadDone({});
}

} // namespace nuvra::platform
