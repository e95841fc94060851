#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace vantel
{

/** The value bubble of a parameter-bound widget: one line of text in a bubble pointing at its
    owner.

    show() makes it appear after a short delay (showDelayMs), so a pointer that only passes over
    a control shows nothing. Until it is visible it has no size.
*/
class PopupBubbleComponent : public juce::BubbleComponent,
                             private juce::Timer
{
public:
    static constexpr int showDelayMs = 200;

    /** owner is the component the bubble belongs to and points at; not owned. */
    explicit PopupBubbleComponent (juce::Component* owner);
    ~PopupBubbleComponent() override;

    /** Makes the bubble visible after showDelayMs. */
    void show();

    /** Stores the text and places the bubble pointing at the owner. */
    void setText (const juce::String& newText);

    /** Stores the text and places the bubble pointing at a point (relative to the bubble's
        parent, or the screen when it has none). */
    void setTextAt (const juce::String& newText, juce::Point<int> position);

    const juce::String& getText() const noexcept        { return text; }
    const juce::Font& getFont() const noexcept          { return font; }
    bool isWantedVisible() const noexcept               { return wantedVisible; }
    juce::Component* getOwner() const noexcept          { return owner.getComponent(); }

    //==============================================================================
    void visibilityChanged() override;
    void lookAndFeelChanged() override;
    void getContentSize (int& width, int& height) override;
    void paintContent (juce::Graphics&, int width, int height) override;

    //==============================================================================
    /** Layout and drawing that PopupBubbleComponent asks of its look-and-feel (implemented by
        VantelLookAndFeel).
    */
    struct VantelLookAndFeelMethods
    {
        virtual ~VantelLookAndFeelMethods() = default;

        virtual juce::Font getPopupBubbleFont (juce::Component& owner) = 0;
        virtual int getPopupBubblePlacements() = 0;
    };

private:
    void timerCallback() override;
    void updateFont();

    juce::Component::SafePointer<juce::Component> owner;
    juce::WeakReference<juce::LookAndFeel> installedLookAndFeel;
    juce::Font font;
    juce::String text;
    bool wantedVisible = false;
    double shownAtMs = 0.0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PopupBubbleComponent)
};

} // namespace vantel
