#pragma once

#include "platform/net/qt_web_client.h"
#include "shell/settings/settings_store.h"
#include "shell/update_check.h"
#include "updater/ui/update_window.h"

#include <QObject>

#include <functional>

namespace nuvra::platform {
class DesktopShell;
}

namespace nuvra::shell::ui {

// The calculator's update window with what it works with: the check, its own connection to the
// update server (dropped with the window, so nothing answers a window that is gone) and the
// store's section "Version". Each opening is a fresh one.
class UpdateCheckWindow : public QObject {
    Q_OBJECT
public:
    UpdateCheckWindow(SettingsStore& store, platform::DesktopShell& desktop,
                      UpdateCheck::Places places, std::function<void()> endCalculator);

    updater::ui::UpdateWindow& window() { return m_window; }
    UpdateCheck& check() { return m_check; }

signals:
    // The window was closed; its owner may delete it now.
    void closed();

private:
    StoreVersionSettings m_settings;
    platform::QtWebClient m_web;
    updater::ui::UpdateWindow m_window;
    UpdateCheck m_check;
};

} // namespace nuvra::shell::ui
