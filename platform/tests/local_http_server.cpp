#include "platform/tests/local_http_server.h"

#include <QTcpSocket>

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
        const QByteArray path = request.split(' ').value(1);
        m_requested << path;
        const auto found = m_answers.find(path);
        const Answer answer = found != m_answers.end()
                                  ? found->second
                                  : Answer{"HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n"
                                           "Connection: close\r\n\r\n"};
        socket->write(answer.sendBytes < 0 ? answer.response
                                           : answer.response.left(answer.sendBytes));
        socket->flush();
        socket->disconnectFromHost();
    });
}

} // namespace nuvra::platform
