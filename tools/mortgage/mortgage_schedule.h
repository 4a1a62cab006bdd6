#pragma once

#include "core/result.h"
#include "tools/calendar/civil_date.h"
#include "tools/mortgage/currency_format.h"

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace nuvra::tools::mortgage {

inline constexpr int kMaxPayments = 32767;

enum class ScheduleError {
    NothingToPlot, // a zero principal, month count or rate: the window shows its cover
    InvalidMonths, // a month count below 0 or above 32767
    InvalidDate,   // a start date that names no real day
    OutOfRange,    // an amount beyond the currency range, or no number
};

enum class RowKind { Header, Payment, YearTotals, Totals };

inline constexpr int kScheduleColumns = 6;
inline constexpr std::array<std::string_view, kScheduleColumns> kScheduleHeader{
    "Date", "Number", "Payment", "Interest", "Applied", "Balance"};

// Date, Number, Payment, Interest, Applied, Balance.
struct ScheduleRow {
    RowKind kind = RowKind::Payment;
    std::array<std::string, kScheduleColumns> cells;
};

// One row of the schedule in numbers, written as texts only when shown, so that the longest
// schedule is built at once and a table shows only the rows in view. A "Year Totals" row holds
// the year's payments, interest and principal applied; the "Totals" row all payments and all
// interest; the other amounts of those rows are not shown.
struct ScheduleLine {
    RowKind kind = RowKind::Payment;
    int number = 0;
    int month = 0; // the payment's month and year, with the start day, which is never
    int day = 0;   // compared with the month's length
    int year = 0;
    Currency payment{};
    Currency interest{};
    Currency applied{};
    Currency balance{};
};

// The header row: the six column names.
ScheduleRow scheduleHeaderRow();
// A cell of a line as the table shows it (column 0 to 5).
std::string cellText(const ScheduleLine& line, int column, const CurrencyFormatter& format);
ScheduleRow rowOf(const ScheduleLine& line, const CurrencyFormatter& format);
// The header row, then every line as texts.
std::vector<ScheduleRow> scheduleRows(std::span<const ScheduleLine> lines,
                                      const CurrencyFormatter& format);

// The rows as one text: comma-separated values, a cell quoted where it holds a comma, a quote
// or a line break; or tab-separated for the clipboard. Each row ends with a line break.
enum class RowTextLayout { Csv, Tabs };
std::string rowsText(std::span<const ScheduleRow> rows, RowTextLayout layout);

// The three loan fields of the Mortgage window as the Financial toolbox's Loan page fills them.
struct LoanDetails {
    std::string principal;
    std::string months;
    std::string rate;
};

// Principal and rate are their leading numbers rewritten with NumberToText; the months are
// Y * 12 + M + D * 12 / 365 rounded to a whole number, ties to even.
LoanDetails CopyLoanValues(std::string_view loanText, std::string_view rateText,
                           std::string_view yearsText, std::string_view monthsText,
                           std::string_view daysText);

// The payment row's date: the month with two digits, the start day unchanged, the year with
// four digits ("02/31/2010": the day is never compared with the month's length).
std::string paymentDateText(int month, int day, int year);

// The amortisation schedule in numbers, without the header: one line per monthly payment, a
// "Year Totals" line after each calendar year and after the last payment, and the "Totals"
// line.
[[nodiscard]] core::Result<std::vector<ScheduleLine>, ScheduleError>
BuildScheduleLines(double principal, int months, double rate, calendar::Date start);
[[nodiscard]] core::Result<std::vector<ScheduleLine>, ScheduleError>
BuildScheduleLines(const LoanDetails& details, calendar::Date start);

// The amortisation schedule as texts: the header row, one row per monthly payment, a "Year Totals" row
// after each calendar year and after the last payment, and the "Totals" row. months is the
// whole number of payments and rate the percentage per year. Amounts go through the formatter.
[[nodiscard]] core::Result<std::vector<ScheduleRow>, ScheduleError>
BuildSchedule(double principal, int months, double rate, calendar::Date start,
              const CurrencyFormatter& format);

// The same from the window's three fields: the principal and rate by their leading numbers and
// the month count as the integer part of its field.
[[nodiscard]] core::Result<std::vector<ScheduleRow>, ScheduleError>
BuildSchedule(const LoanDetails& details, calendar::Date start, const CurrencyFormatter& format);

} // namespace nuvra::tools::mortgage
