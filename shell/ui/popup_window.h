#pragma once

#include "art/kit/skin_window.h"
#include "art/skin.h"

#include <QString>
#include <QTimer>

class QLabel;

namespace nuvra::shell::ui {

// The fading confirmation in the middle of the screen: a copy, a hotkey, a toolbox shortcut.
// It fades in for one second, fades out and closes itself. A screen reader speaks what it shows
// as it appears.
class PopupWindow : public kit::SkinWindow {
    Q_OBJECT
public:
    static constexpr int kWidthTwips = 3345;
    static constexpr int kHeightTwips = 2295;

    // kind: "copy", "altr", "shiftr", "shortcut" or anything else (the plain background).
    PopupWindow(const QString& kind, const QString& toolboxName, const QString& letter);
    // A warning to read: the plain background with the text, held long enough to read it
    // (a click closes it sooner).
    static PopupWindow* message(const QString& text);

    int opacityCounter() const { return m_fade.level(); }

signals:
    void closed();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    art::PopupPicture m_picture;
    kit::Fade m_fade;
    QTimer m_sequence;
    int m_ticks = 0;
    int m_fadeOutAtTick;
    bool m_message = false;
};

} // namespace nuvra::shell::ui
