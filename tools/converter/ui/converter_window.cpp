/*
 * Builds the Unit Converter window from one constant control table, which holds the category row
 * and then seven rows for each category page, with every page panel at the same rectangle. The
 * constructor fills the category list and, through bindPage, each page's unit lists, then wires
 * each input field and both unit lists to the UnitConverter model. Each change goes to the model
 * first, and renderPage then copies the model's page back into the widgets behind signal blockers,
 * so these writes do not re-enter the handlers. The number of beeps the model returns is played
 * through the session feedback. The model's decimal point comes from the platform's monetary
 * decimal point through GetInfo.
 */
#include "tools/converter/ui/converter_window.h"

#include "art/kit/control_table.h"
#include "core/session.h"
#include "platform/linux/locale_info.h"
#include "shell/ui/toolbox_context.h"
#include "tools/converter/converter_format.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>

#include <string>

namespace nuvra::tools::converter::ui {

using kit::ControlKind;
using kit::qs;

namespace {

// Serves both as the window's help text and as the hover text of every page panel.
constexpr std::string_view kWindowHelp =
    "The Unit Converter lets you convert values to various other units.";
// Help text of the window's close button.
constexpr std::string_view kCloseHelp = "Close the window.";

// The locale information item of the monetary decimal separator.
constexpr int kMonetaryDecimalSeparator = 22;
// Caps the text GetInfo returns, so a longer locale string is cut to its first 255 characters.
constexpr qsizetype kMaxInfoLength = 255;

// Object names of one category page's controls; the tooltip stays empty unless a row sets it, and
// in kPageNames only Area does.
struct PageNames {
    std::string_view page;
    std::string_view input;
    std::string_view inputUnit;
    std::string_view output;
    std::string_view outputUnit;
    std::string_view fromLabel;
    std::string_view toLabel;
    std::string_view tooltip{};
};

// In the order of kCategories.
constexpr std::array<PageNames, kCategories.size()> kPageNames{{
    {"frLength", "txtIPLength", "cboIPLength", "txtOPLength", "cboOPLength", "lengthFromLabel",
     "lengthToLabel"},
    {"frArea", "txtIPArea", "cboIPArea", "txtOPArea", "cboOPArea", "areaFromLabel", "areaToLabel",
     "Input data 10000000 max."},
    {"frVolume", "txtIPVolume", "cboIPVolume", "txtOPVolume", "cboOPVolume", "volumeFromLabel",
     "volumeToLabel"},
    {"frMass", "txtIPMass", "cboIPMass", "txtOPMass", "cboOPMass", "massFromLabel", "massToLabel"},
    {"frTemp", "txtIPtemperature", "cboIPtemperature", "txtOPtemperature", "cboOPtemperature",
     "temperatureFromLabel", "temperatureToLabel"},
    {"frMag", "txtIPMagneticfield", "cboIPMagneticfield", "txtOPMagneticfield",
     "cboOPMagneticfield", "magneticFromLabel", "magneticToLabel"},
    {"frTorque", "txtIPTorque", "cboIPTorque", "txtOPTorque", "cboOPTorque", "torqueFromLabel",
     "torqueToLabel"},
    {"frPressure", "txtInPressure", "cboInPressure", "txtOutPressure", "cboOutPressure",
     "pressureFromLabel", "pressureToLabel"},
    {"frOR", "txtOGRin", "cboOGRunitIn", "txtOGRout", "cboOGRunitOut", "outgassingFromLabel",
     "outgassingToLabel"},
}};

// The pages lie on top of each other under the category list.
constexpr platform::TwipsRect kPageRect{120, 870, 4260, 2310};
// The panel, the two labels, the two fields and the two unit lists that pageRows returns.
constexpr int kRowsPerPage = 7;

// clang-format off
constexpr std::array<kit::ControlSpec, 2> kWindowControls{{
    {.name = "categoryLabel", .kind = ControlKind::Label, .rect = {180, 375, 1050, 360},
     .caption = "Category", .role = kit::TextRole::Caption, .align = Qt::AlignVCenter},
    {.name = "ctxt", .kind = ControlKind::Choice, .rect = {1230, 360, 3150, 390},
     .spoken = "Category"},
}};

// One page's rows, in twips of the page. The rows are built in the order the keyboard walks
// them: the input, its unit, the output's unit, the output.
constexpr std::array<kit::ControlSpec, kRowsPerPage> pageRows(const PageNames& names)
{
    // Every row after the panel names the page as its parent, so its rect is relative to the page,
    // while the panel itself takes kPageRect and therefore the same place on every page.
    return {{
        {.name = names.page, .kind = ControlKind::Panel, .rect = kPageRect, .hover = kWindowHelp,
         .fill = kit::Fill::Pane},
        {.name = names.fromLabel, .kind = ControlKind::Label, .rect = {180, 225, 3900, 270},
         .parent = names.page, .caption = "From", .role = kit::TextRole::Caption},
        {.name = names.toLabel, .kind = ControlKind::Label, .rect = {180, 1260, 3900, 270},
         .parent = names.page, .caption = "To", .role = kit::TextRole::Caption},
        {.name = names.input, .kind = ControlKind::Field, .rect = {180, 525, 1950, 420},
         .parent = names.page, .spoken = "Input", .tooltip = names.tooltip,
         .role = kit::TextRole::Entry},
        {.name = names.inputUnit, .kind = ControlKind::Choice, .rect = {2220, 525, 1860, 420},
         .parent = names.page, .spoken = "From unit"},
        {.name = names.outputUnit, .kind = ControlKind::Choice, .rect = {2220, 1560, 1860, 420},
         .parent = names.page, .spoken = "To unit"},
        {.name = names.output, .kind = ControlKind::Field, .rect = {180, 1560, 1950, 420},
         .parent = names.page, .spoken = "Output", .role = kit::TextRole::Entry},
    }};
}
// clang-format on

constexpr auto controlTable()
{
    // With the nine pages of kPageNames this is 2 + 9 × 7 = 65 rows.
    std::array<kit::ControlSpec, kWindowControls.size() + kCategories.size() * kRowsPerPage>
        table{};
    // The window rows come first, then each page's rows in kPageNames order, which is the order of
    // kCategories.
    std::size_t next = 0;
    for (const kit::ControlSpec& row : kWindowControls)
        table[next++] = row;
    for (const PageNames& names : kPageNames) {
        for (const kit::ControlSpec& row : pageRows(names))
            table[next++] = row;
    }
    return table;
}

// Being constexpr, the whole table is computed once at compile time and handed to buildControls.
constexpr auto kControls = controlTable();

// kPageNames and m_pages are both indexed by this value, so their order must follow the Category
// values.
std::size_t index(Category category)
{
    return static_cast<std::size_t>(category);
}

// Converts the Qt string to the std::string the model works with.
std::string text(const QString& qtext)
{
    return qtext.toStdString();
}

void showText(QLineEdit& field, const QString& shown)
{
    // Equal text is left alone, so a field whose text the model kept as typed keeps its caret and
    // selection.
    if (field.text() == shown)
        return;
    // The model's text goes back without running the conversion once more; setText leaves the
    // caret at the end, after what the user typed.
    const QSignalBlocker blocker(field);
    field.setText(shown);
}

// Selects the model's unit in the list without letting currentTextChanged send it back to the
// model.
void showUnit(QComboBox& list, const QString& unit)
{
    // An unchanged unit is skipped, so nothing is set or blocked.
    if (list.currentText() == unit)
        return;
    const QSignalBlocker blocker(list);
    list.setCurrentText(unit);
}

} // namespace

// m_model is declared before m_controls, so the model gets its decimal point before any control
// exists; GetInfo reads no member, which lets it run this early.
ConverterWindow::ConverterWindow(shell::ui::ToolboxContext& context)
    : ToolboxWindow(shell::toolboxSpec(shell::Toolbox::UnitConverter), context,
                    {.close = kCloseHelp, .window = kWindowHelp}),
      m_model(ConverterLocale{text(GetInfo(kMonetaryDecimalSeparator))}),
      m_controls(buildControls(kControls))
{
    // m_category has to be set before ShowCategoryPage runs, because that method reads its current
    // text.
    m_category = m_controls.as<QComboBox>("ctxt");
    // A reader names the list by its label as well as by the category it shows.
    m_controls.as<QLabel>("categoryLabel")->setBuddy(m_category);
    // The first addItem already makes index 0 current, before the signal is connected.
    for (const Category category : kCategories)
        m_category->addItem(qs(categoryName(category)));
    // Each page is bound before the category signal is connected, so no page switch can reach a
    // page whose widgets are still null.
    for (const Category category : kCategories)
        bindPage(category);
    // Since index 0 is already current, setCurrentIndex(0) emits nothing, and the explicit
    // ShowCategoryPage call is what hides every page except the first.
    connect(m_category, &QComboBox::currentIndexChanged, this, &ConverterWindow::ShowCategoryPage);
    m_category->setCurrentIndex(0);
    ShowCategoryPage();
    // Copies every page the model built at load into its widgets, so each page starts out showing
    // its result.
    render();
}

ConverterWindow::~ConverterWindow() = default;

QString ConverterWindow::GetInfo(int item) const
{
    // Only item 22 is answered; any other item gives an empty string.
    if (item != kMonetaryDecimalSeparator)
        return {};
    return QString::fromStdString(platform::monetaryDecimalPoint()).left(kMaxInfoLength);
}

void ConverterWindow::bindPage(Category category)
{
    const PageNames& names = kPageNames[index(category)];
    PageControls& page = m_pages[index(category)];
    // Controls are looked up by the object names that come from the control table.
    page.page = m_controls.widget(names.page);
    page.input = m_controls.as<QLineEdit>(names.input);
    page.inputUnit = m_controls.as<QComboBox>(names.inputUnit);
    page.output = m_controls.as<QLineEdit>(names.output);
    page.outputUnit = m_controls.as<QComboBox>(names.outputUnit);
    // The output only shows the model's result, so it takes no typing.
    page.output->setReadOnly(true);
    m_controls.as<QLabel>(names.fromLabel)->setBuddy(page.inputUnit);
    m_controls.as<QLabel>(names.toLabel)->setBuddy(page.outputUnit);
    // Both lists get the same units in the same order, and they are filled before their signals
    // are connected, so these addItem calls never reach the model.
    for (const std::string_view unit : unitNames(category)) {
        page.inputUnit->addItem(qs(unit));
        page.outputUnit->addItem(qs(unit));
    }

    // Each typed key is checked against the text before it and against whether the model allows a
    // comma; a key outside Latin-1 reaches the filter as 0.
    kit::filterTypedKeys(*page.input, [this](QChar key, const QString& before) {
        return FilterNumberKey(key.toLatin1(), text(before), m_model.commaAllowed());
    });
    // textChanged, unlike textEdited, also fires on paste and on setText, so pasted text is
    // converted as well; showText's blocker keeps the model's own write-back from looping.
    connect(page.input, &QLineEdit::textChanged, this,
            [this, category](const QString& typed) { changeInput(category, typed); });
    connect(page.inputUnit, &QComboBox::currentTextChanged, this,
            [this, category](const QString& unit) {
                // An unknown unit gives nullopt, which plays no beep, and the page is still
                // redrawn from the model.
                sound(m_model.setInputUnit(category, text(unit)).value_or(0));
                renderPage(category);
            });
    connect(page.outputUnit, &QComboBox::currentTextChanged, this,
            [this, category](const QString& unit) {
                sound(m_model.setOutputUnit(category, text(unit)).value_or(0));
                renderPage(category);
            });
}

void ConverterWindow::changeInput(Category category, const QString& typed)
{
    // The model may replace the typed text, for example with a limit, and renderPage writes that
    // replacement back into the field.
    sound(m_model.setInputText(category, text(typed)));
    renderPage(category);
}

void ConverterWindow::sound(int beeps)
{
    // A count of zero or less plays nothing.
    for (int i = 0; i < beeps; ++i)
        context().session.feedback.beep();
}

void ConverterWindow::ShowCategoryPage()
{
    // The list's text is mapped back to a category; a text with no category leaves every page's
    // visibility as it was.
    const auto shown = categoryByName(text(m_category->currentText()));
    if (!shown)
        return;
    // Exactly the shown category's page is made visible.
    for (const Category category : kCategories)
        m_pages[index(category)].page->setVisible(category == *shown);
}

void ConverterWindow::render()
{
    // The base window renders first, then every page is synced from the model.
    ToolboxWindow::render();
    for (const Category category : kCategories)
        renderPage(category);
}

void ConverterWindow::renderPage(Category category)
{
    const ConverterPage& shown = m_model.page(category);
    PageControls& page = m_pages[index(category)];
    // The input and both unit lists are written before the output, each only when it differs.
    showText(*page.input, QString::fromStdString(shown.inputText));
    showUnit(*page.inputUnit, QString::fromStdString(shown.inputUnit));
    showUnit(*page.outputUnit, QString::fromStdString(shown.outputUnit));
    showText(*page.output, QString::fromStdString(shown.outputText));
    // A long result starts at its first digit rather than at its end.
    page.output->setCursorPosition(0);
}

} // namespace nuvra::tools::converter::ui
