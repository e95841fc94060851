#pragma once

#include "ControlledKnob.h"
#include "FilterComp.h"
#include "ModDepthComp.h"
#include "MovraLfoControlsComponent.h"

#include "framework/gui/Toggle.h"

#include <atomic>

class MovraEditor;
class MovraProcessor;

/** The panel between the editor's header and footer: the drive, crush and downsample knobs, the
    filter, modulation-depth and LFO panels, and the dry and wet faders with their mute toggles
    and the link button.

    The editor owns the parameter-bound widgets and keeps them in step with their parameters;
    this panel's own timer only moves the knobs' modulation rings and enables the faders and the
    link button. Parameter listeners may run on any thread: they only raise atomic flags.
*/
class MovraMainComponent : public juce::Component,
                           public juce::Timer,
                           public vantel::Param::Listener
{
public:
    /** A plain background behind the faders. */
    class SimplePanel : public juce::Component
    {
    public:
        SimplePanel() = default;
        void paint (juce::Graphics&) override;
    };

    //==============================================================================
    MovraMainComponent (MovraProcessor&, MovraEditor&);
    ~MovraMainComponent() override;

    void paint (juce::Graphics&) override;
    void resized() override;
    void timerCallback() override;
    void paramChanged (vantel::Param*, double value, double normalisedValue, int source) override;

    /** While learning, the faders stay disabled whatever their mute switches say; afterwards
        they follow them again at once. */
    void setMidiLearnMode (bool learning);

    //==============================================================================
    ControlledKnob* getDriveKnob() const noexcept       { return driveKnob; }
    ControlledKnob* getCrushKnob() const noexcept       { return crushKnob; }
    ControlledKnob* getDownsampKnob() const noexcept    { return downsampKnob; }
    vantel::Fader* getDryFader() const noexcept         { return dryFader; }
    vantel::Fader* getWetFader() const noexcept         { return wetFader; }
    vantel::Toggle* getDryToggle() const noexcept       { return dryToggle; }
    vantel::Toggle* getWetToggle() const noexcept       { return wetToggle; }
    vantel::Toggle* getLinkToggle() const noexcept      { return linkToggle; }

    FilterComp& getFilterPanel() noexcept                   { return filterPanel; }
    ModDepthComp& getModDepthPanel() noexcept               { return modDepthPanel; }
    MovraLfoControlsComponent& getLfoPanel() noexcept       { return lfoPanel; }
    SimplePanel& getLeftPanel() noexcept                    { return leftPanel; }
    SimplePanel& getMiddlePanel() noexcept                  { return middlePanel; }
    SimplePanel& getRightPanel() noexcept                   { return rightPanel; }
    juce::Label& getModulationsLabel() noexcept             { return modulationsLabel; }
    juce::Label& getDriveLabel() noexcept                   { return driveLabel; }
    juce::Label& getCrushLabel() noexcept                   { return crushLabel; }
    juce::Label& getDownsampLabel() noexcept                { return downsampLabel; }

    static constexpr int refreshIntervalMs = 40;

private:
    ControlledKnob* addKnob (MovraEditor&, const juce::String& paramID, const juce::String& tooltip);
    vantel::Fader* addLevelFader (MovraEditor&, const juce::String& paramID, const juce::String& tooltip);
    vantel::Toggle* addMuteToggle (MovraEditor&, const juce::String& paramID, const juce::String& text,
                                   const juce::String& tooltip);
    void addLinkToggle (MovraEditor&);
    void setupLabel (juce::Label&, const juce::String& text);
    void applyColours();
    void updateRings();
    void updateFaderEnablement();

    MovraProcessor* processor;
    vantel::Param* driveModDepth;
    vantel::Param* crushModDepth;
    vantel::Param* downsampModDepth;
    vantel::Param* bypassDrySignal;
    vantel::Param* bypassWetSignal;
    std::atomic<bool> ringsDirty { false }, dryDirty { false }, wetDirty { false };
    bool learning = false;

    ControlledKnob* driveKnob = nullptr;
    ControlledKnob* crushKnob = nullptr;
    ControlledKnob* downsampKnob = nullptr;
    juce::Label driveLabel, crushLabel, downsampLabel;
    FilterComp filterPanel;
    vantel::Fader* dryFader = nullptr;
    vantel::Fader* wetFader = nullptr;
    vantel::Toggle* dryToggle = nullptr;
    vantel::Toggle* wetToggle = nullptr;
    vantel::Toggle* linkToggle = nullptr;
    juce::Label modulationsLabel;
    ModDepthComp modDepthPanel;
    MovraLfoControlsComponent lfoPanel;
    SimplePanel leftPanel, middlePanel, rightPanel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MovraMainComponent)
};
