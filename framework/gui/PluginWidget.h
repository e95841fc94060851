#pragma once

#include "framework/core/Param.h"

#include <juce_gui_basics/juce_gui_basics.h>
#include <atomic>

namespace vantel
{

class PluginProcessor;
class PluginEditor;

/** The base of every parameter-bound control.

    A change of the parameter from any thread only raises the atomic refresh flag; the editor's
    timer finds raised flags on the message thread and calls updateFromParam. Changes the widget
    made itself (source 1) raise no flag. The editor owns its registered widgets.
*/
class PluginWidget : public juce::Component,
                     public Param::Listener,
                     public juce::ComponentListener,
                     public juce::SettableTooltipClient
{
public:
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

    //==============================================================================
    /** Binds the widget to the processor's parameter with this ID, which must exist. */
    PluginWidget (PluginProcessor& processor, const juce::String& paramID);
    ~PluginWidget() override;

    /** Raises the refresh flag unless the widget made the change itself; any thread. */
    void paramChanged (Param* param, double value, double normalisedValue, int source) override;

    /** Hook for subclasses; may run on any thread. */
    virtual void paramValueChanged (Param*, double /*value*/, double /*normalisedValue*/, int /*source*/) {}

    /** Shows the parameter's current value without notifying back; message thread only. */
    virtual void updateFromParam() = 0;

    /** Disabled while on; a learnable widget also shows its learn state. */
    void setMidiLearnMode (bool on);
    bool isInMidiLearnMode() const noexcept             { return learnMode; }

    /** Lowers the refresh flag and tells whether it was raised. */
    bool takeRefreshRequest() noexcept                  { return needsRefresh.exchange (false); }

    /** The widget's parameter (the first bound one). */
    Param* getParam() const noexcept                    { return params.getFirst(); }
    const juce::Array<Param*>& getParams() const noexcept { return params; }

    /** Closes the learn call-out box if one is open. */
    void closeLearnPopup();

    void componentBeingDeleted (juce::Component&) override;

protected:
    PluginProcessor& processor;
    std::atomic<bool> needsRefresh { false };
    juce::Array<Param*> params;
    bool learnMode = false;
    bool learnable = false;
    bool learnPopupOpen = false;
    juce::Component::SafePointer<juce::CallOutBox> learnPopup;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PluginWidget)
};

} // namespace vantel
