#include "tools/constants/ui/constants_window.h"

#include "art/kit/skin_button.h"
#include "core/session.h"
#include "platform/desktop/twips_geometry.h"
#include "shell/ui/toolbox_context.h"

#include <QEvent>

#include <string_view>

namespace nuvra::tools::constants::ui {

using kit::ControlKind;
using kit::qs;
using Pic = art::Picture;

namespace {

constexpr std::string_view kWindowHelp = "This window presents you with commonly used constants.";
constexpr std::string_view kCloseHelp = "Close the window.";
constexpr std::string_view kSinglePageHelp = "View all the Constants in a single page.";
constexpr std::string_view kSinglePageTip = "View in a single page";
constexpr std::string_view kTwoPagesHelp = "View all the Constants in two seperate pages.";
constexpr std::string_view kTwoPagesTip = "View in seperate pages";

constexpr int kWindowWidth = 3600;
constexpr int kTwoPagesHeight = 4060;
constexpr int kSinglePageHeight = 7690;
// The bottom strip's top in each mode, 100 twips above the window's bottom edge.
constexpr int kTwoPagesStripTop = 3960;
constexpr int kSinglePageStripTop = 7590;
constexpr int kStripHeight = 100;

// A page is 7 rows of 3 keys; page 2 lies on the grid of page 1, or, on the single page, this
// much lower.
constexpr int kPageSize = 21;
constexpr int kColumns = 3;
constexpr int kKeyWidth = 1020;
constexpr int kKeyHeight = 330;
constexpr int kSecondPageDrop = 3640;
// The marker lies under the key: 350 twips below its top, 10 twips wider on either side.
constexpr int kMarkerBelow = 350;
constexpr int kMarkerOut = 10;
constexpr int kMarkerHeight = 45;

constexpr platform::TwipsRect keyPlace(int number, ConstantsMode mode)
{
    const int onPage = number % kPageSize;
    const int drop = mode == ConstantsMode::SinglePage && number >= kPageSize ? kSecondPageDrop : 0;
    return {210 + (onPage % kColumns) * 1080, 690 + (onPage / kColumns) * 465 + drop, kKeyWidth,
            kKeyHeight};
}

// The keys' names "a(0)" .. "a(41)", kept here for the table's rows to point into.
struct KeyName {
    std::array<char, 5> text{};
    std::size_t size = 0;
    constexpr std::string_view view() const { return {text.data(), size}; }
};

constexpr auto kKeyNames = [] {
    std::array<KeyName, kConstantCount> names{};
    for (int number = 0; number < kConstantCount; ++number) {
        KeyName& name = names[static_cast<std::size_t>(number)];
        name.text[name.size++] = 'a';
        name.text[name.size++] = '(';
        if (number >= 10)
            name.text[name.size++] = static_cast<char>('0' + number / 10);
        name.text[name.size++] = static_cast<char>('0' + number % 10);
        name.text[name.size++] = ')';
    }
    return names;
}();

// clang-format off
constexpr auto kWindowControls = std::to_array<kit::ControlSpec>({
    // The body reaches down to the single page's bottom; the two-page window cuts it short.
    {.name = "mn", .kind = ControlKind::Panel,
     .rect = {0, 230, kWindowWidth, kSinglePageStripTop - 230}, .hover = kWindowHelp},
    {.name = "mn_b", .kind = ControlKind::Panel,
     .rect = {0, kTwoPagesStripTop, kWindowWidth, kStripHeight}, .hover = kWindowHelp},
    {.name = "wm_bar", .kind = ControlKind::Panel, .rect = {0, 0, 3300, 230},
     .hover = kWindowHelp},
    {.name = "cmd", .kind = ControlKind::Picture,
     .rect = {0, 0, kKeyWidth + 2 * kMarkerOut, kMarkerHeight}, .picture = Pic::HoverMarker,
     .clickThrough = true},
    {.name = "q1", .kind = ControlKind::Tab, .rect = {210, 300, 1020, 300}, .caption = "Page 1",
     .hover = "Go to the 1st Page.", .picture = Pic::PageTab},
    {.name = "q2", .kind = ControlKind::Tab, .rect = {1290, 300, 1020, 300}, .caption = "Page 2",
     .hover = "Go to the next (2nd) page.", .picture = Pic::PageTab},
    {.name = "S", .kind = ControlKind::CheckBox, .rect = {2370, 300, 1020, 300},
     .spoken = "Single page", .hover = kSinglePageHelp, .tooltip = kSinglePageTip,
     .picture = Pic::PageLayout},
});
// clang-format on

// Every key on the two-page grid; its symbol, name and tooltip come from the table of constants.
constexpr auto keyRows()
{
    std::array<kit::ControlSpec, kConstantCount> rows{};
    for (int number = 0; number < kConstantCount; ++number) {
        rows[static_cast<std::size_t>(number)] = {
            .name = kKeyNames[static_cast<std::size_t>(number)].view(),
            .kind = ControlKind::Button,
            .rect = keyPlace(number, ConstantsMode::TwoPages),
            .picture = Pic::SymbolKey};
    }
    return rows;
}

constexpr auto kControls = kit::joinTables(kWindowControls, keyRows());

} // namespace

ConstantsWindow::ConstantsWindow(shell::ui::ToolboxContext& context)
    : ToolboxWindow(shell::toolboxSpec(shell::Toolbox::Constants), context,
                    {.close = kCloseHelp, .window = kWindowHelp}),
      m_controls(buildControls(kControls))
{
    m_firstPage = m_controls.button("q1");
    m_secondPage = m_controls.button("q2");
    m_layout = m_controls.button("S");
    m_marker = m_controls.widget("cmd");
    m_bottomStrip = m_controls.widget("mn_b");
    for (const std::string_view part : {"mn", "mn_b", "wm_bar"})
        m_controls.widget(part)->installEventFilter(this);

    for (int number = 0; number < kConstantCount; ++number) {
        const std::string_view name = kKeyNames[static_cast<std::size_t>(number)].view();
        kit::SkinButton* key = m_controls.button(name);
        m_keys[static_cast<std::size_t>(number)] = key;
        if (const auto constant = constantAt(number)) {
            key->setText(qs(constant->symbol));
            key->setAccessibleName(qs(constant->name));
            // No help sentence of its own: the name is the tooltip and the description.
            kit::setHoverHelp(*key, QString(), qs(constant->name), butler());
        }
        connect(key, &kit::SkinButton::hovered, this, [this, number] { markKey(number); });
        bind(
            name,
            [this, number] {
                // The model plays the click.
                static_cast<void>(enterConstant(this->context().session, number));
                this->context().focusKeypad();
            },
            shell::ui::After::Command);
    }
    bind("q1", [this] { m_view.showFirstPage(); });
    bind("q2", [this] { m_view.showSecondPage(); });
    bind("S", [this] { m_view.toggleMode(); });
    for (const std::string_view control : {"q1", "q2", "S"}) {
        // A key the pointer was over may have gone with the page.
        connect(m_controls.button(control), &QAbstractButton::clicked, this,
                &ConstantsWindow::parkMarker);
    }
    parkMarker();
    render();
}

ConstantsWindow::~ConstantsWindow() = default;

void ConstantsWindow::render()
{
    ToolboxWindow::render();
    const ConstantsMode mode = m_view.mode();
    const bool singlePage = mode == ConstantsMode::SinglePage;
    for (int number = 0; number < kConstantCount; ++number) {
        kit::SkinButton* key = m_keys[static_cast<std::size_t>(number)];
        key->place(keyPlace(number, mode));
        key->setVisible(m_view.isVisible(number));
    }
    // The single page shows both pages at once: both page buttons show theirs as active.
    m_firstPage->setChecked(singlePage || m_view.page() == 1);
    m_secondPage->setChecked(singlePage || m_view.page() == 2);
    m_layout->setChecked(singlePage);
    kit::setHoverHelp(*m_layout, qs(singlePage ? kTwoPagesHelp : kSinglePageHelp),
                      qs(singlePage ? kTwoPagesTip : kSinglePageTip), butler());
    m_bottomStrip->setGeometry(platform::twipsRect(
        {0, singlePage ? kSinglePageStripTop : kTwoPagesStripTop, kWindowWidth, kStripHeight}));
    setSizeTwips(kWindowWidth, singlePage ? kSinglePageHeight : kTwoPagesHeight);
}

bool ConstantsWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Enter || event->type() == QEvent::MouseMove)
        parkMarker();
    return ToolboxWindow::eventFilter(watched, event);
}

void ConstantsWindow::markKey(int number)
{
    const platform::TwipsRect key = keyPlace(number, m_view.mode());
    m_marker->setGeometry(platform::twipsRect({key.left - kMarkerOut, key.top + kMarkerBelow,
                                               key.width + 2 * kMarkerOut, kMarkerHeight}));
    m_marker->show();
}

void ConstantsWindow::parkMarker()
{
    m_marker->hide();
}

} // namespace nuvra::tools::constants::ui
