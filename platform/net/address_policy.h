#pragma once

class QUrl;

namespace nuvra::platform {

// The addresses the programs fetch from: https anywhere (the certificate is verified), plain
// http only on this machine (a loopback address or "localhost"), nothing else.
bool isPermittedAddress(const QUrl& address);

} // namespace nuvra::platform
