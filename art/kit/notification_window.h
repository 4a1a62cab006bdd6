#pragma once

#include <QWidget>

namespace nuvra::kit {

// A window that tells something in passing and never takes the focus (a copy notice, a
// shortcut's confirmation). Assistive technology sees it as a notification named by its
// accessible name, which screen readers speak as soon as it shows.
class NotificationWindow : public QWidget {
    Q_OBJECT
public:
    explicit NotificationWindow(Qt::WindowFlags flags);
};

} // namespace nuvra::kit
