#include "PluginProcessor.h"
#include "SafeText.h"
#include "SafeXmlParser.h"

#include "framework/editor/PluginEditor.h"
#include "PresetFolders.h"

namespace vantel
{

namespace
{
    /** The host's set-parameter call running on this thread: the processor and the parameter
        the host sets, or nulls. */
    struct HostCall
    {
        const PluginProcessor* processor = nullptr;
        const Param* param = nullptr;
    };

    thread_local HostCall currentHostCall;

    struct ScopedHostCall
    {
        ScopedHostCall (const PluginProcessor& processor, const Param& param) noexcept
            : previous (currentHostCall)
        {
            currentHostCall = { &processor, &param };
        }

        ~ScopedHostCall()   { currentHostCall = previous; }

        const HostCall previous;
    };

    /** The processor whose change this thread is reporting to the host. JUCE answers a report
        by calling the host entry back on the same thread: that call is the report's echo, not a
        value from the host, and takes the mark. Per thread, so that a host setting a value on
        another thread meanwhile is never taken for an echo. */
    thread_local const PluginProcessor* currentReport = nullptr;

    struct ScopedReport
    {
        explicit ScopedReport (const PluginProcessor& processor) noexcept
            : previous (currentReport)
        {
            currentReport = &processor;
        }

        ~ScopedReport()     { currentReport = previous; }

        const PluginProcessor* const previous;
    };
}

JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")

PluginProcessor::PluginProcessor()
    // Both main buses stereo and active by default: a host that honours the default-active flag
    // would otherwise run the plug-in with no channels at all. Mono stays accepted.
    : juce::AudioProcessor (BusesProperties().withInput ("Input", juce::AudioChannelSet::stereo(), true)
                                             .withOutput ("Output", juce::AudioChannelSet::stereo(), true)),
      valueTreeState (*this, &undoManager)
{
    midiPrograms = MidiProgramList::acquire();
    constructionTime = getCurrentTimeMillis();

    // Creates the weak-reference anchor here, so that host threads only ever read it.
    const juce::WeakReference<PluginProcessor> anchor (this);

    handOverPoller.startTimer (20);

    preferences = std::make_unique<GlobalPreferences> (*this);
    midiMapper = std::make_unique<ParamsMidiMapper> (*this, "MIDImapping");
    instancePrefs = std::make_unique<PreferencesStateManager> ("instancePrefs");
    processorParams = std::make_unique<ProcessorParamsSet> ("PARAMS", *this);
}

PluginProcessor::~PluginProcessor()
{
    handOverPoller.stopTimer();
    listeners.clear();
    undoManager.clearUndoHistory();
    midiPrograms = nullptr;
    MidiProgramList::release();
    instancePrefs.reset();
    frozenSection.reset();
    midiPresetManager.reset();
    midiMapper.reset();
    presetManager.reset();
    preferences.reset();
    processorParams.reset();
    cancelPendingUpdate();
}

void PluginProcessor::initialise()
{
    valueTreeState.state = juce::ValueTree (juce::Identifier (getStateTagName()));
    frozenSection = std::make_unique<FrozenPresetStateManager> (*this, "frozenParams");
    createPresetManagers();
    midiPrograms->scan (*this);
    recallDefaultFrozenStates();
    initialisationFinished();

    if (wrapperType == wrapperType_AAX)
        applyDefaultPresetToDefaults();
}

PresetStateManager& PluginProcessor::getEffectPresetSection()
{
    if (params.size() > 0)
        return params;

    return *processorParams;
}

void PluginProcessor::createPresetManagers()
{
    const auto company = getCompanyName();
    const auto name = getName();

    // Each folder is created when missing; one that cannot be (a shared folder an unprivileged
    // user may not write to) is used as it is and simply holds no presets, and one with no
    // parent (no per-user folder) is none.
    auto folder = [] (const juce::File& parent, const juce::String& child)
    {
        return getChildFolder (parent, child).getFullPathName();
    };

    const auto commonPluginFolder = getCommonPluginFolder (company, name);
    const auto userPluginFolder = getUserPluginFolder (company, name);

    presetManager = std::make_unique<PresetFileManager> (this, &getEffectPresetSection(),
                                                         folder (commonPluginFolder, "presets"),
                                                         folder (commonPluginFolder, "DesignersPresets"),
                                                         getUserPresetsFolder (company, name).getFullPathName(),
                                                         ".olpreset", preferences.get());

    midiPresetManager = std::make_unique<PresetFileManager> (this, midiMapper.get(),
                                                             folder (commonPluginFolder, "midi"),
                                                             juce::String(),
                                                             folder (userPluginFolder, "midi"),
                                                             ".olpreset", preferences.get());
}

void PluginProcessor::applyDefaultPresetToDefaults()
{
    const auto path = preferences->getDefaultPreset (params.getName());

    if (path.isEmpty() || ! juce::File::isAbsolutePath (path))
        return;

    const juce::File file (path);

    if (! presetManager->isValidPreset (file))
        return;

    if (auto xml = SafeXmlParser::parse (file))
        for (auto* child : xml->getChildIterator())
            if (child->getTagName().equalsIgnoreCase (params.getName()))
            {
                params.applyDefaultsFromXml (*child);
                return;
            }
}

void PluginProcessor::recallDefaultFrozenStates()
{
    if (frozenSection == nullptr)
        return;

    const auto defaults = preferences->getDefaultFrozenStates();

    if (defaults.size() == 0)
        frozenSection->unfreezeAll();
    else
        frozenSection->setFrozenStates (defaults);
}

const juce::String PluginProcessor::getName() const
{
    return JucePlugin_Name;
}

juce::String PluginProcessor::getStateTagName() const
{
    return getName().removeCharacters (" _-:");
}

//==============================================================================
void PluginProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi)
{
    const juce::ScopedNoDenormals noDenormals;

    if (midiEnabled.load())
        handleMidi (midi);

    processAudio (buffer, midi);
}

