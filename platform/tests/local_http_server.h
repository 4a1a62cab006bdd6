#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QTcpServer>

#include <map>

class QTcpSocket;

namespace nuvra::platform {

// A small HTTP server on 127.0.0.1 for tests: each path answers as told; any other path is a
// 404. An answer may be cut off after some bytes, as a broken connection cuts a download.
class LocalHttpServer : public QObject {
public:
    struct Answer {
        QByteArray response;   // status line, headers and body
        qsizetype sendBytes = -1; // all of it when negative
    };

    // A 200 answer with the body's length announced.
    static Answer ok(const QByteArray& body);

    LocalHttpServer();
    // "http://127.0.0.1:PORT" followed by the path.
    QString address(const QString& path = {}) const;
    void answer(const QByteArray& path, Answer answer);
    // The paths asked for, in order.
    const QList<QByteArray>& requested() const { return m_requested; }

private:
    void serve(QTcpSocket* socket);

    QTcpServer m_server;
    std::map<QByteArray, Answer> m_answers;
    std::map<QTcpSocket*, QByteArray> m_requests;
    QList<QByteArray> m_requested;
};

} // namespace nuvra::platform
