/*
 * Evaluates calculator formulas by rewriting their text until only a number is left. evaluateText
 * runs prepare, which lowercases the text, drops blanks, puts in pi and "ans", splits off the ">"
 * suffixes, closes open brackets and inserts the implicit "*". evaluateMain then calls rewriteOnce
 * again and again; each pass replaces one function call, one bracket group or one operator and its
 * operands with the text of their value. Function arguments and bracket contents go back through
 * evaluateText one level deeper, so a single Context (variant, angles, answer text, shared work
 * budget, bracket map) spans the whole evaluation. A Failure of Syntax or Error becomes
 * kSyntaxError or kError text in the public entry points.
 */
#include "eval/expression_evaluator.h"

#include "core/ascii.h"
#include "core/display_value.h"
#include "core/number_text.h"
#include "core/result.h"
#include "core/session.h"
#include "sci/md_graph.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

namespace nuvra::eval {
namespace {

using core::AngularSystem;
using core::isDigit;
using sci::MathError;
using sci::MathResult;

// Used with both string and string_view searches; both npos constants hold the largest size_t
// value.
constexpr std::size_t npos = std::string::npos;

// Equation uses the session's angular system, splits off ">" suffixes and puts in "ans"; Graph
// works in radians, uses the plain std functions for sin, csc, cos, sec and atn, and leaves ">"
// and "ans" in the text.
enum class Variant { Equation, Graph };
// resultText turns Syntax into kSyntaxError and Error into kError; every other failure inside the
// evaluation is reported as Error.
enum class Failure { Syntax, Error };

using TextResult = core::Result<std::string, Failure>;

// The functions in the order in which they are looked for; "sqr(" is taken at its last
// occurrence, the others at their first.
enum class Function { Log, Ln, Exp, Sin, Csc, Asn, Cos, Sec, Acs, Tan, Cot, Atn, Sqr, Int, Abs };

struct FunctionName {
    Function function;
    std::string_view name;
};

// rewriteOnce tries the names in this order, so in "cos(1)+sin(2)" the sin call is rewritten first
// because Sin comes before Cos here.
constexpr std::array<FunctionName, 15> kFunctions{{
    {Function::Log, "log("},
    {Function::Ln, "ln("},
    {Function::Exp, "exp("},
    {Function::Sin, "sin("},
    {Function::Csc, "csc("},
    {Function::Asn, "asn("},
    {Function::Cos, "cos("},
    {Function::Sec, "sec("},
    {Function::Acs, "acs("},
    {Function::Tan, "tan("},
    {Function::Cot, "cot("},
    {Function::Atn, "atn("},
    {Function::Sqr, "sqr("},
    {Function::Int, "int("},
    {Function::Abs, "abs("},
}};

// The pi text with "." as its decimal point; in a formula it stands in brackets, so that
// 2pi multiplies like 2(pi).
constexpr std::string_view kPiText = "3.14159265358979";

bool isLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// ASCII only; ScanOperand reads characters through it so that "e" and "E" compare alike.
char upper(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

bool isSign(char c)
{
    return c == '+' || c == '-';
}

// One Context serves every recursive evaluateText call of a formula, so the budget, the
// "exhausted" flag and the bracket map are shared across all depths.
struct Context {
    Context(Variant kind, AngularSystem angles, core::DisplayValue& shownOn, std::string ans,
            std::size_t budget = kWorkBudget)
        : variant(kind), system(angles), display(shownOn), answer(std::move(ans)), workLeft(budget)
    {
    }

    Variant variant;
    AngularSystem system;
    core::DisplayValue& display;
    std::string answer; // what "ans" stands for
    // Units are roughly characters scanned or rebuilt; the caller sets the budget (kWorkBudget for
    // formulas, kGraphWorkBudget for the plotter).
    std::size_t workLeft;
    // Sticky: once set, every later charge fails, even one of zero units.
    bool exhausted = false;
    // rewriteOnce rebuilds it on each pass and nested calls overwrite it, so a pass reads the
    // entries it needs before it recurses and never reads the map afterwards.
    std::vector<std::uint32_t> brackets; // reused bracket map

    // Counts work; false once the budget is spent.
    bool charge(std::size_t units)
    {
        // A request larger than what is left marks the context exhausted and leaves workLeft
        // unchanged.
        if (exhausted || units > workLeft) {
            exhausted = true;
            return false;
        }
        workLeft -= units;
        return true;
    }
};

// Declared ahead because rewriteOnce recurses into it for function arguments and bracket contents.
TextResult evaluateText(std::string_view formula, Context& context, int depth);

// Keeps the order of the remaining characters: ("5!%", "%!") gives "5".
std::string withoutCharacters(std::string_view text, std::string_view drop)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (drop.find(c) == npos)
            out += c;
    }
    return out;
}

// Matches are searched in the original text only, so inserted text is never replaced again by the
// same call; the charge result is not checked here, so callers test context.exhausted afterwards.
void replaceAll(std::string& text, std::string_view what, std::string_view with, Context& context)
{
    std::size_t at = text.find(what);
    if (at == npos)
        return;
    std::string out;
    std::size_t from = 0;
    while (at != npos) {
        out.append(text, from, at - from);
        out.append(with);
        from = at + what.size();
        at = text.find(what, from);
    }
    out.append(text, from, npos);
    context.charge(out.size());
    text = std::move(out);
}

// Index of the ")" that closes the "(" at open, or npos.
std::size_t matchingClose(const std::string& text, std::size_t open, Context& context)
{
    // Expects text[open] to be "(": depth counts up there, and the first return to zero marks its
    // partner.
    int depth = 0;
    for (std::size_t i = open; i < text.size(); ++i) {
        if (text[i] == '(') {
            ++depth;
        } else if (text[i] == ')') {
            if (--depth == 0) {
                context.charge(i - open);
                return i;
            }
        }
    }
    context.charge(text.size() - open);
    return npos;
}

// The caller passes an index inside the text; compare then just fails on a name that runs past the
// end.
bool startsFunctionName(const std::string& text, std::size_t at)
{
    for (const FunctionName& entry : kFunctions) {
        if (text.compare(at, entry.name.size(), entry.name) == 0)
            return true;
    }
    return false;
}

// A digit or ")" directly before a function name multiplies with its value, as before a
// bracket: 2sin(30) is 2 * sin(30).
void multiplyBeforeFunctions(std::string& text, Context& context)
{
    std::string out;
    bool changed = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // The letter must start a word (no letter before it), so a name is only recognised at its
        // beginning; "mod" is not in the list and is left alone.
        if (i > 0 && isLetter(c) && !isLetter(text[i - 1]) && startsFunctionName(text, i)) {
            const char before = text[i - 1];
            if (isDigit(before) || before == ')') {
                // The output is copied only from the first insertion on, so a formula without such
                // a spot is never rebuilt: "2sin(30)" gives "2*sin(30)" and "(1)cos(0)" gives
                // "(1)*cos(0)".
                if (!changed) {
                    out.assign(text, 0, i);
                    changed = true;
                }
                out += '*';
            }
        }
        if (changed)
            out += c;
    }
    context.charge(text.size());
    if (changed)
        text = std::move(out);
}

