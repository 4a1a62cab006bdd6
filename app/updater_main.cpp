#include "platform/desktop/qt_desktop_shell.h"
#include "platform/desktop/window_helpers.h"
#include "platform/linux/config_paths.h"
#include "platform/linux/ini_settings_backend.h"
#include "platform/net/qt_web_client.h"
#include "updater/update_places.h"
#include "updater/updater_flow.h"
#include "updater/version_settings.h"
#include "updater/ui/update_window.h"

#include <QApplication>

// The updater: a silent check against the update feed ("Downlink" is "0"), or the download of
// the installer that the calculator handed over. It takes no arguments.
int main(int argc, char** argv)
{
    using namespace nuvra;
    platform::PreferX11OnWayland();
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Nuvra_Updater"));
    // A silent check shows no window; the flow says when the program ends.
    QApplication::setQuitOnLastWindowClosed(false);

    platform::IniSettingsBackend backend(platform::settingsDirectory());
    updater::BackendVersionSettings settings(backend);
    platform::QtWebClient web;
    platform::QtDesktopShell desktop;
    updater::ui::UpdateWindow window;
    const updater::UpdateAddresses addresses =
        updater::updateAddresses(platform::updateServer(updater::builtInUpdateServer()));
    updater::UpdaterFlow flow(
        {settings, web, desktop, window},
        {addresses.updaterFeed, addresses.changelog, platform::cacheDirectory(),
         (QApplication::applicationDirPath() + QStringLiteral("/Nuvra")).toStdString()});
    QObject::connect(&window, &updater::ui::UpdateWindow::closed, &application,
                     &QApplication::quit, Qt::QueuedConnection);
    window.setFlow(flow);
    flow.load();
    return application.exec();
}
