#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace vantel
{

/** A button whose face is a filled vector path, with separate paths for the normal, mouse-over
    and on states.
*/
class FilledPathButton : public juce::Button
{
public:
    enum ColourIds
    {
        backgroundDownColourId = 0x01320100,
        backgroundColourId     = 0x01320101,
        backgroundOverColourId = 0x01320102,
        fillOnColourId         = 0x01320103,
        fillColourId           = 0x01320104,
        fillOverColourId       = 0x01320105
    };

    //==============================================================================
    /** Drawing that FilledPathButton asks of its look-and-feel (implemented by
        VantelLookAndFeel).
    */
    struct VantelLookAndFeelMethods
    {
        virtual ~VantelLookAndFeelMethods() = default;

        virtual void drawFilledPathButton (juce::Graphics&, FilledPathButton& button, bool isMouseOver,
                                           bool isButtonDown, const juce::BorderSize<int>& margins) = 0;
    };

    //==============================================================================
    /** A button whose normal, over and on paths are all path. */
    FilledPathButton (const juce::String& name, const juce::Path& path);
    FilledPathButton (const juce::String& name, const juce::Path& normal, const juce::Path& over,
                      const juce::Path& on);

    void setPaths (const juce::Path& normal, const juce::Path& over, const juce::Path& on);

    /** Insets of the path inside the button, handed to the look-and-feel's drawing. */
    void setMargins (juce::BorderSize<int> newMargins)         { margins = newMargins; }
    juce::BorderSize<int> getMargins() const noexcept          { return margins; }

    /** The background through the look-and-feel's drawButtonBackground, then the path through
        drawFilledPathButton; nothing unless the look-and-feel is a VantelLookAndFeel.
    */
    void paintButton (juce::Graphics&, bool isMouseOver, bool isButtonDown) override;

    const juce::Path& getNormalPath() const noexcept    { return normalPath; }
    const juce::Path& getOverPath() const noexcept      { return overPath; }
    const juce::Path& getOnPath() const noexcept        { return onPath; }

protected:
    juce::Path normalPath, overPath, onPath;
    juce::BorderSize<int> margins;
};

} // namespace vantel