void PluginProcessor::handleMidi (juce::MidiBuffer& midi)
{
    for (const auto event : midi)
    {
        if (event.numBytes < 2)
            continue;

        const auto status = (int) event.data[0];
        const auto firstData = (int) event.data[1] & 0x7f;

        if ((status & 0xf0) == 0xb0 && event.numBytes >= 3)
            handleController ((status & 0x0f) + 1, firstData, (int) event.data[2] & 0x7f);
        else if ((status & 0xf0) == 0xc0 && programChangeEnabled.load())
            handleProgramChange (firstData);
    }
}

void PluginProcessor::handleProgramChange (int program)
{
    // The list is complete and never changes once scanned; a number beyond it is ignored.
    if (midiPrograms == nullptr || midiPrograms->getPreset (program) == nullptr)
        return;

    pendingProgram.store (program);
}

void PluginProcessor::handleController (int channel, int controller, int value)
{
    const auto selectedChannel = midiChannel.load();

    if (selectedChannel != 0 && selectedChannel != channel)
        return;

    if (auto* target = midiLearnTarget.load())
    {
        target->setMidiValue (value, paramSourceMidi);

        const auto index = params.indexOf (target);

        if (index >= 0)
        {
            pendingLearn.store (((juce::int64) index << 8) | controller);
        }
    }

    midiMapper->handleControllerValue (controller, value);
}

void PluginProcessor::HandOverPoller::timerCallback()
{
    if (owner.pendingLearn.load() >= 0 || owner.pendingProgram.load() >= 0)
        owner.handleAsyncUpdate();
}

void PluginProcessor::handleAsyncUpdate()
{
    applyPendingLearn();
    applyPendingProgram();
}

void PluginProcessor::applyPendingLearn()
{
    const auto learned = pendingLearn.exchange (-1);

    if (learned < 0)
        return;

    if (auto* p = params.getParam ((int) (learned >> 8)))
        midiMapper->mapParam ((int) (learned & 0xff), p->getID());
}

