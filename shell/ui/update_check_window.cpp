/*
 * Wires one opening of the update window. The check is built over the settings, the web client,
 * the desktop and the window. The window's closed signal is forwarded, and the window gets the
 * check as its flow before load starts it.
 */
#include "shell/ui/update_check_window.h"

namespace nuvra::shell::ui {

// m_check is declared after m_settings, m_web and m_window, so those members are already built
// when it takes them.
UpdateCheckWindow::UpdateCheckWindow(SettingsStore& store, platform::DesktopShell& desktop,
                                     UpdateCheck::Places places,
                                     std::function<void()> endCalculator)
    : m_settings(store),
      m_check({m_settings, m_web, desktop, m_window}, std::move(places), std::move(endCalculator))
{
    connect(&m_window, &updater::ui::UpdateWindow::closed, this, &UpdateCheckWindow::closed);
    m_window.setFlow(m_check);
    m_check.load();
}

} // namespace nuvra::shell::ui
