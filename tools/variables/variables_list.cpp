/*
 * Keeps the Variables list, a model of numeric texts with one optional selection, and the
 * plain-text form that stores it between runs. While no window is open the texts live in the
 * hidden list. The model copies them in when it is built and writes them back on close, dropping
 * empty texts both ways. Loading appends the stored texts to the hidden list, and saving reads
 * them from the open model when there is one.
 */
#include "tools/variables/variables_list.h"

#include "core/number_text.h"
#include "core/session.h"
#include "shell/settings/settings_store.h"

namespace nuvra::tools::variables {
namespace {

// Only spaces and tabs are trimmed, from both ends.
std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

bool startsWithDigit(std::string_view text)
{
    return !text.empty() && text.front() >= '0' && text.front() <= '9';
}

} // namespace

std::string VariablesText(const std::vector<std::string>& texts)
{
    std::string stored;
    for (const std::string& text : texts) {
        if (text.empty())
            continue;
        stored += text;
        stored += ';';
    }
    // Example: {"1", "", "2.5"} gives "1;2.5;", and an empty or all-empty list gives
    // kEmptyVariablesText.
    return stored.empty() ? std::string(kEmptyVariablesText) : stored;
}

std::vector<std::string> ReadVariablesText(std::string_view stored)
{
    std::vector<std::string> texts;
    // The empty form that VariablesText writes needs no case here. It has no ";", so its
    // characters are dropped and the result is empty as well. As another example, "a;;b;" gives
    // {"a", "", "b"}.
    if (stored == "@")
        return texts;
    std::string current;
    for (char c : stored) {
        if (c == ';') {
            texts.push_back(current);
            current.clear();
        } else {
            current += c;
        }
    }
    return texts;
}

void LoadVariables(const shell::SettingsStore& store, HiddenList& hidden)
{
    const std::string stored = store.read(shell::settings::kVariables);
    // Appends rather than replaces, so texts already in the hidden list stay in front.
    for (std::string& text : ReadVariablesText(stored))
        hidden.push_back(std::move(text));
}

std::string ExitVariablesText(HiddenList& hidden, VariablesWindow* window)
{
    // With a window open, its model rewrites the hidden list from its items; without one, the
    // hidden list is pruned in place. Either way the hidden list ends without empty texts.
    if (window != nullptr) {
        window->close();
    } else {
        std::erase_if(hidden, [](const std::string& text) { return text.empty(); });
    }
    return VariablesText(hidden);
}

void SaveVariables(shell::SettingsStore& store, HiddenList& hidden, VariablesWindow* window)
{
    store.write(shell::settings::kVariables, ExitVariablesText(hidden, window));
}

VariablesWindow::VariablesWindow(core::Session& session, platform::Clipboard& clipboard,
                                 HiddenList& hidden)
    : m_session(session), m_clipboard(clipboard), m_hidden(hidden)
{
    for (const std::string& text : m_hidden) {
        // The same filter as close, so an empty text read from "a;;b;" never reaches the list.
        if (!text.empty())
            m_items.push_back(text);
    }
}

bool VariablesWindow::select(std::size_t index)
{
    // An index past the end returns false and leaves the earlier selection in place.
    if (index >= m_items.size())
        return false;
    m_selection = index;
    return true;
}

std::optional<std::string> VariablesWindow::selectedNumber() const
{
    if (!m_selection)
        return std::nullopt;
    const std::string& text = m_items[*m_selection];
    // The stored text is returned unchanged when it reads as a number. A non-numeric item leaves
    // export, copy and cut with nothing to do.
    if (!core::ReadPastedNumber(text))
        return std::nullopt;
    return text;
}

void VariablesWindow::eraseSelected()
{
    // Callers reach this only with a selection: cutSelected after selectedNumber succeeded, and
    // removeSelected after checking it.
    m_items.erase(m_items.begin() + static_cast<std::ptrdiff_t>(*m_selection));
    m_selection.reset();
}

void VariablesWindow::insertValue()
{
    // The entry's leading number is reformatted by NumberToText, unlike paste, which keeps the
    // clipboard text.
    m_items.push_back(core::NumberToText(core::ReadLeadingNumber(m_session.display.entry())));
    m_session.feedback.playClick();
}

void VariablesWindow::pasteValue()
{
    const auto text = m_clipboard.text();
    // The numeric check runs on the untrimmed clipboard text, while the item stored is the trimmed
    // text.
    if (text && core::ReadPastedNumber(*text)) {
        std::string_view number = trimmed(*text);
        // At most two passes: "007" becomes "7" and "0007" becomes "07". "0.5" and "0" stay as
        // they are because no digit follows the zero.
        for (int i = 0; i < 2; ++i) {
            if (number.size() > 1 && number.front() == '0' && startsWithDigit(number.substr(1)))
                number.remove_prefix(1);
        }
        m_items.emplace_back(number);
    }
    m_session.feedback.playClick();
}

void VariablesWindow::exportSelected()
{
    if (const auto number = selectedNumber()) {
        const auto value = core::ReadPastedNumber(*number);
        m_session.display.setEntry(core::NumberToText(*value));
    }
    m_session.feedback.playClick();
}

bool VariablesWindow::copySelected()
{
    bool copied = false;
    if (const auto number = selectedNumber())
        copied = m_clipboard.clear() && m_clipboard.setText(*number);
    m_session.feedback.playClick();
    return copied;
}

void VariablesWindow::cutSelected()
{
    if (const auto number = selectedNumber()) {
        // The item goes only once the clipboard holds it.
        if (m_clipboard.clear() && m_clipboard.setText(*number))
            eraseSelected();
    }
    m_session.feedback.playClick();
}

void VariablesWindow::removeSelected()
{
    if (m_selection)
        eraseSelected();
    m_session.feedback.playClick();
}

void VariablesWindow::clearList()
{
    m_items.clear();
    m_selection.reset();
    m_session.feedback.playClick();
}

void VariablesWindow::close()
{
    m_hidden.clear();
    for (const std::string& text : m_items) {
        if (!text.empty())
            m_hidden.push_back(text);
    }
}

} // namespace nuvra::tools::variables