// The implicit multiplication pass: a cursor visits the brackets from left to right and
// inserts the "*" that a formula leaves out: 2(3), (2)(3), (2)3, and the "1*" of -(2+3).
// Both next-bracket positions are kept up to date instead of being searched again, so the
// pass stays linear in the number of brackets.
core::Result<void, Failure> implicitMultiplication(std::string& t, Context& context)
{
    // 1-based positions; 0 means none.
    auto findAfter = [&t](char bracket, std::size_t cursor) -> std::size_t {
        // The search starts at the 0-based index equal to the 1-based cursor, which is just past
        // the bracket at the cursor.
        const std::size_t at = t.find(bracket, cursor);
        return at == npos ? 0 : at + 1;
    };
    auto charAt = [&t](std::size_t position) -> char {
        return position >= 1 && position <= t.size() ? t[position - 1] : '\0';
    };
    std::size_t cursor = 0;
    std::size_t open = findAfter('(', 0);
    std::size_t close = findAfter(')', 0);
    // Each step advances to the next bracket, so the loop ends once no "(" or ")" lies after the
    // cursor.
    while (open != 0 || close != 0) {
        if (!context.charge(1))
            return core::unexpected(Failure::Error);
        // A ")" is handled when it comes first, when no "(" is left, or when "(" is the very first
        // character and so has nothing before it to multiply with.
        if (open == 0 || open == 1 || (close != 0 && close < open)) {
            if (close == 0)
                break;
            cursor = close;
            const char after = charAt(cursor + 1);
            // A digit, "(" or "x" right after ")" gets a "*": "(2)3" becomes "(2)*3" and "(2)(3)"
            // becomes "(2)*(3)"; the pending "(" position moves one to the right with it.
            if (isDigit(after) || after == '(' || after == 'x') {
                t.insert(cursor, 1, '*');
                context.charge(t.size());
                if (open != 0)
                    ++open;
            }
            context.charge(1);
            close = findAfter(')', cursor);
            // After a "*" insertion the pending "(" may now lie at or before the cursor, so it is
            // searched for again.
            if (open != 0 && open <= cursor)
                open = findAfter('(', cursor);
            continue;
        }
        cursor = open;
        const char before = charAt(open - 1);
        std::size_t shift = 0;
        // "2(3)" becomes "2*(3)"; the "*" goes in just before the bracket, which moves both
        // pending positions one place to the right.
        if (isDigit(before) || before == ')' || before == 'x') {
            t.insert(open - 1, 1, '*');
            shift = 1;
        } else if (before == '-') {
            const char beforeSign = charAt(open - 2);
            if (open != 2 && (beforeSign == '*' || beforeSign == '/')) {
                // 2*-(3+4) becomes 2*(-1*(3+4)).
                const std::size_t groupEnd = matchingClose(t, open - 1, context);
                if (groupEnd == npos)
                    return core::unexpected(Failure::Syntax);
                t.insert(groupEnd + 1, 1, ')');
                t.replace(open - 2, 1, "(-1*");
                shift = 3;
            } else {
                // A minus that does not follow "*" or "/" gets "1*", so "-(2+3)" becomes
                // "-1*(2+3)" and "5-(2)" becomes "5-1*(2)".
                t.insert(open - 1, "1*");
                shift = 2;
            }
        }
        if (shift != 0)
            context.charge(t.size());
        // The pending ")" lies after this "(", so every character inserted before the bracket also
        // moves it.
        if (close != 0)
            close += shift;
        open = findAfter('(', cursor);
    }
    return {};
}

