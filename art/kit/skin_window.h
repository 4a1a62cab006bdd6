#pragma once

#include "platform/twips.h"

#include <QTimer>
#include <QWidget>

#include <functional>
#include <string_view>

class QAbstractButton;
class QPainter;

namespace nuvra::kit {

// How a skinned window stands among the others.
enum class WindowLayer {
    Frame,   // the program's main window: on top, in the task bar
    Toolbox, // on top, not in the task bar
    Notice,  // on top, not in the task bar, never taking the keyboard
    Splash,  // the start-up picture
};

// The title bar a window paints over its body; no title bar when its height is 0.
struct TitleBar {
    int heightTwips = 230;
    int textLeftTwips = 150;
};

// The base of every skinned window: borderless, titled by its caption (which listeners hear),
// sized in twips, its body and title painted by the skin, dragged by the skin, and closed by
// one route: its close control, Escape and the window manager's close all emit closeRequested,
// and the owner decides what closing means. A window that paints its own body overrides
// paintEvent.
class SkinWindow : public QWidget {
    Q_OBJECT
public:
    SkinWindow(std::string_view objectName, const QString& caption, WindowLayer layer,
               QWidget* parent = nullptr);

    void setSizeTwips(int widthTwips, int heightTwips);
    // The control whose click asks to close the window.
    void setCloseControl(QAbstractButton& control);
    // Escape asks to close the window unless the window uses the key itself.
    void setClosesOnEscape(bool closes) { m_closesOnEscape = closes; }
    // Lets the next close through: the owner has decided to close the window for good.
    void closeForGood();
    bool closingForGood() const { return m_closing; }
    WindowLayer layer() const { return m_layer; }

    // Paints a skinned body with its title bar and title: the one painter of every window body.
    static void paintBody(QPainter& painter, const QRect& rect, const QString& title, TitleBar bar);

signals:
    // The close control, Escape or the window manager asked to close the window.
    void closeRequested();

protected:
    void paintEvent(QPaintEvent* event) override;
    // Any button on the skin drags the window.
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    WindowLayer m_layer;
    bool m_closing = false;
    bool m_closesOnEscape = true;
};

// The fade of the notices and the splash: the window's opacity steps by 6 of 255 every 8 ms, up
// to just above 230, or down until it is 5 or less, when `faded` is called. The level starts at
// 0 whatever opacity the window shows before the first step.
class Fade : public QObject {
    Q_OBJECT
public:
    explicit Fade(QWidget& window);

    void fadeIn();
    void stop() { m_timer.stop(); }
    void fadeOut(std::function<void()> faded);
    int level() const { return m_level; }

private:
    void step();

    static constexpr int kStep = 6;
    static constexpr int kTop = 230;
    static constexpr int kBottom = 5;
    static constexpr int kIntervalMs = 8;

    QWidget& m_window;
    QTimer m_timer;
    int m_level = 0;
    bool m_rising = true;
    std::function<void()> m_faded;
};

} // namespace nuvra::kit
