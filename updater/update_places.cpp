/*
 * Builds the update server's page addresses from a base address and derives the name under which a
 * downloaded installer is saved.
 */
#include "updater/update_places.h"

#include <algorithm>

#ifndef NUVRA_UPDATE_SERVER_DEFAULT
#error "the build names the update server's base address"
#endif

namespace nuvra::updater {
namespace {

// Only ASCII letters and digits count, whatever the locale.
bool isAlphanumeric(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

} // namespace

UpdateAddresses updateAddresses(std::string_view base)
{
    while (!base.empty() && base.back() == '/')
        base.remove_suffix(1);
    const std::string root(base);
    return {root + "/nuvra/app0.htm", root + "/app0.htm", root + "/nuvra/changelog.htm"};
}

std::string_view builtInUpdateServer()
{
    // The #error above stops the build unless this macro is defined.
    return NUVRA_UPDATE_SERVER_DEFAULT;
}

std::string InstallerFileName(std::string_view address)
{
    constexpr std::string_view kBaseName = "Nuvra_Setup";
    // The path alone: without the query and the fragment, and past the scheme and host.
    address = address.substr(0, std::min(address.find('?'), address.find('#')));
    if (const std::size_t scheme = address.find("://"); scheme != std::string_view::npos) {
        const std::size_t path = address.find('/', scheme + 3);
        // A host with no path names no file, so the bare base name follows.
        address = path == std::string_view::npos ? std::string_view{} : address.substr(path);
    }
    // With no slash, rfind gives npos and npos + 1 wraps to 0, so the whole name is used.
    const std::string_view fileName = address.substr(address.rfind('/') + 1);
    const std::size_t dot = fileName.rfind('.');
    // "setup." or "setup" both give "Nuvra_Setup".
    if (dot == std::string_view::npos || dot + 1 == fileName.size())
        return std::string(kBaseName);
    const std::string_view extension = fileName.substr(dot + 1);
    if (!std::all_of(extension.begin(), extension.end(), isAlphanumeric))
        return std::string(kBaseName);
    return std::string(kBaseName) + "." + std::string(extension);
}

} // namespace nuvra::updater
