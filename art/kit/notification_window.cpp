#include "art/kit/notification_window.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace nuvra::kit {

namespace {

// Asked with the most derived class name first, where Qt's own factory already answers for a
// window, so this one tells a notification window by its type rather than by that name.
QAccessibleInterface* accessibleNotification(const QString&, QObject* object)
{
    if (auto* window = qobject_cast<NotificationWindow*>(object))
        return new QAccessibleWidget(window, QAccessible::Notification);
    return nullptr;
}

} // namespace

NotificationWindow::NotificationWindow(Qt::WindowFlags flags)
    : QWidget(nullptr, flags | Qt::WindowDoesNotAcceptFocus)
{
    // Installed with the first window, before any interface of one is asked for.
    static const bool factoryInstalled =
        (QAccessible::installFactory(accessibleNotification), true);
    Q_UNUSED(factoryInstalled);
    setAttribute(Qt::WA_ShowWithoutActivating);
}

} // namespace nuvra::kit
