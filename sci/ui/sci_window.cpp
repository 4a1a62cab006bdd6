/*
 * Builds the toolbox window with two pages, the scientific keys and the statistics page. It
 * switches between them only through the menu items mnusci and mnustat, and render reads their
 * check back to choose the shown page. All control tables are joined and built once; bindKeys
 * walks that table and ties each button to an operand-strip opener, a scientific key, a statistics
 * summary or a memory and tax bar key. The bar's state lives in m_bar and the statistics in a
 * StatisticsPage; each handler changes those, and render reads them back, refilling the value list
 * only when its items changed. Rings lit from eventFilter follow the pointer over the keys.
 */
#include "sci/ui/sci_window.h"

#include "art/kit/butler_channel.h"
#include "art/kit/skin_button.h"
#include "art/palette.h"
#include "art/skin.h"
#include "core/session.h"
#include "platform/desktop/twips_geometry.h"
#include "sci/science_state.h"
#include "sci/scientific_keys.h"
#include "shell/menu_model.h"
#include "shell/ui/toolbox_context.h"

#include <QCursor>
#include <QEvent>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>

#include <array>

namespace nuvra::sci::ui {

using kit::ControlKind;
using kit::qs;
using platform::twipsToPixels;
using Pic = art::Picture;

namespace {

constexpr std::string_view kToolboxText =
    "Nuvra Toolbox, housing Scientific and Statistical functions.";
constexpr std::string_view kWelcomeText =
    "Welcome to Nuvra. Hover over buttons to know what they do. Hope you enjoy.";
// Hover text shared by the list's caption, its frame, the list itself and its empty hint.
constexpr std::string_view kListText = "Displays the stored Values.";
// Hover text shared by the result label and its background.
constexpr std::string_view kResultText = "Displays the Results (of Statistical Functions).";

// The scientific page lies 350 twips down the window; a key's highlight ring starts 20 twips
// left of the key and 330 twips below the key's top on the page, so it rings the key evenly.
constexpr int kPageTopTwips = 350;
// Both ring margins come to 20 twips: the left one is kRingLeftTwips, and the top one is
// kPageTopTwips − kRingBelowTwips = 350 − 330. So the 740 × 460 ring of kWindowControls fits a 700
// × 420 key with 20 twips on each side.
constexpr int kRingLeftTwips = 20;
constexpr int kRingBelowTwips = 330;

// The window's own parts; the pages carry their keys.
// clang-format off
constexpr auto kWindowControls = std::to_array<kit::ControlSpec>({
    // The lit rings: cmd1 for the scientific keys, cmd2 for the statistics keys. They lie
    // under the pages, which are see-through, so the key under the pointer stays on top and
    // a ring that shows never comes between the pointer and the key.
    {.name = "cmd1", .kind = ControlKind::Picture, .rect = {0, 0, 740, 460},
     .picture = Pic::Highlight, .clickThrough = true},
    {.name = "cmd2", .kind = ControlKind::Picture, .rect = {0, 0, 740, 460},
     .picture = Pic::Highlight, .clickThrough = true},
    {.name = "main_bg", .kind = ControlKind::Panel, .rect = {0, kPageTopTwips, 4800, 2664},
     .hover = "Scientific Toolbar, which holds scientific functions."},
    {.name = "stat_main", .kind = ControlKind::Panel, .rect = {20, 580, 4760, 2420},
     .hover = "Statistical Toolbar, which is filled with Statistical tools."},
    {.name = "wm_bar", .kind = ControlKind::Panel, .rect = {0, 0, 4500, 230},
     .hover = kToolboxText},
    {.name = "main_bot", .kind = ControlKind::Panel, .rect = {0, 3014, 4800, 300},
     .hover = kWelcomeText},
    {.name = "tbb1", .kind = ControlKind::Tab, .rect = {120, 265, 1150, 270},
     .caption = "Scientific", .hover = "Toggle to Scientific Toolbox.", .picture = Pic::PageTab},
    {.name = "tbb2", .kind = ControlKind::Tab, .rect = {1300, 265, 1150, 270},
     .caption = "Statistics", .hover = "Toggle to Statistical Toolbox.", .picture = Pic::PageTab},
    {.name = "AngSysM", .kind = ControlKind::Button, .rect = {3880, 265, 800, 270},
     .caption = "DEG", .hover = "Change angular system.", .picture = Pic::Indicator},
});
// clang-format on

// Six columns of keys on the scientific page, in page coordinates.
constexpr int kKeyWidth = 700;
constexpr int kKeyHeight = 420;
constexpr int column(int c)
{
    // Keys are 780 twips apart, leaving an 80-twip gap; column 5 starts at 4000 and ends at 4700,
    // inside the 4800-twip page.
    return 100 + c * 780;
}
constexpr int row(int r)
{
    // Rows are 480 twips apart, leaving a 60-twip gap; row 3 runs from 1700 to 2120, above the
    // pull-out bar at 2200.
    return 260 + r * 480;
}
constexpr platform::TwipsRect keyAt(int c, int r)
{
    return {column(c), row(r), kKeyWidth, kKeyHeight};
}

// clang-format off
constexpr auto kScientificKeys = std::to_array<kit::ControlSpec>({
    {.name = "cmdSin", .kind = ControlKind::Button, .rect = keyAt(0, 0), .parent = "main_bg",
     .caption = "sin", .hover = "Finds the sin (T-Ratio) of the current value in the calculator.",
     .picture = Pic::FunctionKey},
    {.name = "cmdCos", .kind = ControlKind::Button, .rect = keyAt(1, 0), .parent = "main_bg",
     .caption = "cos", .hover = "Finds the cos (T-Ratio) of the current value in the calculator",
     .picture = Pic::FunctionKey},
    {.name = "cmdTan", .kind = ControlKind::Button, .rect = keyAt(2, 0), .parent = "main_bg",
     .caption = "tan", .hover = "Finds the tan (T-Ratio) of the current value in the calculator.",
     .picture = Pic::FunctionKey},
    {.name = "cmdCot", .kind = ControlKind::Button, .rect = keyAt(3, 0), .parent = "main_bg",
     .caption = "cot", .hover = "Finds the cot (T-Ratio) of the current value in the calculator.",
     .picture = Pic::FunctionKey},
    {.name = "cmdSec", .kind = ControlKind::Button, .rect = keyAt(4, 0), .parent = "main_bg",
     .caption = "sec", .hover = "Finds the sec (T-Ratio) of the current value in the calculator.",
     .picture = Pic::FunctionKey},
    {.name = "cmdcosec", .kind = ControlKind::Button, .rect = keyAt(5, 0), .parent = "main_bg",
     .caption = "cosec",
     .hover = "Finds the cosec (T-Ratio) of the current value in the calculator.",
     .picture = Pic::FunctionKey},
    {.name = "cmdr2", .kind = ControlKind::Button, .rect = keyAt(0, 1), .parent = "main_bg",
     .caption = "x²", .hover = "Finds the Square of the current value in the calculator.",
     .picture = Pic::FunctionKey},
    {.name = "cmdr3", .kind = ControlKind::Button, .rect = keyAt(1, 1), .parent = "main_bg",
     .caption = "x³", .hover = "Finds the Cube of the current value in the calculator.",
     .picture = Pic::FunctionKey},
    {.name = "cmdrx", .kind = ControlKind::Button, .rect = keyAt(2, 1), .parent = "main_bg",
     .caption = "xⁿ", .hover = "Finds the current value in the calculator raised to 'x'.",
     .picture = Pic::FunctionKey},
    {.name = "cmdsqroot", .kind = ControlKind::Button, .rect = keyAt(3, 1), .parent = "main_bg",
     .caption = "√x", .hover = "Finds the Square-root of the current value in the calculator.",
     .picture = Pic::FunctionKey},
    {.name = "cmd3root", .kind = ControlKind::Button, .rect = keyAt(4, 1), .parent = "main_bg",
     .caption = "∛x", .hover = "Finds the Cube-root of the current value in the calculator.",
     .picture = Pic::FunctionKey},
    {.name = "cmdxroot", .kind = ControlKind::Button, .rect = keyAt(5, 1), .parent = "main_bg",
     .caption = "ⁿ√x", .hover = "Finds the 'x'th root of the current value in the calculator.",
     .picture = Pic::FunctionKey},
    {.name = "cmdLn", .kind = ControlKind::Button, .rect = keyAt(0, 2), .parent = "main_bg",
     .caption = "ln", .hover = "Finds the ln Value of the current value in the calculator.",
     .tooltip = "Right click to view Options", .picture = Pic::FunctionKey},
    {.name = "cmdExp", .kind = ControlKind::Button, .rect = keyAt(1, 2), .parent = "main_bg",
     .caption = "exp", .hover = "Finds the 'exp()' Value of the current value in the calculator.",
     .picture = Pic::FunctionKey},
    {.name = "cmdreci", .kind = ControlKind::Button, .rect = keyAt(2, 2), .parent = "main_bg",
     .caption = "1/x",
     .hover = "Finds the Reciprocal (1/x) Value of the current value in the calculator.",
     .picture = Pic::FunctionKey},
    {.name = "cmdFactorial", .kind = ControlKind::Button, .rect = keyAt(3, 2), .parent = "main_bg",
     .caption = "n!", .hover = "Finds the Factorial of the current value in the calculator.",
     .picture = Pic::FunctionKey},
    {.name = "cmdAbs", .kind = ControlKind::Button, .rect = keyAt(4, 2), .parent = "main_bg",
     .caption = "|x|", .hover = "Finds the Absolute Value of the current value in the calculator.",
     .picture = Pic::FunctionKey},
    {.name = "cmdPie", .kind = ControlKind::Button, .rect = keyAt(5, 2), .parent = "main_bg",
     .caption = "π", .hover = "A constant containing the value of pi.",
     .picture = Pic::FunctionKey},
    {.name = "cmdint", .kind = ControlKind::Button, .rect = keyAt(0, 3), .parent = "main_bg",
     .caption = "int", .hover = "Finds the Integer value of the current value in the calculator.",
     .picture = Pic::FunctionKey},
    {.name = "cmddeci", .kind = ControlKind::Button, .rect = keyAt(1, 3), .parent = "main_bg",
     .caption = "deci", .hover = "Finds the Decimal Value of the current value in the calculator.",
     .picture = Pic::FunctionKey},
    {.name = "cmdper", .kind = ControlKind::Button, .rect = keyAt(2, 3), .parent = "main_bg",
     .caption = "%", .hover = "Finds the value of a specified percent of the current value.",
     .picture = Pic::FunctionKey},
    {.name = "cmd00", .kind = ControlKind::Button, .rect = keyAt(3, 3), .parent = "main_bg",
     .caption = "00", .hover = "Adds the Digit/Number(s) '00'.", .picture = Pic::DigitKey},
    {.name = "cmdM", .kind = ControlKind::Button, .rect = keyAt(4, 3), .parent = "main_bg",
     .caption = "M", .hover = "Opens a bar which contains the 'M' functions.",
     .tooltip = "Show 'M' functions", .picture = Pic::OperatorKey},
    {.name = "cmdTax", .kind = ControlKind::Button, .rect = keyAt(5, 3), .parent = "main_bg",
     .caption = "Tax", .hover = "Opens a bar which contains tools for calculating taxes.",
     .tooltip = "Show 'Tax' functions", .picture = Pic::OperatorKey},
    // The pull-out bar below the keys.
    {.name = "EX_FR", .kind = ControlKind::Panel, .rect = {100, 2200, 4600, 420},
     .parent = "main_bg", .hover = "Double - Click to close this bar.", .fill = kit::Fill::Pane},
});
// clang-format on

// The pull-out bar: the memory set and the tax set in the same place, one set shown.
// clang-format off
constexpr auto kBarKeys = std::to_array<kit::ControlSpec>({
    {.name = "cmdMc", .kind = ControlKind::Button, .rect = {120, 60, 1000, 300}, .parent = "EX_FR",
     .caption = "MC", .hover = "Resets the 'M' value to 0.", .picture = Pic::FunctionKey},
    {.name = "cmdMp", .kind = ControlKind::Button, .rect = {1240, 60, 1000, 300}, .parent = "EX_FR",
     .caption = "M+", .hover = "Adds the Current value to 'M'.", .picture = Pic::FunctionKey},
    {.name = "cmdMm", .kind = ControlKind::Button, .rect = {2360, 60, 1000, 300}, .parent = "EX_FR",
     .caption = "M−", .hover = "Subtracts the Current value from 'M'.",
     .picture = Pic::FunctionKey},
    {.name = "cmdMr", .kind = ControlKind::Button, .rect = {3480, 60, 1000, 300}, .parent = "EX_FR",
     .caption = "MR", .hover = "Displays the current 'M' value.", .picture = Pic::FunctionKey},
    {.name = "cmdtaxp", .kind = ControlKind::Button, .rect = {120, 60, 1380, 300},
     .parent = "EX_FR", .caption = "+ Tax", .hover = "Finds total value after adding Tax.",
     .picture = Pic::FunctionKey},
    {.name = "cmdtaxm", .kind = ControlKind::Button, .rect = {1610, 60, 1380, 300},
     .parent = "EX_FR", .caption = "− Tax", .hover = "Finds total value after subtracting Tax.",
     .picture = Pic::FunctionKey},
    {.name = "cmdTaxSet", .kind = ControlKind::Button, .rect = {3100, 60, 1380, 300},
     .parent = "EX_FR", .caption = "Tax %", .hover = "Lets you set the Tax Rate (%).",
     .picture = Pic::FunctionKey},
});
// clang-format on

constexpr std::array<std::string_view, 4> kMemoryKeys{"cmdMc", "cmdMp", "cmdMm", "cmdMr"};
// render shows or hides these, and kMemoryKeys, as whole sets by name.
constexpr std::array<std::string_view, 3> kTaxKeys{"cmdtaxp", "cmdtaxm", "cmdTaxSet"};

// Four columns of keys beside the list on the statistics page, in page coordinates.
constexpr int statColumn(int c)
{
    // Column 3 starts at 1900 + 3 × 713 = 4039 and ends at 4679, just inside the result
    // background's right edge at 4680.
    return 1900 + c * 713;
}
constexpr int statRow(int r)
{
    // Row 3 starts at 2010 and ends at 2370, inside the 2420-twip statistics pane.
    return 720 + r * 430;
}
constexpr platform::TwipsRect statKey(int c, int r, int span = 1)
{
    // Each extra column of span adds 713 twips, so a two-column key at column 0 is 1353 wide and
    // ends at 3253, where column 1's single key also ends.
    return {statColumn(c), statRow(r), 640 + (span - 1) * 713, 360};
}

// clang-format off
constexpr auto kStatisticsControls = std::to_array<kit::ControlSpec>({
    {.name = "stat_lbl", .kind = ControlKind::Label, .rect = {80, 40, 1700, 250},
     .parent = "stat_main", .caption = "Values", .hover = kListText, .role = kit::TextRole::Caption,
     .align = Qt::AlignLeft | Qt::AlignBottom},
    {.name = "stat_table", .kind = ControlKind::Panel, .rect = {80, 300, 1700, 1700},
     .parent = "stat_main", .hover = kListText, .fill = kit::Fill::SunkenPane},
    {.name = "lstnum", .kind = ControlKind::List, .rect = {110, 330, 1640, 1640},
     .parent = "stat_main", .spoken = "Values", .hover = kListText},
    {.name = "stattbh", .kind = ControlKind::Picture, .rect = {110, 330, 1640, 1640},
     .parent = "stat_main", .caption = "Insert values to list them here", .hover = kListText,
     .picture = Pic::ListHint, .clickThrough = true},
    {.name = "lblcount", .kind = ControlKind::Label, .rect = {80, 2060, 1700, 300},
     .parent = "stat_main", .caption = "Count = 0",
     .hover = "Displays the number of stored Values.", .role = kit::TextRole::Note,
     .align = Qt::AlignLeft | Qt::AlignVCenter},
    {.name = "lblnum_bg", .kind = ControlKind::Panel, .rect = {1900, 60, 2780, 560},
     .parent = "stat_main", .hover = kResultText, .fill = kit::Fill::SunkenPane},
    {.name = "lblNum", .kind = ControlKind::Label, .rect = {1930, 105, 2720, 470},
     .parent = "stat_main", .caption = "0", .hover = kResultText, .role = kit::TextRole::Result,
     .align = Qt::AlignRight | Qt::AlignVCenter},
    {.name = "cmdsumx", .kind = ControlKind::Button, .rect = statKey(0, 0), .parent = "stat_main",
     .caption = "Σx", .hover = "Adds all the values in the list.", .picture = Pic::FunctionKey},
    {.name = "cmdsigmax2", .kind = ControlKind::Button, .rect = statKey(1, 0),
     .parent = "stat_main", .caption = "Σx²",
     .hover = "Adds the squares of all the values in the list.", .picture = Pic::FunctionKey},
    {.name = "cmdmean", .kind = ControlKind::Button, .rect = statKey(2, 0), .parent = "stat_main",
     .caption = "x̄", .hover = "Finds the Mean of all the values in the list.",
     .picture = Pic::FunctionKey},
    {.name = "cmdmeanx2", .kind = ControlKind::Button, .rect = statKey(3, 0), .parent = "stat_main",
     .caption = "Σx²/n", .hover = "Finds the Mean of the squares of all values in the list.",
     .picture = Pic::FunctionKey},
    {.name = "cmdsump", .kind = ControlKind::Button, .rect = statKey(0, 1), .parent = "stat_main",
     .caption = "Σ+", .hover = "Finds the sum of all positive (+ve) values.",
     .picture = Pic::FunctionKey},
    {.name = "cmdsumn", .kind = ControlKind::Button, .rect = statKey(1, 1), .parent = "stat_main",
     .caption = "Σ−", .hover = "Finds the sum of all negative (-ve) values.",
     .picture = Pic::FunctionKey},
    {.name = "cmdhigh", .kind = ControlKind::Button, .rect = statKey(2, 1), .parent = "stat_main",
     .caption = "max", .hover = "Finds the largest value in the list.",
     .picture = Pic::FunctionKey},
    {.name = "cmdlow", .kind = ControlKind::Button, .rect = statKey(3, 1), .parent = "stat_main",
     .caption = "min", .hover = "Finds the smallest value in the list.",
     .picture = Pic::FunctionKey},
    {.name = "cmdinsert", .kind = ControlKind::Button, .rect = statKey(0, 2, 2),
     .parent = "stat_main", .caption = "Insert", .hover = "Adds / Inserts the current value.",
     .picture = Pic::OperatorKey},
    {.name = "cmdrem", .kind = ControlKind::Button, .rect = statKey(2, 2), .parent = "stat_main",
     .caption = "Remove", .hover = "Removes the current selected value.",
     .picture = Pic::FunctionKey},
    {.name = "cmdC", .kind = ControlKind::Button, .rect = statKey(3, 2), .parent = "stat_main",
     .caption = "C", .hover = "Resets the Statistical toolbox.", .picture = Pic::CancelKey},
    {.name = "cmdsendf1", .kind = ControlKind::Button, .rect = statKey(0, 3, 2),
     .parent = "stat_main", .caption = "+ Result", .hover = "Adds the Result to the current value.",
     .picture = Pic::OperatorKey},
    {.name = "cmdsendf2", .kind = ControlKind::Button, .rect = statKey(2, 3, 2),
     .parent = "stat_main", .caption = "− Result",
     .hover = "Subtracts the Result from the current value.", .picture = Pic::OperatorKey},
});
// clang-format on

constexpr auto kControls =
    kit::joinTables(kWindowControls, kScientificKeys, kBarKeys, kStatisticsControls);

// What the log key shows in each of its modes.
QString logKeyCaption(LogKeyMode mode)
{
    switch (mode) {
    case LogKeyMode::NaturalLog:
        return "ln";
    case LogKeyMode::Log10:
        return "log";
    case LogKeyMode::AntiLog10:
        return "10ˣ";
    case LogKeyMode::AntiLogE:
        return "eˣ";
    }
    // Reached only for a value outside the four named modes, which then shows ln.
    return "ln";
}

// The menu's mnustat check is the only record of which page shows; the window keeps none.
bool statisticsShown(const shell::MenuModel& menu)
{
    return menu.isChecked("mnustat");
}

} // namespace

// openOperandStrip is kept and called with the key's mode whenever an operand key is pressed.
SciWindow::SciWindow(shell::ui::ToolboxContext& context, ScienceState& science,
                     std::function<void(OperandMode)> openOperandStrip)
    : ToolboxWindow(shell::toolboxSpec(shell::Toolbox::Scientific), context,
                    {.close = "Close the Toolbox."}),
      m_science(science), m_openOperandStrip(std::move(openOperandStrip)),
      m_statistics(std::make_unique<StatisticsPage>(context.session, science)),
      m_controls(buildControls(kControls))
{
    // Both rings start hidden; eventFilter shows one on a key's Enter.
    for (const char* ring : {"cmd1", "cmd2"})
        m_controls.widget(ring)->hide();
    // The bar's own events: the double-click that closes it, the pointer that puts out the
    // rings.
    m_controls.widget("EX_FR")->installEventFilter(this);
    // The two page panes are filtered so the pointer moving over them, between keys, puts out the
    // rings.
    for (const char* pane : {"main_bg", "stat_main"})
        m_controls.widget(pane)->installEventFilter(this);
    // The scientific page is see-through so that the rings beneath it, which come first in the
    // table, show around the key.
    m_controls.widget("main_bg")->setAttribute(Qt::WA_TranslucentBackground);

    m_list = m_controls.as<QListWidget>("lstnum");
    m_list->setFocusPolicy(Qt::ClickFocus);
    m_result = m_controls.as<QLabel>("lblNum");
    m_result->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // A row of -1 (no current row) becomes an empty selection; any other row is passed on as an
    // index.
    connect(m_list, &QListWidget::currentRowChanged, this, [this](int index) {
        m_statistics->select(
            index < 0 ? std::nullopt : std::optional<std::size_t>(static_cast<std::size_t>(index)));
    });

    bind("tbb1", [this] { showPage(false); });
    bind("tbb2", [this] { showPage(true); });
    kit::SkinButton* indicator = m_controls.button("AngSysM");
    // The angular-system menu opens on press, not on release. Its corner sits 30 twips left of the
    // indicator and 40 twips below the pixel row under its bottom edge, mapped to screen
    // coordinates.
    connect(indicator, &QAbstractButton::pressed, this, [this, indicator] {
        // The menu's top-left corner 30 twips left of the indicator and 40 twips below it.
        const QRect at = indicator->geometry();
        this->context().popupMenu(shell::MenuPopup::AngularSystem,
                                  mapToGlobal(QPoint(at.left() - twipsToPixels(30),
                                                     at.bottom() + 1 + twipsToPixels(40))));
    });
    showAngularSystem("AngSysM");
    // Keys are bound before the first render.
    bindKeys();
    render();
}

SciWindow::~SciWindow() = default;

void SciWindow::bindKeys()
{
    // A key of a page: the pointer over it lights its ring; after it the keypad takes the
    // keyboard again.
    const auto key = [this](std::string_view name, std::function<void()> action) {
        // The filter lights the key's ring on Enter and puts it out on Leave.
        m_controls.button(name)->installEventFilter(this);
        bind(
            name,
            [this, action = std::move(action)] {
                action();
                // After every such key the keypad takes keyboard focus back.
                this->context().focusKeypad();
            },
            shell::ui::After::Command);
    };
    // Walks the joined table and binds only buttons. The tests run in order, so a name with an
    // operand mode is bound to the strip even if a later lookup would also know it.
    for (const kit::ControlSpec& spec : kControls) {
        if (spec.kind != ControlKind::Button)
            continue;
        if (const std::optional<OperandMode> mode = operandModeOfKey(spec.name)) {
            // Only an operand key on the scientific page gets the ring filter; one on the bar does
            // not.
            if (spec.parent == "main_bg")
                m_controls.button(spec.name)->installEventFilter(this);
            // Bound with After::Nothing; the key only opens the strip for its mode.
            bind(
                spec.name, [this, mode = *mode] { m_openOperandStrip(mode); },
                shell::ui::After::Nothing);
        } else if (const std::optional<ScientificKey> scientific = scientificKeyFromName(spec.name);
                   scientific && spec.parent == "main_bg") {
            // A scientific key is bound only when it sits on the scientific page.
            key(spec.name, [this, which = *scientific] {
                pressScientificKey(which, context().session, m_science);
            });
        } else if (const std::optional<StatisticsSummary> summary =
                       statisticsSummaryFromName(spec.name);
                   summary && spec.parent == "stat_main") {
            // A summary is bound only when it sits on the statistics pane.
            key(spec.name, [this, which = *summary] { m_statistics->summarise(which); });
        } else if (const std::optional<MemoryTaxKey> barKey = memoryTaxKeyFromName(spec.name)) {
            bind(
                spec.name,
                [this, which = *barKey] {
                    // Only when press returns true are the keypad focused and the command
                    // finished; a false return leaves both untouched.
                    if (m_bar.press(which, context().session, m_science)) {
                        context().focusKeypad();
                        finishCommand(shell::ui::After::Command);
                    }
                },
                shell::ui::After::Nothing);
        }
    }
    // These statistics keys are bound by name after the loop, with the same ring and keypad
    // handling as the summaries.
    key("cmdinsert", [this] { m_statistics->insert(); });
    key("cmdrem", [this] { m_statistics->removeSelected(); });
    key("cmdC", [this] { m_statistics->clear(); });
    key("cmdsendf1", [this] { m_statistics->sendPlus(); });
    key("cmdsendf2", [this] { m_statistics->sendMinus(); });

    // M and Tax open, switch or close the bar on the release of any button.
    for (const auto& [name, press] : {std::pair{"cmdM", &MemoryTaxBar::pressMemoryBarKey},
                                      std::pair{"cmdTax", &MemoryTaxBar::pressTaxBarKey}}) {
        // M and Tax each get the ring filter and no context menu, so a right-button release
        // reaches otherButtonReleased.
        kit::SkinButton* barKey = m_controls.button(name);
        barKey->installEventFilter(this);
        barKey->setContextMenuPolicy(Qt::PreventContextMenu);
        // The same handler runs on a normal click and on the release of any other button: it calls
        // the MemoryTaxBar member for the key, then render shows the bar's new state.
        const auto pressBar = [this, press] {
            (m_bar.*press)();
            render();
        };
        connect(barKey, &QAbstractButton::clicked, this, pressBar);
        connect(barKey, &kit::SkinButton::otherButtonReleased, this, pressBar);
    }
    // The log key's other button shows the log menu instead.
    kit::SkinButton* log = m_controls.button("cmdLn");
    // Only the right button opens the log menu, at the pointer; releases of other buttons are
    // ignored here.
    connect(log, &kit::SkinButton::otherButtonReleased, this, [this](Qt::MouseButton button) {
        if (button == Qt::RightButton)
            context().popupMenu(shell::MenuPopup::Log, QCursor::pos());
    });
    // With the default context menu prevented, the right-button release reaches the handler above.
    log->setContextMenuPolicy(Qt::PreventContextMenu);
}

// Going through the menu keeps its marks and the page in step, since render reads the page from
// the menu's check.
void SciWindow::showPage(bool statistics)
{
    // The tabs go the menu's way, so that the marks follow the page; the tab of the page
    // shown does nothing.
    if (statistics != statisticsShown(context().menu))
        context().runMenuItem(statistics ? "mnustat" : "mnusci");
}

QWidget* SciWindow::shownHighlight() const
{
    // cmd1 is checked before cmd2; with neither shown the result is nullptr.
    for (const char* ring : {"cmd1", "cmd2"}) {
        if (!m_controls.widget(ring)->isHidden())
            return m_controls.widget(ring);
    }
    return nullptr;
}

void SciWindow::highlight(QWidget& key, QWidget& frame)
{
    // The ring is placed in the window, from the key's place on its page.
    const QPoint onPage = key.mapTo(this, QPoint(0, 0));
    // Maps the key's top-left into the window and widens it by 20 twips on every side; a 700 × 420
    // key gets a 740 × 460 ring, the size the ring controls are declared with.
    const QRect place(onPage.x() - twipsToPixels(kRingLeftTwips),
                      onPage.y() - twipsToPixels(kPageTopTwips - kRingBelowTwips),
                      key.width() + 2 * twipsToPixels(kRingLeftTwips),
                      key.height() + 2 * twipsToPixels(kPageTopTwips - kRingBelowTwips));
    frame.setGeometry(place);
    frame.show();
}

void SciWindow::hideHighlights()
{
    m_controls.widget("cmd1")->hide();
    m_controls.widget("cmd2")->hide();
}

bool SciWindow::eventFilter(QObject* watched, QEvent* event)
{
    // Enter and any mouse move both count as the pointer moving.
    const bool pointerMoved = event->type() == QEvent::Enter || event->type() == QEvent::MouseMove;
    if (watched == m_controls.widget("EX_FR")) {
        // A double-click on the bar goes to doubleClickBar and is consumed, and render then shows
        // the bar's new state.
        if (event->type() == QEvent::MouseButtonDblClick) {
            m_bar.doubleClickBar();
            render();
            return true;
        }
        if (pointerMoved)
            hideHighlights();
        // Every other bar event goes on to the bar unchanged.
        return false;
    }
    if (watched == m_controls.widget("main_bg") || watched == m_controls.widget("stat_main")) {
        // Between the keys no ring shows.
        if (pointerMoved)
            hideHighlights();
        return false;
    }
    // Anything that is not a SkinButton goes to the base filter; the buttons that reach the code
    // below are the keys filtered for a ring.
    auto* key = qobject_cast<kit::SkinButton*>(watched);
    if (!key)
        return ToolboxWindow::eventFilter(watched, event);
    // Only the help and the ring follow the pointer: no key flag, sound or focus changes.
    const bool statisticsKey = key->parentWidget() == m_controls.widget("stat_main");
    // A key whose parent is the statistics pane uses cmd2, and any other key uses cmd1.
    QWidget& ring = *m_controls.widget(statisticsKey ? "cmd2" : "cmd1");
    if (event->type() == QEvent::Enter)
        highlight(*key, ring);
    else if (event->type() == QEvent::Leave)
        ring.hide();
    // Returns false so the key still gets all of its events.
    return false;
}

void SciWindow::render()
{
    // The base render runs first, and the window's own state is set over it.
    ToolboxWindow::render();
    const shell::MenuModel& menu = context().menu;
    const bool statistics = statisticsShown(menu);
    m_controls.widget("main_bg")->setVisible(!statistics);
    m_controls.widget("stat_main")->setVisible(statistics);
    m_controls.button("tbb1")->setChecked(!statistics);
    m_controls.button("tbb2")->setChecked(statistics);
    // A ring still shown while its parent widget is hidden is put out.
    if (QWidget* ring = shownHighlight(); ring && !ring->parentWidget()->isVisible())
        ring->hide();

    kit::SkinButton* log = m_controls.button("cmdLn");
    // The log key's caption follows the science state's log mode.
    log->setText(logKeyCaption(m_science.logKeyMode));

    // The bar and each of its two key sets show as m_bar reports; both sets share one place on the
    // bar.
    m_controls.widget("EX_FR")->setVisible(m_bar.barShown());
    for (std::string_view name : kMemoryKeys)
        m_controls.widget(name)->setVisible(m_bar.memoryKeysShown());
    for (std::string_view name : kTaxKeys)
        m_controls.widget(name)->setVisible(m_bar.taxKeysShown());
    renderStatistics();
    update();
}

void SciWindow::renderStatistics()
{
    // Every command of the program renders the window; the list is filled again only when its
    // items changed.
    const std::vector<std::string>& items = m_statistics->items();
    // Comparing against the copy kept in m_listed skips the rebuild when the items are unchanged.
    if (items != m_listed) {
        // The blocker stops clear and addItem from emitting currentRowChanged, which would feed a
        // selection back to the page.
        const QSignalBlocker blocker(m_list);
        m_list->clear();
        for (const std::string& item : items)
            m_list->addItem(QString::fromStdString(item));
        m_listed = items;
    }
    const std::optional<std::size_t> selected = m_statistics->selection();
    // No selection maps to row -1, which clears the list's current row.
    const int row = selected ? static_cast<int>(*selected) : -1;
    if (m_list->currentRow() != row) {
        // Blocked again so this change is not sent back through select.
        const QSignalBlocker blocker(m_list);
        m_list->setCurrentRow(row);
    }
    m_controls.as<QLabel>("lblcount")->setText(qs(m_statistics->countText()));
    // The empty-list hint shows when the page says so.
    m_controls.widget("stattbh")->setVisible(m_statistics->emptyHintShown());

    // The page picks the result's point size and top edge; the label's height is derived from that
    // top.
    const core::FontStep step = m_statistics->resultFont();
    m_result->setText(QString::fromStdString(m_statistics->resultText()));
    kit::setTextPoints(*m_result, step.points);
    // The label is centred on the middle of its background whatever its size.
    constexpr int kMiddleTwips = 340;
    // The height is 2 × (340 − top), so the label stays centred on 340, the middle of its
    // background, which runs from 60 to 620. With the top at 105 it is 470 tall, the label's
    // declared place.
    m_result->setGeometry(
        platform::twipsRect({1930, step.topTwips, 2720, 2 * (kMiddleTwips - step.topTwips)}));
}

// Only the statistics page is handed back here; nothing else of the window is saved.
void SciWindow::aboutToUnload()
{
    // The list goes back to the program's keeping list now, before a new window can load.
    m_statistics->unload();
}

} // namespace nuvra::sci::ui
