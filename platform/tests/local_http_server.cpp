#include "platform/tests/local_http_server.h"

#include <QTcpSocket>
#include <QTimer>

namespace nuvra::platform {

LocalHttpServer::Answer LocalHttpServer::ok(const QByteArray& body)
{
    return {"HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(body.size()) +
            "\r\nConnection: close\r\n\r\n" + body};
}

LocalHttpServer::LocalHttpServer()
{
    m_server.listen(QHostAddress::LocalHost);
    connect(&m_server, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* socket = m_server.nextPendingConnection())
            serve(socket);
    });
}

LocalHttpServer::~LocalHttpServer()
{
    for (QTcpSocket* socket : m_server.findChildren<QTcpSocket*>()) {
        disconnect(socket, nullptr, this, nullptr);
        delete socket;
    }
}

QString LocalHttpServer::address(const QString& path) const
{
    return QStringLiteral("http://127.0.0.1:%1%2").arg(m_server.serverPort()).arg(path);
}

void LocalHttpServer::answer(const QByteArray& path, Answer answer)
{
    m_answers[path] = std::move(answer);
}

void LocalHttpServer::serve(QTcpSocket* socket)
{
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    connect(socket, &QObject::destroyed, this, [this, socket] { m_requests.erase(socket); });
    connect(socket, &QTcpSocket::readyRead, this, [this, socket] {
        QByteArray& request = m_requests[socket];
        request += socket->readAll();
        if (!request.contains("\r\n\r\n"))
            return;
        // The path is the second space-separated word of the request line, so "GET /app0.htm
        // HTTP/1.1" gives "/app0.htm"; any query string stays part of the key looked up in
        // m_answers.
        const QByteArray path = request.split(' ').value(1);
        m_requested << path;
        const auto found = m_answers.find(path);
        const Answer answer = found != m_answers.end()
                                  ? found->second
                                  : Answer{"HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n"
                                           "Connection: close\r\n\r\n"};
        const QByteArray sent =
            answer.sendBytes < 0 ? answer.response : answer.response.left(answer.sendBytes);
        if (answer.dripMs > 0) {
            const qsizetype head = sent.indexOf("\r\n\r\n") + 4;
            socket->write(sent.left(head));
            socket->flush();
            drip(socket, sent.mid(head), answer.dripMs);
            return;
        }
        socket->write(sent);
        socket->flush();
        socket->disconnectFromHost();
    });
}

void LocalHttpServer::drip(QTcpSocket* socket, QByteArray rest, int everyMs)
{
    if (rest.isEmpty()) {
        socket->disconnectFromHost();
        return;
    }
    // Because the socket is the timer's context, a socket destroyed between ticks cancels the
    // pending tick instead of leaving it to write through a dangling pointer.
    QTimer::singleShot(everyMs, socket, [this, socket, rest, everyMs] {
        socket->write(rest.left(1));
        socket->flush();
        drip(socket, rest.mid(1), everyMs);
    });
}

} // namespace nuvra::platform