// Preparation: lower case, no blanks, pi and ans replaced, the suffixes split off, missing
// closing brackets added, implicit multiplication.
struct Prepared {
    std::string expression;
    std::string suffixes; // from the first ">" on; empty for the plotter
};

// Lowercasing is ASCII only; tabs and blanks are dropped, so "2 pi" becomes "2(3.14159265358979)"
// and then "2*(3.14159265358979)".
core::Result<Prepared, Failure> prepare(std::string_view formula, Context& context)
{
    std::string text;
    text.reserve(formula.size());
    for (char c : formula) {
        if (c == ' ' || c == '\t')
            continue;
        text += c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    }
    Prepared prepared;
    if (context.variant == Variant::Equation) {
        const std::size_t suffix = text.find('>');
        if (suffix != npos) {
            prepared.suffixes = text.substr(suffix);
            text.resize(suffix);
        }
        // In the suffixes pi goes in without brackets, so that ">roundto(pi)" still reads as a
        // plain number of digits.
        replaceAll(prepared.suffixes, "pi", kPiText, context);
        replaceAll(prepared.suffixes, "ans", context.answer, context);
    }
    // Replaced before "ans", so the answer text, which EvaluateExpression puts in brackets, is not
    // scanned for "pi".
    replaceAll(text, "pi", "(" + std::string(kPiText) + ")", context);
    if (context.variant == Variant::Equation)
        replaceAll(text, "ans", context.answer, context);

    std::size_t opens = 0;
    std::size_t closes = 0;
    for (char c : text) {
        opens += c == '(';
        closes += c == ')';
    }
    // Only the counts are compared here; ")(" passes this test and is then rejected by
    // buildBracketMap as a syntax error. Missing closers go at the end: "2*(3+4" becomes
    // "2*(3+4)".
    if (closes > opens)
        return core::unexpected(Failure::Syntax);
    text.append(opens - closes, ')');
    // Also fails when replaceAll has already used up the budget, because an exhausted context
    // refuses every charge.
    if (!context.charge(text.size()))
        return core::unexpected(Failure::Error);

    multiplyBeforeFunctions(text, context);
    if (auto done = implicitMultiplication(text, context); !done)
        return core::unexpected(done.error());
    // The two passes above do not check their charges, so an overrun is caught here.
    if (context.exhausted)
        return core::unexpected(Failure::Error);
    prepared.expression = std::move(text);
    return prepared;
}

// Sign folding: every run of "+" and "-" becomes one sign, "-" for an odd number of "-"; a
// run at the very start that comes to "+" disappears.
void foldSigns(std::string& w)
{
    // A quick scan returns at once when no two signs touch, which saves a rebuild on most passes.
    bool hasRun = false;
    for (std::size_t i = 1; i < w.size() && !hasRun; ++i)
        hasRun = isSign(w[i]) && isSign(w[i - 1]);
    if (!hasRun)
        return;
    std::string out;
    out.reserve(w.size());
    // "5--3" becomes "5+3", "2+-3" becomes "2-3", "--5" at the start becomes "5", and a single
    // sign is copied unchanged.
    for (std::size_t i = 0; i < w.size();) {
        if (!isSign(w[i])) {
            out += w[i++];
            continue;
        }
        const std::size_t start = i;
        int minus = 0;
        while (i < w.size() && isSign(w[i]))
            minus += w[i++] == '-';
        if (i - start == 1)
            out += w[start];
        else if (minus % 2 == 1)
            out += '-';
        else if (start != 0)
            out += '+';
    }
    w = std::move(out);
}

