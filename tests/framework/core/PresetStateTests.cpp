#include "PresetTestFixture.h"

using namespace vantel;

namespace
{
    juce::MemoryBlock savedStateOf (juce::AudioProcessor& p)
    {
        juce::MemoryBlock block;
        p.getStateInformation (block);
        return block;
    }

    juce::MemoryBlock stateBlockFor (const juce::XmlElement& root)
    {
        juce::MemoryBlock block;
        juce::AudioProcessor::copyXmlToBinary (root, block);
        return block;
    }

    std::unique_ptr<juce::XmlElement> xmlOf (const juce::MemoryBlock& block)
    {
        return juce::AudioProcessor::getXmlFromBinary (block.getData(), (int) block.getSize());
    }
}

TEST_F (PresetTest, TheStateNamesTheCurrentPresetAndANewInstanceMakesItCurrentAgain)
{
    const auto b = writePreset (userFolder().getChildFile ("Bank/b.olpreset"), 4);
    makeProcessor();
    manager().loadPresetFile (b, nullptr);
    setAlpha (6.5);

    const auto block = savedStateOf (*processor);
    auto xml = xmlOf (block);
    ASSERT_NE (xml, nullptr);

    juce::StringArray tags;
    for (auto* child : xml->getChildIterator())
        tags.add (child->getTagName());

    EXPECT_EQ (tags.joinIntoString (","), "INSTANCEPREFS,FROZENPARAMS,PARAMS,lastPreset,MIDIMAPPING");
    auto* reference = xml->getChildByName ("lastPreset");
    EXPECT_EQ (reference->getStringAttribute ("root"), "USER");
    EXPECT_EQ (reference->getStringAttribute ("path"), "Bank/b.olpreset");
    EXPECT_EQ (reference->getStringAttribute ("dirty"), "1");

    makeProcessor();
    EXPECT_TRUE (manager().getCurrentPresetPath().isEmpty());
    processor->setStateInformation (block.getData(), (int) block.getSize());

    EXPECT_EQ (manager().getCurrentPresetPath(), b.getFullPathName());
    EXPECT_DOUBLE_EQ (alphaValue(), 6.5);   // the state's values win over the file's
    EXPECT_TRUE (manager().isDirty());
    EXPECT_TRUE (processor->getMidiPresetManager()->getCurrentPresetPath().isEmpty());
}

TEST_F (PresetTest, EachManagerRestoresItsOwnReference)
{
    const auto effect = writePreset (factoryFolder().getChildFile ("e.olpreset"), 2);
    const auto midiFile = folders.user.getChildFile ("Ondrel/Movra/midi/m.olpreset");
    midiFile.getParentDirectory().createDirectory();
    midiFile.replaceWithText ("<Movra company=\"Ondrel\" version=\"1.2.5\"><MIDIMAPPING/></Movra>");

    makeProcessor();
    manager().loadPresetFile (effect, nullptr);
    processor->getMidiPresetManager()->loadPresetFile (midiFile, nullptr);
    const auto block = savedStateOf (*processor);

    makeProcessor();
    processor->setStateInformation (block.getData(), (int) block.getSize());
    EXPECT_EQ (manager().getCurrentPresetPath(), effect.getFullPathName());
    EXPECT_FALSE (manager().isDirty());
    EXPECT_EQ (processor->getMidiPresetManager()->getCurrentPresetPath(), midiFile.getFullPathName());
}

TEST_F (PresetTest, OlderStatesNameThePresetByAbsolutePath)
{
    const auto legacy = writePreset (userFolder().getChildFile ("old.olpreset"), 3);
    makeProcessor();

    juce::XmlElement root ("Movra");
    root.createNewChildElement ("PARAMS")->setAttribute ("alpha", 8.0);
    auto* old = root.createNewChildElement ("paramsLastLoadedPreset");
    old->setAttribute ("preset", "~\\Library\\Application Support\\Ondrel\\Movra\\presets\\old.olpreset");
    old->setAttribute ("dirty", "1");

    const auto block = stateBlockFor (root);
    processor->setStateInformation (block.getData(), (int) block.getSize());

    EXPECT_EQ (manager().getCurrentPresetPath(), legacy.getFullPathName());
    EXPECT_DOUBLE_EQ (alphaValue(), 8.0);
    EXPECT_TRUE (manager().isDirty());
}

