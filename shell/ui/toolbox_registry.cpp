/*
 * Keeps one Entry per toolbox, created on first use, holding its factory, window, last place and
 * loaded and visible flags. showToolbox builds the window on first load, places it and wires its
 * signals back to the registry. setToolboxVisible and unloadToolbox record the place before a
 * window goes away, so the next load reuses it. Unloading hides the window and defers its
 * deletion, keeping a guarded pointer so the destructor can delete any window still pending. A
 * window's close button runs closeButtonReleased, which hides or unloads as the toolbox table says
 * and then calls onClosed.
 */
#include "shell/ui/toolbox_registry.h"

#include "art/kit/control_table.h"
#include "platform/desktop/twips_geometry.h"

namespace nuvra::shell::ui {

ToolboxRegistry::ToolboxRegistry(std::function<FramePlace()> framePlace)
    : m_framePlace(std::move(framePlace))
{
}

ToolboxRegistry::~ToolboxRegistry()
{
    // This deletes the windows still held and any unloaded windows whose deferred deletion has not
    // yet run. Pointers to windows already gone are null, and deleting null does nothing.
    for (auto& [toolbox, entry] : m_entries)
        delete entry.window;
    for (const QPointer<ToolboxWindow>& window : m_unloaded)
        delete window;
}

void ToolboxRegistry::add(Toolbox toolbox, Factory factory)
{
    // operator[] creates the entry if needed; a second add replaces the factory without touching a
    // loaded window.
    m_entries[toolbox].factory = std::move(factory);
}

bool ToolboxRegistry::hasFactory(Toolbox toolbox) const
{
    const auto found = m_entries.find(toolbox);
    return found != m_entries.end() && found->second.factory;
}

void ToolboxRegistry::showToolbox(Toolbox toolbox, bool visible)
{
    Entry& entry = m_entries[toolbox];
    // The window is built only when the toolbox is not yet loaded, so a repeated show just changes
    // visibility. An entry with no factory is still marked loaded below, with no window.
    if (!entry.loaded && entry.factory) {
        ToolboxWindow* window = nullptr;
        {
            // The window is built and renders before anyone can have heard of it.
            const kit::AccessibilityHold hold;
            window = entry.factory();
        }
        entry.window = window;
        const FramePlace frame = m_framePlace();
        const platform::TwipsPoint place =
            entry.place ? *entry.place : window->firstPlace(frame.frame, frame.screenWidthTwips);
        window->move(platform::twipsPoint(place));
        // These connections use the registry as their context, so they end when the registry is
        // destroyed.
        connect(window, &ToolboxWindow::closeRequested, this,
                [this, toolbox] { closeButtonReleased(toolbox); });
        connect(window, &ToolboxWindow::commandDone, this, [this] {
            if (onCommandDone)
                onCommandDone();
        });
        connect(window, &ToolboxWindow::visibilityRequested, this,
                [this, toolbox](bool shown) { setToolboxVisible(toolbox, shown); });
    }
    entry.loaded = true;
    setToolboxVisible(toolbox, visible);
}

void ToolboxRegistry::setToolboxVisible(Toolbox toolbox, bool visible)
{
    const auto found = m_entries.find(toolbox);
    // Unknown or unloaded toolboxes are ignored, so a hide request after an unload does nothing.
    if (found == m_entries.end() || !found->second.loaded)
        return;
    Entry& entry = found->second;
    // The place is remembered only on a change from shown to hidden, so hiding a window that was
    // never shown keeps the earlier place.
    if (!visible && entry.visible)
        remember(entry);
    entry.visible = visible;
    if (entry.window)
        entry.window->setVisible(visible);
}

void ToolboxRegistry::remember(Entry& entry)
{
    if (entry.window)
        entry.place = platform::pointTwips(entry.window->pos());
}

void ToolboxRegistry::unloadToolbox(Toolbox toolbox)
{
    const auto found = m_entries.find(toolbox);
    if (found == m_entries.end())
        return;
    Entry& entry = found->second;
    // The place is recorded even for a hidden window; it is wherever the window stands now.
    remember(entry);
    if (entry.window) {
        entry.window->aboutToUnload();
        entry.window->hide();
        // The window may be unloading itself from its own close button.
        entry.window->deleteLater();
        // Pointers already nulled by finished deletions are dropped before this one is added, so
        // the list does not grow with every unload.
        std::erase_if(m_unloaded,
                      [](const QPointer<ToolboxWindow>& gone) { return gone.isNull(); });
        m_unloaded.push_back(entry.window);
        // Once the entry's pointer is cleared, the deferred deletion owns the window, and
        // m_unloaded holds the only reference left.
        entry.window = nullptr;
    }
    entry.loaded = false;
    entry.visible = false;
}

void ToolboxRegistry::unloadAll()
{
    // unloadToolbox changes the entry but never erases it, so calling it while iterating the map
    // is valid.
    for (auto& [toolbox, entry] : m_entries)
        unloadToolbox(toolbox);
}

bool ToolboxRegistry::isToolboxLoaded(Toolbox toolbox) const
{
    const auto found = m_entries.find(toolbox);
    return found != m_entries.end() && found->second.loaded;
}

bool ToolboxRegistry::isVisible(Toolbox toolbox) const
{
    const auto found = m_entries.find(toolbox);
    return found != m_entries.end() && found->second.loaded && found->second.visible;
}

ToolboxWindow* ToolboxRegistry::window(Toolbox toolbox) const
{
    const auto found = m_entries.find(toolbox);
    return found == m_entries.end() ? nullptr : found->second.window.data();
}

std::optional<platform::TwipsPoint> ToolboxRegistry::rememberedPlace(Toolbox toolbox) const
{
    const auto found = m_entries.find(toolbox);
    return found == m_entries.end() ? std::nullopt : found->second.place;
}

void ToolboxRegistry::renderAll()
{
    for (auto& [toolbox, entry] : m_entries) {
        if (entry.window)
            entry.window->render();
    }
}

void ToolboxRegistry::resetEverything()
{
    for (auto& [toolbox, entry] : m_entries) {
        if (entry.window)
            entry.window->resetEverything();
    }
}

void ToolboxRegistry::closeButtonReleased(Toolbox toolbox)
{
    // Hide keeps the window and its state for a later show, and any other kind unloads it.
    // onClosed runs after either, with the entry already updated.
    if (toolboxSpec(toolbox).closing == CloseKind::Hide)
        setToolboxVisible(toolbox, false);
    else
        unloadToolbox(toolbox);
    if (onClosed)
        onClosed(toolbox);
}

} // namespace nuvra::shell::ui