// The bracket map: for every "(" the index of its ")". A ")" without a "(" before it is a
// syntax error.
bool buildBracketMap(const std::string& w, Context& context)
{
    // Entries for characters other than "(" stay 0, and so does an unmatched "(", which is why
    // callers reject a close index not greater than its open index.
    std::vector<std::uint32_t>& map = context.brackets;
    map.assign(w.size(), 0);
    std::vector<std::uint32_t> open;
    for (std::size_t i = 0; i < w.size(); ++i) {
        if (w[i] == '(') {
            open.push_back(static_cast<std::uint32_t>(i));
        } else if (w[i] == ')') {
            if (open.empty())
                return false;
            map[open.back()] = static_cast<std::uint32_t>(i);
            open.pop_back();
        }
    }
    return true;
}

// The evaluator says Overflow for every value that is not finite, a NaN included.
MathResult finiteOrOverflow(double value)
{
    return sci::finiteOr(value, MathError::Overflow);
}

MathResult applyFunction(Function function, double v, Context& context)
{
    // In Graph mode the angle system is forced to radians; log, asn, acs, tan and cot still go
    // through the sci routines, only with radians.
    const bool graph = context.variant == Variant::Graph;
    const AngularSystem system = graph ? AngularSystem::Radians : context.system;
    switch (function) {
    case Function::Log:
        return sci::Log10(v);
    case Function::Ln:
        // Written as !(v > 0.0) so that a NaN argument also gets a domain error.
        if (!(v > 0.0))
            return core::unexpected(MathError::Domain);
        return finiteOrOverflow(std::log(v));
    case Function::Exp:
        return finiteOrOverflow(std::exp(v));
    case Function::Sin:
        return graph ? finiteOrOverflow(std::sin(v)) : sci::Sine(v, system);
    case Function::Csc:
        return sci::reciprocal(graph ? finiteOrOverflow(std::sin(v)) : sci::Sine(v, system));
    case Function::Asn:
        return sci::ArcSine(v, system);
    case Function::Cos:
        return graph ? finiteOrOverflow(std::cos(v)) : sci::Cosine(v, system);
    case Function::Sec:
        return sci::reciprocal(graph ? finiteOrOverflow(std::cos(v)) : sci::Cosine(v, system));
    case Function::Acs:
        return sci::ArcCosine(v, system);
    case Function::Tan:
        return sci::Tangent(v, system, context.display);
    case Function::Cot:
        return sci::Cotangent(v, system);
    case Function::Atn:
        return graph ? finiteOrOverflow(std::atan(v)) : sci::ArcTangent(v, system);
    case Function::Sqr:
        if (v < 0.0)
            return core::unexpected(MathError::Domain);
        return finiteOrOverflow(std::sqrt(v));
    case Function::Int:
        // Truncates toward zero: int(-2.7) is -2.
        return std::trunc(v);
    case Function::Abs:
        return std::fabs(v);
    }
    return core::unexpected(MathError::Domain);
}

// Requires begin <= end <= w.size(); the text from begin up to end is replaced with "with".
std::string replaced(const std::string& w, std::size_t begin, std::size_t end,
                     std::string_view with)
{
    std::string out;
    out.reserve(w.size() - (end - begin) + with.size());
    out.append(w, 0, begin);
    out.append(with);
    out.append(w, end, npos);
    return out;
}

// The operand's value: its text without "%" and "!" (and, for "^", without brackets), then
// the factorial and the percent of its flags in the operator's order.
core::Result<double, Failure> operandValue(const std::string& w, const Operand& operand,
                                           bool forPower)
{
    const std::string_view text =
        std::string_view(w).substr(operand.begin, operand.end - operand.begin);
    // For "^" the brackets go too, so the operand "(-2)" reads as -2 and its bracketing is judged
    // separately through operand.parenthesised.
    const std::string stripped = withoutCharacters(text, forPower ? "%!()" : "%!");
    const std::optional<double> plain = PlainNumberValue(stripped);
    if (!plain)
        return core::unexpected(Failure::Error);
    double value = *plain;
    // For a power the percent is taken before the factorial; elsewhere after it, so the operand
    // "5!%" of "*" is 120 and then 1.2.
    if (forPower && operand.percent)
        value /= 100.0;
    if (operand.factorial) {
        const MathResult factorial = sci::Factorial(value);
        if (!factorial)
            return core::unexpected(Failure::Error);
        value = *factorial;
    }
    if (!forPower && operand.percent)
        value /= 100.0;
    return value;
}

