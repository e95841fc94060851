#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace vantel
{

class AboutComponent;

/** A dialog window that shows an AboutComponent centred on the editor, following the editor
    when it moves or is resized. A click on the window closes it.
*/
class AboutWindow : public juce::DialogWindow,
                    public juce::ComponentMovementWatcher
{
public:
    /** The page and the editor are not owned; the window registers with the page. */
    AboutWindow (const juce::String& title, AboutComponent& page, juce::Component& editor);
    ~AboutWindow() override;

    AboutComponent* getPage() const noexcept            { return page.getComponent(); }

    /** Centres the window on the editor at the page's size. */
    void centreOnEditor();

    //==============================================================================
    void visibilityChanged() override;
    void mouseDown (const juce::MouseEvent&) override;
    void closeButtonPressed() override;

    using juce::ComponentMovementWatcher::componentMovedOrResized;
    using juce::ComponentMovementWatcher::componentVisibilityChanged;
    void componentMovedOrResized (bool wasMoved, bool wasResized) override;
    void componentPeerChanged() override {}
    void componentVisibilityChanged() override {}

private:
    friend class AboutComponent;
    void pageBeingDeleted();

    juce::Component::SafePointer<AboutComponent> page;
    juce::Component::SafePointer<juce::Component> editor;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AboutWindow)
};

} // namespace vantel
