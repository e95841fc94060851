#include "framework/gui/PopupMenuOwnership.h"

#include <algorithm>
#include <vector>

namespace vantel
{

namespace
{
    struct OpenMenu
    {
        juce::Component::SafePointer<juce::Component> window, owner;
    };

    std::vector<OpenMenu>& getOpenMenus()
    {
        static std::vector<OpenMenu> menus;
        return menus;
    }

    juce::Component::SafePointer<juce::Component>& getOwnerOfMenuBeingMade()
    {
        static juce::Component::SafePointer<juce::Component> owner;
        return owner;
    }

    /** The menus still showing, without the windows that have gone. */
    std::vector<OpenMenu> findShowingMenus()
    {
        auto& menus = getOpenMenus();
        menus.erase (std::remove_if (menus.begin(), menus.end(), [] (const OpenMenu& m) { return m.window == nullptr; }),
                     menus.end());

        std::vector<OpenMenu> showing;

        for (auto& m : menus)
            if (m.window->isVisible())
                showing.push_back (m);

        return showing;
    }

    /** A menu whose owner has gone (a panel deleted before its editor's base) belongs to no one
        any more, so any editor closes it. */
    bool belongsTo (const OpenMenu& menu, juce::Component& area)
    {
        auto* owner = menu.owner.getComponent();
        return owner == nullptr || owner == &area || area.isParentOf (owner);
    }

    /** As the application framework closes every menu: the window lets go of its look-and-feel,
        which may be deleted before the window (an editor's own), and is dismissed. */
    void close (juce::Component& window)
    {
        window.setLookAndFeel (nullptr);
        window.keyPressed (juce::KeyPress (juce::KeyPress::escapeKey));
    }
}

void PopupMenuOwnership::menuWindowBeingMade (const juce::PopupMenu::Options& options)
{
    auto* owner = options.getTargetComponent();

    if (owner == nullptr)
        owner = options.getParentComponent();

    if (owner == nullptr)
        owner = juce::Desktop::getInstance().getMainMouseSource().getComponentUnderMouse();

    getOwnerOfMenuBeingMade() = owner;
}

void PopupMenuOwnership::menuWindowMade (juce::Component& window)
{
    auto& owner = getOwnerOfMenuBeingMade();
    getOpenMenus().push_back ({ &window, owner });
    owner = nullptr;
}

bool PopupMenuOwnership::closeMenusOf (juce::Component& area)
{
    bool closed = false;

    // Closing a menu also closes (and deletes) its submenus, which may be further on the list.
    for (auto& menu : findShowingMenus())
    {
        if (menu.window != nullptr && menu.window->isVisible() && belongsTo (menu, area))
        {
            close (*menu.window);
            closed = true;
        }
    }

    return closed;
}

bool PopupMenuOwnership::closeMenuHolding (juce::Component& item)
{
    for (auto& menu : findShowingMenus())
    {
        if (menu.window != nullptr && menu.window->isParentOf (&item))
        {
            close (*menu.window);
            return true;
        }
    }

    return false;
}

bool PopupMenuOwnership::hasMenusOf (juce::Component& area)
{
    for (auto& menu : findShowingMenus())
        if (belongsTo (menu, area))
            return true;

    return false;
}

} // namespace vantel
