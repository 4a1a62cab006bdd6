#pragma once

#include <cstddef>
#include <string_view>

namespace nuvra::core {

// The ASCII digits only, whatever the locale says.
constexpr bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Upper-case ASCII letters become lower case; every other byte stays as it is.
constexpr char asciiLower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Equal but for the case of ASCII letters.
constexpr bool equalsIgnoringCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (asciiLower(a[i]) != asciiLower(b[i]))
            return false;
    }
    return true;
}

} // namespace nuvra::core
