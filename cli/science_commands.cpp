/*
 * Defines the eval, sci, stats and strip commands. Each input gets a fresh Session with a
 * CountingFeedback, drives one evaluator or scientific model the way keys would, and prints either
 * the display text or a JSON object with the display, history and feedback counts. splitWords
 * first sorts a command's words into known options and positional arguments. Each command then
 * reads its options, checks the positional count, and hands the argument that may be '-' to
 * runEachInput. scienceCommands publishes the four commands with their usage lines for the
 * program's command table.
 */
#include "cli/arguments.h"
#include "cli/batch.h"
#include "cli/commands.h"
#include "cli/json_writer.h"
#include "core/feedback.h"
#include "core/number_text.h"
#include "core/session.h"
#include "eval/expression_evaluator.h"
#include "sci/key_action.h"
#include "sci/memory_tax.h"
#include "sci/science_state.h"
#include "sci/scientific_keys.h"
#include "sci/statistics_page.h"

#include <algorithm>
#include <array>
#include <optional>
#include <ostream>
#include <sstream>
#include <string_view>
#include <utility>

namespace nuvra::cli {
namespace {

using core::AngularSystem;

// Names are matched exactly and in lower case only. Anything else gives nullopt, which the callers
// turn into a usage error.
std::optional<AngularSystem> angleFromName(std::string_view name)
{
    if (name == "deg")
        return AngularSystem::Degrees;
    if (name == "rad")
        return AngularSystem::Radians;
    if (name == "grad")
        return AngularSystem::Gradians;
    if (name == "turn")
        return AngularSystem::Turns;
    return std::nullopt;
}

// Writes the history as a JSON array of [expression, result] pairs. When the lists differ in
// length, the shorter side is padded with null; two expressions and one result give
// [[E1,R1],[E2,null]].
void printHistory(std::ostream& out, const core::HistoryLists& history)
{
    const auto& expressions = history.expressions();
    const auto& results = history.results();
    const std::size_t rows = std::max(expressions.size(), results.size());
    out << '[';
    for (std::size_t i = 0; i < rows; ++i) {
        out << (i ? "," : "") << '['
            << (i < expressions.size() ? jsonString(expressions[i]) : "null") << ','
            << (i < results.size() ? jsonString(results[i]) : "null") << ']';
    }
    out << ']';
}

// The words of a command: options with their values, and the positional arguments.
struct Words {
    // Options in the order given, repeats kept. A flag carries an empty value.
    std::vector<std::pair<std::string, std::string>> options;
    std::vector<std::string> positional;
};

// Options that take a value are listed in valued; every other known option is a flag. An
// unknown "--word" is taken as a positional argument (a formula may begin with "--").
Words splitWords(const std::vector<std::string>& args,
                 std::initializer_list<std::string_view> valued,
                 std::initializer_list<std::string_view> flags, bool& ok)
{
    // ok is reset here, so the caller's starting value does not matter.
    Words words;
    ok = true;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // A name found in both lists is handled as valued, because that test comes first.
        const bool isValued = std::find(valued.begin(), valued.end(), arg) != valued.end();
        const bool isFlag = std::find(flags.begin(), flags.end(), arg) != flags.end();
        if (isValued) {
            // A valued option as the last word clears ok and returns the words collected so far.
            // Callers must check ok before using them.
            if (i + 1 >= args.size()) {
                ok = false;
                return words;
            }
            // The next word is taken as the value even if it starts with "--", so "--ans --json"
            // makes the answer "--json" rather than setting the flag.
            words.options.emplace_back(arg, args[++i]);
        } else if (isFlag) {
            words.options.emplace_back(arg, "");
        } else {
            words.positional.push_back(arg);
        }
    }
    return words;
}

// ---- eval ----------------------------------------------------------------------------------

struct EvalOptions {
    AngularSystem angle = AngularSystem::Degrees;
    // Becomes the display entry that every formula starts from.
    std::string answer = "0";
    bool graph = false;
    bool json = false;
};

constexpr std::string_view kEvalUsage =
    "usage: nuvra-cli eval [--angle deg|rad|grad|turn] [--ans TEXT] [--graph] [--json] FORMULA\n";

int runEvalCommand(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                   std::ostream& err)
{
    bool ok = true;
    const Words words = splitWords(args, {"--angle", "--ans"}, {"--graph", "--json"}, ok);
    EvalOptions options;
    for (const auto& [name, value] : words.options) {
        if (name == "--angle") {
            const auto angle = angleFromName(value);
            // Once one --angle name is bad, ok stays false even if a later --angle is good. Among
            // good repeats the last one wins.
            ok = ok && angle.has_value();
            options.angle = angle.value_or(AngularSystem::Degrees);
        } else if (name == "--ans") {
            options.answer = value;
        } else if (name == "--graph") {
            options.graph = true;
        } else if (name == "--json") {
            options.json = true;
        }
    }
    // Exactly one positional is allowed. A formula of '-' makes runEachInput supply one formula
    // per line.
    if (!ok || words.positional.size() != 1) {
        err << kEvalUsage;
        return kUsageError;
    }
    return runEachInput(words.positional[0], in, out, [&](const std::string& formula) {
        // A new session for each formula, so no answer or angle state carries from one line to the
        // next.
        core::CountingFeedback feedback;
        core::Session session(feedback);
        session.angularSystem = options.angle;
        session.display.setEntry(options.answer);
        // The graph evaluator gets only the display, so --angle has an effect only without
        // --graph.
        const std::string result = options.graph
                                       ? eval::EvaluateGraphExpression(formula, session.display)
                                       : eval::EvaluateExpression(formula, session);
        if (options.json) {
            out << "{\"result\":" << jsonString(result)
                << ",\"shown\":" << jsonString(session.display.shown())
                << ",\"entry\":" << jsonString(session.display.entry()) << "}\n";
        } else {
            out << result << '\n';
        }
        // Always true: evaluator failures come back as result text and are printed like any other
        // result.
        return true;
    });
}

// ---- sci -----------------------------------------------------------------------------------

constexpr std::string_view kSciUsage =
    "usage: nuvra-cli sci [--angle deg|rad|grad|turn] [--log-mode 1|2|3] [--finished] [--json] "
    "KEY DISPLAY\n";

int runSciCommand(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                  std::ostream& err)
{
    bool ok = true;
    const Words words = splitWords(args, {"--angle", "--log-mode"}, {"--json", "--finished"}, ok);
    AngularSystem angle = AngularSystem::Degrees;
    sci::LogKeyMode logMode = sci::LogKeyMode::NaturalLog;
    bool json = false;
    bool finished = false;
    for (const auto& [name, value] : words.options) {
        if (name == "--angle") {
            const auto parsed = angleFromName(value);
            ok = ok && parsed.has_value();
            angle = parsed.value_or(AngularSystem::Degrees);
        } else if (name == "--log-mode") {
            // A non-integer gives nullopt, which equals none of 1, 2 or 3 and so clears ok.
            const std::optional<int> mode = readIntegerArgument(value);
            if (mode == 1)
                logMode = sci::LogKeyMode::NaturalLog;
            else if (mode == 2)
                logMode = sci::LogKeyMode::Log10;
            else if (mode == 3)
                logMode = sci::LogKeyMode::AntiLog10;
            else
                ok = false;
        } else if (name == "--json") {
            json = true;
        } else if (name == "--finished") {
            finished = true;
        }
    }
    std::optional<sci::ScientificKey> key;
    // The key is looked up only when the options were good and there are exactly two positionals.
    // An unknown key name leaves key empty and takes the same usage path.
    if (ok && words.positional.size() == 2)
        key = sci::scientificKeyFromName(words.positional[0]);
    if (!key) {
        err << kSciUsage;
        return kUsageError;
    }
    return runEachInput(words.positional[1], in, out, [&](const std::string& display) {
        core::CountingFeedback feedback;
        core::Session session(feedback);
        sci::ScienceState state;
        state.logKeyMode = logMode;
        session.angularSystem = angle;
        session.display.setEntry(display);
        // The key would end silently and leave the text as if it were its result.
        if (sci::readsDisplayNumber(*key) && !sci::readDisplayValue(session.display)) {
            err << "nuvra-cli sci: the display '" << display << "' is no number\n";
            // Nothing is written to out for this display; only the message on err is.
            return false;
        }
        // Both engine flags are set after the display is loaded and before the key is pressed, so
        // the key acts on that display with the flags already set.
        if (finished) {
            session.engine.operandTaken = true;
            session.engine.clearOnDigit = true;
        }
        sci::pressScientificKey(*key, session, state);
        if (json) {
            out << "{\"shown\":" << jsonString(session.display.shown())
                << ",\"entry\":" << jsonString(session.display.entry()) << ",\"history\":";
            printHistory(out, session.history);
            // Beeps and clicks count only the feedback of this one key press, since the feedback
            // object is new for each input.
            out << ",\"beeps\":" << feedback.beeps() << ",\"clicks\":" << feedback.clicks()
                << "}\n";
        } else {
            out << session.display.shown() << '\n';
        }
        return true;
    });
}

// ---- stats ---------------------------------------------------------------------------------

constexpr std::string_view kStatsUsage =
    "usage: nuvra-cli stats [--json] sumx|sigmax2|mean|meanx2|sump|sumn|high|low VALUES...\n";

// Returns false, with a message on err, for a value that the page refuses as no number.
bool runStatistics(sci::StatisticsSummary summary, const std::vector<std::string>& values,
                   bool json, std::ostream& out, std::ostream& err)
{
    // A fresh session and page for each list, so values from one stdin line never reach the next.
    core::CountingFeedback feedback;
    core::Session session(feedback);
    sci::ScienceState state;
    sci::StatisticsPage page(session, state);
    for (const std::string& value : values) {
        session.display.setEntry(value);
        // The page gives no other sign of refusal here, so success is read from the item count
        // growing. With values "3 x", "3" raises the count from 0 to 1, "x" leaves it at 1, and
        // the command stops without a summary.
        const std::size_t count = page.items().size();
        page.insert();
        if (page.items().size() == count) {
            err << "nuvra-cli stats: the value '" << value << "' is no number\n";
            return false;
        }
    }
    // An empty value list reaches summarise with no items, and the printed text is whatever the
    // page holds then.
    page.summarise(summary);
    if (!json) {
        out << page.resultText() << '\n';
        return true;
    }
    out << "{\"result\":" << jsonString(page.resultText())
        << ",\"count\":" << jsonString(page.countText()) << ",\"items\":[";
    for (std::size_t i = 0; i < page.items().size(); ++i)
        out << (i ? "," : "") << jsonString(page.items()[i]);
    out << "],\"beeps\":" << feedback.beeps() << "}\n";
    return true;
}

int runStatsCommand(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                    std::ostream& err)
{
    bool ok = true;
    const Words words = splitWords(args, {}, {"--json"}, ok);
    // Only --json can appear among the options, so any option means JSON. With no valued options,
    // ok can never turn false.
    const bool json = !words.options.empty();
    std::optional<sci::StatisticsSummary> summary;
    if (!words.positional.empty())
        summary = sci::statisticsSummaryFromName(words.positional[0]);
    if (!summary) {
        err << kStatsUsage;
        return kUsageError;
    }
    // Everything after the summary name; this may be empty.
    std::vector<std::string> values(words.positional.begin() + 1, words.positional.end());
    // Only a lone '-' reads standard input. A '-' among other values is inserted as a value like
    // the rest.
    if (values.size() == 1 && values[0] == "-") {
        // One list per line, the values separated by blanks.
        return runEachInput("-", in, out, [&](const std::string& line) {
            // This stream shadows the outer words, and >> splits the line on any run of
            // whitespace.
            std::istringstream words(line);
            std::vector<std::string> lineValues;
            for (std::string value; words >> value;)
                lineValues.push_back(value);
            return runStatistics(*summary, lineValues, json, out, err);
        });
    }
    // For a single list, a refused value exits with kUsageError.
    return runStatistics(*summary, values, json, out, err) ? 0 : kUsageError;
}

// ---- strip ---------------------------------------------------------------------------------

constexpr std::string_view kStripUsage =
    "usage: nuvra-cli strip [--paste] [--json] power|root|percent|tax X N\n";

std::optional<sci::OperandMode> modeFromName(std::string_view name)
{
    if (name == "power")
        return sci::OperandMode::Power;
    if (name == "root")
        return sci::OperandMode::Root;
    if (name == "percent")
        return sci::OperandMode::Percent;
    if (name == "tax")
        return sci::OperandMode::TaxRate;
    return std::nullopt;
}

std::string_view stateName(sci::StripState state)
{
    switch (state) {
    case sci::StripState::Closed:
        return "closed";
    case sci::StripState::Waiting:
        return "waiting";
    case sci::StripState::Invalid:
        return "invalid";
    case sci::StripState::Result:
        return "result";
    }
    // Reached only for a value outside the four named states.
    return "";
}

int runStripCommand(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                    std::ostream& err)
{
    bool ok = true;
    const Words words = splitWords(args, {}, {"--paste", "--json"}, ok);
    bool paste = false;
    bool json = false;
    for (const auto& option : words.options) {
        paste = paste || option.first == "--paste";
        json = json || option.first == "--json";
    }
    std::optional<sci::OperandMode> mode;
    // The three positionals are the mode, X and N, in that order.
    if (words.positional.size() == 3)
        mode = modeFromName(words.positional[0]);
    if (!mode) {
        err << kStripUsage;
        return kUsageError;
    }
    const std::string& x = words.positional[1];
    return runEachInput(words.positional[2], in, out, [&](const std::string& n) {
        core::CountingFeedback feedback;
        core::Session session(feedback);
        sci::ScienceState state;
        // X is placed in the display before the strip opens, so it is the number the operand
        // applies to.
        session.display.setEntry(x);
        sci::OperandStrip& strip = state.operandStrip;
        strip.OpenOperandStrip(*mode, state.taxRate);
        // --paste hands N over whole. Otherwise each character is typed as its own key, so "12"
        // arrives as '1' and then '2'.
        if (paste) {
            strip.pasteText(n);
        } else {
            for (char c : n)
                strip.typeKey(c);
        }
        // The operand is applied as if Enter had been pressed.
        strip.ApplyOperand(session, state.taxRate, sci::ApplyTrigger::EnterKey, false);
        const sci::StripState stripState = strip.state();
        if (json) {
            out << "{\"state\":" << jsonString(stateName(stripState))
                << ",\"entry\":" << jsonString(session.display.entry())
                << ",\"taxRate\":" << jsonString(core::SingleToText(state.taxRate))
                << ",\"history\":";
            printHistory(out, session.history);
            out << ",\"clicks\":" << feedback.clicks() << "}\n";
        } else if (stripState != sci::StripState::Result) {
            out << stateName(stripState) << '\n';
        } else if (*mode == sci::OperandMode::TaxRate) {
            out << core::SingleToText(state.taxRate) << '\n';
        } else {
            out << session.display.entry() << '\n';
        }
        return true;
    });
}

} // namespace

// Each usage string starts with two spaces and pads its description to the same column as the
// built-in entries in main.
std::vector<CommandEntry> scienceCommands()
{
    return {
        {"eval", runEvalCommand,
         "  eval [--angle deg|rad|grad|turn] [--ans TEXT] [--graph] [--json] FORMULA\n"
         "                              the evaluator's result text for FORMULA\n"},
        {"sci", runSciCommand,
         "  sci [--angle A] [--log-mode 1|2|3] [--finished] [--json] KEY DISPLAY\n"
         "                              the display after one scientific key\n"},
        {"stats", runStatsCommand,
         "  stats [--json] SUMMARY VALUES...\n"
         "                              a statistics summary of the inserted values\n"},
        {"strip", runStripCommand,
         "  strip [--paste] [--json] power|root|percent|tax X N\n"
         "                              the entry after the operand strip (or its state)\n"},
    };
}

} // namespace nuvra::cli
