/*
 * Exercises the Qt UpdateWindow as the host of a real UpdaterFlow, checking what a screen reader
 * hears, keyboard focus, button placement and the real one-second timers. Rig builds the fakes,
 * the window and the flow in member order, and setFlow then makes the window serve that flow. The
 * helpers walk the window's visible child widgets through QAccessible and keep only named buttons
 * and labels, so tests assert on what assistive tools would see. QTRY_ macros spin the event loop
 * wherever a press or a timer takes effect later.
 */
#include "art/kit/skin_button.h"
#include "platform/fake_desktop_shell.h"
#include "platform/fake_settings_backend.h"
#include "platform/fake_web_client.h"
#include "platform/temporary_directory.h"
#include "updater/ui/update_window.h"
#include "updater/updater_flow.h"
#include "updater/version_settings.h"

#include <QAccessible>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>

using namespace nuvra;
using updater::UpdateState;

namespace {

// Names version 1.5.0, newer than the Rig's stored 1.4.1, and an installer address.
constexpr const char* kNewRelease = "!1.5.0%^20260101~@https://u.example.org/n_1.5.0.deb;";

// One control as heard: its spoken name, a coarse role, and whether it is enabled and offers a
// press action.
struct Heard {
    QString name;
    QString role;
    bool enabled = false;
    bool pressable = false;
};

// The window's buttons and labels on screen, as a screen reader hears them.
QList<Heard> heard(QWidget& window)
{
    QList<Heard> out;
    for (QWidget* child : window.findChildren<QWidget*>()) {
        // isVisibleTo the window rather than isVisible, so the walk works even while the window
        // itself is hidden.
        if (!child->isVisibleTo(&window))
            continue;
        QAccessibleInterface* item = QAccessible::queryAccessibleInterface(child);
        // Widgets without an accessibility interface are skipped.
        if (!item)
            continue;
        Heard entry;
        entry.name = item->text(QAccessible::Name);
        // Only buttons and static text keep a role; anything else becomes "other" and is dropped
        // below, as are unnamed entries.
        entry.role = item->role() == QAccessible::Button      ? "button"
                     : item->role() == QAccessible::StaticText ? "label"
                                                               : "other";
        entry.enabled = !item->state().disabled;
        // A button counts as pressable only if its action interface lists the standard press
        // action, the one assistive tools invoke.
        entry.pressable = item->actionInterface() &&
                          item->actionInterface()->actionNames().contains(
                              QAccessibleActionInterface::pressAction());
        if (entry.role != "other" && !entry.name.isEmpty())
            out << entry;
    }
    return out;
}

bool hasEnabledButton(QWidget& window, const QString& name)
{
    // Requires an exact name match and an enabled, pressable button, so a hidden or disabled cross
    // spoken as "Close" does not count.
    for (const Heard& entry : heard(window))
        if (entry.role == "button" && entry.name == name && entry.enabled && entry.pressable)
            return true;
    return false;
}

bool hasLabel(QWidget& window, const QString& text)
{
    for (const Heard& entry : heard(window))
        if (entry.role == "label" && entry.name == text)
            return true;
    return false;
}

} // namespace

class UpdateWindowTests : public QObject {
    Q_OBJECT
private:
    // The flow holds references to settings, web, desktop and window, so they are declared before
    // it and are destroyed after it.
    struct Rig {
        platform::FakeSettingsBackend backend;
        updater::BackendVersionSettings settings{backend};
        platform::FakeWebClient web;
        platform::FakeDesktopShell desktop;
        platform::TemporaryDirectory cache;
        updater::ui::UpdateWindow window;
        updater::UpdaterFlow flow{
            {settings, web, desktop, window, [] { return updater::CalendarTime{2026, 12, 13}; }},
            {"https://u.example.org/nuvra/app0.htm", "https://u.example.org/nuvra/changelog.htm",
             cache.path(), "/opt/nuvra/Nuvra"}};
        Rig()
        {
            // Write results are dropped; the seeded version and build are what the flow compares
            // the feed with.
            static_cast<void>(backend.write("Nuvra", "Version", "Version", "1.4.1"));
            static_cast<void>(backend.write("Nuvra", "Version", "Build", "20150511"));
            // setFlow connects the buttons and renders once, so it has to follow the construction
            // of both window and flow.
            window.setFlow(flow);
        }
    };

private slots:
    void aSilentCheckShowsNothing()
    {
        Rig rig;
        QSignalSpy closed(&rig.window, &updater::ui::UpdateWindow::closed);
        // A check keeps the window hidden, and an up-to-date answer emits closed once without ever
        // showing it.
        rig.flow.load();
        QVERIFY(!rig.window.isVisible());
        rig.web.answerPage("!1.4.1%^20150511~");
        QCOMPARE(closed.count(), 1);
        QVERIFY(!rig.window.isVisible());
    }

