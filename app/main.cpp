#include "app/calculator_app.h"
#include "platform/desktop/window_helpers.h"

#include <QApplication>
#include <QTimer>

#include <string>
#include <vector>

int main(int argc, char** argv)
{
    // The calculator places its windows and grabs system-wide keys, which Wayland does not
    // allow.
    nuvra::platform::PreferX11OnWayland();

    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Nuvra"));
    QApplication::setQuitOnLastWindowClosed(false);

    // Scripts and tests may ask for a quit after a delay; every other word goes to the start-up.
    std::vector<std::string> arguments;
    int quitAfterMs = -1;
    const QStringList args = QApplication::arguments();
    for (qsizetype i = 1; i < args.size(); ++i) {
        if (args.at(i) == QLatin1String("--quit-after") && i + 1 < args.size())
            quitAfterMs = args.at(++i).toInt();
        else
            arguments.push_back(args.at(i).toStdString());
    }

    nuvra::app::CalculatorApp calculator(QApplication::applicationDirPath());
    // The updater takes a download over: the calculator leaves its event loop at once, saving
    // nothing.
    QObject::connect(
        &calculator, &nuvra::app::CalculatorApp::endingForUpdate, &application,
        [] { QApplication::exit(0); }, Qt::QueuedConnection);
    if (!calculator.start(arguments))
        return 0;
    if (quitAfterMs >= 0)
        QTimer::singleShot(quitAfterMs, &application, &QApplication::quit);
    return application.exec();
}
