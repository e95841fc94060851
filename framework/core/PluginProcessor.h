#pragma once

#include "FrozenPresetStateManager.h"
#include "GlobalPreferences.h"
#include "MidiProgramList.h"
#include "Param.h"
#include "ParamSet.h"
#include "ParamsMidiMapper.h"
#include "PreferencesStateManager.h"
#include "PresetFileManager.h"
#include "ProcessorParamsSet.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace vantel
{

class PluginEditor;

/** The processor base of every product built on the framework.

    It answers the host's index-based parameter calls from its own Param list, reports changes
    made inside the plug-in to the host, wraps block processing around the product's
    processAudio, and saves and restores the plug-in state block. A product derives from it,
    creates its parameters in its constructor, and the plug-in factory calls initialise().
*/
class PluginProcessor : public juce::AudioProcessor,
                        public Param::Listener,
                        public juce::AsyncUpdater
{
public:
    //==============================================================================
    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void midiEnabledChanged (PluginProcessor*, bool enabled) = 0;
        virtual void midiProgramChangeEnabledChanged (PluginProcessor*, bool enabled) = 0;
        virtual void midiChannelChanged (PluginProcessor*, int channel) = 0;
        virtual void midiLearnStateChanged (PluginProcessor*, bool learning) = 0;
    };

    //==============================================================================
    PluginProcessor();
    ~PluginProcessor() override;

    /** Must be called once, after the product's constructor has created every parameter. */
    void initialise();

    /** Freezes the parameters stored as frozen by default in the preferences, or unfreezes all
        of them when no defaults are stored. */
    void recallDefaultFrozenStates();

    //==============================================================================
    const juce::String getName() const override;
    void processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override;
    void processBlockBypassed (juce::AudioBuffer<float>&, juce::MidiBuffer&) override {}
    using juce::AudioProcessor::processBlock;
    bool acceptsMidi() const override                           { return true; }
    bool producesMidi() const override                          { return false; }
    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override                             { return true; }
    int getNumPrograms() override;
    int getCurrentProgram() override;
    void setCurrentProgram (int index) override;
    const juce::String getProgramName (int index) override;
    void changeProgramName (int, const juce::String&) override  {}
    void getStateInformation (juce::MemoryBlock& destData) override;
    void setStateInformation (const void* data, int sizeInBytes) override;

    JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")
    int getNumParameters() override;
    const juce::String getParameterName (int index) override;
    float getParameter (int index) override;
    juce::String getParameterText (int index, int maximumStringLength) override;
    int getParameterNumSteps (int index) override;
    float getParameterDefaultValue (int index) override;
    juce::String getParameterLabel (int index) const override;
    void setParameter (int index, float newValue) override;
    bool isParameterAutomatable (int index) const override;
    bool isMetaParameter (int index) const override;
    JUCE_END_IGNORE_WARNINGS_GCC_LIKE

    //==============================================================================
    // Hooks of the product.
    virtual void initialisationFinished() {}
    virtual void processAudio (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) = 0;

    /** Called on the audio thread by processBlock while MIDI is enabled: controllers on the
        selected channel move their mapped parameters or are learned, program changes select a
        program. Takes no lock and allocates nothing. */
    virtual void handleMidi (juce::MidiBuffer& midi);
    virtual int getReleaseYear() = 0;
    virtual juce::String getVersionText();
    virtual juce::String getCreditsText();
    virtual juce::XmlElement* createPresetRootElement();
    virtual juce::PropertiesFile::Options getPreferencesOptions();
    virtual void paramValueChanged (Param* param, double value, double normalisedValue, int source) = 0;
    /** The product's editor; createEditor initialises it. Null when the product has none. */
    virtual PluginEditor* createPluginEditor()                  { return nullptr; }

    //==============================================================================
    Param* getParamById (const juce::String& paramID) const     { return params.getParam (paramID); }
    juce::String getParamID (int index);
    juce::RangedAudioParameter* getStateParameter (const juce::String& paramID) { return valueTreeState.getParameter (paramID); }
    /** Tells the host a parameter's new value; every source is reported the same way. */
    void notifyHost (Param* param, double normalisedValue, int source);

    /** The IDs of the processor's parameters: its Param objects when it has any, otherwise its
        application-framework parameters. */
    juce::StringArray getProcessorParamIDs() const;

    void beginParamChangeGesture (Param* param);
    void endParamChangeGesture (Param* param);

    void addListener (Listener* listener);
    void removeListener (Listener* listener);
    using juce::AudioProcessor::addListener;
    using juce::AudioProcessor::removeListener;

    void setMidiEnabled (bool shouldBeEnabled);
    void setMidiProgramChangeEnabled (bool shouldBeEnabled);
    void setMidiChannel (int channel);
    bool isMidiEnabled() const noexcept                         { return midiEnabled; }
    bool isMidiProgramChangeEnabled() const noexcept            { return programChangeEnabled; }
    int getMidiChannel() const noexcept                         { return midiChannel; }

    void beginMidiLearn (const juce::String& paramID);
    void endMidiLearn();
    Param* getMidiLearnTarget() const noexcept                  { return midiLearnTarget.load(); }

    /** True while a learned controller or a program change from the audio thread waits for the
        message thread, which takes it at its next poll. */
    bool hasPendingMidiHandOver() const noexcept                { return pendingLearn.load() >= 0 || pendingProgram.load() >= 0; }

    juce::String getCompanyName() const                         { return "Ondrel"; }
    /** The plug-in's version, as the build hands it to the application framework. */
    juce::String getVersionString() const                       { return JucePlugin_VersionString; }
    juce::String getStateTagName() const;

    ParamSet& getParamSet() noexcept                            { return params; }
    ProcessorParamsSet* getProcessorParamsSet() noexcept        { return processorParams.get(); }
    FrozenPresetStateManager* getFrozenSection() noexcept       { return frozenSection.get(); }
    GlobalPreferences* getPreferences() noexcept                { return preferences.get(); }
    PreferencesStateManager* getInstancePrefs() noexcept        { return instancePrefs.get(); }
    ParamsMidiMapper* getMidiMapper() noexcept                  { return midiMapper.get(); }
    PresetFileManager* getPresetManager() noexcept              { return presetManager.get(); }
    PresetFileManager* getMidiPresetManager() noexcept          { return midiPresetManager.get(); }
    MidiProgramList* getMidiProgramList() noexcept              { return midiPrograms; }
    juce::UndoManager& getUndoManager() noexcept                { return undoManager; }
    juce::AudioProcessorValueTreeState& getValueTreeState() noexcept { return valueTreeState; }

    int getEditorWidth() const noexcept                         { return editorWidth; }
    int getEditorHeight() const noexcept                        { return editorHeight; }
    void setEditorSize (int width, int height) noexcept         { editorWidth = width; editorHeight = height; }

    /** When the processor was made, on the clock of getCurrentTimeMillis. */
    juce::int64 getConstructionTime() const noexcept            { return constructionTime; }

    /** Loads the host's program (a preset of the effect-preset manager's list) on the message
        thread. Does nothing during the first second after construction or when that program
        is already the current one. */
    void setCurrentProgramNow (int index);

    //==============================================================================
    void paramChanged (Param* param, double value, double normalisedValue, int source) override;
    void handleAsyncUpdate() override;

protected:
    /** The clock that times the first second after construction: the system's milliseconds,
        moved by what moveClock added. */
    juce::int64 getCurrentTimeMillis() const noexcept           { return juce::Time::currentTimeMillis() + clockOffset; }

    /** Moves that clock on (back when negative), so that a test need not wait for time to pass,
        nor depend on how fast the machine is. Call it on the message thread. */
    void moveClock (juce::int64 milliseconds) noexcept          { clockOffset += milliseconds; }

private:
    std::unique_ptr<juce::XmlElement> parseStateBlock (const void* data, int sizeInBytes) const;
    Param* getParamForIndex (int index) const;
    bool hasFrameworkParameter (int index) const;
    PresetStateManager& getEffectPresetSection();
    void createPresetManagers();
    void applyDefaultPresetToDefaults();
    void readLegacyProgram (const juce::XmlElement& root);
    void handleController (int channel, int controller, int value);
    void handleProgramChange (int program);
    void applyPendingLearn();
    void applyPendingProgram();
    void loadProgramPreset (const juce::XmlElement& preset, const juce::File& file);
    bool isMovedByHostCall (const Param* param) const noexcept;

    juce::AudioProcessorValueTreeState valueTreeState;
    ParamSet params { "PARAMS" };
    std::unique_ptr<ProcessorParamsSet> processorParams;
    std::unique_ptr<GlobalPreferences> preferences;
    std::unique_ptr<PresetFileManager> presetManager;
    std::unique_ptr<ParamsMidiMapper> midiMapper;
    std::unique_ptr<PresetFileManager> midiPresetManager;
    std::unique_ptr<FrozenPresetStateManager> frozenSection;
    std::unique_ptr<PreferencesStateManager> instancePrefs;
    juce::UndoManager undoManager;
    juce::Array<Listener*> listeners;
    int editorWidth = -1, editorHeight = -1;
    int currentProgram = -1;
    std::atomic<Param*> midiLearnTarget { nullptr };
    int midiLearnDepth = 0;
    // A learned controller waiting for the message thread: (parameter index << 8) | controller,
    // or -1. The audio thread writes it, handleAsyncUpdate takes it.
    std::atomic<juce::int64> pendingLearn { -1 };
    std::atomic<int> midiChannel { 0 };
    std::atomic<bool> midiEnabled { false }, programChangeEnabled { false };
    // A program change waiting for the message thread: the program number in the shared list, or -1.
    std::atomic<int> pendingProgram { -1 };
    MidiProgramList* midiPrograms = nullptr;
    juce::int64 constructionTime = 0, clockOffset = 0;

    // Takes the MIDI hand-overs on the message thread. The audio thread only writes the slots:
    // posting a message (triggerAsyncUpdate) would allocate and lock in JUCE's Linux queue.
    struct HandOverPoller : juce::Timer
    {
        explicit HandOverPoller (PluginProcessor& p) : owner (p)   {}
        void timerCallback() override;

        PluginProcessor& owner;
    };

    HandOverPoller handOverPoller { *this };

    JUCE_DECLARE_WEAK_REFERENCEABLE (PluginProcessor)
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PluginProcessor)
};

/** The name of the processor's wrapper type ("VST", "VST3", "AAX", ...); empty for null. */
juce::String getWrapperTypeName (const juce::AudioProcessor* processor);

} // namespace vantel
