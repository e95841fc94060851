#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace vantel
{

/** Which component each open pop-up menu of the process belongs to, so that an editor closes its
    own menus and leaves another editor's open (the application framework can only close them
    all at once).

    A menu belongs to the component it was shown for (its target), else to the one that holds it
    (its parent), else to the one under the pointer when it opened (the one the user clicked). A
    menu whose owner has gone, or that never had one, belongs to every component.
    The framework's look-and-feel reports every menu window made with it (see
    VantelLookAndFeel::getParentComponentForMenuOptions and preparePopupMenuWindow). Message
    thread only.
*/
class PopupMenuOwnership
{
public:
    /** A menu window is being made with these options: its owner is noted... */
    static void menuWindowBeingMade (const juce::PopupMenu::Options& options);

    /** ...and the window made goes with it. */
    static void menuWindowMade (juce::Component& window);

    /** Closes every open menu that belongs to the component or to one inside it, as the Escape
        key closes a menu. Returns whether there was one. */
    static bool closeMenusOf (juce::Component& area);

    /** Closes the open menu whose window holds the component (a component shown as a menu item).
        Returns whether there was one. */
    static bool closeMenuHolding (juce::Component& item);

    /** Whether an open menu belongs to the component or to one inside it. */
    static bool hasMenusOf (juce::Component& area);

private:
    PopupMenuOwnership() = delete;
};

} // namespace vantel