void PluginProcessor::applyPendingProgram()
{
    const auto program = pendingProgram.exchange (-1);

    if (program < 0 || midiPrograms == nullptr)
        return;

    if (auto* preset = midiPrograms->getPreset (program))
        loadProgramPreset (*preset, juce::File (midiPrograms->getPath (program)));
}

void PluginProcessor::loadProgramPreset (const juce::XmlElement& preset, const juce::File& file)
{
    if (presetManager != nullptr)
        presetManager->loadStateXml (preset, file);
}

//==============================================================================
int PluginProcessor::getNumPrograms()
{
    return presetManager != nullptr ? presetManager->getAllPresets().size() : 0;
}

int PluginProcessor::getCurrentProgram()
{
    if (presetManager == nullptr)
        return 0;

    return juce::jmax (0, presetManager->getAllPresets().indexOf (presetManager->getCurrentPresetPath(), true));
}

const juce::String PluginProcessor::getProgramName (int index)
{
    if (presetManager == nullptr)
        return {};

    const auto path = presetManager->getAllPresets()[index];

    if (path.isEmpty())
        return {};

    // The file's own name up to its last dot: a dot in a folder name is not an extension.
    const auto name = path.fromLastOccurrenceOf ("/", false, false).fromLastOccurrenceOf ("\\", false, false);
    return name.containsChar ('.') ? name.upToLastOccurrenceOf (".", false, false) : name;
}

void PluginProcessor::setCurrentProgram (int index)
{
    if (juce::MessageManager::existsAndIsCurrentThread())
    {
        setCurrentProgramNow (index);
        return;
    }

    juce::MessageManager::callAsync ([weakThis = juce::WeakReference<PluginProcessor> (this), index]
    {
        if (auto* processor = weakThis.get())
            processor->setCurrentProgramNow (index);
    });
}

void PluginProcessor::setCurrentProgramNow (int index)
{
    // Hosts select a program while they set a new instance up; that must not replace its state.
    if (getCurrentTimeMillis() - constructionTime < 1000 || index == currentProgram)
        return;

    currentProgram = index;

    if (presetManager == nullptr)
        return;

    const auto path = presetManager->getAllPresets()[index];

    if (path.isEmpty())
        return;

    const juce::File file (path);

    if (! presetManager->isValidPreset (file))
        return;

    if (path != presetManager->getCurrentPresetPath() || presetManager->isDirty())
        if (auto preset = SafeXmlParser::parse (file))
            presetManager->loadStateXml (*preset, file);
}

//==============================================================================
Param* PluginProcessor::getParamForIndex (int index) const
{
    return params.getParam (index);
}

bool PluginProcessor::hasFrameworkParameter (int index) const
{
    return getParameters()[index] != nullptr;
}

int PluginProcessor::getNumParameters()
{
    return params.size() > 0 ? params.size() : getParameters().size();
}

const juce::String PluginProcessor::getParameterName (int index)
{
    if (hasFrameworkParameter (index))
        return getParameters()[index]->getName (1024);

    auto* p = getParamForIndex (index);
    return p != nullptr ? p->getName() : juce::String();
}

float PluginProcessor::getParameter (int index)
{
    if (hasFrameworkParameter (index))
        return getParameters()[index]->getValue();

    auto* p = getParamForIndex (index);
    return p != nullptr ? (float) p->toNormalised (p->getValue()) : 0.0f;
}

juce::String PluginProcessor::getParameterText (int index, int maximumStringLength)
{
    if (hasFrameworkParameter (index))
        return getParameters()[index]->getCurrentValueAsText().substring (0, maximumStringLength);

    auto* p = getParamForIndex (index);

    if (p == nullptr)
        return {};

    const auto v = p->getValue();
    const auto valueText = p->getValueText ((int) std::nearbyint (v));

    if (valueText.isNotEmpty())
        return valueText;

    return p->getText ((float) v, maximumStringLength);
}