// Applies the operator at index k ("m" of "mod"); the operands are replaced with the result.
core::Result<std::string, Failure> applyOperator(const std::string& w, std::size_t k)
{
    const char op = w[k];
    const bool power = op == '^';
    // ScanOperand takes the index of the operator's last character; for "mod" that is the "d", two
    // places after k.
    const Operand right = ScanOperand(w, op == 'm' ? k + 2 : k, ScanDirection::Rightwards);
    const Operand left = ScanOperand(w, k, ScanDirection::Leftwards);
    const auto a = operandValue(w, left, power);
    const auto b = operandValue(w, right, power);
    if (!a || !b)
        return core::unexpected(Failure::Error);
    double result = 0.0;
    switch (op) {
    case '^':
        // A bracketed base keeps its sign for the power; an unbracketed one keeps the sign
        // outside: "(-2)^2" is 4, while "-2^2" scans the operand "-2" and gives -(2^2) = -4.
        if (left.parenthesised) {
            result = std::pow(*a, *b);
        } else {
            result = std::pow(std::fabs(*a), *b);
            if (*a < 0.0)
                result = -result;
        }
        break;
    case '*':
        result = *a * *b;
        break;
    case '/':
        // Only an exact zero divisor is refused here; other bad results are caught by the
        // finiteness test below.
        if (*b == 0.0)
            return core::unexpected(Failure::Error);
        result = *a / *b;
        break;
    case 'm': {
        const MathResult remainder = sci::RealRemainder(*a, *b);
        if (!remainder)
            return core::unexpected(Failure::Error);
        result = *remainder;
        break;
    }
    case '+':
        result = *a + *b;
        break;
    default:
        result = *a - *b;
        break;
    }
    // An overflow, or a NaN such as pow of a negative base to a fractional exponent, becomes
    // Error.
    if (!std::isfinite(result))
        return core::unexpected(Failure::Error);
    char buffer[core::kNumberTextCapacity];
    const std::size_t length = core::NumberToText(result, buffer);
    // The text from the left operand's first character to the right operand's last, operator
    // included, is replaced with the result's text.
    return replaced(w, left.begin, right.end, std::string_view(buffer, length));
}

std::string numberText(double value)
{
    return core::NumberToText(value);
}

// One pass of the main loop. It either rewrites w once (true), or finds that no operator is
// left (false).
core::Result<bool, Failure> rewriteOnce(std::string& w, Context& context, int depth)
{
    // Folding first means that each operator below meets at most one sign in front of its right
    // operand.
    foldSigns(w);

    const bool hasBrackets = w.find_first_of("()") != npos;
    if (hasBrackets) {
        if (!buildBracketMap(w, context))
            return core::unexpected(Failure::Syntax);
        const std::vector<std::uint32_t>& map = context.brackets;

        // Functions: the first name of the list that occurs, at its first occurrence.
        for (const FunctionName& entry : kFunctions) {
            const std::size_t at =
                entry.function == Function::Sqr ? w.rfind(entry.name) : w.find(entry.name);
            if (at == npos)
                continue;
            // open is the index of the "(" that ends the name, so the map gives its ")" and the
            // argument lies strictly between them.
            const std::size_t open = at + entry.name.size() - 1;
            const std::size_t close = map[open];
            if (close <= open)
                return core::unexpected(Failure::Error);
            const TextResult argument = evaluateText(
                std::string_view(w).substr(open + 1, close - open - 1), context, depth + 1);
            if (!argument)
                return core::unexpected(Failure::Error);
            const std::optional<double> v = PlainNumberValue(*argument);
            if (!v)
                return core::unexpected(Failure::Error);
            const MathResult value = applyFunction(entry.function, *v, context);
            if (!value)
                return core::unexpected(Failure::Error);
            // The whole call, name through ")", is replaced with its value: "2*sqr(16)" becomes
            // "2*4".
            w = replaced(w, at, close + 1, numberText(*value));
            return true;
        }

        // Bracket groups, from left to right. A plain number followed by "^" stays in its
        // brackets for the power, which tells (-2)^2 from -2^2.
        for (std::size_t open = w.find('('); open != npos; open = w.find('(', open + 1)) {
            const std::size_t close = map[open];
            if (close <= open)
                return core::unexpected(Failure::Error);
            const std::string_view content = std::string_view(w).substr(open + 1, close - open - 1);
            // A group holding a plain number loses its brackets, "(5)*4" becoming "5*4", unless a
            // "^" follows, in which case the search moves on to the next "(".
            if (const std::optional<double> plain = PlainNumberValue(content)) {
                if (close + 1 < w.size() && w[close + 1] == '^')
                    continue;
                w = replaced(w, open, close + 1, numberText(*plain));
                return true;
            }
            const TextResult inner = evaluateText(content, context, depth + 1);
            if (!inner || !IsPlainNumber(*inner))
                return core::unexpected(Failure::Error);
            // Only the content is replaced and the brackets stay, so the next pass sees a plain
            // number in brackets: "(2+3)*4" becomes "(5)*4", then "5*4", then "20".
            w = replaced(w, open + 1, close, *inner);
            return true;
        }
    }

    // Power: the rightmost "^", so 2^3^2 is 2^9.
    if (const std::size_t at = w.rfind('^'); at != npos) {
        auto next = applyOperator(w, at);
        if (!next)
            return core::unexpected(next.error());
        w = std::move(*next);
        return true;
    }

    // Multiplication, division and mod: whichever comes first.
    {
        // Whichever of "*", "/" or "mod" comes first is applied, so "8/2*3" is (8/2)*3 = 12.
        std::size_t at = w.find_first_of("*/");
        const std::size_t mod = w.find("mod");
        if (mod != npos && (at == npos || mod < at))
            at = mod;
        if (at != npos) {
            auto next = applyOperator(w, at);
            if (!next)
                return core::unexpected(next.error());
            w = std::move(*next);
            return true;
        }
    }

    // Addition and subtraction: a sign at the very start belongs to the number, and so does a
    // sign after the exponent letter.
    for (std::size_t from = 1; from < w.size();) {
        // The search starts at index 1, so a leading sign is never taken as an operator and w[at -
        // 1] always exists.
        const std::size_t at = w.find_first_of("+-", from);
        if (at == npos)
            break;
        if (w[at - 1] == 'e' || w[at - 1] == 'E') {
            from = at + 1;
            continue;
        }
        auto next = applyOperator(w, at);
        if (!next)
            return core::unexpected(next.error());
        w = std::move(*next);
        return true;
    }
    // No operator is left: what remains is a single number with "%" or "!" marks, or text that no
    // rule can read.
    return false;
}

