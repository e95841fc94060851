#pragma once

#include "framework/gui/FocusKeepingLabel.h"
#include "framework/gui/VantelLookAndFeel.h"

namespace vantel
{

//==============================================================================
/** The framework's flat look-and-feel: a darker colour table, flat text, drawable and path
    buttons, tick boxes, labels, tabs, scroll bars and sliders, with hover and press feedback
    read from the mouse animator of animated components.

    It is the base of the tool-window, header, about-and-preferences and product look-and-feels.
*/
class VantelFlatLookAndFeel : public VantelLookAndFeel
{
public:
    VantelFlatLookAndFeel();
    ~VantelFlatLookAndFeel() override = default;

    /** The process-wide flat colour table, applied after the base table. */
    static const std::vector<std::pair<int, juce::uint32>>& getFlatColourTable();

    /** Popup-menu background, highlight and header colour; its text in the contrasting colour. */
    void setMenuColour (juce::Colour);

    /** Highlighted menu text, accent, text-button on, icon-down and active-bar colour. */
    void setAccentColour (juce::Colour);

    //==============================================================================
    /** The two-disc thumb of sliders. thumbIndex is 0 for a single-value slider, 1 and 2 for a
        two-value slider's minimum and maximum thumbs.
    */
    virtual void drawSliderThumb (juce::Graphics&, juce::Rectangle<float> area, juce::Slider&, int thumbIndex);

    /** A tick box whose colours come from colourSource's own colour table. */
    virtual void drawAnimatedTickBox (juce::Graphics&, juce::Component&, juce::Rectangle<float> area,
                                      const juce::LookAndFeel& colourSource, bool isMouseOver, bool ticked,
                                      bool isButtonDown);

    //==============================================================================
    void drawScrollbar (juce::Graphics&, juce::ScrollBar&, int x, int y, int width, int height, bool isScrollbarVertical,
                        int thumbStartPosition, int thumbSize, bool isMouseOver, bool isMouseDown) override;

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool isMouseOver, bool isButtonDown) override;
    juce::Font getTextButtonFont (juce::TextButton&, int buttonHeight) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool isMouseOver, bool isButtonDown) override;
    void drawTickBox (juce::Graphics&, juce::Component&, float x, float y, float w, float h,
                      bool ticked, bool isEnabled, bool isMouseOver, bool isButtonDown) override;
    void drawDrawableButton (juce::Graphics&, juce::DrawableButton&, bool isMouseOver, bool isButtonDown) override;

    void drawTextEditorOutline (juce::Graphics&, int, int, juce::TextEditor&) override {}
    int getPopupMenuBorderSize() override    { return 1; }

    juce::Font getLabelFont (juce::Label&) override;
    void drawLabel (juce::Graphics&, juce::Label&) override;

    void drawLinearSliderBackground (juce::Graphics&, int x, int y, int width, int height, float sliderPos,
                                     float minSliderPos, float maxSliderPos, juce::Slider::SliderStyle,
                                     juce::Slider&) override;
    void drawLinearSliderThumb (juce::Graphics&, int x, int y, int width, int height, float sliderPos,
                                float minSliderPos, float maxSliderPos, juce::Slider::SliderStyle,
                                juce::Slider&) override;
    int getSliderThumbRadius (juce::Slider&) override;
    void drawRotarySlider (juce::Graphics&, int x, int y, int width, int height, float sliderPos,
                           float rotaryStartAngle, float rotaryEndAngle, juce::Slider&) override;
    juce::Label* createSliderTextBox (juce::Slider&) override;
    juce::Slider::SliderLayout getSliderLayout (juce::Slider&) override;

    int getTabButtonOverlap (int) override   { return 1; }
    void drawTabButton (juce::TabBarButton&, juce::Graphics&, bool isMouseOver, bool isMouseDown) override;
    void drawTabAreaBehindFrontButton (juce::TabbedButtonBar&, juce::Graphics&, int w, int h) override;

    void layoutAboutComponent (AboutComponent&, juce::Label& titleLabel, juce::Component& otherComponent,
                               juce::Button& firstButton, juce::Button& secondButton, juce::Button& thirdButton,
                               juce::Label& bottomLabel) override;

    void drawFilledPathButton (juce::Graphics&, FilledPathButton&, bool isMouseOver, bool isButtonDown,
                               const juce::BorderSize<int>& margins) override;

    //==============================================================================
    /** The value box of sliders. A rotary slider's box passes mouse drags, the wheel and
        double-clicks on to the slider (so a double-click anywhere on a knob returns it to its
        default); a single click on it opens the text editor once the double-click time has
        passed without a second click. A linear slider's box ignores drags and the wheel.
    */
    class SliderLabelComp : public FocusKeepingLabel,
                            private juce::Timer
    {
    public:
        SliderLabelComp() = default;

        void mouseDown (const juce::MouseEvent&) override;
        void mouseDrag (const juce::MouseEvent&) override;
        void mouseUp (const juce::MouseEvent&) override;
        void mouseDoubleClick (const juce::MouseEvent&) override;
        void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;

    protected:
        juce::TextEditor* createEditorComponent() override;

    private:
        juce::Slider* findRotarySlider() const;
        bool clickOpensEditor (const juce::MouseEvent&);
        void timerCallback() override;
    };

protected:
    /** Whether the control belongs to a parameter that is frozen. The parameter-bound widgets
        decide; a control outside them is never frozen.
    */
    virtual bool isFrozen (const juce::Component& control) const;

    /** The size (0..1) of a tick box's tick: the release level (the press level for buttons that
        trigger on mouse-down) when ticked, else its complement; 0 when no tick shows.
    */
    static float getTickAmount (juce::Component&, bool ticked, bool isButtonDown);

    /** How a tab button differs from the flat one. */
    struct TabStyle
    {
        float backTabDarkening = 0.0f;  // applied to the fill of tabs that are not in front
        bool drawLeftEdge = true;       // false where neighbouring tabs share one line
    };

    void drawStyledTabButton (juce::TabBarButton&, juce::Graphics&, bool isMouseOver, bool isMouseDown, TabStyle);

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VantelFlatLookAndFeel)
};

//==============================================================================
/** fraction of the height of the nearest enclosing plug-in editor (every editor of the
    framework is a PluginEditor), never below minimum; fallback (unchanged) outside any editor.
*/
float getEditorRelativeSize (const juce::Component& component, float fraction, float minimum, float fallback);

} // namespace vantel
