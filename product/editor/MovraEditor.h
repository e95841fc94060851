#pragma once

#include "MovraMainComponent.h"

#include "framework/editor/PluginEditor.h"

#include <memory>

class MovraProcessor;

/** The effect's editor: 750 x 316 unless the plug-in state or the preferences hold another size,
    between 300 x 150 and 1000 x 500 at a width-to-height ratio of 2.37.

    The header (14 % of the height) and the footer (9 %) bands are kept free for the bars that
    go there; the main panel with every control of the effect fills the band between them.
*/
class MovraEditor : public vantel::PluginEditor
{
public:
    explicit MovraEditor (MovraProcessor& processor);
    ~MovraEditor() override;

    void paint (juce::Graphics&) override;
    void resized() override;

    juce::String getReleaseNotesUrl() override;
    juce::String getProductPageUrl() override;
    SizeLimits getSizeLimits() override                     { return { 300, 150, 1000, 500 }; }
    double getAspectRatio() override                        { return 2.37; }
    void setMidiLearnMode (bool learning) override;

    MovraProcessor& getMovraProcessor() noexcept            { return *movraProcessor; }
    MovraMainComponent& getMainComponent() noexcept         { return *mainComponent; }

    juce::Rectangle<int> getHeaderArea() const noexcept     { return headerArea; }
    juce::Rectangle<int> getFooterArea() const noexcept     { return footerArea; }
    juce::Rectangle<int> getMainArea() const noexcept       { return mainArea; }

    /** The first size: the state's, else the preferences' default, else 750 x 316. */
    static juce::Point<int> chooseInitialSize (int stateWidth, int stateHeight, int preferredWidth, int preferredHeight);

    static constexpr juce::uint32 panelBackgroundColour = 0xff151515;
    static constexpr juce::uint32 panelLineColour = 0xff202020;

private:
    MovraProcessor* movraProcessor;
    std::unique_ptr<MovraMainComponent> mainComponent;
    juce::Rectangle<int> headerArea, footerArea, mainArea;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MovraEditor)
};
