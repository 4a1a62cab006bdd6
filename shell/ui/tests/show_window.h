#pragma once

#include <QTest>
#include <QWidget>

namespace nuvra::shell::ui::testing {

// Shows a window at a place of its own with the keyboard in it, as a user meets a toolbox
// opened by its shortcut; the keyboard goes to the active window only.
inline void showActive(QWidget& window)
{
    window.move(40, 40);
    window.show();
    window.activateWindow();
    static_cast<void>(QTest::qWaitForWindowActive(&window));
}

} // namespace nuvra::shell::ui::testing