// No operator is left: the factorial and then the percent of the single operand (5!% is 1.2).
core::Result<void, Failure> applySingleOperand(std::string& w)
{
    // Both flags are worked out from the original text: the factorial flag looks at the last
    // character other than "%", the percent flag at the last other than "!". So "5%!" also gives
    // 1.2.
    const bool factorial =
        !withoutCharacters(w, "%").empty() && withoutCharacters(w, "%").back() == '!';
    const std::string withoutFactorial = withoutCharacters(w, "!");
    const bool percent = !withoutFactorial.empty() && withoutFactorial.back() == '%';
    if (factorial) {
        const std::optional<double> value = PlainNumberValue(withoutCharacters(w, "%!"));
        if (!value)
            return core::unexpected(Failure::Error);
        const MathResult product = sci::Factorial(*value);
        if (!product)
            return core::unexpected(Failure::Error);
        w = numberText(*product);
    }
    if (percent) {
        const std::optional<double> value = PlainNumberValue(withoutCharacters(w, "%!"));
        if (!value)
            return core::unexpected(Failure::Error);
        w = numberText(*value / 100.0);
    }
    // With neither mark w is left as it is, and evaluateMain's final read rejects it when it is
    // still not a number.
    return {};
}

TextResult evaluateMain(std::string w, Context& context, int depth)
{
    for (;;) {
        // The +1 makes even an empty string cost work, so every pass uses up budget and the loop
        // cannot run forever.
        if (!context.charge(w.size() + 1))
            return core::unexpected(Failure::Error);
        // A plain number is returned as the text that numberText gives it, not as the input
        // spelling.
        if (const std::optional<double> plain = PlainNumberValue(w))
            return numberText(*plain);
        const auto rewritten = rewriteOnce(w, context, depth);
        if (!rewritten)
            return core::unexpected(rewritten.error());
        if (context.exhausted)
            return core::unexpected(Failure::Error);
        if (!*rewritten)
            break;
    }
    if (auto single = applySingleOperand(w); !single)
        return core::unexpected(single.error());
    const std::optional<double> value = PlainNumberValue(w);
    if (!value)
        return core::unexpected(Failure::Error);
    return numberText(*value);
}

// The ">roundto(d)" and ">frac" suffixes; any other text after ">" is ignored.
TextResult applySuffixes(std::string w, const std::string& suffixes)
{
    constexpr std::string_view kRoundTo = ">roundto(";
    // The digits run from "(" to the next ")", or to the end when there is none; they must read as
    // a plain number, and are then rounded to an integer and clamped.
    if (const std::size_t at = suffixes.find(kRoundTo); at != npos) {
        const std::size_t from = at + kRoundTo.size();
        const std::size_t to = suffixes.find(')', from);
        const std::optional<double> digits = PlainNumberValue(
            std::string_view(suffixes).substr(from, to == npos ? npos : to - from));
        if (!digits)
            return core::unexpected(Failure::Error);
        // Beyond a few hundred decimals either way the scale leaves the double range.
        const double d = std::clamp(std::nearbyint(*digits), -1000.0, 1000.0);
        // Example: 3.14159 with ">roundto(2)" scales to 314.159, which RoundToDigits turns into
        // 314 and then 3.14.
        const double rounded = RoundToDigits(*PlainNumberValue(w), static_cast<int>(d));
        if (!std::isfinite(rounded))
            return core::unexpected(Failure::Error);
        w = numberText(rounded);
    }
    // Applied after any rounding, whichever order the two suffixes have in the text: "0.75>frac"
    // gives "3/4".
    if (suffixes.find(">frac") != npos)
        w = FractionText(*PlainNumberValue(w));
    return w;
}

