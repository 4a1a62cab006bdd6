/*
 * Decides whether a URL may be fetched: https with any host, plain http only when the lowercased
 * host is "localhost" or parses as a loopback address, and nothing else.
 */
#include "platform/net/address_policy.h"

#include <QHostAddress>
#include <QUrl>

namespace nuvra::platform {

bool isPermittedAddress(const QUrl& address)
{
    if (!address.isValid() || address.host().isEmpty())
        return false;
    const QString scheme = address.scheme().toLower();
    if (scheme == QLatin1String("https"))
        return true;
    if (scheme != QLatin1String("http"))
        return false;
    const QString host = address.host().toLower();
    return host == QLatin1String("localhost") || QHostAddress(host).isLoopback();
}

} // namespace nuvra::platform
