/*
 * Builds the centred, self-closing confirmation popup and its longer-lived message form. The
 * constructor picks the background picture from the kind string and lays out two labels that only
 * the shortcut kind shows. It then starts the fade-in and a 250 ms step timer, and when the tick
 * count reaches m_fadeOutAtTick the fade-out begins; its callback closes the window, which deletes
 * itself. message() reuses the constructor, then raises the tick limit, fills and sizes the label
 * and centres the window again. closeEvent stops the fade and the timer before emitting closed.
 */
#include "shell/ui/popup_window.h"

#include "art/kit/control_table.h"
#include "art/palette.h"
#include "platform/twips.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QScreen>

namespace nuvra::shell::ui {

using platform::twipsToPixels;

namespace {

// With kFadeOutAtTick 4 the fade-out starts 4 × 250 = 1000 ms after construction; with
// kMessageFadeOutAtTick 40 it starts 40 × 250 = 10 000 ms after.
constexpr int kSequenceIntervalMs = 250;
constexpr int kFadeOutAtTick = 4;
constexpr int kMessageFadeOutAtTick = 40; // ten seconds
constexpr int kMessageWidthTwips = 6000;
constexpr int kMessageMarginTwips = 300;

// The match is exact and case-sensitive; any other string, such as "message", falls back to Plain.
art::PopupPicture pictureFor(const QString& kind)
{
    if (kind == "copy")
        return art::PopupPicture::Copy;
    if (kind == "altr")
        return art::PopupPicture::AltR;
    if (kind == "shiftr")
        return art::PopupPicture::ShiftR;
    if (kind == "shortcut")
        return art::PopupPicture::Shortcut;
    return art::PopupPicture::Plain;
}

} // namespace

PopupWindow::PopupWindow(const QString& kind, const QString& toolboxName, const QString& letter)
    : SkinWindow("pop", QStringLiteral("Nuvra Popup"), kit::WindowLayer::Notice),
      m_picture(pictureFor(kind)), m_fade(*this), m_fadeOutAtTick(kFadeOutAtTick)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_DeleteOnClose);
    setSizeTwips(kWidthTwips, kHeightTwips);
    // Centres on the primary screen by lining up the window and screen centres; with no primary
    // screen the window keeps its default position.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());

    auto* alpha = new QLabel(letter, this);
    alpha->setObjectName("alpha");
    alpha->setAlignment(Qt::AlignCenter);
    // The letter takes the full-width band from one eighth to five eighths of the height, and the
    // name the band from five eighths to seven eighths.
    alpha->setGeometry(0, height() / 8, width(), height() / 2);
    kit::applyTextRole(*alpha, kit::TextRole::Shortcut);
    auto* label = new QLabel(toolboxName, this);
    label->setObjectName("Label");
    label->setAlignment(Qt::AlignCenter);
    label->setGeometry(0, height() * 5 / 8, width(), height() / 4);
    kit::applyTextRole(*label, kit::TextRole::Notice);
    // Only the shortcut kind shows the letter and the name. Every other kind shows just its
    // picture, and its accessible name becomes the picture's words joined by ": ".
    const bool shortcut = m_picture == art::PopupPicture::Shortcut;
    alpha->setVisible(shortcut);
    label->setVisible(shortcut);
    setAccessibleName(shortcut ? toolboxName : art::popupWords(m_picture).join(": "));

    // The window starts at 200 of 255; the first step drops it to 6 and it rises from there.
    setWindowOpacity(200.0 / 255.0);
    m_sequence.setInterval(kSequenceIntervalMs);
    // The fade-out starts once, when the count equals the limit; stopping the timer keeps the
    // count from passing it.
    connect(&m_sequence, &QTimer::timeout, this, [this] {
        if (++m_ticks == m_fadeOutAtTick) {
            m_fade.fadeOut([this] { close(); });
            m_sequence.stop();
        }
    });
    m_fade.fadeIn();
    m_sequence.start();
}

PopupWindow* PopupWindow::message(const QString& text)
{
    auto* popup = new PopupWindow("message", {}, {});
    popup->m_message = true;
    // This is set after the constructor started the timer, and it still applies because no timeout
    // can fire before control returns to the event loop.
    popup->m_fadeOutAtTick = kMessageFadeOutAtTick;
    auto* label = popup->findChild<QLabel*>("Label");
    // A long path has no spaces; let it wrap after its slashes.
    QString shown = text;
    // A zero-width space after each slash gives word wrap a break point there, so "a/b" becomes
    // "a/", a zero-width space, then "b". The accessible name keeps the raw text.
    shown.replace('/', QStringLiteral("/\u200B"));
    label->setText(shown);
    label->setWordWrap(true);
    label->setAccessibleName(text);
    label->setVisible(true);
    const int margin = twipsToPixels(kMessageMarginTwips);
    const int width = twipsToPixels(kMessageWidthTwips);
    // The height is the wrapped text height at the inner width plus both margins, and it is never
    // less than half the normal popup height.
    const int height = label->heightForWidth(width - 2 * margin) + 2 * margin;
    popup->setFixedSize(width, std::max(height, twipsToPixels(kHeightTwips) / 2));
    // The label is placed after setFixedSize so that it fills the final height, which is taller
    // than the text when the minimum applies.
    label->setGeometry(margin, margin, width - 2 * margin, popup->height() - 2 * margin);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        popup->move(screen->geometry().center() - popup->rect().center());
    popup->setAccessibleName(text);
    return popup;
}

// Only message popups close on a click; the press is accepted in every case.
void PopupWindow::mousePressEvent(QMouseEvent* event)
{
    if (m_message)
        close();
    event->accept();
}

void PopupWindow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    art::paintPopup(painter, rect(), m_picture);
}

// Stopping both first keeps a pending tick or fade step from acting on a closing window, so a
// message closed by a click also drops its later fade-out.
void PopupWindow::closeEvent(QCloseEvent* event)
{
    m_fade.stop();
    m_sequence.stop();
    emit closed();
    event->accept();
}

} // namespace nuvra::shell::ui
