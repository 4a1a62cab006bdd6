/*
 * Checks QtWebClient and isPermittedAddress against a LocalHttpServer on loopback and against a
 * network manager that records requests but connects nowhere. Each test drives the client's
 * callback interface through fetch or download, which spin the event loop until the callback runs.
 * The cases cover which addresses are allowed, redirects, HTTP errors, size limits and deadlines
 * against a trickling server. They also check that only a complete body replaces the target, that
 * unusable targets are refused before any request, and that a destroyed client calls nobody back.
 */
#include "platform/net/address_policy.h"
#include "platform/net/qt_web_client.h"
#include "platform/temporary_directory.h"
#include "platform/test_files.h"
#include "platform/tests/local_http_server.h"

#include <QElapsedTimer>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sys/stat.h>

using namespace nuvra;
using platform::fileText;
using platform::WebError;

namespace {

using LocalServer = platform::LocalHttpServer;
using Answer = platform::LocalHttpServer::Answer;

Answer ok(const QByteArray& body)
{
    return LocalServer::ok(body);
}

// A network layer that records what it is asked and reaches nothing.
class RecordingNetwork : public QNetworkAccessManager {
public:
    QList<QUrl> asked;

protected:
    // Every request the client makes passes through here, so asked lists each original URL in
    // order even though the reply itself fails; the tests read it to prove that refused addresses
    // never got this far.
    QNetworkReply* createRequest(Operation operation, const QNetworkRequest& request,
                                 QIODevice* data) override
    {
        asked << request.url();
        // An address no server listens on, so the reply fails without leaving the machine.
        QNetworkRequest nowhere(request);
        nowhere.setUrl(QUrl(QStringLiteral("http://127.0.0.1:9/")));
        return QNetworkAccessManager::createRequest(operation, nowhere, data);
    }
};

// Once fetch returns, exactly one of the two is set, depending on whether the client's result held
// a page or an error.
struct PageOutcome {
    std::optional<std::string> page;
    std::optional<platform::WebFailure> failure;
};

// The callback captures these locals by reference, so a reply that never comes ends the run with
// qFatal rather than a return that would leave the callback pointing at dead stack.
PageOutcome fetch(platform::WebClient& client, const QString& address)
{
    PageOutcome outcome;
    bool done = false;
    client.fetchPage(address.toStdString(),
                     [&](core::Result<std::string, platform::WebFailure> result) {
                         done = true;
                         if (result)
                             outcome.page = *result;
                         else
                             outcome.failure = result.error();
                     });
    if (!QTest::qWaitFor([&] { return done; }, 10000))
        qFatal("no answer");
    return outcome;
}

// Returns nothing on success. When lastReceived is given, it ends up holding the byte count from
// the last progress call; the announced total is ignored.
std::optional<platform::WebFailure> download(platform::WebClient& client, const QString& address,
                                             const std::filesystem::path& target,
                                             std::int64_t* lastReceived = nullptr)
{
    std::optional<platform::WebFailure> failure;
    bool done = false;
    client.download(
        address.toStdString(), target,
        [&](std::int64_t received, std::int64_t) {
            if (lastReceived)
                *lastReceived = received;
        },
        [&](core::Result<void, platform::WebFailure> result) {
            done = true;
            if (!result)
                failure = result.error();
        });
    if (!QTest::qWaitFor([&] { return done; }, 10000))
        qFatal("no answer");
    return failure;
}

// Values come from each index rather than a single repeated byte, so a body that is shortened,
// shifted or mixed with the old file fails the comparison.
QByteArray payload(int size)
{
    QByteArray bytes(size, '\0');
    for (int i = 0; i < size; ++i)
        bytes[i] = static_cast<char>((static_cast<qint64>(i) * 7919) % 251);
    return bytes;
}

} // namespace

