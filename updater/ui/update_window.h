#pragma once

#include "art/kit/butler_channel.h"
#include "art/kit/control_table.h"
#include "art/kit/skin_window.h"
#include "updater/update_flow.h"

#include <QTimer>
#include <QWidget>

class QLabel;

namespace nuvra::updater::ui {

// The update window of both programs ("upd8", titled "Updater"): a borderless card on top of
// the other windows, centred on the screen, showing the state of its flow with the emblem and
// the controls of that state. It is the flow's host: it renders on every change, runs the
// flow's one-second timers and closes when the flow says so.
class UpdateWindow : public kit::SkinWindow, public UpdateHost {
    Q_OBJECT
public:
    static constexpr int kWidthTwips = 4830;
    static constexpr int kHeightTwips = 2475;
    static constexpr int kTimerMs = 1000;

    UpdateWindow();
    ~UpdateWindow() override;

    // The flow whose state the window shows; it must outlive the window's use of it.
    void setFlow(UpdateFlow& flow);
    const kit::Controls& controls() const { return m_controls; }

    // UpdateHost
    void screenChanged() override;
    void startTimer(UpdateTimer timer) override;
    void closeWindow() override;

    // What the window says of the state, as its labels show it.
    QString headline() const;
    QString detail() const;

signals:
    // The flow closed the window (it is hidden now).
    void closed();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void render();
    void centre();
    QWidget* primaryButton() const;

    kit::ButlerChannel m_help; // the updater has no help bar; the controls' help stays unheard
    kit::Controls m_controls;
    QLabel* m_headline = nullptr;
    QLabel* m_detail = nullptr;
    UpdateFlow* m_flow = nullptr;
    QTimer m_recheck;
    QTimer m_launch;
    bool m_placed = false;
};

} // namespace nuvra::updater::ui
