/*
 * Applies the window helpers through Qt. It sets the environment before startup, sets opacity and
 * frame flags, and hands moves and resizes to the window system.
 */
#include "platform/desktop/window_helpers.h"

#include <QWidget>
#include <QWindow>

namespace nuvra::platform {

void PreferX11OnWayland()
{
    if (qEnvironmentVariable("XDG_SESSION_TYPE") == QLatin1String("wayland") &&
        qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "xcb");
}

void MakeTransparent(QWidget& window, bool useAlpha, bool useColourKey, int alpha)
{
    window.setAttribute(Qt::WA_TranslucentBackground);
    // A colour key forces full opacity. For example, alpha 128 with no key gives 128/255, about
    // 0.5, and values outside 0..255 are clamped.
    const int applied = useAlpha && !useColourKey ? alpha : 255;
    window.setWindowOpacity(qBound(0, applied, 255) / 255.0);
}

void DragWindow(QWidget& window)
{
    // A widget that has not been shown has no native window yet, so the request is skipped.
    if (QWindow* handle = window.windowHandle())
        handle->startSystemMove();
}

void ResizeFromRightEdge(QWidget& window)
{
    if (QWindow* handle = window.windowHandle())
        handle->startSystemResize(Qt::RightEdge);
}

void MakeBorderless(QWidget& window)
{
    window.setWindowFlag(Qt::FramelessWindowHint, true);
}

void StartSizeRestrict(QWidget& window)
{
    window.setMinimumWidth(kMinimumRestrictedWidth);
}

void StopSizeRestrict(QWidget& window)
{
    window.setMinimumWidth(0);
}

} // namespace nuvra::platform