class QtWebClientTests : public QObject {
    Q_OBJECT
private slots:
    // The rows pin the rule down: https may go to any named host but needs one; plain http only
    // reaches loopback (any 127.x.x.x, ::1, or localhost in any letter case); a host that merely
    // begins with such a name is not loopback; other schemes and missing schemes are refused.
    void permitsHttpsAnywhereAndHttpOnThisMachine_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("permitted");
        QTest::newRow("https") << "https://updates.example.org/nuvra/app0.htm" << true;
        QTest::newRow("https_upper_case_scheme") << "HTTPS://updates.example.org/a" << true;
        QTest::newRow("http_elsewhere") << "http://updates.example.org/nuvra/app0.htm" << false;
        QTest::newRow("http_private_network") << "http://192.168.1.10/setup.deb" << false;
        QTest::newRow("http_loopback") << "http://127.0.0.1:8080/app0.htm" << true;
        QTest::newRow("http_loopback_range") << "http://127.5.0.1/app0.htm" << true;
        QTest::newRow("http_localhost") << "http://LocalHost:8080/app0.htm" << true;
        QTest::newRow("http_ipv6_loopback") << "http://[::1]:8080/app0.htm" << true;
        QTest::newRow("http_lookalike_host") << "http://127.0.0.1.example.org/" << false;
        QTest::newRow("http_localhost_subdomain") << "http://localhost.example.org/" << false;
        QTest::newRow("ftp") << "ftp://updates.example.org/setup.deb" << false;
        QTest::newRow("file") << "file:///etc/passwd" << false;
        QTest::newRow("no_scheme") << "updates.example.org/app0.htm" << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("https_without_host") << "https:///app0.htm" << false;
    }
    void permitsHttpsAnywhereAndHttpOnThisMachine()
    {
        QFETCH(QString, address);
        QFETCH(bool, permitted);
        QCOMPARE(platform::isPermittedAddress(QUrl(address)), permitted);
    }

    // The refusal comes before the network layer is asked anything.
    void refusedAddressesNeverReachTheNetwork()
    {
        RecordingNetwork network;
        platform::QtWebClient client(&network);
        const PageOutcome page = fetch(client, "http://updates.example.org/nuvra/app0.htm");
        QVERIFY(page.failure);
        QCOMPARE(page.failure->kind, WebError::NotPermitted);

        platform::TemporaryDirectory folder;
        const auto target = folder.path() / "Nuvra_Setup.deb";
        const auto failure = download(client, "http://updates.example.org/setup.deb", target);
        QVERIFY(failure);
        QCOMPARE(failure->kind, WebError::NotPermitted);
        QVERIFY(!std::filesystem::exists(target));
        // Both refusals above happened without the manager ever seeing a request.
        QVERIFY(network.asked.isEmpty());

        // An https address goes to the network layer (which reaches nothing here).
        const PageOutcome secure = fetch(client, "https://updates.example.org/nuvra/app0.htm");
        // Only the https request reached the manager, and the manager's detour to the discard port
        // turns it into a connection failure.
        QCOMPARE(network.asked, QList<QUrl>{QUrl("https://updates.example.org/nuvra/app0.htm")});
        QVERIFY(secure.failure);
        QCOMPARE(secure.failure->kind, WebError::NoConnection);
    }

    void fetchesAPageOrSaysWhyNot()
    {
        LocalServer server;
        server.answer("/app0.htm", ok("<html>!1.5.0%^20260101~</html>"));
        server.answer("/moved", {"HTTP/1.1 302 Found\r\nLocation: /app0.htm\r\n"
                                 "Content-Length: 0\r\nConnection: close\r\n\r\n"});
        server.answer("/away", {"HTTP/1.1 302 Found\r\nLocation: http://updates.example.invalid/"
                                "app0.htm\r\nContent-Length: 0\r\nConnection: close\r\n\r\n"});
        // One byte over the page limit is enough to be refused as too large.
        server.answer("/long", ok(QByteArray(platform::QtWebClient::kMaximumPageBytes + 1, 'x')));
        platform::QtWebClient client;

        const PageOutcome page = fetch(client, server.address("/app0.htm"));
        QCOMPARE(page.page.value_or("none"), "<html>!1.5.0%^20260101~</html>");

        // A relative Location on the same loopback server is followed, and the final page is
        // returned as if it had been asked for directly.
        const PageOutcome moved = fetch(client, server.address("/moved"));
        QCOMPARE(moved.page.value_or("none"), "<html>!1.5.0%^20260101~</html>");

        // A redirection to plain http elsewhere is refused like the address itself.
        const PageOutcome away = fetch(client, server.address("/away"));
        QVERIFY(away.failure);
        QCOMPARE(away.failure->kind, WebError::NotPermitted);

        const PageOutcome missing = fetch(client, server.address("/missing"));
        QVERIFY(missing.failure);
        QCOMPARE(missing.failure->kind, WebError::HttpStatus);
        QCOMPARE(missing.failure->httpStatus, 404);

        const PageOutcome tooLong = fetch(client, server.address("/long"));
        QVERIFY(tooLong.failure);
        QCOMPARE(tooLong.failure->kind, WebError::TooLarge);

        // Nothing listens on the discard port.
        const PageOutcome nobody = fetch(client, QStringLiteral("http://127.0.0.1:9/app0.htm"));
        QVERIFY(nobody.failure);
        QCOMPARE(nobody.failure->kind, WebError::NoConnection);
        // Even a plain connection failure carries a reason the user can read.
        QVERIFY(!nobody.failure->detail.empty());
    }

    // Only a complete body takes the target's place; anything less leaves the old file alone
    // and no temporary file behind.
    void savesOnlyACompleteDownload()
    {
        LocalServer server;
        const QByteArray body = payload(300000);
        server.answer("/setup.deb", ok(body));
        Answer cut = ok(body);
        // Half of the whole response, headers included, so the body stops at roughly 150000 of the
        // 300000 bytes its Content-Length promises, and then the server closes.
        cut.sendBytes = cut.response.size() / 2;
        server.answer("/cut.deb", cut);
        platform::QtWebClient client;
        platform::TemporaryDirectory folder;
        const auto target = folder.path() / "Nuvra_Setup.deb";
        // The old file is longer than the new body, so a download written over it in place would
        // leave a tail of 'o' bytes and fail the comparison.
        const std::string older(400000, 'o');
        std::ofstream(target, std::ios::binary) << older;

        std::int64_t received = 0;
        QVERIFY(!download(client, server.address("/setup.deb"), target, &received));
        QCOMPARE(fileText(target), body.toStdString());
        // The last progress report counts the whole body.
        QCOMPARE(received, body.size());

        std::ofstream(target, std::ios::binary | std::ios::trunc) << older;
        auto failure = download(client, server.address("/cut.deb"), target);
        QVERIFY(failure);
        // The early close may be reported either way, so both kinds pass; what matters is that the
        // old file survives.
        QVERIFY(failure->kind == WebError::Incomplete || failure->kind == WebError::NoConnection);
        QCOMPARE(fileText(target), older);

        failure = download(client, server.address("/missing.deb"), target);
        QVERIFY(failure);
        QCOMPARE(failure->kind, WebError::HttpStatus);
        QCOMPARE(fileText(target), older);

        int files = 0;
        for ([[maybe_unused]] const auto& entry :
             std::filesystem::directory_iterator(folder.path()))
            ++files;
        // Only the target is left in the folder, so neither failed download left a temporary file
        // behind.
        QCOMPARE(files, 1);
    }

    // A server that sends a byte now and then never stalls; the deadline ends the transfer
    // all the same: a page's after its fixed time, a download's after the time its length
    // allows. Nothing is left in the folder.
    void aDrippingServerMeetsTheDeadline()
    {
        LocalServer server;
        Answer page = ok(QByteArray(100, 'p'));
        // At 100 ms a byte, the 100-byte body would take about ten seconds, well past the 600 ms
        // page deadline.
        page.dripMs = 100;
        server.answer("/app0.htm", page);
        Answer file = ok(payload(2048));
        file.dripMs = 100;
        server.answer("/setup.deb", file);
        platform::WebLimits limits;
        limits.pageDeadline = std::chrono::milliseconds(600);
        limits.downloadDeadline = std::chrono::milliseconds(300);
        limits.slowestBytesPerSecond = 4096; // 2048 bytes: half a second more
        platform::QtWebClient client(nullptr, nullptr, limits);
        platform::TemporaryDirectory folder;

        QElapsedTimer clock;
        clock.start();
        const PageOutcome fetched = fetch(client, server.address("/app0.htm"));
        const qint64 pageTook = clock.elapsed();
        QVERIFY(fetched.failure);
        QCOMPARE(fetched.failure->kind, WebError::TimedOut);
        // The 600 ms page deadline is shown to the user as 1 s.
        QCOMPARE(fetched.failure->detail, std::string("The server did not finish within 1 s"));
        // The upper bound leaves room for a slow machine while staying far below the ten seconds
        // the drip alone would take.
        QVERIFY2(pageTook >= 600 && pageTook < 3000, qPrintable(QString::number(pageTook)));

        clock.restart();
        const auto failure = download(client, server.address("/setup.deb"), folder.path() / "a");
        const qint64 downloadTook = clock.elapsed();
        QVERIFY(failure);
        QCOMPARE(failure->kind, WebError::TimedOut);
        // The download deadline is 300 ms plus 2048 bytes at 4096 bytes per second (500 ms), so
        // the transfer must last at least 800 ms before it is cut.
        QVERIFY2(downloadTook >= 800 && downloadTook < 3000,
                 qPrintable(QString::number(downloadTook)));
        QVERIFY(std::filesystem::is_empty(folder.path()));
    }

    // A download that announces more than a download may be, or than the disk has room for,
    // is refused before a byte is written; one that does not announce its length is cut off
    // where it passes the limit.
    void anOversizedDownloadIsRefused()
    {
        LocalServer server;
        // The announced length is far beyond the default limit, so the refusal has to come from
        // the header alone; the short body is never saved.
        server.answer("/huge.deb", {"HTTP/1.1 200 OK\r\nContent-Length: 3000000000000\r\n"
                                    "Connection: close\r\n\r\nstart of a huge file"});
        server.answer("/unannounced.deb",
                      {"HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" + payload(5000)});
        // This body announces 5000 bytes, over the small client's 4096-byte limit; the unannounced
        // one carries the same 5000 bytes without a length, so it can only be stopped while
        // streaming.
        server.answer("/big.deb", ok(payload(5000)));
        platform::WebLimits limits;
        limits.largestDownload = 4096;
        platform::QtWebClient small(nullptr, nullptr, limits);
        platform::QtWebClient client;
        platform::TemporaryDirectory folder;
        const auto target = folder.path() / "Nuvra_Setup.deb";

        auto failure = download(client, server.address("/huge.deb"), target);
        QVERIFY(failure);
        QCOMPARE(failure->kind, WebError::TooLarge);
        QVERIFY(std::filesystem::is_empty(folder.path()));

        for (const char* path : {"/big.deb", "/unannounced.deb"}) {
            failure = download(small, server.address(path), target);
            QVERIFY2(failure, path);
            QCOMPARE(failure->kind, WebError::TooLarge);
            QVERIFY(std::filesystem::is_empty(folder.path()));
        }
    }

    // A server's words reach the user only as printable text.
    void aServersReasonIsShownPrintable()
    {
        LocalServer server;
        // The reason phrase carries an escape byte and markup; the expected detail shows the
        // escape replaced with '?' while printable characters, markup included, pass through.
        server.answer("/app0.htm", {"HTTP/1.1 503 Busy\x1b[2J<b>now</b>\r\nContent-Length: 0\r\n"
                                    "Connection: close\r\n\r\n"});
        platform::QtWebClient client;
        const PageOutcome fetched = fetch(client, server.address("/app0.htm"));
        QVERIFY(fetched.failure);
        QCOMPARE(fetched.failure->kind, WebError::HttpStatus);
        QCOMPARE(fetched.failure->detail,
                 std::string("The server answered 503 Busy?[2J<b>now</b>"));
    }

    // Only a regular file is replaced by a download: a FIFO in the installer's place is refused
    // before any request, and stays.
    void aDownloadNeverReplacesAFifo()
    {
        LocalServer server;
        server.answer("/setup.deb", ok("package"));
        platform::QtWebClient client;
        platform::TemporaryDirectory folder;
        const auto target = folder.path() / "Nuvra_Setup.deb";
        // mkfifo returns 0 on success, so the test stops here unless a real FIFO stands at the
        // target.
        QCOMPARE(::mkfifo(target.c_str(), 0600), 0);
        const auto failure = download(client, server.address("/setup.deb"), target);
        QVERIFY(failure);
        QCOMPARE(failure->kind, WebError::CannotWrite);
        QVERIFY(std::filesystem::is_fifo(target));
        // With no request recorded, the refusal came before the server was contacted.
        QVERIFY(server.requested().isEmpty());
    }

    void aDownloadIntoAMissingFolderFails()
    {
        LocalServer server;
        server.answer("/setup.deb", ok("package"));
        platform::QtWebClient client;
        platform::TemporaryDirectory folder;
        const auto failure =
            download(client, server.address("/setup.deb"), folder.path() / "no" / "setup.deb");
        QVERIFY(failure);
        QCOMPARE(failure->kind, WebError::CannotWrite);
        // As with the FIFO, the missing folder is found before any request is made.
        QVERIFY(server.requested().isEmpty());
    }

    // A client that goes away calls nobody back.
    void aDestroyedClientTellsNobody()
    {
        LocalServer server;
        server.answer("/app0.htm", ok("<html>!1.5.0%</html>"));
        bool told = false;
        {
            platform::QtWebClient client;
            client.fetchPage(server.address("/app0.htm").toStdString(),
                             [&](core::Result<std::string, platform::WebFailure>) { told = true; });
            // Even the refused address stays silent, so the refusal is not reported from inside
            // fetchPage itself.
            client.fetchPage("http://example.org/", [&](auto) { told = true; });
        }
        // Gives queued replies and events time to run, so a callback that was still pending would
        // have set told by now.
        QTest::qWait(200);
        QVERIFY(!told);
    }
};

// Runs every slot above in order under a non-GUI application, which provides the event loop that
// the servers, timers and replies need.
QTEST_GUILESS_MAIN(QtWebClientTests)
#include "qt_web_client_tests.moc"
