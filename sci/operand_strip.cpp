/*
 * Asks for a second operand n, applies it to the display value x as a power, root or percent, or
 * stores it as the tax rate, and delivers the result to the display and the history.
 * OpenOperandStrip puts the view into waiting. typeKey and pasteText fill m_entryText.
 * ApplyOperand reads n and x, hands both to applyMode and moves the view to the result, the error
 * or back to where it was. ResetOperandStrip closes the panel again. state() is derived from the
 * view flags alone, and the tax-rate mode writes only through the caller's float reference,
 * leaving display and history untouched.
 */
#include "sci/operand_strip.h"

#include "core/number_text.h"
#include "core/session.h"
#include "sci/key_action.h"
#include "sci/memory_tax.h"

#include <cmath>
#include <limits>

namespace nuvra::sci {

// Exact, case-sensitive match; any other name gives no mode, so no strip opens for it.
std::optional<OperandMode> operandModeOfKey(std::string_view name)
{
    if (name == "cmdrx")
        return OperandMode::Power;
    if (name == "cmdxroot")
        return OperandMode::Root;
    if (name == "cmdper")
        return OperandMode::Percent;
    if (name == "cmdTaxSet")
        return OperandMode::TaxRate;
    return std::nullopt;
}

OperandModeTexts operandModeTexts(OperandMode mode)
{
    switch (mode) {
    case OperandMode::Power:
        return {"In (x) ^ n { 'x' raise to 'n' },", "n :"};
    case OperandMode::Root:
        return {"In the 'n'th root of 'x',      ", "n :"};
    case OperandMode::Percent:
        return {"'n' Percent of 'x', where x = the current value in the calculator.", "n :"};
    case OperandMode::TaxRate:
        return {"Please enter the Tax % .", "% :"};
    }
    // Reached only for a value outside the four enumerators; both texts are then empty.
    return {};
}

void OperandStrip::OpenOperandStrip(OperandMode mode, float taxRate)
{
    m_view.windowShown = true;
    // In tax-rate mode the current rate is pre-filled and, with entrySelected set below, the first
    // typed key replaces it; the other modes start with an empty entry.
    m_entryText = mode == OperandMode::TaxRate ? core::SingleToText(taxRate) : std::string();
    m_view.panel = mode;
    m_view.doneShown = false;
    m_view.errorShown = false;
    m_view.awaitShown = true;
    m_view.continueShown = true;
    // Opened from a delivered result, the help panel comes back as in every waiting strip.
    m_view.helpPanelShown = true;
    m_view.entryShown = true;
    m_view.entrySelected = mode == OperandMode::TaxRate;
    m_view.focus = StripFocus::Entry;
}

// Clears every flag of the waiting, error and result states and empties the entry, while the help
// panel comes back; the window stays up only while the Butler command is checked.
void OperandStrip::ResetOperandStrip(bool butlerCommandChecked)
{
    m_view.helpPanelShown = true;
    m_view.errorShown = false;
    m_view.doneShown = false;
    m_view.continueShown = false;
    m_view.awaitShown = false;
    m_view.entryShown = false;
    m_view.entrySelected = false;
    m_entryText.clear();
    m_view.panel.reset();
    if (!butlerCommandChecked)
        m_view.windowShown = false;
}

void OperandStrip::pressEnterOnContinue(bool butlerCommandChecked)
{
    // Only a delivered result closes the strip; in the waiting or invalid state this Enter does
    // nothing.
    if (m_view.doneShown)
        ResetOperandStrip(butlerCommandChecked);
}

bool OperandStrip::acceptsKey(char key)
{
    return (key >= '0' && key <= '9') || key == '\b';
}

void OperandStrip::typeKey(char key)
{
    // Keys are also refused while the entry is hidden, that is before opening and after a result.
    if (!acceptsKey(key) || !m_view.entryShown)
        return;
    // The first key after a selection clears the selected text; a Backspace then only removes the
    // selection, so a pre-filled "5" followed by Backspace leaves "".
    if (m_view.entrySelected) {
        m_entryText.clear();
        m_view.entrySelected = false;
        if (key == '\b')
            return;
    }
    if (key == '\b') {
        if (!m_entryText.empty())
            m_entryText.pop_back();
        return;
    }
    m_entryText += key;
}

void OperandStrip::pasteText(std::string_view text)
{
    if (!m_view.entryShown)
        return;
    m_entryText = std::string(text);
    m_view.entrySelected = false;
}

StripState OperandStrip::state() const
{
    // The order sets precedence: a result beats an error, and an error beats a waiting panel, so
    // after an overflow the panel is still set but the state reads Invalid.
    if (m_view.doneShown)
        return StripState::Result;
    if (m_view.errorShown)
        return StripState::Invalid;
    if (m_view.panel)
        return StripState::Waiting;
    return StripState::Closed;
}

OperandStrip::Failure OperandStrip::applyMode(core::Session& session, float& taxRate,
                                              OperandMode mode, double x, double n)
{
    double result = 0.0;
    std::string expression;
    const std::string xText = core::NumberToText(x);
    switch (mode) {
    case OperandMode::TaxRate: {
        // The rate comes from the leading number of the raw entry, not from n, and x plays no
        // part; a value beyond the float range is refused as an overflow.
        const double rate = core::ReadLeadingNumber(m_entryText);
        if (!std::isfinite(rate) || std::fabs(rate) > std::numeric_limits<float>::max())
            return Failure::Overflow;
        taxRate = static_cast<float>(rate);
        return Failure::None;
    }
    case OperandMode::Power:
        result = std::pow(x, n);
        // The expression keeps the entry as typed; x = 2 with entry "3" gives 8.
        expression = xText + " ^ " + m_entryText;
        break;
    case OperandMode::Root:
        // A zero root has no value: Other, and the strip stays as it is.
        if (n == 0.0)
            return Failure::Other;
        result = std::pow(x, 1.0 / n);
        expression = m_entryText + " root" + xText;
        break;
    case OperandMode::Percent:
        // x = 200 with n = 15 gives 30.
        result = x * n / 100.0;
        expression = m_entryText + "% (" + xText + " )";
        break;
    }
    // A negative x with a fractional exponent has no value, and 0 to a negative power is a
    // division by zero: both leave the strip as it is. Any other infinity is an overflow.
    if (std::isnan(result) || (std::isinf(result) && x == 0.0))
        return Failure::Other;
    if (std::isinf(result))
        return Failure::Overflow;
    // One number text is written to the display entry and repeated as the history's result line.
    const std::string text = core::NumberToText(result);
    session.display.setEntry(text);
    session.history.appendExpression(expression);
    session.history.appendResult(text);
    return Failure::None;
}

void OperandStrip::ApplyOperand(core::Session& session, float& taxRate, ApplyTrigger trigger,
                                bool butlerCommandChecked)
{
    // finish clicks and, for the Enter key, moves the focus to the continue button; a button press
    // leaves the focus where it is.
    const bool byButton = trigger == ApplyTrigger::ContinueButton;
    auto finish = [&] {
        session.feedback.playClick();
        if (!byButton)
            m_view.focus = StripFocus::ContinueButton;
    };
    // The continue button after a refused n closes the strip instead of trying again.
    if (byButton && m_view.errorShown) {
        ResetOperandStrip(butlerCommandChecked);
        finish();
        return;
    }
    // Snapshot taken before awaitShown is cleared, so that an Other failure restores the view
    // exactly.
    const StripView before = m_view;
    m_view.awaitShown = false;

    // n must be the whole entry read as one number; an empty or non-numeric entry gives none.
    const std::optional<double> n = core::ReadPastedNumber(m_entryText);
    const std::optional<OperandMode> mode = m_view.panel;
    // x matters in every mode but the tax rate; an entry that is not one number (an empty
    // entry after an operator key, a fraction text) is refused like an invalid n.
    const std::optional<double> x = mode == OperandMode::TaxRate
                                        ? std::optional<double>(0.0)
                                        : readDisplayValue(session.display);
    // With a result already shown, Enter closes the strip; otherwise the error is shown and the
    // waiting notice stays cleared.
    if (!n || !x || !mode) {
        if (m_view.doneShown)
            ResetOperandStrip(butlerCommandChecked);
        else
            m_view.errorShown = true;
        finish();
        return;
    }

    const Failure failure = applyMode(session, taxRate, *mode, *x, *n);
    // Restored view, with no click and no focus change.
    if (failure == Failure::Other) {
        m_view = before;
        return;
    }
    // The panel stays set, so state() reads Invalid; through the button the entry is also hidden
    // and emptied.
    if (failure == Failure::Overflow) {
        m_view.errorShown = true;
        if (byButton) {
            m_view.entryShown = false;
            m_entryText.clear();
        }
        return;
    }
    // Success: the panel is cleared and the result shown, so state() reads Result; the entry is
    // hidden and emptied, and the help panel is hidden.
    m_view.panel.reset();
    m_view.doneShown = true;
    m_view.entryShown = false;
    m_view.entrySelected = false;
    m_entryText.clear();
    m_view.helpPanelShown = false;
    finish();
}

} // namespace nuvra::sci
