#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class MovraProcessor;

namespace ol::Movra
{

/** The about box: an overlay over the whole editor with the product's name, its version text,
    a notice line and the host of the maker's web site. Any press hides it; a press on the site's
    name also opens the site in the default browser.
*/
class AboutComponent : public juce::Component
{
public:
    explicit AboutComponent (MovraProcessor& processor);
    ~AboutComponent() override;

    /** The host part of a web address: after the scheme and its slashes, up to the first "/" or
        ":". */
    static juce::String getHostOf (const juce::String& address);

    /** The notice line under the other texts. */
    static juce::String getNoticeText (int releaseYear);

    juce::Label& getNameLabel() noexcept        { return nameLabel; }
    juce::Label& getVersionLabel() noexcept     { return versionLabel; }
    juce::Label& getNoticeLabel() noexcept      { return noticeLabel; }
    juce::Label& getLinkLabel() noexcept        { return linkLabel; }

    void paint (juce::Graphics&) override;
    void resized() override;
    void mouseDown (const juce::MouseEvent&) override;
    void colourChanged() override;
    void lookAndFeelChanged() override;

private:
    MovraProcessor& processor;
    juce::Colour backgroundColour { 0xff121212 };
    juce::Label nameLabel, versionLabel, noticeLabel, linkLabel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AboutComponent)
};

} // namespace ol::Movra
