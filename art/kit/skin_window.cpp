#include "art/kit/skin_window.h"

#include "art/kit/control_table.h"
#include "art/palette.h"
#include "art/skin.h"
#include "platform/desktop/window_helpers.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QPainter>

namespace nuvra::kit {

namespace {

Qt::WindowFlags flagsOf(WindowLayer layer)
{
    const Qt::WindowFlags skinned = Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint;
    switch (layer) {
    case WindowLayer::Frame:
        return skinned;
    case WindowLayer::Toolbox:
        return skinned | Qt::Tool;
    case WindowLayer::Notice:
        return skinned | Qt::Tool | Qt::WindowDoesNotAcceptFocus;
    case WindowLayer::Splash:
        return skinned | Qt::SplashScreen;
    }
    return skinned;
}

// A notice is heard as a notification, spoken as it shows. Qt's own factory answers first for
// a window under its exact class name, so the window is told by its type.
QAccessibleInterface* accessibleNotice(const QString&, QObject* object)
{
    auto* window = qobject_cast<SkinWindow*>(object);
    if (window && window->layer() == WindowLayer::Notice)
        return new QAccessibleWidget(window, QAccessible::Notification);
    return nullptr;
}

} // namespace

SkinWindow::SkinWindow(std::string_view objectName, const QString& caption, WindowLayer layer,
                       QWidget* parent)
    : QWidget(parent, flagsOf(layer)), m_layer(layer)
{
    // Installed with the first window, before any interface of one is asked for.
    static const bool factoryInstalled = (QAccessible::installFactory(accessibleNotice), true);
    Q_UNUSED(factoryInstalled);
    setObjectName(qs(objectName));
    setWindowTitle(caption);
    setAccessibleName(caption);
    if (layer == WindowLayer::Notice)
        setAttribute(Qt::WA_ShowWithoutActivating);
}

void SkinWindow::setSizeTwips(int widthTwips, int heightTwips)
{
    setFixedSize(platform::twipsToPixels(widthTwips), platform::twipsToPixels(heightTwips));
}

void SkinWindow::setCloseControl(QAbstractButton& control)
{
    connect(&control, &QAbstractButton::clicked, this, &SkinWindow::closeRequested);
}

void SkinWindow::closeForGood()
{
    m_closing = true;
}

void SkinWindow::paintBody(QPainter& painter, const QRect& rect, const QString& title, TitleBar bar)
{
    art::paintFrameBody(painter, rect, platform::twipsToPixels(bar.heightTwips));
    if (bar.heightTwips <= 0 || title.isEmpty())
        return;
    QFont font = painter.font();
    font.setPointSize(8);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(art::palette::mutedText());
    painter.drawText(QRect(platform::twipsToPixels(bar.textLeftTwips), 0, rect.width(),
                           platform::twipsToPixels(bar.heightTwips)),
                     Qt::AlignLeft | Qt::AlignVCenter, title);
}

void SkinWindow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paintBody(painter, rect(), windowTitle(), {});
}

void SkinWindow::mousePressEvent(QMouseEvent*)
{
    platform::DragWindow(*this);
}

void SkinWindow::keyPressEvent(QKeyEvent* event)
{
    if (m_closesOnEscape && event->key() == Qt::Key_Escape &&
        event->modifiers() == Qt::NoModifier) {
        emit closeRequested();
        return;
    }
    QWidget::keyPressEvent(event);
}

void SkinWindow::closeEvent(QCloseEvent* event)
{
    // A close from the window manager (Alt+F4) goes the way of the close control; the program's
    // own closes (its end among them) go through.
    if (m_closing || !event->spontaneous()) {
        event->accept();
        return;
    }
    event->ignore();
    emit closeRequested();
}

Fade::Fade(QWidget& window) : QObject(&window), m_window(window)
{
    m_timer.setInterval(kIntervalMs);
    connect(&m_timer, &QTimer::timeout, this, &Fade::step);
}

void Fade::fadeIn()
{
    m_rising = true;
    m_timer.start();
}

void Fade::fadeOut(std::function<void()> faded)
{
    m_rising = false;
    m_faded = std::move(faded);
    m_timer.start();
}

void Fade::step()
{
    if (m_rising) {
        // Risen: the timer rests until the fade out.
        if (m_level > kTop) {
            m_timer.stop();
            return;
        }
        m_level += kStep;
    } else if (m_level > kBottom) {
        m_level -= kStep;
    } else {
        m_timer.stop();
        if (m_faded)
            m_faded();
        return;
    }
    m_window.setWindowOpacity(std::max(0, m_level) / 255.0);
}

} // namespace nuvra::kit
