/*
 * Runs the startup splash: show, fade in, and a 250 ms step timer whose fourth tick starts the
 * fade-out and whose fifth emits frameDue and raises the splash. A separate 40 ms timer advances
 * the frame counter that paintEvent uses to turn three arcs. faded() runs when the fade-out ends
 * and makes sure frameDue has been emitted, only once. It then stops the animation, closes the
 * window and emits finished.
 */
#include "shell/ui/splash_window.h"

#include "art/palette.h"
#include "art/skin.h"
#include "platform/twips.h"

#include <QPainter>

namespace nuvra::shell::ui {

using platform::twipsToPixels;

namespace {

constexpr int kStepMs = 250;
constexpr int kAnimationMs = 40;

} // namespace

SplashWindow::SplashWindow()
    : SkinWindow("splash", QStringLiteral("Nuvra"), kit::WindowLayer::Splash), m_fade(*this)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setSizeTwips(kWidthTwips, kHeightTwips);
    setWindowOpacity(200.0 / 255.0);

    m_steps.setInterval(kStepMs);
    connect(&m_steps, &QTimer::timeout, this, [this] {
        ++m_stepCount;
        // Step 4 comes at 1000 ms and step 5 at 1250 ms; faded runs when the fade-out ends, which
        // can be before or after step 5.
        if (m_stepCount == 4) {
            m_fade.fadeOut([this] { faded(); });
        } else if (m_stepCount == 5) {
            emit frameDue();
            raise();
            m_steps.stop();
        }
    });
    m_animation.setInterval(kAnimationMs);
    connect(&m_animation, &QTimer::timeout, this, [this] {
        ++m_frame;
        update();
    });
}

void SplashWindow::start()
{
    show();
    m_steps.start();
    m_fade.fadeIn();
    m_animation.start();
}

void SplashWindow::faded()
{
    // The frame may not be due yet when the fade ends first; it is shown before closing.
    if (m_stepCount < 5) {
        m_stepCount = 5;
        emit frameDue();
    }
    m_animation.stop();
    closeForGood();
    close();
    emit finished();
}

void SplashWindow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    art::paintFrameBody(painter, rect(), 0);
    // The animated picture: three arcs of the display blue chasing each other on white.
    const qreal side = std::min(width(), height()) * 0.46;
    const QRectF disc(QPointF(width() / 2.0 - side / 2, height() * 0.28), QSizeF(side, side));
    painter.setBrush(Qt::white);
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(disc.adjusted(-side * 0.12, -side * 0.12, side * 0.12, side * 0.12));
    for (int i = 0; i < 3; ++i) {
        // Each arc sits further inside the disc and is fainter than the last: insets of 5%, 19%
        // and 33% of the side, with alpha 255, 195 and 135.
        const qreal inset = side * (0.05 + i * 0.14);
        painter.setPen(QPen(art::palette::withAlpha(art::palette::accent(), 255 - i * 60),
                            side * 0.07, Qt::SolidLine, Qt::RoundCap));
        // The arcs turn at 9, 14 and 19 degrees per frame, wrapped to 0–359 and scaled by 16
        // because Qt angles are in sixteenths of a degree. For example, frame 50 of the first arc
        // gives 450 % 360 = 90 degrees.
        const int start = ((m_frame * (9 + i * 5)) % 360) * 16;
        painter.drawArc(disc.adjusted(inset, inset, -inset, -inset), start, 250 * 16);
    }
    QFont font = painter.font();
    font.setPixelSize(static_cast<int>(height() * 0.09));
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(art::palette::text());
    painter.drawText(QRectF(0, height() * 0.08, width(), height() * 0.14), Qt::AlignCenter,
                     "Nuvra");
}

} // namespace nuvra::shell::ui
