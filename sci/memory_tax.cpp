/*
 * Handles the calculator's memory and tax keys behind a bar that is closed or shows one of the two
 * key sets. press first refuses keys whose set is not shown, then dispatches. The memory register
 * is a float kept in ScienceState; tax uses ScienceState's rate. An action that succeeds ends with
 * FinishKeyAction; a result that is out of range leaves register, display and key state untouched.
 */
#include "sci/memory_tax.h"

#include "core/number_text.h"
#include "core/session.h"
#include "sci/key_action.h"
#include "sci/science_state.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>

namespace nuvra::sci {

std::optional<MemoryTaxKey> memoryTaxKeyFromName(std::string_view name)
{
    // A linear, case-sensitive exact match over the seven key names; any other name gives nothing.
    static constexpr std::array<std::pair<std::string_view, MemoryTaxKey>, 7> kNames{{
        {"cmdMc", MemoryTaxKey::MemoryClear},
        {"cmdMp", MemoryTaxKey::MemoryAdd},
        {"cmdMm", MemoryTaxKey::MemorySubtract},
        {"cmdMr", MemoryTaxKey::MemoryRecall},
        {"cmdtaxp", MemoryTaxKey::TaxPlus},
        {"cmdtaxm", MemoryTaxKey::TaxMinus},
        {"cmdTaxSet", MemoryTaxKey::TaxRate},
    }};
    for (const auto& [keyName, key] : kNames) {
        if (name == keyName)
            return key;
    }
    return std::nullopt;
}
namespace {

// The nearest float, or nothing beyond the single-precision range.
std::optional<float> toSingle(double value)
{
    // Beyond the float range the value is refused, so 1e39 yields nothing instead of an infinite
    // float.
    if (!std::isfinite(value) || std::fabs(value) > std::numeric_limits<float>::max())
        return std::nullopt;
    return static_cast<float>(value);
}

void changeMemory(core::Session& session, ScienceState& state, double sign)
{
    const double v = core::ReadLeadingNumber(session.display.entry());
    // The sum is formed in double and only then narrowed, so a sum that is too large for a float
    // leaves the register as it was and the key action unfinished.
    const std::optional<float> sum = toSingle(static_cast<double>(state.memoryRegister) + sign * v);
    if (!sum)
        return;
    state.memoryRegister = *sum;
    FinishKeyAction(session);
}

void applyTax(core::Session& session, const ScienceState& state, double sign)
{
    const std::optional<double> x = readDisplayValue(session.display);
    if (!x)
        return;
    // The tax is narrowed to float before use: 100 at a rate of 19 gives 19, so the total is 119
    // for plus and 81 for minus.
    const std::optional<float> tax = toSingle(*x * static_cast<double>(state.taxRate) / 100.0);
    if (!tax)
        return;
    const double total = *x + sign * static_cast<double>(*tax);
    if (!std::isfinite(total))
        return;
    writeDisplayValue(session.display, core::NumberToText(total));
    FinishKeyAction(session);
}

} // namespace

void MemoryTaxBar::pressMemoryBarKey()
{
    // Pressing the key again closes the bar; from the tax set it switches straight to memory.
    m_state = m_state == BarState::Memory ? BarState::Closed : BarState::Memory;
}

void MemoryTaxBar::pressTaxBarKey()
{
    m_state = m_state == BarState::Tax ? BarState::Closed : BarState::Tax;
}

bool MemoryTaxBar::press(MemoryTaxKey key, core::Session& session, ScienceState& state) const
{
    switch (key) {
    case MemoryTaxKey::MemoryClear:
    case MemoryTaxKey::MemoryAdd:
    case MemoryTaxKey::MemorySubtract:
    case MemoryTaxKey::MemoryRecall:
        if (!memoryKeysShown())
            return false;
        break;
    case MemoryTaxKey::TaxPlus:
    case MemoryTaxKey::TaxMinus:
    case MemoryTaxKey::TaxRate:
        if (!taxKeysShown())
            return false;
        break;
    }
    // True means the shown bar accepted the key, even when the action then left everything
    // unchanged for range reasons.
    switch (key) {
    case MemoryTaxKey::MemoryClear:
        memoryClear(session, state);
        break;
    case MemoryTaxKey::MemoryAdd:
        memoryAdd(session, state);
        break;
    case MemoryTaxKey::MemorySubtract:
        memorySubtract(session, state);
        break;
    case MemoryTaxKey::MemoryRecall:
        memoryRecall(session, state);
        break;
    case MemoryTaxKey::TaxPlus:
        taxPlus(session, state);
        break;
    case MemoryTaxKey::TaxMinus:
        taxMinus(session, state);
        break;
    case MemoryTaxKey::TaxRate:
        // The rate key opens the operand strip preset with the current rate and does not finish
        // the key action here.
        state.operandStrip.OpenOperandStrip(OperandMode::TaxRate, state.taxRate);
        break;
    }
    return true;
}

void memoryClear(core::Session& session, ScienceState& state)
{
    state.memoryRegister = 0.0f;
    FinishKeyAction(session);
}

void memoryAdd(core::Session& session, ScienceState& state)
{
    changeMemory(session, state, 1.0);
}

void memorySubtract(core::Session& session, ScienceState& state)
{
    changeMemory(session, state, -1.0);
}

void memoryRecall(core::Session& session, const ScienceState& state)
{
    // The float register is shown through SingleToText and is not widened to a double first.
    writeDisplayValue(session.display, core::SingleToText(state.memoryRegister));
    FinishKeyAction(session);
}

void taxPlus(core::Session& session, const ScienceState& state)
{
    applyTax(session, state, 1.0);
}

void taxMinus(core::Session& session, const ScienceState& state)
{
    applyTax(session, state, -1.0);
}

} // namespace nuvra::sci
