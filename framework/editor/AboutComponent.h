#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

namespace vantel
{

class AboutWindow;

/** The framework's about page: a text, three link buttons that open web addresses in the
    default browser, and a bottom line. AboutWindow shows it in a dialog over the editor.
*/
class AboutComponent : public juce::Component,
                       public juce::Button::Listener
{
public:
    static constexpr int numLinks = 3;

    AboutComponent (const juce::String& text, const juce::String& bottomText = {});
    ~AboutComponent() override;

    /** The address link button index (0..2) opens, and the button's text. */
    void setLink (int index, juce::URL url, const juce::String& buttonText);
    const juce::URL& getLink (int index) const;

    /** Replaces a link button; the button is owned (and deleted at once for an index that is not
        0..2); null keeps the present one. */
    void setLinkButton (int index, juce::Button* buttonToOwn);
    juce::Button* getLinkButton (int index) const noexcept     { return linkButtons[index]; }

    /** A further child shown where it is put (the layout leaves it alone); not owned. */
    void setOtherComponent (juce::Component* component);

    juce::Label& getTextLabel() noexcept                        { return textLabel; }
    juce::Label& getBottomLabel() noexcept                      { return bottomLabel; }

    /** The windows that show this page (kept by AboutWindow itself). */
    const juce::Array<AboutWindow*>& getWindows() const noexcept { return windows; }

    //==============================================================================
    void buttonClicked (juce::Button*) override;
    void resized() override;
    void paint (juce::Graphics&) override;
    void colourChanged() override;

    //==============================================================================
    /** Layout and drawing that AboutComponent asks of its look-and-feel (implemented by
        VantelLookAndFeel).
    */
    struct VantelLookAndFeelMethods
    {
        virtual ~VantelLookAndFeelMethods() = default;

        /** otherComponent is left where it is. */
        virtual void layoutAboutComponent (AboutComponent& page, juce::Label& titleLabel, juce::Component& otherComponent,
                                           juce::Button& firstButton, juce::Button& secondButton, juce::Button& thirdButton,
                                           juce::Label& bottomLabel) = 0;
    };

private:
    friend class AboutWindow;

    juce::Label textLabel, bottomLabel;
    juce::Component noOtherComponent;
    juce::Component::SafePointer<juce::Component> otherComponent;
    std::array<juce::URL, numLinks> links;
    juce::OwnedArray<juce::Button> linkButtons;
    juce::Array<AboutWindow*> windows;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AboutComponent)
};

} // namespace vantel
