#pragma once

#include <string>

namespace nuvra::platform {

// The monetary decimal separator of the user's locale (the environment's LC_MONETARY), read
// without touching the process locale; empty when the locale is not available.
std::string monetaryDecimalPoint();

} // namespace nuvra::platform
