#include "art/kit/skin_window.h"

#include "art/kit/control_table.h"
#include "art/palette.h"
#include "art/skin.h"
#include "platform/desktop/window_helpers.h"

#include <QAbstractButton>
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
    }
    return skinned;
}

} // namespace

SkinWindow::SkinWindow(std::string_view objectName, const QString& caption, WindowLayer layer,
                       QWidget* parent)
    : QWidget(parent, flagsOf(layer))
{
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
    paintBody(painter, rect(), windowTitle(), m_titleBar);
}

void SkinWindow::mousePressEvent(QMouseEvent*)
{
    platform::DragWindow(*this);
}

void SkinWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        emit closeRequested();
        return;
    }
    QWidget::keyPressEvent(event);
}

void SkinWindow::closeEvent(QCloseEvent* event)
{
    if (m_closing) {
        event->accept();
        return;
    }
    // A close from the window manager (Alt+F4) goes the way of the close control.
    event->ignore();
    emit closeRequested();
}

} // namespace nuvra::kit