int PluginProcessor::getParameterNumSteps (int index)
{
    if (hasFrameworkParameter (index))
        return getParameters()[index]->getNumSteps();

    auto* p = getParamForIndex (index);

    if (p == nullptr)
        return AudioProcessor::getDefaultNumParameterSteps();

    if (p->getType() == paramTypeBool)
        return 2;

    return p->getStep() > 0.0 ? (int) std::floor (p->getRange() / p->getStep()) + 1
                              : AudioProcessor::getDefaultNumParameterSteps();
}

float PluginProcessor::getParameterDefaultValue (int index)
{
    if (hasFrameworkParameter (index))
        return getParameters()[index]->getDefaultValue();

    auto* p = getParamForIndex (index);
    return p != nullptr ? (float) p->toNormalised (p->getDefault()) : 0.0f;
}

juce::String PluginProcessor::getParameterLabel (int index) const
{
    if (hasFrameworkParameter (index))
        return getParameters()[index]->getLabel();

    auto* p = getParamForIndex (index);
    return p != nullptr ? p->getUnit() : juce::String();
}

bool PluginProcessor::isParameterAutomatable (int index) const
{
    if (hasFrameworkParameter (index))
        return getParameters()[index]->isAutomatable();

    auto* p = getParamForIndex (index);
    return p != nullptr && p->automatable;
}

bool PluginProcessor::isMetaParameter (int index) const
{
    if (hasFrameworkParameter (index))
        return getParameters()[index]->isMetaParameter();

    auto* p = getParamForIndex (index);
    return p != nullptr && p->meta;
}

void PluginProcessor::setParameter (int index, float newValue)
{
    if (hasFrameworkParameter (index))
    {
        getParameters()[index]->setValue (newValue);
        return;
    }

    // The echo of a change this thread is reporting: already applied.
    if (currentReport == this)
    {
        currentReport = nullptr;
        return;
    }

    auto* p = getParamForIndex (index);

    if (p == nullptr || ! p->automatable)
        return;

    const ScopedHostCall hostCall (*this, *p);
    p->setFromHost (newValue, paramSourceHost, &undoManager);
}

juce::String PluginProcessor::getParamID (int index)
{
    if (auto* withID = dynamic_cast<juce::AudioProcessorParameterWithID*> (getParameters()[index]))
        return withID->paramID;

    auto* p = getParamForIndex (index);
    return p != nullptr ? p->getID() : juce::String();
}

juce::StringArray PluginProcessor::getProcessorParamIDs() const
{
    juce::StringArray ids;

    if (params.size() > 0)
    {
        for (int i = 0; i < params.size(); ++i)
            ids.add (params.getID (i));

        return ids;
    }

    for (auto* p : getParameters())
        if (auto* withID = dynamic_cast<juce::AudioProcessorParameterWithID*> (p))
            ids.add (withID->paramID);

    return ids;
}

//==============================================================================
void PluginProcessor::paramChanged (Param* param, double value, double normalisedValue, int source)
{
    // The host's own change is not sent back to it. What its call moves in turn (a linked
    // partner, a value written back with the host's source) is reported like any change.
    if (source != paramSourceHost || isMovedByHostCall (param))
        notifyHost (param, normalisedValue, source);

    paramValueChanged (param, value, normalisedValue, source);
}

bool PluginProcessor::isMovedByHostCall (const Param* param) const noexcept
{
    return currentHostCall.processor == this && currentHostCall.param != param;
}

void PluginProcessor::notifyHost (Param* param, double normalisedValue, int /*source*/)
{
    const auto index = params.indexOf (param);

    if (index < 0)
        return;

    const ScopedReport report (*this);
    setParameterNotifyingHost (index, (float) normalisedValue);
}

void PluginProcessor::beginParamChangeGesture (Param* param)
{
    const auto index = params.indexOf (param);

    if (index >= 0)
        beginParameterChangeGesture (index);
}

