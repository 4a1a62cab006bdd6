/*
 * Shows a single frameless, always-on-top tooltip that never takes the focus, with its text in one
 * centred label that fills the window. ShowTooltip places the tooltip from the control's top-level
 * window. It converts positions and sizes to twips for tooltipPlace, converts the answer back to
 * pixels, then shows the window and sets the text. A repeating timer hides the tooltip, and a
 * mouse move over the label hides it at once. paintEvent draws the skin's tooltip background
 * beneath the label.
 */
#include "shell/ui/tooltip_window.h"

#include "art/kit/control_table.h"
#include "art/palette.h"
#include "art/skin.h"
#include "platform/desktop/window_helpers.h"
#include "platform/twips.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>

namespace nuvra::shell::ui {

using platform::pixelsToTwips;
using platform::twipsToPixels;

TooltipWindow::TooltipWindow()
    : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                           Qt::WindowDoesNotAcceptFocus)
{
    setObjectName("tltp");
    setWindowTitle("Nuvra Tooltip");
    setAttribute(Qt::WA_ShowWithoutActivating);
    // The size is fixed from kWidthTwips and kHeightTwips converted to pixels. ShowTooltip hands
    // the same two constants to tooltipPlace, so the placement matches the window's real size.
    setFixedSize(twipsToPixels(kWidthTwips), twipsToPixels(kHeightTwips));
    platform::MakeTransparent(*this, true, false, 220);
    m_label = new QLabel("Nuvra", this);
    m_label->setObjectName("lbl");
    m_label->setAlignment(Qt::AlignCenter);
    m_label->setGeometry(rect());
    kit::applyTextRole(*m_label, kit::TextRole::Tip);
    m_label->setMouseTracking(true);
    // Mouse tracking together with this filter makes any mouse move over the label hide the
    // tooltip at once. The label fills the whole window, so this covers the tooltip everywhere.
    m_label->installEventFilter(this);
    m_hideTimer.setInterval(5000);
    connect(&m_hideTimer, &QTimer::timeout, this, &TooltipWindow::HideTooltip);
}

void TooltipWindow::ShowTooltip(const QWidget& control, const QString& text, int dy, int dx)
{
    // tooltipPlace works in twips from the top-level window's position, the control's offset
    // inside it and the control's width. Its result is converted back to pixels for move.
    const QWidget* form = control.window();
    const QPoint controlInForm = control.mapTo(form, QPoint(0, 0));
    const TooltipPlace place =
        tooltipPlace(pixelsToTwips(form->x()), pixelsToTwips(form->y()),
                     pixelsToTwips(controlInForm.x()), pixelsToTwips(controlInForm.y()),
                     pixelsToTwips(control.width()), kWidthTwips, kHeightTwips, dy, dx);
    move(twipsToPixels(place.left), twipsToPixels(place.top));
    show();
    m_label->setText(text);
    // Once running the timer is not restarted: it hides the tooltip every five seconds.
    if (!m_hideTimer.isActive())
        m_hideTimer.start();
}

void TooltipWindow::HideTooltip()
{
    hide();
}

QString TooltipWindow::text() const
{
    return m_label->text();
}

void TooltipWindow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    art::paintTooltip(painter, rect());
}

bool TooltipWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_label && event->type() == QEvent::MouseMove)
        HideTooltip();
    return QWidget::eventFilter(watched, event);
}

} // namespace nuvra::shell::ui
