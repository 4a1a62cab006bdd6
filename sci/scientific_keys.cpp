/*
 * Names the scientific keys by their control names and carries out each key on the display value.
 * pressScientificKey first handles the three keys that do not read the display: factorial, pi and
 * double zero. For the others it reads x and builds a KeyStep holding a MathResult, the expression
 * line and, for Deci only, the result text. A value goes through completeKey to the display and
 * both history lines, while a missing value goes to failKey. The Ln key hands over to pressLogKey
 * with the state's log mode, and the session's angular system decides how the trigonometric keys
 * read x.
 */
#include "sci/scientific_keys.h"

#include "core/ascii.h"
#include "core/engine.h"
#include "core/number_text.h"
#include "core/session.h"
#include "sci/key_action.h"
#include "sci/md_graph.h"
#include "sci/science_state.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <utility>

namespace nuvra::sci {
namespace {

using core::equalsIgnoringCase;
using core::Session;

// One entry for each of the 19 keys; every control name begins with "cmd", which
// scientificKeyFromName cuts off with substr(3) to give the short form.
constexpr std::array<std::pair<ScientificKey, std::string_view>, 19> kKeyNames{{
    {ScientificKey::Sin, "cmdSin"},
    {ScientificKey::Cos, "cmdCos"},
    {ScientificKey::Tan, "cmdTan"},
    {ScientificKey::Cot, "cmdCot"},
    {ScientificKey::Sec, "cmdSec"},
    {ScientificKey::Cosec, "cmdcosec"},
    {ScientificKey::Ln, "cmdLn"},
    {ScientificKey::Exp, "cmdExp"},
    {ScientificKey::SquareRoot, "cmdsqroot"},
    {ScientificKey::CubeRoot, "cmd3root"},
    {ScientificKey::Square, "cmdr2"},
    {ScientificKey::Cube, "cmdr3"},
    {ScientificKey::Reciprocal, "cmdreci"},
    {ScientificKey::Int, "cmdint"},
    {ScientificKey::Abs, "cmdAbs"},
    {ScientificKey::Deci, "cmddeci"},
    {ScientificKey::Factorial, "cmdFactorial"},
    {ScientificKey::Pie, "cmdPie"},
    {ScientificKey::DoubleZero, "cmd00"},
}};

// e^x overflows from ln(DBL_MAX) = 709.78 on; the key refuses 710 and more with a beep.
constexpr double kExpRefusedFrom = 710.0;

// Listed keys fail without any message unless the error is a division by zero; every other key
// shows "e".
bool isGuarded(ScientificKey key)
{
    switch (key) {
    case ScientificKey::Sin:
    case ScientificKey::Cos:
    case ScientificKey::Tan:
    case ScientificKey::Cot:
    case ScientificKey::Sec:
    case ScientificKey::Cosec:
    case ScientificKey::Exp:
    case ScientificKey::Deci:
    case ScientificKey::Factorial:
        return true;
    default:
        return false;
    }
}

// The sine and cosine of the keys: in Turns through degrees.
MathResult keySine(double x, AngularSystem system)
{
    // Turns are turned into degrees, so 0.25 turns is taken as 90 degrees.
    return system == AngularSystem::Turns ? Sine(x * 360.0, AngularSystem::Degrees)
                                          : Sine(x, system);
}

MathResult keyCosine(double x, AngularSystem system)
{
    return system == AngularSystem::Turns ? Cosine(x * 360.0, AngularSystem::Degrees)
                                          : Cosine(x, system);
}

// The name, x's number text, then " )", so sin of 30 reads " sin (30 )".
std::string bracketed(std::string_view name, double x)
{
    return std::string(name) + core::NumberToText(x) + " )";
}

// A key's outcome before it reaches the display: the value (or why there is none), the text
// to write and the expression line.
struct KeyStep {
    MathResult value = 0.0;
    std::string expression;
    std::string text; // set when the result is not simply NumberToText(value)
};

// The decimal part as the display text has it: "0." and the digits after the point, so that
// 2.05 gives 0.05 and not 0.0499999999999998. A text in exponent form has no such digits; its
// decimal part is computed.
std::string decimalPartText(const std::string& entry, double x)
{
    // A whole x, 0 included, has the decimal part "0".
    if (x == std::trunc(x))
        return "0";
    const std::size_t point = entry.find('.');
    const bool exponentForm = entry.find_first_of("eE") != std::string::npos;
    // Without a point in the entry or in exponent form, the part is computed from |x - trunc(x)|
    // and so is never negative.
    if (point == std::string::npos || exponentForm)
        return core::NumberToText(std::fabs(x - std::trunc(x)));
    // Only the digits after the point are kept, so "-2.05" gives "0.05", without a sign as in the
    // computed branch.
    return "0." + entry.substr(point + 1);
}

void completeKey(Session& session, const std::string& expression, const std::string& text)
{
    writeDisplayValue(session.display, text);
    session.history.appendExpression(expression);
    session.history.appendResult(text);
    FinishKeyAction(session);
}

void failKey(Session& session, ScientificKey key, MathError error)
{
    // A division by zero shows "i" even for a guarded key; any other error on a guarded key leaves
    // the display as it was.
    if (error == MathError::DivideByZero)
        session.display.ShowError("i");
    else if (!isGuarded(key))
        session.display.ShowError("e");
}

void pressFactorialKey(Session& session)
{
    // The entry's leading number is floored and then made positive: -3.5 gives 4 and so 24, and
    // 5.7 gives 5 and so 120.
    const double x = core::ReadLeadingNumber(session.display.entry());
    const double n = std::fabs(std::floor(x));
    // n is a 16-bit whole number, and the product leaves the double range after 170!.
    if (!(n <= std::numeric_limits<std::int16_t>::max()) || n > 170.0) {
        // Only the shown text changes; there are no history lines and no FinishKeyAction.
        session.display.setShown("OVERFLOW");
        return;
    }
    double product = 1.0;
    for (int i = 2; i <= static_cast<int>(n); ++i)
        product *= i;
    completeKey(session, " (" + core::NumberToText(n) + " ) !", core::NumberToText(product));
}

void pressLogKey(Session& session, LogKeyMode mode, double x)
{
    // ln and log have no value at 0: "error" with its history lines. Ten to the power 0 is 1.
    if (x == 0.0 && (mode == LogKeyMode::NaturalLog || mode == LogKeyMode::Log10)) {
        session.display.ShowError("e");
        session.history.appendExpression(bracketed(" ln (", 0.0));
        session.history.appendResult("0");
        FinishKeyAction(session);
        return;
    }
    KeyStep step;
    switch (mode) {
    case LogKeyMode::NaturalLog:
        // Each branch passes its raw value through finite; a missing value goes to failKey as the
        // Ln key, which is not guarded, so any error but a division by zero shows "e".
        step = {finite(std::log(x)), bracketed(" ln (", x), {}};
        break;
    case LogKeyMode::Log10:
        // ln(x) / 2.302585092994049898 would give 2.99999999999999 for 1000: that literal's
        // double lies above ln 10. The common log itself is exact at the powers of ten.
        step = {finite(std::log10(x)), bracketed(" log (", x), {}};
        break;
    case LogKeyMode::AntiLog10:
        // The antilogs are ten or e to the power x, written with a leading minus in the
        // expression: " -log (2 )" for 100.
        step = {finite(std::pow(10.0, x)), bracketed(" -log (", x), {}};
        break;
    case LogKeyMode::AntiLogE:
        step = {finite(std::exp(x)), bracketed(" -ln (", x), {}};
        break;
    }
    if (!step.value) {
        failKey(session, ScientificKey::Ln, step.value.error());
        return;
    }
    completeKey(session, step.expression, core::NumberToText(*step.value));
}

} // namespace

// Linear search; a key missing from the table gives an empty view.
std::string_view scientificKeyName(ScientificKey key)
{
    for (const auto& [k, name] : kKeyNames) {
        if (k == key)
            return name;
    }
    return {};
}

// Case-insensitive, with or without the "cmd" prefix: "SIN", "cmdsin" and, for cmd00, "00" all
// match.
std::optional<ScientificKey> scientificKeyFromName(std::string_view name)
{
    for (const auto& [key, controlName] : kKeyNames) {
        if (equalsIgnoringCase(name, controlName) ||
            equalsIgnoringCase(name, controlName.substr(3)))
            return key;
    }
    return std::nullopt;
}

// These three keys are handled in pressScientificKey before any display value is read.
bool readsDisplayNumber(ScientificKey key)
{
    return key != ScientificKey::Factorial && key != ScientificKey::Pie &&
           key != ScientificKey::DoubleZero;
}

void pressScientificKey(ScientificKey key, Session& session, const ScienceState& state)
{
    switch (key) {
    case ScientificKey::Factorial:
        pressFactorialKey(session);
        return;
    case ScientificKey::Pie:
        // Pi is written as the fixed text kPieText, without history lines.
        writeDisplayValue(session.display, std::string(kPieText));
        FinishKeyAction(session);
        return;
    case ScientificKey::DoubleZero: {
        // Two presses of the keypad's 0 key: the number being typed goes on.
        core::Engine engine(session);
        engine.digit(0, core::KeyPath::Keypad);
        engine.digit(0, core::KeyPath::Keypad);
        return;
    }
    default:
        break;
    }

    const std::optional<double> read = readDisplayValue(session.display);
    // A display text that is not one number leaves the key without effect and without an error.
    if (!read)
        return;
    const double x = *read;
    const AngularSystem system = session.angularSystem;

    KeyStep step;
    switch (key) {
    case ScientificKey::Sin:
        step = {keySine(x, system), bracketed(" sin (", x), {}};
        break;
    case ScientificKey::Cos:
        step = {keyCosine(x, system), bracketed(" cos (", x), {}};
        break;
    case ScientificKey::Tan:
        // Turns go through degrees as for sine and cosine; Tangent also receives the display.
        step = {system == AngularSystem::Turns
                    ? Tangent(x * 360.0, AngularSystem::Degrees, session.display)
                    : Tangent(x, system, session.display),
                bracketed(" tan (", x),
                {}};
        break;
    case ScientificKey::Cot:
        // The cotangent gets the system unchanged, with no conversion from turns here.
        step = {Cotangent(x, system), bracketed(" cot (", x), {}};
        break;
    case ScientificKey::Sec:
        // The secant and cosecant are the reciprocals of the key cosine and sine, so they follow
        // the same turns conversion.
        step = {reciprocal(keyCosine(x, system)), bracketed(" sec (", x), {}};
        break;
    case ScientificKey::Cosec:
        step = {reciprocal(keySine(x, system)), bracketed(" cosec (", x), {}};
        break;
    case ScientificKey::Ln:
        pressLogKey(session, state.logKeyMode, x);
        return;
    case ScientificKey::Exp:
        // e^709.5 still fits in a double and is computed, while 710 beeps and finishes with the
        // display and history unchanged.
        if (x >= kExpRefusedFrom) {
            session.feedback.beep();
            FinishKeyAction(session);
            return;
        }
        step = {finite(std::exp(x)), bracketed(" exp (", x), {}};
        break;
    case ScientificKey::SquareRoot:
        step = {finite(std::pow(x, 0.5)), bracketed(" sqrt (", x), {}};
        break;
    case ScientificKey::CubeRoot: {
        // The real cube root: a negative x gives the negative root.
        const double root = std::pow(std::fabs(x), 1.0 / 3.0);
        step = {finite(x < 0.0 ? -root : root), bracketed(" cubert (", x), {}};
        break;
    }
    case ScientificKey::Square:
        step = {finite(std::pow(x, 2.0)), bracketed(" sqr (", x), {}};
        break;
    case ScientificKey::Cube:
        step = {finite(std::pow(x, 3.0)), bracketed(" cube (", x), {}};
        break;
    case ScientificKey::Reciprocal:
        step = {reciprocal(x), bracketed(" reciproc (", x), {}};
        break;
    case ScientificKey::Int:
        // Floor, not truncation: int of -2.5 is -3.
        step = {std::floor(x), bracketed(" int (", x), {}};
        break;
    case ScientificKey::Abs:
        step = {std::fabs(x), " |" + core::NumberToText(x) + "|", {}};
        break;
    case ScientificKey::Deci:
        // The 0.0 only fills the value; the text carries the result, so entry "2.05" gives "0.05".
        step = {0.0, bracketed(" deci (", x), decimalPartText(session.display.entry(), x)};
        break;
    // Handled in the first switch and never reached; listed so the switch names every key.
    case ScientificKey::Factorial:
    case ScientificKey::Pie:
    case ScientificKey::DoubleZero:
        return;
    }

    if (!step.value) {
        failKey(session, key, step.value.error());
        return;
    }
    // The Deci text is used when present; every other key writes its value's number text.
    completeKey(session, step.expression,
                step.text.empty() ? core::NumberToText(*step.value) : step.text);
}

} // namespace nuvra::sci