TextResult evaluateText(std::string_view formula, Context& context, int depth)
{
    // Nesting deeper than kMaxNesting fails as Error, as does an empty budget; each nested call
    // prepares its own substring again.
    if (depth > kMaxNesting || !context.charge(formula.size() + 1))
        return core::unexpected(Failure::Error);
    auto prepared = prepare(formula, context);
    if (!prepared)
        return core::unexpected(prepared.error());
    TextResult result = evaluateMain(std::move(prepared->expression), context, depth);
    // A failure or a formula without suffixes is returned as evaluateMain gave it.
    if (!result || prepared->suffixes.empty())
        return result;
    return applySuffixes(std::move(*result), prepared->suffixes);
}

std::string resultText(const TextResult& result)
{
    if (result)
        return *result;
    return std::string(result.error() == Failure::Syntax ? kSyntaxError : kError);
}

} // namespace

std::optional<double> PlainNumberValue(std::string_view text)
{
    // Any bracket makes the text not a plain number, even "(5)"; text with a comma goes through
    // ReadPastedNumber, all other text through ReadWholeNumber.
    if (text.empty() || text.find_first_of("()") != npos)
        return std::nullopt;
    if (text.find(',') != npos)
        return core::ReadPastedNumber(text);
    return core::ReadWholeNumber(text);
}

Operand ScanOperand(std::string_view text, std::size_t start, ScanDirection direction)
{
    // 1-based positions as the rule is stated; position 0 and n + 1 lie outside the text.
    const long n = static_cast<long>(text.size());
    const bool leftwards = direction == ScanDirection::Leftwards;
    // Rightwards, start is the index of the operator's last character; leftwards, it is the
    // operator itself, whose 1-based position is "first" in both cases.
    const long step = leftwards ? -1 : 1;
    const long first = static_cast<long>(start) + 1;
    auto at = [&](long position) -> char {
        return position >= 1 && position <= n ? upper(text[position - 1]) : '\0';
    };
    long pos = first;
    bool skip = false;
    for (;;) {
        pos += step;
        if (pos < 1 || pos > n)
            break;
        if (skip) {
            skip = false;
            continue;
        }
        const char c = at(pos);
        // Digits, ".", ",", "%", "!" and brackets always continue the operand, so "(3)!" is
        // scanned whole.
        if (isDigit(c) || c == '.' || c == '%' || c == '!' || c == '(' || c == ')' || c == ',')
            continue;
        // Leftwards an E is taken as part of the exponent; rightwards it counts only when a sign
        // follows, and that sign is then skipped along with it.
        if (c == 'E') {
            if (leftwards)
                continue;
            if (isSign(at(pos + 1))) {
                skip = true;
                continue;
            }
            break;
        }
        if (c == '-') {
            // A leftwards "-" belongs to the operand when an operator, a sign or the start of the
            // text lies before it, and also when a "(" does, in which case the "(" is taken too.
            // After an E it is the exponent's sign. After a digit it is the operator itself, so in
            // "3-2^2" the base of "^" is 2.
            if (leftwards) {
                const char before = at(pos - 1);
                if (before == '+' || before == '-' || before == '*' || before == '/' ||
                    before == '\0') {
                    pos -= 1;
                    break;
                }
                if (before == '(') {
                    pos -= 2;
                    break;
                }
                if (before == 'E') {
                    skip = true;
                    continue;
                }
                break;
            }
            // Rightwards a "-" counts only directly after the operator: "2*-3" gives the operand
            // "-3".
            if (pos == first + 1)
                continue;
            break;
        }
        if (c == '+' && leftwards && at(pos - 1) == 'E') {
            skip = true;
            continue;
        }
        break;
    }
    // The loop stops on the first character outside the operand; one step back is its last
    // character.
    pos -= step;

    Operand operand;
    if (leftwards) {
        operand.begin = static_cast<std::size_t>(pos - 1);
        operand.end = start;
    } else {
        operand.begin = start + 1;
        operand.end = static_cast<std::size_t>(pos);
    }
    // An empty operand gets begin == end, and its empty text is then rejected by PlainNumberValue.
    if (operand.end < operand.begin)
        operand.end = operand.begin;
    const std::string_view body = text.substr(operand.begin, operand.end - operand.begin);
    const std::string noPercent = withoutCharacters(body, "%");
    const std::string noFactorial = withoutCharacters(body, "!");
    operand.factorial = !noPercent.empty() && noPercent.back() == '!';
    operand.percent = !noFactorial.empty() && noFactorial.back() == '%';
    // Only the outer shape is checked: the body must start with "(" and end with ")".
    operand.parenthesised = body.size() >= 2 && body.front() == '(' && body.back() == ')';
    return operand;
}

