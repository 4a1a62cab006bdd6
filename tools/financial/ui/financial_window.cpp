/*
 * Builds the Financial toolbox window from one constant control table and keeps its widgets in
 * step with a FinancialToolbox model. The table joins the mode button and the two result panels,
 * three input pages stamped out by pageTable from a PageSpec each, a few page extras, and the
 * message panels laid over the results. The constructor binds each page's spinners and its Compute
 * and Clear buttons to the model, and copies each field's typed text into the model's fields.
 * render reads the mode from the Financial menu's check marks, shows that mode's page and results,
 * sets the window's height, then writes the model's texts back into the fields and places the
 * message panel.
 */
#include "tools/financial/ui/financial_window.h"

#include "art/kit/butler_channel.h"
#include "art/kit/control_table.h"
#include "art/kit/skin_button.h"
#include "platform/desktop/twips_geometry.h"
#include "shell/menu_model.h"
#include "shell/ui/toolbox_context.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include <array>
#include <string>

namespace nuvra::tools::financial::ui {

using kit::ControlKind;
using kit::TextRole;
using platform::TwipsRect;
using Pic = art::Picture;

namespace {

// Help texts for the window's hover help, shared by the pages through PageSpec.
constexpr std::string_view kWindowHelp = "The Financial Toolbox computes various Financial Values.";
constexpr std::string_view kCloseHelp = "Close the window.";
constexpr std::string_view kModeHelp = "Switch between various financial functions.";
constexpr std::string_view kModeTooltip = "Switch b/w Modes";
constexpr std::string_view kClearHelp = "Clear all values / Reset.";
constexpr std::string_view kComputeHelp = "Compute the Interest.";
constexpr std::string_view kPrincipalHelp = "Principle Amount.";
constexpr std::string_view kRateHelp = "Interest Rate.";
constexpr std::string_view kTermHelp = "Interest Term.";
constexpr std::string_view kFrequencyHelp = "Interest Frequency.";
constexpr std::string_view kLoanPrincipalHelp = "Loan Principle.";
constexpr std::string_view kLoanRateHelp = "Loan Rate.";
constexpr std::string_view kLoanTermHelp = "Loan Term.";
constexpr std::string_view kInterestHelp = "Total Interest (excluding Principle).";
constexpr std::string_view kTotalHelp = "Total Amount (including Principle).";
constexpr std::string_view kLoanTotalHelp = "Total Interest (including Principle).";
constexpr std::string_view kMonthlyHelp = "Monthly Payment.";
constexpr std::string_view kMortgageHelp = "Plot the Mortgage schedule of the loan.";

// The popup of modes opens at this place of the window, just under the mode button.
constexpr platform::TwipsPoint kModeMenuPlace{130, 510};

// Sizes are in twips; with a 120 margin on each side the inner width is 4500 - 240 = 4260.
constexpr int kWidth = 4500;
constexpr int kMargin = 120;
constexpr int kInnerWidth = kWidth - 2 * kMargin;

// The results lie under the mode button and the input page under them; the window ends with
// the page, so its height follows the mode.
constexpr int kResultsTop = 600;
constexpr int kResultRowStep = 390;
constexpr int kRowHeight = 300;
// Two result rows fit the shared panel (the second ends at 510 + 300 = 810 of 930), and three fit
// the Loan panel (the third ends at 900 + 300 = 1200 of 1320).
constexpr TwipsRect kSharedResults{kMargin, kResultsTop, kInnerWidth, 930};
constexpr TwipsRect kLoanResults{kMargin, kResultsTop, kInnerWidth, 1320};

// Rows are 390 apart inside their results panel: row 0 at 120, row 1 at 510, row 2 at 900.
constexpr TwipsRect resultLabel(int row)
{
    return {180, 120 + row * kResultRowStep, 1560, kRowHeight};
}
constexpr TwipsRect resultField(int row)
{
    return {1800, 120 + row * kResultRowStep, 2340, kRowHeight};
}

// A page's rows, from its top: principal, rate, the frequency on the compound page, the term
// under its three captions, and the buttons.
struct PageRows {
    // Default offsets for a page without a frequency row; the frequency value is used only by the
    // compound page, where the captions have moved down to make room for it.
    int principal = 60;
    int rate = 450;
    int frequency = 840;
    int captions = 840;
    int term = 1050;
    int buttons = 1500;
    int height = 1980;
};

// The frequency row takes the captions' place, so captions, term, buttons and height all move down
// one row step: 840 becomes 1230 for the captions and the height grows from 1980 to 2370.
constexpr PageRows pageRows(bool withFrequency)
{
    PageRows rows;
    if (withFrequency) {
        rows.captions += kResultRowStep;
        rows.term += kResultRowStep;
        rows.buttons += kResultRowStep;
        rows.height += kResultRowStep;
    }
    return rows;
}

constexpr int kPagesGap = 90;
// Simple and compound pages start at 600 + 930 + 90 = 1620; the Loan page at 600 + 1320 + 90 =
// 2010.
constexpr int kInterestPageTop = kSharedResults.top + kSharedResults.height + kPagesGap;
constexpr int kLoanPageTop = kLoanResults.top + kLoanResults.height + kPagesGap;
// With these, the window is 1620 + 1980 = 3600 tall in simple mode, 1620 + 2370 = 3990 in compound
// mode and 2010 + 1980 = 3990 in Loan mode.
constexpr TwipsRect kSimplePage{0, kInterestPageTop, kWidth, pageRows(false).height};
constexpr TwipsRect kCompoundPage{0, kInterestPageTop, kWidth, pageRows(true).height};
constexpr TwipsRect kLoanPage{0, kLoanPageTop, kWidth, pageRows(false).height};

constexpr int kLabelWidth = 1020;
// Fields start at 120 + 1020 + 60 = 1200, leaving a 60 gap after the labels.
constexpr int kFieldLeft = kMargin + kLabelWidth + 60;
constexpr int kTermHeight = 330;
constexpr int kButtonHeight = 360;

constexpr TwipsRect labelRect(int top, int height = kRowHeight)
{
    return {kMargin, top, kLabelWidth, height};
}
constexpr TwipsRect fieldRect(int top)
{
    // Runs to the right margin: 4500 - 120 - 1200 = 3180 wide.
    return {kFieldLeft, top, kWidth - kMargin - kFieldLeft, kRowHeight};
}
// The term's three fields, each with its spinner on its right: up over down.
constexpr int termLeft(int part)
{
    // Parts 0, 1 and 2 start at 1200, 2280 and 3360.
    return kFieldLeft + part * 1080;
}
constexpr TwipsRect termField(int part, int top)
{
    return {termLeft(part), top, 750, kTermHeight};
}
constexpr TwipsRect spinner(int part, int top, bool up)
{
    // The spinner sits 30 past its 750-wide field; the up half takes the top 165 twips, the down
    // half the bottom 165. For part 2 it ends at 3360 + 780 + 240 = 4380, the right margin.
    return {termLeft(part) + 780, up ? top : top + kTermHeight / 2, 240, kTermHeight / 2};
}
constexpr TwipsRect termCaption(int part, int top)
{
    // 195 tall, so at the default rows a caption at 840 ends at 1035, just above the term fields
    // at 1050.
    return {termLeft(part), top, 750, 195};
}

// The message panels span the window; their top follows the results they lie over.
constexpr int kPanelHeight = 810;

// What the three pages share: the names of their controls and their help.
struct PageSpec {
    // Name of the page's panel; every other control of the page names it as parent.
    std::string_view page;
    TwipsRect rect;
    PageRows rows;
    std::string_view principalLabel, rateLabel, termLabel;
    std::string_view principal, rate;
    std::array<std::string_view, 3> term;
    std::array<std::string_view, 3> captions;
    // The order matters: the constructor maps index s to term part s / 2 and to Up for even s.
    std::array<std::string_view, 6> spinners; // years up, down, months up, down, days up, down
    std::string_view principalHelp, principalTooltip, rateHelp, rateTooltip, termHelp, termTooltip;
    std::string_view compute, clear;
    TwipsRect computeRect, clearRect;
};

constexpr std::array<std::string_view, 3> kTermWords{"Years", "Months", "Days"};
constexpr std::array<std::string_view, 6> kSpinnerWords{"Years up",    "Years down", "Months up",
                                                        "Months down", "Days up",    "Days down"};

// One panel, three labels, two fields, three term parts of four controls each, and two buttons: 1
// + 3 + 2 + 12 + 2 = 20.
constexpr std::size_t kPageRowCount = 20;

// clang-format off
constexpr std::array<kit::ControlSpec, kPageRowCount> pageTable(const PageSpec& p)
{
    const PageRows& r = p.rows;
    // The increments below must add up to exactly kPageRowCount, or the table overruns or leaves
    // default rows.
    std::array<kit::ControlSpec, kPageRowCount> t{};
    std::size_t i = 0;
    t[i++] = {.name = p.page, .kind = ControlKind::Panel, .rect = p.rect};
    t[i++] = {.name = p.principalLabel, .kind = ControlKind::Label, .rect = labelRect(r.principal),
              .parent = p.page, .caption = "Principal", .hover = p.principalHelp,
              .tooltip = p.principalTooltip, .role = TextRole::Body,
              .align = Qt::AlignLeft | Qt::AlignVCenter};
    t[i++] = {.name = p.rateLabel, .kind = ControlKind::Label, .rect = labelRect(r.rate),
              .parent = p.page, .caption = "Rate (%)", .hover = p.rateHelp,
              .tooltip = p.rateTooltip, .role = TextRole::Body,
              .align = Qt::AlignLeft | Qt::AlignVCenter};
    t[i++] = {.name = p.termLabel, .kind = ControlKind::Label, .rect = labelRect(r.term, kTermHeight),
              .parent = p.page, .caption = "Term", .hover = p.termHelp, .tooltip = p.termTooltip,
              .role = TextRole::Body, .align = Qt::AlignLeft | Qt::AlignVCenter};
    t[i++] = {.name = p.principal, .kind = ControlKind::Field, .rect = fieldRect(r.principal),
              .parent = p.page, .spoken = "Principal", .hover = p.principalHelp,
              .role = TextRole::Field};
    t[i++] = {.name = p.rate, .kind = ControlKind::Field, .rect = fieldRect(r.rate),
              .parent = p.page, .spoken = "Rate", .hover = p.rateHelp, .role = TextRole::Field};
    // Each term part adds its caption, its field and then the up and down spinners, in that order.
    for (int part = 0; part < 3; ++part) {
        const auto k = static_cast<std::size_t>(part);
        t[i++] = {.name = p.captions[k], .kind = ControlKind::Label,
                  .rect = termCaption(part, r.captions), .parent = p.page,
                  .caption = kTermWords[k], .role = TextRole::Hint,
                  .align = Qt::AlignLeft | Qt::AlignBottom};
        t[i++] = {.name = p.term[k], .kind = ControlKind::Field, .rect = termField(part, r.term),
                  .parent = p.page, .spoken = kTermWords[k], .hover = p.termHelp,
                  .role = TextRole::Field};
        for (int down = 0; down < 2; ++down) {
            // Index into spinners and kSpinnerWords: part 1 with down = 1 gives 3, "Months down".
            const auto s = k * 2 + static_cast<std::size_t>(down);
            t[i++] = {.name = p.spinners[s], .kind = ControlKind::Button,
                      .rect = spinner(part, r.term, down == 0), .parent = p.page,
                      .spoken = kSpinnerWords[s], .hover = p.termHelp,
                      .picture = down == 0 ? Pic::SpinUp : Pic::SpinDown};
        }
    }
    t[i++] = {.name = p.compute, .kind = ControlKind::Button, .rect = p.computeRect,
              .parent = p.page, .caption = "Compute", .hover = kComputeHelp,
              .picture = Pic::EqualsKey};
    t[i++] = {.name = p.clear, .kind = ControlKind::Button, .rect = p.clearRect, .parent = p.page,
              .caption = "Clear", .hover = kClearHelp, .picture = Pic::CancelKey};
    return t;
}

// Two 2100-wide buttons: Compute from 120 to 2220 and Clear from 2280 to 4380; only their top is
// set per page through atTop.
constexpr TwipsRect kWideCompute{kMargin, 0, 2100, kButtonHeight};
constexpr TwipsRect kWideClear{kWidth - kMargin - 2100, 0, 2100, kButtonHeight};

constexpr TwipsRect atTop(TwipsRect rect, int top)
{
    rect.top = top;
    return rect;
}

// Each page's control names go into the shared table, where the constructor and renderFields look
// them up by name.
constexpr PageSpec kSimpleSpec{
    .page = "SI", .rect = kSimplePage, .rows = pageRows(false),
    .principalLabel = "Image14", .rateLabel = "Image15", .termLabel = "Image16",
    .principal = "txtPrincipal", .rate = "txtRate",
    .term = {"txttime_Y", "txttime_M", "txttime_D"},
    .captions = {"simpleYearsLabel", "simpleMonthsLabel", "simpleDaysLabel"},
    .spinners = {"Image1", "Image2", "Image3", "Image4", "Image5", "Image6"},
    .principalHelp = kPrincipalHelp, .principalTooltip = "Principle Amount",
    .rateHelp = kRateHelp, .rateTooltip = "Interest Rate",
    .termHelp = kTermHelp, .termTooltip = "Interest Term",
    .compute = "cmdSI", .clear = "cmdC1",
    .computeRect = atTop(kWideCompute, pageRows(false).buttons),
    .clearRect = atTop(kWideClear, pageRows(false).buttons)};

constexpr PageSpec kCompoundSpec{
    .page = "CI", .rect = kCompoundPage, .rows = pageRows(true),
    .principalLabel = "Image10", .rateLabel = "Image11", .termLabel = "Image12",
    .principal = "txt2principal", .rate = "txt2rate",
    .term = {"txt2time_Y", "txt2time_M", "txt2time_D"},
    .captions = {"compoundYearsLabel", "compoundMonthsLabel", "compoundDaysLabel"},
    .spinners = {"Image21", "Image22", "Image23", "Image24", "Image25", "Image26"},
    .principalHelp = kPrincipalHelp, .principalTooltip = "Principle Amount",
    .rateHelp = kRateHelp, .rateTooltip = "Interest Rate",
    .termHelp = kTermHelp, .termTooltip = "Interest Term",
    .compute = "cmdCI", .clear = "cmdC2",
    .computeRect = atTop(kWideCompute, pageRows(true).buttons),
    .clearRect = atTop(kWideClear, pageRows(true).buttons)};

// The Loan page's narrower Compute (120 to 1360) and Clear (1420 to 2320) leave room for the Plot
// Mortgage button, which kPageExtras places from 2380 to the right margin.
constexpr PageSpec kLoanSpec{
    .page = "Loan", .rect = kLoanPage, .rows = pageRows(false),
    .principalLabel = "Image7", .rateLabel = "Image8", .termLabel = "Image9",
    .principal = "txtloan", .rate = "txtloanrate",
    .term = {"txt3_Y", "txt3_M", "txt3_D"},
    .captions = {"loanYearsLabel", "loanMonthsLabel", "loanDaysLabel"},
    .spinners = {"Image31", "Image32", "Image33", "Image34", "Image35", "Image36"},
    .principalHelp = kLoanPrincipalHelp, .principalTooltip = "Loan Principle",
    .rateHelp = kLoanRateHelp, .rateTooltip = "Loan Rate",
    .termHelp = kLoanTermHelp, .termTooltip = "Loan Term",
    .compute = "cmdLoan", .clear = "cmdC3",
    .computeRect = {kMargin, pageRows(false).buttons, 1240, kButtonHeight},
    .clearRect = {1420, pageRows(false).buttons, 900, kButtonHeight}};

// The list's item index is cast straight to Frequency and back, so these items must keep that
// enum's order.
constexpr std::array<std::string_view, 3> kFrequencies{"Anually", "Half-yearly", "Quaterly"};

// The mode button ends at 270 + 240 = 510, the top of the popup that kModeMenuPlace opens. "m"
// holds the simple and compound results, "mL" the Loan ones; render shows one of the two.
constexpr auto kTopControls = std::to_array<kit::ControlSpec>({
    {.name = "modeB", .kind = ControlKind::Button, .rect = {130, 270, 2100, 240},
     .caption = "Loan", .hover = kModeHelp, .tooltip = kModeTooltip, .picture = Pic::Indicator},
    {.name = "m", .kind = ControlKind::Panel, .rect = kSharedResults,
     .fill = kit::Fill::SunkenPane},
    {.name = "imgI", .kind = ControlKind::Label, .rect = resultLabel(0), .parent = "m",
     .caption = "Interest", .hover = kInterestHelp, .tooltip = "Interest", .role = TextRole::Body,
     .align = Qt::AlignLeft | Qt::AlignVCenter},
    {.name = "inter", .kind = ControlKind::Field, .rect = resultField(0), .parent = "m",
     .spoken = "Interest", .hover = kInterestHelp, .role = TextRole::Field},
    {.name = "imgP", .kind = ControlKind::Label, .rect = resultLabel(1), .parent = "m",
     .caption = "Total", .hover = kTotalHelp, .tooltip = "Total Payment", .role = TextRole::Body,
     .align = Qt::AlignLeft | Qt::AlignVCenter},
    {.name = "ttl", .kind = ControlKind::Field, .rect = resultField(1), .parent = "m",
     .spoken = "Total", .hover = kTotalHelp, .role = TextRole::Field},
    {.name = "mL", .kind = ControlKind::Panel, .rect = kLoanResults,
     .fill = kit::Fill::SunkenPane},
    {.name = "imgIl", .kind = ControlKind::Label, .rect = resultLabel(0), .parent = "mL",
     .caption = "Interest", .hover = kInterestHelp, .tooltip = "Interest", .role = TextRole::Body,
     .align = Qt::AlignLeft | Qt::AlignVCenter},
    {.name = "intL", .kind = ControlKind::Field, .rect = resultField(0), .parent = "mL",
     .spoken = "Interest", .hover = kInterestHelp, .role = TextRole::Field},
    {.name = "imgPl", .kind = ControlKind::Label, .rect = resultLabel(1), .parent = "mL",
     .caption = "Total", .hover = kLoanTotalHelp, .tooltip = "Total Payment",
     .role = TextRole::Body, .align = Qt::AlignLeft | Qt::AlignVCenter},
    {.name = "ttlL", .kind = ControlKind::Field, .rect = resultField(1), .parent = "mL",
     .spoken = "Total payment", .hover = kLoanTotalHelp, .role = TextRole::Field},
    {.name = "imgMl", .kind = ControlKind::Label, .rect = resultLabel(2), .parent = "mL",
     .caption = "Monthly", .hover = kMonthlyHelp, .tooltip = "Montly Payment",
     .role = TextRole::Body, .align = Qt::AlignLeft | Qt::AlignVCenter},
    {.name = "monL", .kind = ControlKind::Field, .rect = resultField(2), .parent = "mL",
     .spoken = "Monthly payment", .hover = kMonthlyHelp, .role = TextRole::Field},
});

// The compound page's frequency row sits at its own frequency offset, 840, in the place the other
// pages give to the term captions.
constexpr auto kPageExtras = std::to_array<kit::ControlSpec>({
    {.name = "Image13", .kind = ControlKind::Label, .rect = labelRect(pageRows(true).frequency),
     .parent = "CI", .caption = "Frequency", .hover = kFrequencyHelp,
     .tooltip = "Interest Frequency", .role = TextRole::Body,
     .align = Qt::AlignLeft | Qt::AlignVCenter},
    {.name = "Nyrs", .kind = ControlKind::Choice, .rect = fieldRect(pageRows(true).frequency),
     .parent = "CI", .spoken = "Frequency", .hover = kFrequencyHelp, .items = kFrequencies},
    {.name = "cmdMort", .kind = ControlKind::Button,
     .rect = {2380, pageRows(false).buttons, kWidth - kMargin - 2380, kButtonHeight},
     .parent = "Loan", .caption = "Plot Mortgage", .hover = kMortgageHelp,
     .picture = Pic::FunctionKey},
});

// Over the results, built last so that they lie on top: the Loan results' blank cover, then
// the two message panels.
constexpr auto kPanels = std::to_array<kit::ControlSpec>({
    {.name = "L_cvr", .kind = ControlKind::Panel, .rect = kLoanResults,
     .fill = kit::Fill::SunkenPane},
    {.name = "dlg_i", .kind = ControlKind::Panel, .rect = {0, 0, kWidth, kPanelHeight}},
    {.name = "informationPane", .kind = ControlKind::Panel,
     .rect = {kMargin, 0, kInnerWidth, kPanelHeight}, .parent = "dlg_i", .fill = kit::Fill::Pane},
    {.name = "informationPicture", .kind = ControlKind::Picture, .rect = {150, 255, 300, 300},
     .parent = "informationPane", .spoken = "Information", .picture = Pic::Waiting},
    {.name = "informationLabel", .kind = ControlKind::Label, .rect = {570, 0, 3540, kPanelHeight},
     .parent = "informationPane", .caption = "The result has not yet been computed.",
     .role = TextRole::Body, .align = Qt::AlignLeft | Qt::AlignVCenter, .wrap = true},
    {.name = "dlg_e", .kind = ControlKind::Panel, .rect = {0, 0, kWidth, kPanelHeight}},
    {.name = "errorPane", .kind = ControlKind::Panel,
     .rect = {kMargin, 0, kInnerWidth, kPanelHeight}, .parent = "dlg_e", .fill = kit::Fill::Pane},
    {.name = "errorPicture", .kind = ControlKind::Picture, .rect = {150, 255, 300, 300},
     .parent = "errorPane", .spoken = "Error", .picture = Pic::Invalid},
    {.name = "errorLabel", .kind = ControlKind::Label, .rect = {570, 0, 3540, kPanelHeight},
     .parent = "errorPane", .caption = "There seems to have been an error.",
     .role = TextRole::Body, .align = Qt::AlignLeft | Qt::AlignVCenter, .wrap = true},
});
// clang-format on

constexpr auto kControls =
    kit::joinTables(kTopControls, pageTable(kSimpleSpec), pageTable(kCompoundSpec),
                    pageTable(kLoanSpec), kPageExtras, kPanels);

// The order in which render reads the menu's marks and in which fields and bindings are set up.
constexpr std::array<FinanceMode, 3> kModes{FinanceMode::SimpleInterest,
                                            FinanceMode::CompoundInterest, FinanceMode::Loan};

// Any mode that is neither simple nor compound interest gets the Loan page.
constexpr const PageSpec& pageSpec(FinanceMode mode)
{
    switch (mode) {
    case FinanceMode::SimpleInterest:
        return kSimpleSpec;
    case FinanceMode::CompoundInterest:
        return kCompoundSpec;
    case FinanceMode::Loan:
        break;
    }
    return kLoanSpec;
}

// Pointers to the model's five text members, indexed like fieldNames, so one index joins a widget
// to its text.
constexpr std::array<std::string FinanceFields::*, 5> kFieldTexts{
    &FinanceFields::principal, &FinanceFields::rate, &FinanceFields::years, &FinanceFields::months,
    &FinanceFields::days};

// The input fields of a page in the order of kFieldTexts.
constexpr std::array<std::string_view, 5> fieldNames(const PageSpec& page)
{
    return {page.principal, page.rate, page.term[0], page.term[1], page.term[2]};
}

// Falls back to "Loan" for the same modes as pageSpec.
constexpr std::string_view modeCaption(FinanceMode mode)
{
    switch (mode) {
    case FinanceMode::SimpleInterest:
        return "Simple Interest";
    case FinanceMode::CompoundInterest:
        return "Compound Interest";
    case FinanceMode::Loan:
        break;
    }
    return "Loan";
}

// Long enough for any sum a person types, short enough that a paste cannot flood the field.
constexpr int kMaxFieldLength = 15;

// Only writes when the text differs, so a render leaves unchanged fields, and where their caret
// stands, as they are.
void setTextIfChanged(QLineEdit& field, const std::string& text)
{
    const QString shown = QString::fromStdString(text);
    if (field.text() != shown)
        field.setText(shown);
}

} // namespace

FinancialWindow::FinancialWindow(shell::ui::ToolboxContext& context)
    : ToolboxWindow(shell::toolboxSpec(shell::Toolbox::Financial), context,
                    {.close = kCloseHelp, .window = kWindowHelp}),
      m_controls(buildControls(kControls))
{
    // The fields are bound before the buttons; each field's changes go straight to the model of
    // its own page.
    bindFields();
    for (const FinanceMode mode : kModes) {
        const PageSpec& page = pageSpec(mode);
        for (std::size_t s = 0; s < page.spinners.size(); ++s) {
            // Spinner index s gives part s / 2 and Up for even s, matching the order of
            // PageSpec::spinners.
            const auto part = static_cast<TermPart>(s / 2);
            const SpinDirection direction = s % 2 == 0 ? SpinDirection::Up : SpinDirection::Down;
            bind(page.spinners[s],
                 [this, mode, part, direction] { m_model.spin(mode, part, direction); });
        }
        bind(page.compute, [this] { compute(); });
        bind(page.clear, [this] { m_model.clear(); });
    }
    // Unlike the other buttons, Plot Mortgage and the mode button pass After::Nothing and only
    // signal or open the popup.
    bind(
        "cmdMort", [this] { emit plotMortgageRequested(); }, shell::ui::After::Nothing);
    bind(
        "modeB",
        [this] {
            this->context().popupMenu(shell::MenuPopup::Financial,
                                      mapToGlobal(platform::twipsPoint(kModeMenuPlace)));
        },
        shell::ui::After::Nothing);
    // The frequency list is built from kPageExtras under the compound page.
    auto* frequency = m_controls.as<QComboBox>("Nyrs");
    // A list is heard by the label that names it (its own name is the item chosen).
    m_controls.as<QLabel>("Image13")->setBuddy(frequency);
    connect(frequency, &QComboBox::currentIndexChanged, this, [this](int index) {
        // An index of -1, or any index beyond the three items, is ignored so that only a real item
        // reaches the model.
        if (index >= 0 && index < static_cast<int>(kFrequencies.size()))
            m_model.setFrequency(static_cast<Frequency>(index));
    });

    // Every opening starts in Loan mode, whatever mark the menu kept from the last one.
    this->context().runMenuItem(shell::financialItemName(FinanceMode::Loan));
    render();
}

FinancialWindow::~FinancialWindow() = default;

// Sets up the five input fields of each page and makes the five result fields read-only.
void FinancialWindow::bindFields()
{
    for (const FinanceMode mode : kModes) {
        const auto names = fieldNames(pageSpec(mode));
        for (std::size_t f = 0; f < names.size(); ++f) {
            auto* field = m_controls.as<QLineEdit>(names[f]);
            field->setMaxLength(kMaxFieldLength);
            kit::filterTypedKeys(*field, [](QChar key, const QString&) {
                // Keys outside ASCII are refused before acceptsFinanceKey sees them, since it
                // takes a char.
                return key.unicode() < 0x80 && acceptsFinanceKey(static_cast<char>(key.unicode()));
            });
            // Pasted text goes around the key filter; the model reads its leading number.
            std::string FinanceFields::*text = kFieldTexts[f];
            connect(field, &QLineEdit::textChanged, this, [this, mode, text](const QString& typed) {
                m_model.fields(mode).*text = typed.toStdString();
            });
        }
    }
    for (const std::string_view result : {"inter", "ttl", "intL", "ttlL", "monL"})
        m_controls.as<QLineEdit>(result)->setReadOnly(true);
}

// Emits loanComputed only when the model reports a successful compute in Loan mode.
void FinancialWindow::compute()
{
    if (m_model.compute() && m_model.mode() == FinanceMode::Loan)
        emit loanComputed();
}

void FinancialWindow::render()
{
    ToolboxWindow::render();
    // If several modes are checked the last one in kModes wins; if none is, the model keeps its
    // mode.
    for (const FinanceMode mode : kModes) {
        if (context().menu.isChecked(shell::financialItemName(mode)))
            m_model.setMode(mode);
    }
    const FinanceMode mode = m_model.mode();
    for (const FinanceMode each : kModes)
        m_controls.widget(pageSpec(each).page)->setVisible(each == mode);
    m_controls.widget("m")->setVisible(mode != FinanceMode::Loan);
    m_controls.widget("mL")->setVisible(mode == FinanceMode::Loan);
    // The window ends at the bottom of the shown page, so its height is 3600 or 3990 twips
    // depending on the mode.
    const TwipsRect& page = pageSpec(mode).rect;
    setSizeTwips(kWidth, page.top + page.height);

    auto* modeButton = m_controls.button("modeB");
    modeButton->setText(kit::qs(modeCaption(mode)));
    renderFields();
    renderPanels();
}

void FinancialWindow::renderFields()
{
    for (const FinanceMode mode : kModes) {
        const auto names = fieldNames(pageSpec(mode));
        for (std::size_t f = 0; f < names.size(); ++f)
            setTextIfChanged(*m_controls.as<QLineEdit>(names[f]),
                             m_model.fields(mode).*kFieldTexts[f]);
    }
    // The result fields are read-only, so only these writes change them.
    setTextIfChanged(*m_controls.as<QLineEdit>("inter"), m_model.interest());
    setTextIfChanged(*m_controls.as<QLineEdit>("ttl"), m_model.total());
    setTextIfChanged(*m_controls.as<QLineEdit>("intL"), m_model.loanInterest());
    setTextIfChanged(*m_controls.as<QLineEdit>("ttlL"), m_model.loanTotal());
    setTextIfChanged(*m_controls.as<QLineEdit>("monL"), m_model.loanMonthly());
    // Qt's list signals only a changed index, so writing the model's own frequency back does not
    // reach setFrequency again.
    m_controls.as<QComboBox>("Nyrs")->setCurrentIndex(static_cast<int>(m_model.frequency()));
}

// Shows at most one of the two message panels, moved over the current results, and the Loan cover
// as the model asks.
void FinancialWindow::renderPanels()
{
    const FinancePanel panel = m_model.panel();
    // Centred on the results it lies over, 10 twips lower.
    const TwipsRect& results = m_model.mode() == FinanceMode::Loan ? kLoanResults : kSharedResults;
    // Shared results: (930 - 810) / 2 + 600 + 10 = 670; Loan results: (1320 - 810) / 2 + 600 + 10
    // = 865.
    const int top = (results.height - kPanelHeight) / 2 + results.top + 10;
    for (const auto& [name, kind] :
         {std::pair{"dlg_i", FinancePanel::Information}, std::pair{"dlg_e", FinancePanel::Error}}) {
        QWidget* shown = m_controls.widget(name);
        shown->move(platform::twipsPoint({0, top}));
        shown->setVisible(panel == kind);
    }
    m_controls.widget("L_cvr")->setVisible(m_model.loanCoverShown());
}

void FinancialWindow::resetEverything()
{
    // The mode is carried into the fresh model so it still matches the shown page if no menu item
    // is checked when render reads the marks.
    const FinanceMode mode = m_model.mode();
    m_model = FinancialToolbox();
    m_model.setMode(mode);
    render();
}

void FinancialWindow::showEvent(QShowEvent* event)
{
    ToolboxWindow::showEvent(event);
    // m_shownOnce lives as long as the window, so the mode button's tooltip shows only on its
    // first show.
    if (m_shownOnce)
        return;
    m_shownOnce = true;
    butler().ShowTooltip(*m_controls.button("modeB"), kit::qs(kModeTooltip));
}

} // namespace nuvra::tools::financial::ui
