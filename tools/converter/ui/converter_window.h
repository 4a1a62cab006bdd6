#pragma once

#include "shell/ui/toolbox_window.h"
#include "tools/converter/unit_converter.h"
#include "tools/converter/unit_tables.h"

#include <QString>

#include <array>

class QComboBox;
class QLineEdit;

namespace nuvra::shell::ui {
struct ToolboxContext;
}

namespace nuvra::tools::converter::ui {

// The Unit Converter "conv": a category list and one page per category, lying on top of each
// other, each with an input field, its unit, an output field and its unit. The conversions,
// limits and texts are the model's; the window passes the user's keys and choices on and shows
// the page it hands back.
class ConverterWindow : public shell::ui::ToolboxWindow {
    Q_OBJECT
public:
    explicit ConverterWindow(shell::ui::ToolboxContext& context);
    ~ConverterWindow() override;

    const UnitConverter& model() const { return m_model; }
    // An information item of the user's locale as text, at most 255 characters, empty when the
    // locale has none. Only 22, the monetary decimal separator, is known.
    QString GetInfo(int item) const;
    // Shows the page of the category that ctxt shows; any other text changes nothing.
    void ShowCategoryPage();
    void render() override;

private:
    struct PageControls {
        QWidget* page = nullptr;
        QLineEdit* input = nullptr;
        QComboBox* inputUnit = nullptr;
        QLineEdit* output = nullptr;
        QComboBox* outputUnit = nullptr;
    };

    void bindPage(Category category);
    void renderPage(Category category);
    void changeInput(Category category, const QString& text);
    void sound(int beeps);

    UnitConverter m_model;
    kit::Controls m_controls;
    QComboBox* m_category = nullptr;
    std::array<PageControls, kCategories.size()> m_pages{};
};

} // namespace nuvra::tools::converter::ui