TEST_F (PresetTest, BadReferencesInAStateChangeNoFileAndNeverRecurse)
{
    const auto outside = writePreset (root.getFile().getChildFile ("outside.olpreset"), 5);
    makeProcessor();

    // A path that climbs out of its root folder is not followed.
    juce::XmlElement state ("Movra");
    state.createNewChildElement ("PARAMS")->setAttribute ("alpha", 1.0);
    auto* reference = state.createNewChildElement ("lastPreset");
    reference->setAttribute ("root", "USER");
    reference->setAttribute ("path", "../../../../outside.olpreset");

    auto block = stateBlockFor (state);
    processor->setStateInformation (block.getData(), (int) block.getSize());
    EXPECT_TRUE (manager().getCurrentPresetPath().isEmpty());
    EXPECT_DOUBLE_EQ (alphaValue(), 1.0);
    juce::ignoreUnused (outside);

    // A preset that refers to itself loads once, as a plain preset.
    const auto self = userFolder().getChildFile ("self.olpreset");
    self.replaceWithText ("<Movra><PARAMS alpha=\"2\"/><lastPreset root=\"USER\" path=\"self.olpreset\" dirty=\"0\"/></Movra>");
    manager().loadPresetFile (self, nullptr);
    EXPECT_DOUBLE_EQ (alphaValue(), 2.0);
    EXPECT_EQ (manager().getCurrentPresetPath(), self.getFullPathName());

    // Garbage, a foreign root and an empty block change nothing.
    setAlpha (3.0);
    const char garbage[] = "VC2!\x05\x00\x00\x00<x/>";
    processor->setStateInformation (garbage, (int) sizeof (garbage));
    juce::XmlElement foreign ("OtherPlugin");
    foreign.createNewChildElement ("PARAMS")->setAttribute ("alpha", 9.0);
    block = stateBlockFor (foreign);
    processor->setStateInformation (block.getData(), (int) block.getSize());
    processor->setStateInformation (nullptr, 0);
    EXPECT_DOUBLE_EQ (alphaValue(), 3.0);
    EXPECT_EQ (manager().getCurrentPresetPath(), self.getFullPathName());
}

TEST_F (PresetTest, AReferenceToAMissingOrEmptyPresetLeavesTheCurrentPresetDirty)
{
    const auto current = writePreset (userFolder().getChildFile ("current.olpreset"), 4);
    makeProcessor();
    manager().loadPresetFile (current, nullptr);
    ASSERT_FALSE (manager().isDirty());

    // A state (or a pasted text) naming a preset that no longer exists, with other values.
    juce::XmlElement state ("Movra");
    state.createNewChildElement ("PARAMS")->setAttribute ("alpha", 1.0);
    auto* reference = state.createNewChildElement ("lastPreset");
    reference->setAttribute ("root", "USER");
    reference->setAttribute ("path", "gone.olpreset");
    reference->setAttribute ("dirty", "0");
    manager().loadClipboardText (state.toString (juce::XmlElement::TextFormat().singleLine().withoutHeader()));

    EXPECT_DOUBLE_EQ (alphaValue(), 1.0);
    EXPECT_EQ (manager().getCurrentPresetPath(), current.getFullPathName());
    EXPECT_TRUE (manager().isDirty());

    // So the current preset can be loaded again.
    manager().loadPresetFile (current, nullptr);
    EXPECT_DOUBLE_EQ (alphaValue(), 4.0);
    EXPECT_FALSE (manager().isDirty());

    // A preset file with nothing loadable that refers to itself loads nothing and cleans nothing.
    setAlpha (1.0);
    ASSERT_TRUE (manager().isDirty());
    const auto empty = userFolder().getChildFile ("empty.olpreset");
    empty.replaceWithText ("<Movra><OTHER/><lastPreset root=\"USER\" path=\"empty.olpreset\"/></Movra>");
    manager().loadPresetFile (empty, &processor->getUndoManager());

    EXPECT_DOUBLE_EQ (alphaValue(), 1.0);
    EXPECT_EQ (manager().getCurrentPresetPath(), current.getFullPathName());
    EXPECT_TRUE (manager().isDirty());

    manager().loadPresetFile (current, nullptr);
    EXPECT_DOUBLE_EQ (alphaValue(), 4.0);
}

TEST_F (PresetTest, TheAaxModuleTakesParameterDefaultsFromTheDefaultPreset)
{
    const auto preset = userFolder().getChildFile ("default.olpreset");
    preset.getParentDirectory().createDirectory();
    preset.replaceWithText ("<Movra><params alpha=\"0.1\" gamma=\"4\"/></Movra>");

    makeProcessor();
    manager().setDefaultPreset (preset);
    processor->getPreferences()->saveIfNeeded();

    // Other modules keep the parameters' own defaults.
    makeProcessor();
    EXPECT_DOUBLE_EQ (alpha().getDefault(), 0.0);

    juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_AAX);
    makeProcessor();
    juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_Undefined);

    EXPECT_DOUBLE_EQ (alpha().getDefault(), (double) 0.1f);
    EXPECT_DOUBLE_EQ (processor->getParamById ("gamma")->getDefault(), 4.0);
    EXPECT_DOUBLE_EQ (processor->getParamById ("beta")->getDefault(), 0.0);   // absent: kept
}
