/*
 * Carries out desktop requests through Qt. Programs start detached, while addresses and files go
 * to the desktop's default handler.
 */
#include "platform/desktop/qt_desktop_shell.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QStringList>
#include <QUrl>

namespace nuvra::platform {

bool QtDesktopShell::startProgram(const std::string& program, const std::vector<std::string>& args)
{
    const QString path = QString::fromStdString(program);
    const QFileInfo file(path);
    // A missing path, a directory or a file without execute permission is refused before any start
    // is tried.
    if (!file.isFile() || !file.isExecutable())
        return false;
    QStringList arguments;
    for (const std::string& arg : args)
        arguments << QString::fromStdString(arg);
    // The program runs with its own folder as the working directory and keeps running after this
    // process ends.
    return QProcess::startDetached(path, arguments, file.absolutePath());
}

bool QtDesktopShell::openAddress(const std::string& address)
{
    return QDesktopServices::openUrl(QUrl(QString::fromStdString(address)));
}

bool QtDesktopShell::openFile(const std::filesystem::path& file)
{
    // Without a desktop portal this runs xdg-open, which hands a package to the software
    // installer.
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(file.string())));
}

} // namespace nuvra::platform
