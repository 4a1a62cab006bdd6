#include "platform/linux/locale_info.h"

#include <langinfo.h>
#include <locale.h>

namespace nuvra::platform {

std::string monetaryDecimalPoint()
{
    // A locale object of its own: setlocale would change the whole process, under every thread.
    const locale_t user = newlocale(LC_MONETARY_MASK, "", locale_t{});
    if (user == locale_t{})
        return {};
    const char* point = nl_langinfo_l(MON_DECIMAL_POINT, user);
    std::string text = point ? point : "";
    freelocale(user);
    return text;
}

} // namespace nuvra::platform
