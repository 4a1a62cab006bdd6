#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QString>
#include <QWidget>

namespace nuvra::kit {

// The one entry point of every hover handler: the help sentence for the Butler bar, and the
// shell's tooltip window for the controls that have one. The bar and the tooltip window
// connect to the signals; the last help text waits here for a bar created later.
class ButlerChannel : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    void ShowButlerText(const QString& text)
    {
        if (text == m_last)
            return;
        m_last = text;
        emit textShown(text);
    }
    const QString& lastText() const { return m_last; }

    // shift moves the tooltip from its place centred above the control, in twips (the x
    // rightwards, the y downwards).
    void ShowTooltip(QWidget& control, const QString& text, QPoint shift = {})
    {
        emit tooltipRequested(&control, text, shift);
    }
    void HideTooltip() { emit tooltipHidden(); }

signals:
    void textShown(const QString& text);
    void tooltipRequested(QWidget* control, const QString& text, QPoint shift);
    void tooltipHidden();

private:
    QString m_last;
};

} // namespace nuvra::kit
