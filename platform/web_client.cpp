/*
 * Works byte by byte on a copy, so each byte of a multibyte UTF-8 character becomes its own
 * question mark.
 */
#include "platform/web_client.h"

namespace nuvra::platform {

std::string printableText(std::string_view text)
{
    std::string printable(text);
    for (char& c : printable) {
        if (c < ' ' || c > '~')
            c = '?';
    }
    return printable;
}

} // namespace nuvra::platform
