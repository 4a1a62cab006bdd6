#pragma once

#include <QString>
#include <QWidget>

namespace nuvra::kit {

// A surface that holds the keyboard for a window drawn by hand (the keypad) and tells a screen
// reader what the window shows: to assistive technology it is a text whose content is the shown
// text, all of it selected. Each change of that text is announced as inserted, selected text,
// which screen readers speak even when the user's last key was not a typing key; the same text
// again, and a blank text, are not announced.
class SpokenSurface : public QWidget {
    Q_OBJECT
public:
    explicit SpokenSurface(QWidget* parent);

    const QString& spokenText() const { return m_text; }
    // The shown text now; announced when it differs from the last.
    void setSpokenText(const QString& text);

signals:
    // The text was announced to assistive technology.
    void announced(const QString& text);

private:
    QString m_text;
};

} // namespace nuvra::kit