    void anUpdateIsShownAndHeardWithItsMessage()
    {
        Rig rig;
        rig.flow.load();
        rig.web.answerPage(kNewRelease);
        QVERIFY(rig.window.isVisible());
        QCOMPARE(rig.window.windowTitle(), QString("Updater"));
        // The object name is the one the window passes to SkinWindow in its constructor.
        QCOMPARE(rig.window.objectName(), QString("upd8"));
        QVERIFY(hasLabel(rig.window, "Update from 1.4.1 to 1.5.0"));
        // The headline label is heard under its own text.
        QVERIFY(hasLabel(rig.window, rig.window.headline()));
        QVERIFY(hasEnabledButton(rig.window, "Download"));
        QVERIFY(hasEnabledButton(rig.window, "Close")); // the cross
        QVERIFY(hasEnabledButton(rig.window, "What's new"));
        QVERIFY(!hasEnabledButton(rig.window, "Check"));
        // The keyboard starts on Download, and Enter presses it.
        QCOMPARE(rig.window.focusWidget(), rig.window.controls().widget("Down"));

        QAccessibleInterface* download =
            QAccessible::queryAccessibleInterface(rig.window.controls().widget("Down"));
        // Triggers Download the way a screen reader does, through the accessible press action.
        download->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        // The press is shown as a click, which lands a moment later.
        QTRY_COMPARE(rig.flow.screen().state, UpdateState::Downloading);
        QVERIFY(rig.window.isVisible());
        // While downloading there is no way to close.
        QVERIFY(!hasEnabledButton(rig.window, "Close"));
        // 512 KiB of 1 MiB gives 512*1024*100/(1024*1024) = 50 in the detail's percentage.
        rig.web.reportProgress(512 * 1024, 1024 * 1024);
        QVERIFY2(rig.window.detail().contains("50 %"), qPrintable(rig.window.detail()));
    }

    void aFailedDownloadSaysSoAndOffersClose()
    {
        Rig rig;
        // A stored Downlink makes load() start downloading with the window shown.
        static_cast<void>(rig.backend.write("Nuvra", "Version", "Downlink",
                                            "https://u.example.org/n.deb"));
        rig.flow.load();
        QVERIFY(rig.window.isVisible());
        QCOMPARE(rig.flow.screen().state, UpdateState::Downloading);
        rig.web.fail(platform::WebError::HttpStatus, "The server answered 404 Not Found");
        QCOMPARE(rig.window.headline(), QString("The download failed"));
        QVERIFY(hasLabel(rig.window, "The download failed"));
        // The failure's own text comes first with a full stop added, then the advice.
        QVERIFY(rig.window.detail().startsWith("The server answered 404 Not Found."));
        QVERIFY(hasLabel(rig.window, rig.window.detail()));
        QVERIFY(hasEnabledButton(rig.window, "Close"));
        QVERIFY(hasEnabledButton(rig.window, "Check again"));
        // Close stands in the top right corner, clear of the close cross.
        const QRect close = rig.window.controls().widget("Closeb")->geometry();
        const QRect cross = rig.window.controls().widget("but")->geometry();
        QVERIFY(close.top() < rig.window.height() / 3);
        QVERIFY(!close.intersects(cross));

        QSignalSpy closed(&rig.window, &updater::ui::UpdateWindow::closed);
        // Escape reaches the flow's pressCross; in a download session this closes the window and
        // starts the program path once.
        QTest::keyClick(&rig.window, Qt::Key_Escape);
        QCOMPARE(closed.count(), 1);
        QVERIFY(!rig.window.isVisible());
        QCOMPARE(rig.desktop.starts.size(), std::size_t{1});
    }

    void checkAgainWaitsOneSecond()
    {
        Rig rig;
        static_cast<void>(rig.backend.write("Nuvra", "Version", "Downlink", "https://u/n.deb"));
        rig.flow.load();
        rig.web.fail(platform::WebError::NoConnection, "Connection refused");
        // A real click goes through the connection setFlow made.
        rig.window.controls().button("Recheck")->click();
        QCOMPARE(rig.flow.screen().state, UpdateState::Checking);
        QCOMPARE(rig.web.openCount(), std::size_t{0});
        // The Recheck QTimer fires after about a second; three seconds leaves room for a slow
        // event loop.
        QTRY_COMPARE_WITH_TIMEOUT(rig.web.openCount(), std::size_t{1}, 3000);
        rig.web.answerPage(kNewRelease);
        QCOMPARE(rig.flow.screen().state, UpdateState::Available);
    }

    void aCompleteDownloadLeavesAndOpensTheInstallerASecondLater()
    {
        Rig rig;
        static_cast<void>(rig.backend.write("Nuvra", "Version", "Downlink", "https://u/n.deb"));
        QSignalSpy closed(&rig.window, &updater::ui::UpdateWindow::closed);
        rig.flow.load();
        rig.web.answerDownload("installer");
        // The window hides as soon as the download completes, but the installer opens only when
        // the Launch timer fires.
        QVERIFY(!rig.window.isVisible());
        QVERIFY(rig.desktop.files.empty());
        QTRY_COMPARE_WITH_TIMEOUT(rig.desktop.files.size(), std::size_t{1}, 3000);
        QCOMPARE(closed.count(), 1);
    }
};

QTEST_MAIN(UpdateWindowTests)
#include "update_window_tests.moc"
