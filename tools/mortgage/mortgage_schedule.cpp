/*
 * Turns a loan into a month-by-month amortisation schedule in two stages. BuildScheduleLines
 * computes each payment, the year totals and the grand totals as Currency amounts, and cellText,
 * rowOf and scheduleRows turn those lines into texts through a formatter only when asked. Every
 * currency conversion and sum in the build goes through one Builder, so the first amount out of
 * range marks the whole build failed and it returns OutOfRange. BuildSchedule chains the two
 * stages, and rowsText writes finished rows as CSV or tab-separated text. CopyLoanValues and the
 * LoanDetails overloads read the window's fields by their leading numbers.
 */
#include "tools/mortgage/mortgage_schedule.h"

#include "core/number_text.h"

#include <cmath>
#include <cstdio>

namespace nuvra::tools::mortgage {
namespace {

using Lines = std::vector<ScheduleLine>;
using Schedule = std::vector<ScheduleRow>;

// Carries the first failure out of a build; every step below stops at it.
class Builder {
public:
    bool failed() const { return m_failed; }

    Currency currency(double value) { return take(Currency::fromDouble(value)); }
    Currency rounded(Currency value) { return take(MyRound(value)); }
    Currency sum(Currency a, Currency b) { return take(a.plus(b)); }
    Currency difference(Currency a, Currency b) { return take(a.minus(b)); }

private:
    // On an error it records the failure and returns a default Currency, so calls can go on being
    // nested; what is computed after a failure is discarded by the failed() checks.
    Currency take(core::Result<Currency, CurrencyError> result)
    {
        if (!result) {
            m_failed = true;
            return {};
        }
        return *result;
    }

    bool m_failed = false;
};

// A field with a comma, quote or line break is quoted, and its inner quotes are doubled: a"b
// becomes "a""b".
std::string csvField(const std::string& text)
{
    if (text.find_first_of(",\"\r\n") == std::string::npos)
        return text;
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"')
            quoted += '"';
        quoted += c;
    }
    quoted += '"';
    return quoted;
}

} // namespace

LoanDetails CopyLoanValues(std::string_view loanText, std::string_view rateText,
                           std::string_view yearsText, std::string_view monthsText,
                           std::string_view daysText)
{
    // Example: 2 years, 3 months and 10 days give 24 + 3 + 120/365 ≈ 27.33 months, which rounds to
    // 27.
    const double years = core::ReadLeadingNumber(yearsText);
    const double months = core::ReadLeadingNumber(monthsText);
    const double days = core::ReadLeadingNumber(daysText);
    return {core::NumberToText(core::ReadLeadingNumber(loanText)),
            core::NumberToText(std::nearbyint(years * 12 + months + days * 12 / 365)),
            core::NumberToText(core::ReadLeadingNumber(rateText))};
}

std::string paymentDateText(int month, int day, int year)
{
    // Large enough for three full-width ints and the two slashes, so the text is never cut short.
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%02d/%d/%04d", month, day, year);
    return buffer;
}

core::Result<Lines, ScheduleError> BuildScheduleLines(double principal, int months, double rate,
                                                      calendar::Date start)
{
    // The checks run in this order, so a bad date is reported before a bad month count, and both
    // before any amount is read.
    if (!calendar::isValidDate(start))
        return core::unexpected(ScheduleError::InvalidDate);
    if (months < 0 || months > kMaxPayments)
        return core::unexpected(ScheduleError::InvalidMonths);
    Builder b;
    const Currency p = b.currency(principal);
    if (b.failed() || !std::isfinite(rate))
        return core::unexpected(ScheduleError::OutOfRange);
    // Zero principal or rate, or no months, is refused before the payment formula: a zero r or a
    // zero month count would divide by zero there.
    if (p == Currency() || months == 0 || rate == 0)
        return core::unexpected(ScheduleError::NothingToPlot);

    // The yearly percentage as a monthly fraction: 12 gives 0.01.
    const double r = rate / 1200;
    // The annuity payment, rounded once with MyRound and then kept for every month but the last.
    // Example: 1000 at 12% over 12 months gives 10 / (1 - 1/1.01^12) ≈ 88.85.
    double pay =
        b.rounded(b.currency(p.toDouble() * r / (1 - 1 / std::pow(r + 1, months)))).toDouble();

    Lines lines;
    // Room for every payment, at most months/12 + 2 year-total lines when the first and last years
    // are partial, and the Totals line.
    lines.reserve(static_cast<std::size_t>(months) + static_cast<std::size_t>(months) / 12 + 3);

    int month = start.month;
    int year = start.year;
    Currency balance = p;
    double totalPaid = 0;
    double totalInterest = 0;
    double yearInterest = 0;
    double yearApplied = 0;
    // The loop stops at the first failed amount.
    for (int k = 1; k <= months && !b.failed(); ++k) {
        // Interest is on the running balance and rounded each month, and only the rest of the
        // payment reduces the balance.
        const double interest = b.rounded(b.currency(balance.toDouble() * r)).toDouble();
        balance = b.rounded(b.difference(balance, b.currency(pay - interest)));
        if (k == months && balance != Currency()) {
            // The last payment absorbs the remainder, positive or negative.
            pay = b.sum(b.currency(pay), balance).toDouble();
            balance = Currency();
        }
        // The interest total is rounded at every step, while the paid total and the year sums are
        // added unrounded.
        totalInterest = b.rounded(b.currency(totalInterest + interest)).toDouble();
        totalPaid += pay;
        yearInterest += interest;
        yearApplied += pay - interest;

        lines.push_back({.kind = RowKind::Payment,
                         .number = k,
                         .month = month,
                         .day = start.day,
                         .year = year,
                         .payment = b.currency(pay),
                         .interest = b.currency(interest),
                         .applied = b.currency(pay - interest),
                         .balance = balance});

        ++month;
        // A year closes after December and after the last payment: three payments from November
        // give Nov, Dec, Year Totals, Jan, Year Totals.
        if (month > 12 || k == months) {
            month = 1;
            ++year;
            lines.push_back({.kind = RowKind::YearTotals,
                             .payment = b.currency(yearApplied + yearInterest),
                             .interest = b.currency(yearInterest),
                             .applied = b.currency(yearApplied)});
            yearInterest = 0;
            yearApplied = 0;
        }
    }
    lines.push_back({.kind = RowKind::Totals,
                     .payment = b.currency(totalPaid),
                     .interest = b.currency(totalInterest)});
    // Any failure during the loop or the totals turns the whole result into OutOfRange.
    if (b.failed())
        return core::unexpected(ScheduleError::OutOfRange);
    return lines;
}

