#pragma once

#include "framework/core/Param.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <atomic>
#include <memory>

namespace vantel
{

class PluginProcessor;
class ParamsMidiMapper;
class PopupBubbleComponent;
class TooltipBubbleLookAndFeel;

/** The base of every parameter-bound control.

    A change of the parameter, from any thread, only raises an atomic refresh flag; the editor's
    timer calls refreshIfNeeded() on the message thread, which shows the current value. The
    user's own edits in this widget raise no flag; every other change does, a user gesture made
    elsewhere included (the processor writes other parameters back with the source of the edit
    that caused it). In MIDI-learn mode the widget is disabled
    and, when its parameter is learnable, draws a learn overlay and opens a learn pop-up on a
    click.
*/
class PluginWidget : public juce::Component,
                     public Param::Listener,
                     public juce::ComponentListener,
                     public juce::SettableTooltipClient
{
public:
    ~PluginWidget() override;

    //==============================================================================
    void paramChanged (Param*, double value, double normalisedValue, int source) override;
    void paramLockedChanged (Param*, bool locked) override;
    void paramFrozenChanged (Param*, bool frozen) override;

    /** Hook for subclasses; may run on any thread. */
    virtual void paramValueChanged (Param*, double /*value*/, double /*normalisedValue*/, int /*source*/) {}

    /** Shows the parameter's current value without notifying back. Message thread only. */
    virtual void updateFromParam() = 0;

    //==============================================================================
    /** Called by the editor's refresh timer: clears a raised refresh flag and shows the value.
        Returns true when the widget was refreshed. */
    bool refreshIfNeeded();
    bool isRefreshPending() const noexcept      { return needsRefresh.load(); }

    void setMidiLearnMode (bool on);
    bool isInMidiLearnMode() const noexcept     { return learnMode; }

    /** Dismisses an open learn pop-up and ends the learn it began (the editor's pop-up closing). */
    void closeLearnPopup();
    bool isLearnPopupOpen() const noexcept      { return learnPopupOpen; }
    juce::CallOutBox* getLearnPopup() const     { return learnPopup.getComponent(); }

    /** With the value bubble on, hovering the widget shows its tooltip in a bubble (after a
        short delay); a click or leaving the widget closes it. Off by default. */
    void setValueBubbleEnabled (bool shouldBeEnabled);
    bool isValueBubbleEnabled() const noexcept  { return valueBubbleEnabled.load(); }
    PopupBubbleComponent* getValueBubble() const noexcept   { return bubble.get(); }

    bool isParamFrozen() const;
    Param* getParam() const noexcept            { return params.getFirst(); }
    PluginProcessor& getProcessor() noexcept    { return processor; }

    //==============================================================================
    void mouseDown (const juce::MouseEvent&) override;
    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;
    void lookAndFeelChanged() override;
    void paint (juce::Graphics&) override;
    void componentBeingDeleted (juce::Component&) override;

    //==============================================================================
    /** Layout and drawing that PluginWidget asks of its look-and-feel (implemented by
        VantelLookAndFeel).
    */
    struct VantelLookAndFeelMethods
    {
        virtual ~VantelLookAndFeelMethods() = default;

        /** widget is the control's component. */
        virtual void drawMidiLearnOverlay (juce::Graphics&, juce::Component& widget, bool isMouseOver,
                                           bool learnPopupOpen) = 0;
        virtual int getMidiCCLearnComponentWidth (juce::Component& widget) = 0;
        virtual int getMidiCCLearnComponentHeight (juce::Component& widget) = 0;
    };

protected:
    /** The ID must name a parameter of the processor. Subclasses subscribe once their control
        exists. */
    PluginWidget (PluginProcessor&, const juce::String& paramID);

    /** Sets the parameter as the user's edit in this widget (source 1, undoable through the
        given manager). The widget does not refresh itself from it. Message thread only. */
    void setParamValueFromGesture (double value, juce::UndoManager*);

    /** The same for another of the widget's parameters (a widget may show several). */
    void setParamValueFromGesture (Param*, double value, juce::UndoManager*);

    PluginProcessor& processor;
    std::atomic<bool> needsRefresh { false };
    juce::Array<Param*> params;
    ParamsMidiMapper* midiMapper;
    bool learnMode = false;
    bool learnable;
    bool learnPopupOpen = false;
    juce::Component::SafePointer<juce::CallOutBox> learnPopup;

    // Read on the thread that changes the parameter, so subclasses can tell whether a value
    // change has a bubble text to derive.
    std::atomic<bool> valueBubbleEnabled { false };
    std::unique_ptr<TooltipBubbleLookAndFeel> bubbleLookAndFeel;
    std::unique_ptr<PopupBubbleComponent> bubble;

private:
    void copyBubbleColours();

    void openLearnPopup();
    void endLearnBegunHere();
    bool isMouseOverForOverlay() const;

    bool learnBegunHere = false;
    std::atomic<bool> settingOwnValue { false };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PluginWidget)
};

} // namespace vantel
