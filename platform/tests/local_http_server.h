#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QTcpServer>

#include <map>

class QTcpSocket;

namespace nuvra::platform {

// A small HTTP server on 127.0.0.1 for tests: each path answers as told; any other path is a
// 404. An answer may be cut off after some bytes, as a broken connection cuts a download, or
// trickle in a byte at a time, as a server does that never stalls and never finishes.
class LocalHttpServer : public QObject {
public:
    struct Answer {
        QByteArray response;      // status line, headers and body
        qsizetype sendBytes = -1; // all of it when negative
        int dripMs = 0;           // when positive, the body goes one byte each so many ms
    };

    // A 200 answer with the body's length announced.
    static Answer ok(const QByteArray& body);

    LocalHttpServer();
    // Closes the connections that are still open (a dripping answer's).
    ~LocalHttpServer() override;
    // "http://127.0.0.1:PORT" followed by the path.
    QString address(const QString& path = {}) const;
    void answer(const QByteArray& path, Answer answer);
    // The paths asked for, in order.
    const QList<QByteArray>& requested() const { return m_requested; }

private:
    void serve(QTcpSocket* socket);
    void drip(QTcpSocket* socket, QByteArray rest, int everyMs);

    QTcpServer m_server;
    std::map<QByteArray, Answer> m_answers;
    std::map<QTcpSocket*, QByteArray> m_requests;
    QList<QByteArray> m_requested;
};

} // namespace nuvra::platform