std::string EvaluateExpression(std::string_view formula, core::Session& session)
{
    try {
        const std::string& entry = session.display.entry();
        // "ans" stands for the entry in brackets, or "(0)" when the entry is empty, so "ans^2"
        // with entry -3 becomes "(-3)^2", which is 9.
        Context context(Variant::Equation, session.angularSystem, session.display,
                        "(" + (entry.empty() ? std::string("0") : entry) + ")");
        const TextResult result = evaluateText(formula, context, 0);
        // Set only on success, so an error text leaves the engine's flag as it was.
        if (result)
            session.engine.clearOnDigit = true;
        return resultText(result);
    } catch (...) {
        // Only an allocation can fail here; it is one more formula that gives no number.
        return std::string(kError);
    }
}

std::string EvaluateGraphExpression(std::string_view formula, core::DisplayValue& display)
{
    try {
        // The empty answer text is never used, since Graph skips the "ans" replacement.
        Context context(Variant::Graph, AngularSystem::Radians, display, {}, kGraphWorkBudget);
        return resultText(evaluateText(formula, context, 0));
    } catch (...) {
        return std::string(kError);
    }
}

bool NestedBeyondBound(std::string_view formula)
{
    // Each level of brackets that are not a function's costs the evaluation one level of depth:
    // a group is only ever reached by evaluating the group around it. A function's bracket may
    // be reached from the top at once, so it starts a new count. runs.back() is the count of
    // plain levels around the current position.
    std::vector<int> runs{0};
    for (std::size_t i = 0; i < formula.size(); ++i) {
        if (formula[i] == '(') {
            // A "(" right after a letter opens a function's argument and so starts its count again
            // at zero.
            const bool function = i > 0 && isLetter(formula[i - 1]);
            runs.push_back(function ? 0 : runs.back() + 1);
            // The innermost level's number is taken without a deeper evaluation.
            if (runs.back() > kMaxNesting + 1)
                return true;
        } else if (formula[i] == ')' && runs.size() > 1) {
            // A ")" with no open level is ignored, which keeps the outermost count in place.
            runs.pop_back();
        }
    }
    return false;
}

double RoundToDigits(double value, int digits)
{
    const double scale = std::pow(10.0, digits);
    const double v = value * scale;
    double f = std::trunc(v);
    // Halves round away from zero: 2.5 gives 3 and -2.5 gives -3; negative digits round to tens,
    // hundreds and so on, so 1234 with -2 gives 1200.
    if (std::fabs(v - f) >= 0.5)
        f += v < 0.0 ? -1.0 : 1.0;
    return f / scale;
}

std::string FractionText(double value)
{
    char target[core::kNumberTextCapacity];
    const std::size_t targetLength = core::NumberToText(value, target);
    const std::string_view targetText(target, targetLength);
    if (!std::isfinite(value))
        return std::string(targetText);
    // Two numbers whose 15-digit texts agree lie within one unit of the 15th digit; anything
    // farther apart is told apart without writing its text.
    const double closeEnough = std::fabs(value) * 1e-13;
    double denominator = 1.0;
    double numerator = 1.0;
    double candidate = 1.0;
    char text[core::kNumberTextCapacity];
    // A walk over fractions: when the candidate is too big the denominator grows and the numerator
    // becomes the nearest whole number, otherwise the numerator grows by one. For 0.75 it tries
    // 1/1, 2/2, 2/3, 3/3 and stops at 3/4; after a million steps the decimal text is returned.
    for (int step = 0; step < 1'000'000; ++step) {
        if (std::fabs(candidate - value) <= closeEnough &&
            std::string_view(text, core::NumberToText(candidate, text)) == targetText) {
            // A denominator of 1 means a whole number, which is returned as its own text rather
            // than "n/1".
            if (denominator == 1.0)
                return std::string(targetText);
            return numberText(numerator) + "/" + numberText(denominator);
        }
        if (candidate >= value) {
            denominator += 1.0;
            numerator = std::nearbyint(value * denominator);
        } else {
            numerator += 1.0;
        }
        candidate = numerator / denominator;
        if (!std::isfinite(candidate))
            break;
    }
    return std::string(targetText);
}

} // namespace nuvra::eval
