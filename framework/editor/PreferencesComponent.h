#pragma once

#include "framework/gui/ButtonsListBox.h"

namespace vantel
{

/** The framework's preferences page: a list of page names on the left and the selected page on
    the right. A click on a name shows its page.
*/
class PreferencesComponent : public juce::Component,
                             public ButtonsListBox::Listener
{
public:
    PreferencesComponent();
    ~PreferencesComponent() override;

    /** Adds a page (owned) with its name in the list; the first page added is shown. */
    void addPage (const juce::String& name, juce::Component* pageToOwn);

    /** Hides the page shown and shows this one (one of the pages). */
    void showPage (juce::Component* page);

    juce::Component* getShownPage() const noexcept          { return shownPage.getComponent(); }
    juce::Component* getPage (int index) const noexcept     { return pages[index]; }
    int getNumPages() const noexcept                        { return pages.size(); }
    ButtonsListBox& getPageList() noexcept                  { return pageList; }

    //==============================================================================
    void buttonsListBoxButtonClicked (ButtonsListBox*, const juce::String& text, int row) override;
    void buttonsListBoxStatesChanged (ButtonsListBox*, const juce::StringArray&, juce::Array<bool>) override {}
    void resized() override;
    void paint (juce::Graphics&) override;
    void colourChanged() override;

    //==============================================================================
    /** Layout and drawing that PreferencesComponent asks of its look-and-feel (implemented by
        VantelLookAndFeel).
    */
    struct VantelLookAndFeelMethods
    {
        virtual ~VantelLookAndFeelMethods() = default;

        /** numPages is the page list's row count; selectedPage may be nullptr. */
        virtual void layoutPreferencesComponent (PreferencesComponent& page, juce::Component& pageList, int numPages,
                                                 juce::Component* selectedPage) = 0;
    };

private:
    ButtonsListBox pageList;
    juce::OwnedArray<juce::Component> pages;
    juce::Component::SafePointer<juce::Component> shownPage;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PreferencesComponent)
};

} // namespace vantel