core::Result<Lines, ScheduleError> BuildScheduleLines(const LoanDetails& details,
                                                      calendar::Date start)
{
    // The month count is truncated, so "30.9" gives 30; the range test is negated so that a NaN
    // also fails it.
    const double months = std::trunc(core::ReadLeadingNumber(details.months));
    if (!(months >= 0 && months <= kMaxPayments))
        return core::unexpected(ScheduleError::InvalidMonths);
    return BuildScheduleLines(core::ReadLeadingNumber(details.principal), static_cast<int>(months),
                              core::ReadLeadingNumber(details.rate), start);
}

// Columns outside 0 to 5 give an empty text.
std::string cellText(const ScheduleLine& line, int column, const CurrencyFormatter& format)
{
    if (column < 0 || column >= kScheduleColumns)
        return {};
    switch (line.kind) {
    case RowKind::Header:
        return std::string(kScheduleHeader[static_cast<std::size_t>(column)]);
    case RowKind::Payment:
        if (column == 0)
            return paymentDateText(line.month, line.day, line.year);
        if (column == 1)
            return std::to_string(line.number);
        break;
    case RowKind::YearTotals:
        if (column < 2)
            return column == 0 ? "Year Totals" : "";
        break;
    case RowKind::Totals:
        if (column < 2)
            return column == 1 ? "Totals" : "";
        break;
    }
    // From the Payment column on: a payment shows all four amounts, a year's totals the first
    // three, the totals the first two.
    const int lastAmount = line.kind == RowKind::Payment      ? 5
                           : line.kind == RowKind::YearTotals ? 4
                                                              : 3;
    // Example: a Year Totals line in column 5 (Balance) gives an empty text.
    if (column > lastAmount)
        return {};
    const std::array<Currency, 4> amounts{line.payment, line.interest, line.applied, line.balance};
    // Columns 2 to 5 map to payment, interest, applied and balance.
    return format(amounts[static_cast<std::size_t>(column - 2)]);
}

ScheduleRow scheduleHeaderRow()
{
    ScheduleRow header{RowKind::Header, {}};
    for (std::size_t c = 0; c < kScheduleHeader.size(); ++c)
        header.cells[c] = kScheduleHeader[c];
    return header;
}

ScheduleRow rowOf(const ScheduleLine& line, const CurrencyFormatter& format)
{
    ScheduleRow row{line.kind, {}};
    for (int column = 0; column < kScheduleColumns; ++column)
        row.cells[static_cast<std::size_t>(column)] = cellText(line, column, format);
    return row;
}

std::string rowsText(std::span<const ScheduleRow> rows, RowTextLayout layout)
{
    std::string text;
    for (const ScheduleRow& row : rows) {
        for (std::size_t c = 0; c < row.cells.size(); ++c) {
            if (c > 0)
                text += layout == RowTextLayout::Csv ? ',' : '\t';
            text += layout == RowTextLayout::Csv ? csvField(row.cells[c]) : row.cells[c];
        }
        text += '\n';
    }
    return text;
}

Schedule scheduleRows(std::span<const ScheduleLine> lines, const CurrencyFormatter& format)
{
    Schedule rows;
    // One extra slot for the header row.
    rows.reserve(lines.size() + 1);
    rows.push_back(scheduleHeaderRow());
    for (const ScheduleLine& line : lines)
        rows.push_back(rowOf(line, format));
    return rows;
}

namespace {

core::Result<Schedule, ScheduleError> rowsOf(core::Result<Lines, ScheduleError> lines,
                                             const CurrencyFormatter& format)
{
    // The build's error is passed through unchanged.
    if (!lines)
        return core::unexpected(lines.error());
    return scheduleRows(*lines, format);
}

} // namespace

core::Result<Schedule, ScheduleError> BuildSchedule(double principal, int months, double rate,
                                                    calendar::Date start,
                                                    const CurrencyFormatter& format)
{
    return rowsOf(BuildScheduleLines(principal, months, rate, start), format);
}

core::Result<Schedule, ScheduleError>
BuildSchedule(const LoanDetails& details, calendar::Date start, const CurrencyFormatter& format)
{
    return rowsOf(BuildScheduleLines(details, start), format);
}

} // namespace nuvra::tools::mortgage
