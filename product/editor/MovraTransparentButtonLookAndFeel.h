#pragma once

#include "framework/gui/AnimatedComponent.h"
#include "framework/gui/FilledPathButton.h"
#include "product/editor/MovraLookAndFeel.h"

#include <memory>

/** The effect's look without button backgrounds, for icon buttons and the buttons of menus.

    Buttons keep a weak reference to their look-and-feel: an owner declares its instance before
    the buttons that use it, so the buttons go first.
*/
class MovraTransparentButtonLookAndFeel : public MovraLookAndFeel
{
public:
    MovraTransparentButtonLookAndFeel() = default;
    ~MovraTransparentButtonLookAndFeel() override = default;

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour&, bool, bool) override {}

    /** 0.9 of the button height in the header bar, else 0.55; the monospaced face in drop-down
        lists and custom menu items, else the regular one.
    */
    juce::Font getTextButtonFont (juce::TextButton&, int buttonHeight) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MovraTransparentButtonLookAndFeel)
};

/** A new unnamed icon button whose face is path, inset by margin on every side, animated over
    120 ms and drawn by lookAndFeel (which must outlive it). The caller owns it.
*/
std::unique_ptr<vantel::AnimatedComponent<vantel::FilledPathButton>>
    makeIconButton (MovraTransparentButtonLookAndFeel& lookAndFeel, const juce::Path& path, int margin);