void PluginProcessor::endParamChangeGesture (Param* param)
{
    const auto index = params.indexOf (param);

    if (index >= 0)
        endParameterChangeGesture (index);
}

//==============================================================================
void PluginProcessor::addListener (Listener* listener)
{
    if (listener == nullptr)
        return;

    listeners.addIfNotAlreadyThere (listener);
    listener->midiEnabledChanged (this, midiEnabled);
}

void PluginProcessor::removeListener (Listener* listener)
{
    listeners.removeFirstMatchingValue (listener);
}

void PluginProcessor::setMidiEnabled (bool shouldBeEnabled)
{
    if (midiEnabled.exchange (shouldBeEnabled) == shouldBeEnabled)
        return;

    for (int i = listeners.size(); --i >= 0;)
        if (auto* l = listeners[i])
            l->midiEnabledChanged (this, shouldBeEnabled);
}

void PluginProcessor::setMidiProgramChangeEnabled (bool shouldBeEnabled)
{
    if (programChangeEnabled.exchange (shouldBeEnabled) == shouldBeEnabled)
        return;

    for (int i = listeners.size(); --i >= 0;)
        if (auto* l = listeners[i])
            l->midiProgramChangeEnabledChanged (this, shouldBeEnabled);
}

void PluginProcessor::setMidiChannel (int channel)
{
    if (midiChannel.exchange (channel) == channel)
        return;

    for (int i = listeners.size(); --i >= 0;)
        if (auto* l = listeners[i])
            l->midiChannelChanged (this, channel);
}

void PluginProcessor::beginMidiLearn (const juce::String& paramID)
{
    setMidiEnabled (true);

    auto* p = getParamById (paramID);

    if (p == midiLearnTarget.load())
        return;

    midiLearnTarget.store (p);

    if (midiLearnDepth++ == 0)
        for (int i = listeners.size(); --i >= 0;)
            if (auto* l = listeners[i])
                l->midiLearnStateChanged (this, true);
}

void PluginProcessor::endMidiLearn()
{
    if (--midiLearnDepth > 0)
        return;

    midiLearnTarget.store (nullptr);
    midiLearnDepth = 0;

    for (int i = listeners.size(); --i >= 0;)
        if (auto* l = listeners[i])
            l->midiLearnStateChanged (this, false);
}

//==============================================================================
juce::String PluginProcessor::getVersionText()
{
    return getName() + " - " + getWrapperTypeName (this) + " \n\n" + TRANS ("version") + " "
         + getVersionString() + "  (" + "Mar 26 2023" + ")";
}

juce::String PluginProcessor::getCreditsText()
{
    return "GUI/DSP: Ondrel audio team";
}

juce::XmlElement* PluginProcessor::createPresetRootElement()
{
    auto* root = new juce::XmlElement (getStateTagName());
    root->setAttribute ("company", getCompanyName());
    root->setAttribute ("version", getVersionString());
    return root;
}

juce::PropertiesFile::Options PluginProcessor::getPreferencesOptions()
{
    juce::PropertiesFile::Options options;
    options.applicationName = getName();
    options.filenameSuffix = "settings";
    options.folderName = getCompanyName() + juce::File::getSeparatorString() + getName();
    options.osxLibrarySubFolder = "Application Support";
    options.commonToAllUsers = false;
    options.ignoreCaseOfKeyNames = false;
    options.doNotSave = false;
    options.millisecondsBeforeSaving = 10;
    options.storageFormat = juce::PropertiesFile::storeAsXML;
    options.processLock = nullptr;
    return options;
}

//==============================================================================
void PluginProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    juce::XmlElement root (getStateTagName());
    root.setAttribute ("pluginEditorWidth", editorWidth);
    root.setAttribute ("pluginEditorHeight", editorHeight);
    root.setAttribute ("isMidiEnabled", midiEnabled ? "1" : "0");
    root.setAttribute ("isMidiProgramChangeEnabled", programChangeEnabled ? "1" : "0");
    root.setAttribute ("ccMidiChan", midiChannel.load());

    instancePrefs->saveToXml (root);

    if (frozenSection != nullptr)
        frozenSection->saveToXml (root);

    if (presetManager != nullptr)
        presetManager->saveStateXml (root);

    if (midiPresetManager != nullptr)
        midiPresetManager->saveStateXml (root);

    copyXmlToBinary (root, destData);
}

