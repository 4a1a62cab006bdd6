/*
 * Gives SpokenSurface an accessible interface that shows its spoken text as a read-only text, all
 * of it selected with the caret at its end, and announces each new text as an insertion. The
 * constructor installs a factory once. The factory answers only for the surface's class name, with
 * an AccessibleSurface that reads the widget's spokenText on every query and keeps no copy of its
 * own. setSpokenText stores the text before sending the insert event, so a reader that queries the
 * interface in response already sees the new text.
 */
#include "art/kit/spoken_surface.h"

#include <QAccessible>
#include <QAccessibleWidget>

#include <algorithm>

namespace nuvra::kit {

namespace {

// The surface as a read-only text of one selected run; the caret stands at its end.
class AccessibleSurface : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit AccessibleSurface(SpokenSurface* surface)
        : QAccessibleWidget(surface, QAccessible::Client)
    {
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        // Only the text interface is added; every other kind is answered by the widget's own
        // interface.
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    // QAccessibleTextInterface
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override
    {
        *startOffset = 0;
        *endOffset = selectionIndex == 0 ? characterCount() : 0;
    }
    // An empty text has no selection; otherwise there is one run, index 0, covering it all, and
    // selection() gives 0 to 0 for any other index.
    int selectionCount() const override { return characterCount() > 0 ? 1 : 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return characterCount(); }
    void setCursorPosition(int) override {}
    // Offsets are clamped into the text, and a negative end means the end. For "42", text(1, -1)
    // gives start 1, end 2, "2"; text(5, 9) gives start 2, end 2, an empty string.
    QString text(int startOffset, int endOffset) const override
    {
        const QString& all = shown();
        const int start = std::clamp(startOffset, 0, int(all.size()));
        const int end =
            endOffset < 0 ? int(all.size()) : std::clamp(endOffset, start, int(all.size()));
        return all.mid(start, end - start);
    }
    // The shown text is one word, one line and one sentence.
    QString textBeforeOffset(int, QAccessible::TextBoundaryType, int* startOffset,
                             int* endOffset) const override
    {
        *startOffset = *endOffset = -1;
        // Offsets of -1 say there is nothing before or after, since the whole text is one unit.
        return {};
    }
    QString textAfterOffset(int, QAccessible::TextBoundaryType, int* startOffset,
                            int* endOffset) const override
    {
        *startOffset = *endOffset = -1;
        return {};
    }
    // Whatever the offset or boundary, the unit at it is the whole text.
    QString textAtOffset(int, QAccessible::TextBoundaryType, int* startOffset,
                         int* endOffset) const override
    {
        *startOffset = 0;
        *endOffset = characterCount();
        return shown();
    }
    int characterCount() const override { return int(shown().size()); }
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int* startOffset, int* endOffset) const override
    {
        *startOffset = *endOffset = offset;
        return {};
    }

private:
    // Read from the widget on each call, so the interface always follows the latest setSpokenText.
    const QString& shown() const { return static_cast<SpokenSurface*>(widget())->spokenText(); }
};

QAccessibleInterface* accessibleSurface(const QString& className, QObject* object)
{
    // Checking for a widget first keeps the static_cast from taking a plain QObject under that
    // name.
    if (className == QLatin1String("nuvra::kit::SpokenSurface") && object && object->isWidgetType())
        return new AccessibleSurface(static_cast<SpokenSurface*>(object));
    return nullptr;
}

} // namespace

SpokenSurface::SpokenSurface(QWidget* parent) : QWidget(parent)
{
    // Installed with the first surface, before any interface of one is asked for.
    static const bool factoryInstalled = (QAccessible::installFactory(accessibleSurface), true);
    Q_UNUSED(factoryInstalled);
}

void SpokenSurface::setSpokenText(const QString& text)
{
    if (text == m_text)
        return;
    // A blank is stored even though it is not announced, so the sequence "5", "", "5" announces
    // "5" twice.
    m_text = text;
    // A blank text has nothing to say.
    if (text.isEmpty())
        return;
    // The whole text counts as inserted at offset 0.
    QAccessibleTextInsertEvent inserted(this, 0, text);
    QAccessible::updateAccessibility(&inserted);
    emit announced(text);
}

} // namespace nuvra::kit
