/*
 * Turns a MenuModel popup into a Qt menu tree, with a QAction or submenu for each item, and calls
 * the trigger handler with the item's name when an action fires. build walks the model's items in
 * order together with their depth. popup builds a fresh menu each time and frees it when it
 * closes.
 */
#include "shell/ui/menu_renderer.h"

#include "art/kit/control_table.h"

#include <QAction>
#include <QMenu>

#include <vector>

namespace nuvra::shell::ui {

MenuRenderer::MenuRenderer(const MenuModel& model, TriggerHandler onTrigger, QObject* parent)
    : QObject(parent), m_model(model), m_onTrigger(std::move(onTrigger))
{
}

// The returned menu has no parent, so the caller owns it; the separators, actions and submenus
// added below are owned by it.
QMenu* MenuRenderer::build(MenuPopup which) const
{
    const MenuItem& root = m_model.popup(which);
    auto* menu = new QMenu(QString::fromStdString(root.caption));
    menu->setObjectName(kit::qs(root.name));
    kit::applyMenuStyle(*menu);
    // levels[d-1] is the menu that holds depth-d items, so depths start at 1 and only a submenu
    // can have children; for example, a submenu at depth 1 gives {menu, sub}, and its child at
    // depth 2 goes into sub.
    std::vector<QMenu*> levels{menu};
    m_model.forEachItem(which, [&](const MenuItem& item, int depth) {
        levels.resize(static_cast<std::size_t>(depth));
        QMenu* parent = levels.back();
        const QString name = kit::qs(item.name);
        if (item.separator) {
            QAction* separator = parent->addSeparator();
            separator->setObjectName(name);
            separator->setVisible(item.visible);
            // A null placeholder keeps levels one longer than this item's depth.
            levels.push_back(nullptr);
            return;
        }
        if (item.submenu) {
            QMenu* sub = parent->addMenu(QString::fromStdString(item.caption));
            sub->setObjectName(name);
            sub->menuAction()->setObjectName(name);
            sub->menuAction()->setVisible(item.visible);
            sub->setEnabled(item.enabled);
            sub->setStyleSheet(menu->styleSheet());
            levels.push_back(sub);
            return;
        }
        QString text = QString::fromStdString(item.caption);
        // Text after a tab is shown as the right-aligned shortcut label; no key binding is created
        // here.
        if (!item.shortcut.empty())
            text += '\t' + kit::qs(item.shortcut);
        QAction* action = parent->addAction(text);
        action->setObjectName(name);
        action->setCheckable(item.checkable);
        action->setChecked(item.checked);
        action->setEnabled(item.enabled);
        action->setVisible(item.visible);
        // The lambda keeps a non-owning view of the name, so the model's names must stay alive
        // while the action can fire.
        const std::string_view itemName = item.name;
        connect(action, &QAction::triggered, this, [this, itemName] { m_onTrigger(itemName); });
        levels.push_back(nullptr);
    });
    return menu;
}

void MenuRenderer::popup(MenuPopup which, const QPoint& globalPosition) const
{
    QMenu* menu = build(which);
    // Each call builds a new menu, so deleting it on close keeps repeated popups from piling up.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(globalPosition);
}

} // namespace nuvra::shell::ui