void PluginProcessor::readLegacyProgram (const juce::XmlElement& root)
{
    // States of older versions name the last preset by its absolute path.
    const auto tag = getEffectPresetSection().getName() + "LastLoadedPreset";

    for (auto* child : root.getChildIterator())
    {
        if (! child->getTagName().equalsIgnoreCase (tag))
            continue;

        const auto path = child->getStringAttribute ("preset");

        if (path.isNotEmpty())
            currentProgram = presetManager->getAllPresets().indexOf (path, true);

        return;
    }
}

std::unique_ptr<juce::XmlElement> PluginProcessor::parseStateBlock (const void* data, int sizeInBytes) const
{
    // The application framework's XML-in-binary wrapper: "VC2!", a little-endian length, the text.
    if (data == nullptr || sizeInBytes <= 8)
        return {};

    const auto* bytes = static_cast<const char*> (data);

    if (juce::ByteOrder::littleEndianInt (bytes) != juce::ByteOrder::littleEndianInt ("VC2!"))
        return {};

    const auto storedLength = (juce::int32) juce::ByteOrder::littleEndianInt (bytes + 4);

    if (storedLength <= 0)
        return {};

    const auto length = juce::jmin ((int) storedLength, sizeInBytes - 8);

    // With the zero that ends the text, when it is there: the text is then checked in place.
    const auto endsWithZero = 8 + length < sizeInBytes && bytes[8 + length] == 0;
    return SafeXmlParser::parse (bytes + 8, (size_t) length + (endsWithZero ? 1 : 0));
}

void PluginProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    auto root = parseStateBlock (data, sizeInBytes);

    if (root == nullptr || ! root->getTagName().equalsIgnoreCase (getStateTagName()))
        return;

    editorWidth = root->getIntAttribute ("pluginEditorWidth", -1);
    editorHeight = root->getIntAttribute ("pluginEditorHeight", -1);

    setMidiEnabled (root->getBoolAttribute ("isMidiEnabled", false));
    setMidiProgramChangeEnabled (root->getBoolAttribute ("isMidiProgramChangeEnabled", false));
    // 0 (every channel) for a channel that does not exist, as for none: MIDI would be deaf.
    setMidiChannel (SafeText::toIntegerInRange (root->getStringAttribute ("ccMidiChan"), 0, 16, 0));

    if (frozenSection != nullptr)
        frozenSection->unfreezeAll();

    if (presetManager != nullptr)
    {
        readLegacyProgram (*root);
        presetManager->loadStateXml (*root, {});
    }

    if (midiPresetManager != nullptr)
        midiPresetManager->loadStateXml (*root, {});

    instancePrefs->loadFromXml (*root);

    if (frozenSection != nullptr)
        frozenSection->loadFromXml (*root);
}

JUCE_END_IGNORE_WARNINGS_GCC_LIKE

//==============================================================================
juce::String getWrapperTypeName (const juce::AudioProcessor* processor)
{
    if (processor == nullptr)
        return {};

    switch ((int) processor->wrapperType)
    {
        case 0:  return "Undefined";
        case 1:  return "VST";
        case 2:  return "VST3";
        case 3:  return "AU";
        case 4:  return "AUv3";
        case 5:  return "AAX";
        case 6:  return "Standalone";
        case 7:  return "Unity";
        case 8:  return "LV2";
        default: return {};
    }
}

//==============================================================================
juce::AudioProcessorEditor* PluginProcessor::createEditor()
{
    auto* editor = createPluginEditor();

    if (editor != nullptr)
        editor->initialise();

    return editor;
}

} // namespace vantel
