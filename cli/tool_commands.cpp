/*
 * Runs the calculator's tools from the command line: convert, finance, mortgage, calendar, words,
 * fraction and constant, and toolCommands lists each one with its runner and help text. Each
 * runner reads its leading "--" options, checks the count of positional arguments, and passes them
 * to runWithArguments or runEachInput, which call a handler lambda once per input. The handlers
 * capture the parsed options by reference, write results to out and problems to err, and return
 * false for bad input. A "-" in the last argument's place lets standard input supply the rest, one
 * line per run.
 */
#include "cli/arguments.h"
#include "cli/batch.h"
#include "cli/commands.h"
#include "cli/json_writer.h"
#include "core/number_text.h"
#include "tools/calendar/calendar_model.h"
#include "tools/calendar/civil_date.h"
#include "tools/constants/constants_table.h"
#include "tools/converter/unit_converter.h"
#include "tools/financial/financial_math.h"
#include "tools/fraction/fraction_finder.h"
#include "tools/mortgage/currency_format.h"
#include "tools/mortgage/mortgage_schedule.h"
#include "tools/wordify/wordify.h"

#include <functional>
#include <optional>
#include <ostream>
#include <span>
#include <sstream>
#include <string_view>

namespace nuvra::cli {
namespace {

using Words = std::vector<std::string>;

// The shared batch rule for commands of several arguments: given "-" as the last argument, each
// line of standard input supplies the rest, as one whole argument (wholeLine) or as the words
// of the line. The handler gets the complete argument list.
int runWithArguments(const Words& args, bool wholeLine, std::istream& in, std::ostream& out,
                     const std::function<bool(const Words&)>& handle)
{
    // With no arguments there is no last one to expand, so the handler sees the empty list once
    // and its answer picks 0 or kUsageError.
    if (args.empty())
        return handle(args) ? 0 : kUsageError;
    // Everything but the last argument is repeated in front of each input; only the last argument
    // is handed to runEachInput.
    const Words prefix(args.begin(), args.end() - 1);
    const bool batch = args.back() == "-";
    return runEachInput(args.back(), in, out, [&](const std::string& input) {
        Words full = prefix;
        // Only a batch line is split into words; a non-batch last argument is pushed whole even if
        // it holds spaces. Example for finance: the prefix {"1000", "5"} with the line "2 0 0"
        // gives {"1000", "5", "2", "0", "0"}.
        if (batch && !wholeLine) {
            std::istringstream words(input);
            std::string word;
            while (words >> word)
                full.push_back(word);
        } else {
            full.push_back(input);
        }
        return handle(full);
    });
}

// Joins names with ", " for the unit lists in error messages; an empty span gives an empty string.
std::string joined(std::span<const std::string_view> names)
{
    std::string out;
    for (std::string_view name : names) {
        if (!out.empty())
            out += ", ";
        out += name;
    }
    return out;
}

// convert ------------------------------------------------------------------------------------

constexpr std::string_view kConvertUsage =
    "usage: nuvra-cli convert [--decimal-separator C] [--json] CATEGORY FROM TO VALUE\n";

int runConvertCommand(const Words& args, std::istream& in, std::ostream& out, std::ostream& err)
{
    tools::converter::ConverterLocale locale;
    bool json = false;
    std::size_t i = 0;
    // Options end at the first argument not starting with "--", so a negative VALUE such as "-5"
    // is read as positional. An unknown option, or --decimal-separator with nothing after it, is a
    // usage error.
    for (; i < args.size() && args[i].rfind("--", 0) == 0; ++i) {
        if (args[i] == "--json") {
            json = true;
        } else if (args[i] == "--decimal-separator" && i + 1 < args.size()) {
            locale.decimalSeparator = args[++i];
        } else {
            err << kConvertUsage;
            return kUsageError;
        }
    }
    const Words positional(args.begin() + static_cast<std::ptrdiff_t>(i), args.end());
    // Exactly four positional arguments are needed, so "-" can only stand for VALUE; with
    // wholeLine true each input line becomes the whole VALUE text.
    if (positional.size() != 4) {
        err << kConvertUsage;
        return kUsageError;
    }
    return runWithArguments(positional, true, in, out, [&](const Words& words) {
        using namespace tools::converter;
        const auto category = categoryByName(words[0]);
        if (!category) {
            std::string names;
            // The error lists every category name, comma-separated, built the same way joined
            // builds the unit list.
            for (Category c : kCategories) {
                if (!names.empty())
                    names += ", ";
                names += categoryName(c);
            }
            err << "nuvra-cli convert: unknown category '" << words[0] << "' (" << names << ")\n";
            return false;
        }
        // FROM and TO are both checked before any converter is built, which is why the results of
        // setInputUnit and setOutputUnit below are ignored.
        for (const std::string& unit : {words[1], words[2]}) {
            if (!unitIndex(*category, unit)) {
                err << "nuvra-cli convert: unknown unit '" << unit << "' in " << words[0] << " ("
                    << joined(unitNames(*category)) << ")\n";
                return false;
            }
        }
        // A new converter for each input, so no unit or text from an earlier batch line carries
        // over.
        UnitConverter converter(locale);
        (void)converter.setInputUnit(*category, words[1]);
        (void)converter.setOutputUnit(*category, words[2]);
        // A positive beep count is reported only in the JSON form, as "beep".
        const int beeps = converter.setInputText(*category, words[3]);
        const ConverterPage& page = converter.page(*category);
        if (json) {
            out << "{\"input\":" << jsonString(page.inputText)
                << ",\"output\":" << jsonString(page.outputText)
                << ",\"beep\":" << (beeps > 0 ? "true" : "false") << "}\n";
        } else {
            out << page.outputText << '\n';
        }
        return true;
    });
}

// finance ------------------------------------------------------------------------------------

constexpr std::string_view kFinanceUsage =
    "usage: nuvra-cli finance simple P R Y M D | compound P R Y M D F | loan P R Y M D\n";

int runFinanceCommand(const Words& args, std::istream& in, std::ostream& out, std::ostream& err)
{
    if (args.empty() || (args[0] != "simple" && args[0] != "compound" && args[0] != "loan")) {
        err << kFinanceUsage;
        return kUsageError;
    }
    const std::string kind = args[0];
    // Compound takes the extra frequency F.
    const std::size_t count = kind == "compound" ? 6 : 5;
    const Words rest(args.begin() + 1, args.end());
    // The arguments after the kind must match count exactly unless they end with "-"; then there
    // may be at most count of them. Example: "compound 1000 5 -" passes here, and each input line
    // must add three more words, which the handler's own count check enforces.
    if (rest.empty() || (rest.back() != "-" && rest.size() != count) || rest.size() > count) {
        err << kFinanceUsage;
        return kUsageError;
    }
    return runWithArguments(rest, false, in, out, [&](const Words& words) {
        using namespace tools::financial;
        if (words.size() != count) {
            err << kFinanceUsage;
            return false;
        }
        // Each field is read by its leading number, as the toolbox reads its fields.
        double v[5];
        // Only the first five words are read as numbers; for compound the sixth is read as an
        // integer below.
        for (std::size_t k = 0; k < 5; ++k)
            v[k] = core::ReadLeadingNumber(words[k]);
        if (kind == "loan") {
            const auto loan = LoanPayment(v[0], v[1], v[2], v[3], v[4]);
            // A failed calculation prints "error" but still returns true, so it counts as a
            // handled input rather than a usage error.
            if (loan)
                out << loan->monthlyPayment << '\t' << loan->totalPayment << '\t'
                    << loan->totalInterest << '\n';
            else
                out << "error\n";
            return true;
        }
        // The result starts as an error value only so it can be declared before the branches; both
        // branches overwrite it.
        core::Result<InterestResult, FinanceError> result =
            core::unexpected(FinanceError::ZeroInput);
        if (kind == "simple") {
            result = SimpleInterest(v[0], v[1], v[2], v[3], v[4]);
        } else {
            const auto frequency = readIntegerArgument(words[5]);
            // Only 0, 1 and 2 reach the cast to Frequency.
            if (!frequency || *frequency < 0 || *frequency > 2) {
                err << "nuvra-cli finance: the frequency F is 0 (annually), 1 (half-yearly) or 2 "
                       "(quarterly)\n";
                return false;
            }
            result =
                CompoundInterest(v[0], v[1], v[2], v[3], v[4], static_cast<Frequency>(*frequency));
        }
        if (result)
            out << result->interest << '\t' << result->total << '\n';
        else
            out << "error\n";
        return true;
    });
}

// mortgage -----------------------------------------------------------------------------------

constexpr std::string_view kMortgageUsage =
    "usage: nuvra-cli mortgage [--locale NAME] [--csv] PRINCIPAL MONTHS RATE YYYY-MM-DD\n";

std::string_view scheduleErrorText(tools::mortgage::ScheduleError error)
{
    using tools::mortgage::ScheduleError;
    // Maps each schedule error to the text printed after "nuvra-cli mortgage: ".
    switch (error) {
    case ScheduleError::NothingToPlot:
        return "the table couldn't be plotted: the principal, the month count or the rate is 0";
    case ScheduleError::InvalidMonths:
        return "the month count must lie between 1 and 32767";
    case ScheduleError::InvalidDate:
        return "the start date names no real day";
    case ScheduleError::OutOfRange:
        return "an amount lies beyond the currency range";
    }
    // Reached only for a value outside the four listed enumerators.
    return "";
}

int runMortgageCommand(const Words& args, std::istream& in, std::ostream& out, std::ostream& err)
{
    // en_US is used when --locale is not given.
    std::string localeName = "en_US";
    bool csv = false;
    std::size_t i = 0;
    for (; i < args.size() && args[i].rfind("--", 0) == 0; ++i) {
        if (args[i] == "--csv") {
            csv = true;
        } else if (args[i] == "--locale" && i + 1 < args.size()) {
            localeName = args[++i];
        } else {
            err << kMortgageUsage;
            return kUsageError;
        }
    }
    // The locale is checked before the positional count, so an unknown locale is reported even
    // when the rest is also wrong.
    const auto format = tools::mortgage::LocaleCurrencyFormat::forLocale(localeName);
    if (!format) {
        err << "nuvra-cli mortgage: unknown locale '" << localeName << "' ("
            << tools::mortgage::LocaleCurrencyFormat::knownLocales() << ")\n";
        return kUsageError;
    }
    const Words positional(args.begin() + static_cast<std::ptrdiff_t>(i), args.end());
    // One to four positional arguments, and fewer than four only when the last is "-". With four
    // and a last "-", the words of each input line take the date's place.
    if (positional.empty() || positional.size() > 4 ||
        (positional.size() < 4 && positional.back() != "-")) {
        err << kMortgageUsage;
        return kUsageError;
    }
    const bool batch = positional.back() == "-";
    // The formatter refers to format by reference; format outlives it because runWithArguments
    // finishes before this function returns.
    const tools::mortgage::CurrencyFormatter formatter =
        [&format](tools::mortgage::Currency amount) { return format->text(amount); };
    return runWithArguments(positional, false, in, out, [&](const Words& words) {
        if (words.size() != 4) {
            err << kMortgageUsage;
            return false;
        }
        const auto start = tools::calendar::parseIsoDate(words[3]);
        if (!start) {
            err << "nuvra-cli mortgage: invalid date '" << words[3]
                << "' (YYYY-MM-DD, a real day in the years 1 to 9999)\n";
            return false;
        }
        const auto schedule = tools::mortgage::BuildSchedule(
            tools::mortgage::LoanDetails{words[0], words[1], words[2]}, *start, formatter);
        // A schedule error writes its reason to err and "error" to out, then returns true, so
        // later batch lines still run.
        if (!schedule) {
            err << "nuvra-cli mortgage: " << scheduleErrorText(schedule.error()) << '\n';
            out << "error\n";
        } else {
            out << tools::mortgage::rowsText(*schedule, csv ? tools::mortgage::RowTextLayout::Csv
                                                            : tools::mortgage::RowTextLayout::Tabs);
        }
        // In batch mode a blank line separates one schedule from the next.
        if (batch)
            out << '\n';
        return true;
    });
}

// calendar -----------------------------------------------------------------------------------

constexpr std::string_view kCalendarUsage =
    "usage: nuvra-cli calendar [--first-day 1-7] YEAR MONTH\n";

int runCalendarCommand(const Words& args, std::istream& in, std::ostream& out, std::ostream& err)
{
    int firstDay = 1;
    std::size_t i = 0;
    for (; i < args.size() && args[i].rfind("--", 0) == 0; ++i) {
        // Any option other than --first-day followed by a value yields no value and so a usage
        // error.
        const auto value = args[i] == "--first-day" && i + 1 < args.size()
                               ? readIntegerArgument(args[i + 1])
                               : std::nullopt;
        if (!value || *value < 1 || *value > 7) {
            err << kCalendarUsage;
            return kUsageError;
        }
        firstDay = *value;
        // Skips the option's value, which was already read.
        ++i;
    }
    const Words positional(args.begin() + static_cast<std::ptrdiff_t>(i), args.end());
    // As with mortgage: one or two positional arguments, and one only when it is "-".
    if (positional.empty() || positional.size() > 2 ||
        (positional.size() < 2 && positional.back() != "-")) {
        err << kCalendarUsage;
        return kUsageError;
    }
    const bool batch = positional.back() == "-";
    return runWithArguments(positional, false, in, out, [&](const Words& words) {
        // A batch line may bring the wrong number of words; anything but two leaves year and month
        // empty and fails the check below.
        const auto year = words.size() == 2 ? readIntegerArgument(words[0]) : std::nullopt;
        const auto month = words.size() == 2 ? readIntegerArgument(words[1]) : std::nullopt;
        if (!year || !month || *year < tools::calendar::kFirstYear ||
            *year > tools::calendar::kLastYear || *month < 1 || *month > 12) {
            err << "nuvra-cli calendar: YEAR is 1 to 9999 and MONTH 1 to 12\n";
            return false;
        }
        // The 42 cells are printed as six rows of seven, at index row * 7 + column, from 0 to 41.
        const auto dates = tools::calendar::monthCellDates(*year, *month, firstDay);
        for (std::size_t row = 0; row < 6; ++row) {
            for (std::size_t column = 0; column < 7; ++column)
                out << (column ? " " : "") << tools::calendar::isoText(dates[row * 7 + column]);
            out << '\n';
        }
        if (batch)
            out << '\n';
        return true;
    });
}

// words, fraction, constant -------------------------------------------------------------------

int runWordsCommand(const Words& args, std::istream& in, std::ostream& out, std::ostream& err)
{
    if (args.size() != 1) {
        err << "usage: nuvra-cli words TEXT\n";
        return kUsageError;
    }
    // Each text runEachInput supplies is printed as its Wordify display text; nothing here rejects
    // an input.
    return runEachInput(args[0], in, out, [&out](const std::string& text) {
        out << tools::wordify::WordifyDisplay(text).text << '\n';
        return true;
    });
}

int runFractionCommand(const Words& args, std::istream& in, std::ostream& out, std::ostream& err)
{
    if (args.size() != 1) {
        err << "usage: nuvra-cli fraction TEXT\n";
        return kUsageError;
    }
    return runEachInput(args[0], in, out, [&out](const std::string& text) {
        const auto texts = tools::fraction::ShowFraction(text);
        // Without a denominator only the numerator text is printed, with no slash.
        out << texts.numerator << (texts.denominator.empty() ? "" : "/") << texts.denominator
            << '\n';
        return true;
    });
}

int runConstantCommand(const Words& args, std::istream& in, std::ostream& out, std::ostream& err)
{
    if (args.size() != 1) {
        err << "usage: nuvra-cli constant N\n";
        return kUsageError;
    }
    return runEachInput(args[0], in, out, [&](const std::string& text) {
        const auto number = readIntegerArgument(text);
        // A text that is not an integer and a number with no constant both lead to the same error
        // message.
        const auto constant = number ? tools::constants::constantAt(*number) : std::nullopt;
        if (!constant) {
            err << "nuvra-cli constant: N is a whole number from 0 to 41\n";
            return false;
        }
        out << constant->entryText << '\n';
        return true;
    });
}

} // namespace

std::vector<CommandEntry> toolCommands()
{
    // Each entry pairs a command name with its runner and the help lines printed for it.
    return {
        {"convert", runConvertCommand,
         "  convert [--decimal-separator C] [--json] CATEGORY FROM TO VALUE\n"
         "                              the unit converter's output for VALUE\n"},
        {"finance", runFinanceCommand,
         "  finance simple P R Y M D | compound P R Y M D F | loan P R Y M D\n"
         "                              interest and total, or payment, total and interest\n"},
        {"mortgage", runMortgageCommand,
         "  mortgage [--locale NAME] [--csv] PRINCIPAL MONTHS RATE YYYY-MM-DD\n"
         "                              the amortisation schedule, one row per line\n"},
        {"calendar", runCalendarCommand,
         "  calendar [--first-day 1-7] YEAR MONTH\n"
         "                              the 42 day cells of a month, six lines of seven\n"},
        {"words", runWordsCommand, "  words TEXT                  the Wordify text of a display\n"},
        {"fraction", runFractionCommand,
         "  fraction TEXT               the fraction of a display, n/d or the value\n"},
        {"constant", runConstantCommand,
         "  constant N                  the entry text of constant N (0 to 41)\n"},
    };
}

} // namespace nuvra::cli
