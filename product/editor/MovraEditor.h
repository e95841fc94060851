#pragma once

#include "product/editor/AboutComponent.h"
#include "MovraLookAndFeel.h"
#include "MovraMainComponent.h"
#include "MovraTransparentButtonLookAndFeel.h"
#include "SharedMovraLookAndFeel.h"

#include "framework/editor/PluginEditor.h"

#include <memory>

class MovraProcessor;

namespace vantel { class PluginWindowsHolder; }

/** The effect's editor: 750 x 316 unless the plug-in state or the preferences hold another size,
    between 300 x 150 and 1000 x 500 at a width-to-height ratio of 2.37.

    The framework's header bar takes the top 14 % of the height, with the maker's logo on the
    left and the product's on the right, and the footer bar the bottom 9 %, both in a shade
    darker than the panels; the main panel with every control of the effect fills the band
    between them. While any editor is open the shared MovraLookAndFeel is the default
    look-and-feel; the editor draws itself with its own instance.

    Either logo shows the about box over the whole editor; the footer's preferences button opens
    the about-and-preferences window on its "Preferences" tab (then "Tips"). The tool windows
    take fractions of the editor's size.
*/
class MovraEditor : public vantel::PluginEditor
{
public:
    explicit MovraEditor (MovraProcessor& processor);
    ~MovraEditor() override;

    void paint (juce::Graphics&) override;
    void resized() override;

    /** The maker's release-notes address, or a loopback stand-in stored in the preferences
        (MovraWebAddresses). */
    juce::String getReleaseNotesUrl() override;
    juce::String getProductPageUrl() override;
    SizeLimits getSizeLimits() override                     { return { 300, 150, 1000, 500 }; }
    double getAspectRatio() override                        { return 2.37; }
    void setMidiLearnMode (bool learning) override;
    void setHiResUI (bool shouldBeHiRes) override;

    MovraProcessor& getMovraProcessor() noexcept            { return *movraProcessor; }
    MovraMainComponent& getMainComponent() noexcept         { return *mainComponent; }
    MovraLookAndFeel& getMovraLookAndFeel() noexcept        { return lookAndFeel; }
    ol::Movra::AboutComponent& getAboutComponent() noexcept { return aboutComponent; }

    /** The look of the product's icon buttons (link, filter types, waveforms). */
    MovraTransparentButtonLookAndFeel& getTransparentButtonLookAndFeel() noexcept  { return transparentButtonLookAndFeel; }

    juce::Rectangle<int> getHeaderArea() const noexcept     { return headerArea; }
    juce::Rectangle<int> getFooterArea() const noexcept     { return footerArea; }
    juce::Rectangle<int> getMainArea() const noexcept       { return mainArea; }

    /** The first size: the state's, else the preferences' default, else 750 x 316. */
    static juce::Point<int> chooseInitialSize (int stateWidth, int stateHeight, int preferredWidth, int preferredHeight);

    /** Takes the editor's own look-and-feels off every component that uses them (the editor,
        the widgets and their icon buttons). The destructor calls it first: the base editor
        deletes the widgets only after this editor's members, these look-and-feels among them.
    */
    void detachLookAndFeels();

    /** Sizes the tool windows as fractions of the editor's size (width and height of each
        window, its title bar's and the about window's tab bar's height). */
    static void setToolWindowFractions (vantel::PluginWindowsHolder& holder);

    /** Run by either header logo: shows the about overlay. */
    virtual void showAboutOverlay();

private:
    void setBarColours();
    void addToolWindowsSettings();

    // The look-and-feels come before the components that use them, so they outlive them.
    SharedMovraLookAndFeel sharedLookAndFeel;
    MovraProcessor* movraProcessor;
    ol::Movra::AboutComponent aboutComponent;
    MovraTransparentButtonLookAndFeel transparentButtonLookAndFeel;
    MovraLookAndFeel lookAndFeel;
    vantel::PluginWindowsHolder* windowsHolder;
    std::unique_ptr<MovraMainComponent> mainComponent;
    juce::Rectangle<int> headerArea, footerArea, mainArea;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MovraEditor)
};
