#include "support/TestProcessor.h"

#include <gtest/gtest.h>

using namespace vantel;
using movra_test::makeTestProcessor;
using movra_test::TestProcessor;

JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")

namespace
{
    juce::MemoryBlock stateOf (juce::AudioProcessor& p)
    {
        juce::MemoryBlock block;
        p.getStateInformation (block);
        return block;
    }

    juce::MemoryBlock blockFromBytes (const char* text, size_t numBytes)
    {
        juce::MemoryBlock block;
        juce::MemoryOutputStream out (block, false);
        out.write ("VC2!", 4);
        out.writeInt ((int) numBytes);
        out.write (text, numBytes);
        out.writeByte (0);
        return block;
    }

    juce::MemoryBlock blockFromText (const juce::String& xml)
    {
        return blockFromBytes (xml.toRawUTF8(), xml.getNumBytesAsUTF8());
    }

    struct HostListener : juce::AudioProcessorListener
    {
        void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float value) override   { changes.push_back ({ index, value }); }
        void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override              {}
        void audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int index) override     { gestures.push_back (index + 1); }
        void audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int index) override       { gestures.push_back (-(index + 1)); }

        std::vector<std::pair<int, float>> changes;
        std::vector<int> gestures;
    };
}

TEST (PluginProcessor, IndexBasedParameterCallsAnswerFromParams)
{
    auto p = makeTestProcessor();

    EXPECT_EQ (p->getNumParameters(), 5);
    EXPECT_EQ (p->getParameterName (0), "Gain");
    EXPECT_EQ (p->getParameterLabel (0), "dB");
    EXPECT_EQ (p->getParameterNumSteps (0), 661);     // floor (66 / 0.1) + 1
    EXPECT_EQ (p->getParameterNumSteps (1), 2);
    EXPECT_EQ (p->getParameterNumSteps (2), 2);       // boolean
    EXPECT_EQ (p->getParameterNumSteps (3), 21);
    EXPECT_FLOAT_EQ (p->getParameterDefaultValue (0), 48.0f / 66.0f);
    EXPECT_FLOAT_EQ (p->getParameterDefaultValue (2), 1.0f);
    EXPECT_EQ (p->getParameterText (0, 100), "0.00");
    EXPECT_EQ (p->getParameterText (1, 100), "free");
    EXPECT_TRUE (p->isMetaParameter (1));
    EXPECT_FALSE (p->isMetaParameter (0));
    EXPECT_FALSE (p->isParameterAutomatable (3));
    EXPECT_EQ (p->getParamID (2), "enabled");

    p->mode->setValue (1.0, paramSourceCode, nullptr);
    EXPECT_EQ (p->getParameterText (1, 100), "sync");
    EXPECT_FLOAT_EQ (p->getParameter (1), 1.0f);
}

TEST (PluginProcessor, HostAutomationSetsTheParamAndIsNotReportedBack)
{
    auto p = makeTestProcessor();
    HostListener host;
    p->addListener (&host);

    p->setParameter (0, 1.0f);
    EXPECT_EQ (p->gain->getValue(), 18.0);
    EXPECT_TRUE (host.changes.empty());
    ASSERT_FALSE (p->changes.empty());
    EXPECT_EQ (p->changes.back().source, paramSourceHost);

    // A parameter the host may not automate keeps its value.
    p->setParameter (3, 0.0f);
    EXPECT_EQ (p->fixed->getValue(), 5.0);

    p->removeListener (&host);
}

TEST (PluginProcessor, PluginSideChangeReachesTheHostOnceAndIsNotAppliedTwice)
{
    auto p = makeTestProcessor();
    HostListener host;
    p->addListener (&host);
    p->changes.clear();

    p->gain->setValue (6.0, paramSourceGesture, &p->getUndoManager());

    ASSERT_EQ (host.changes.size(), 1u);
    EXPECT_EQ (host.changes[0].first, 0);
    EXPECT_FLOAT_EQ (host.changes[0].second, 54.0f / 66.0f);
    ASSERT_EQ (p->changes.size(), 1u);
    EXPECT_EQ (p->changes[0].source, paramSourceGesture);
    EXPECT_EQ (p->gain->getValue(), 6.0);

    // After the echo the flag is clear again: the next host value is applied.
    p->setParameter (0, 0.0f);
    EXPECT_EQ (p->gain->getValue(), -48.0);

    p->removeListener (&host);
}

TEST (PluginProcessor, GesturesReachTheHostListenersForKnownParamsOnly)
{
    auto p = makeTestProcessor();
    HostListener host;
    p->addListener (&host);

    p->beginParamChangeGesture (p->enabled);
    p->endParamChangeGesture (p->enabled);

    ParamFloat stranger ("x", "X", nullptr, 0.0, 0.0, 1.0, 0.1, "");
    p->beginParamChangeGesture (&stranger);

    EXPECT_EQ (host.gestures, (std::vector<int> { 3, -3 }));
    p->removeListener (&host);
}

TEST (PluginProcessor, StateBlockLayout)
{
    auto p = makeTestProcessor();
    p->gain->setValue (-6.5, paramSourceHost, nullptr);
    p->setMidiChannel (3);

    const auto block = stateOf (*p);
    const auto* bytes = static_cast<const char*> (block.getData());

    ASSERT_GT (block.getSize(), 9u);
    EXPECT_EQ (juce::String (bytes, 4), "VC2!");
    EXPECT_EQ ((size_t) juce::ByteOrder::littleEndianInt (bytes + 4), block.getSize() - 9);
    EXPECT_EQ (bytes[block.getSize() - 1], 0);

    const auto text = juce::String::fromUTF8 (bytes + 8, (int) block.getSize() - 9);
    EXPECT_TRUE (text.startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
    EXPECT_FALSE (text.containsAnyOf ("\r\n"));

    auto root = juce::parseXML (text);
    ASSERT_NE (root, nullptr);
    EXPECT_EQ (root->getTagName(), "Movra");

    const char* attributes[] = { "pluginEditorWidth", "pluginEditorHeight", "isMidiEnabled",
                                 "isMidiProgramChangeEnabled", "ccMidiChan" };
    ASSERT_EQ (root->getNumAttributes(), 5);

    for (int i = 0; i < 5; ++i)
        EXPECT_EQ (root->getAttributeName (i), attributes[i]);

    EXPECT_EQ (root->getStringAttribute ("pluginEditorWidth"), "-1");
    EXPECT_EQ (root->getStringAttribute ("isMidiEnabled"), "0");
    EXPECT_EQ (root->getStringAttribute ("ccMidiChan"), "3");

    ASSERT_GE (root->getNumChildElements(), 3);
    EXPECT_EQ (root->getChildElement (0)->getTagName(), "INSTANCEPREFS");
    EXPECT_EQ (root->getChildElement (1)->getTagName(), "FROZENPARAMS");
    EXPECT_EQ (root->getChildElement (2)->getTagName(), "PARAMS");

    auto* params = root->getChildElement (2);
    EXPECT_EQ (params->getDoubleAttribute ("gain"), -6.5);
    EXPECT_FALSE (params->hasAttribute ("hidden"));
    EXPECT_EQ (root->getChildElement (1)->getStringAttribute ("hidden"), "0");
}

TEST (PluginProcessor, StateRoundTripRestoresValuesAndSwitches)
{
    auto source = makeTestProcessor();
    source->gain->setValue (3.3, paramSourceHost, nullptr);
    source->mode->setValue (1.0, paramSourceHost, nullptr);
    source->enabled->setValue (0.0, paramSourceHost, nullptr);
    source->setMidiEnabled (true);
    source->setMidiProgramChangeEnabled (true);
    source->setMidiChannel (16);
    source->setEditorSize (800, 337);

    const auto block = stateOf (*source);

    auto target = makeTestProcessor();
    target->setStateInformation (block.getData(), (int) block.getSize());

    EXPECT_EQ (target->gain->getValue(), (double) 3.3f);     // values pass through single precision
    EXPECT_EQ (target->mode->getValue(), 1.0);
    EXPECT_EQ (target->enabled->getValue(), 0.0);
    EXPECT_TRUE (target->isMidiEnabled());
    EXPECT_TRUE (target->isMidiProgramChangeEnabled());
    EXPECT_EQ (target->getMidiChannel(), 16);
    EXPECT_EQ (target->getEditorWidth(), 800);
    EXPECT_EQ (target->getEditorHeight(), 337);
}

TEST (PluginProcessor, BadStateBlocksChangeNothing)
{
    const auto good = juce::String ("<?xml version=\"1.0\" encoding=\"UTF-8\"?><Movra ccMidiChan=\"5\"><PARAMS gain=\"12\"/></Movra>");
    auto goodBlock = blockFromText (good);

    std::vector<std::pair<const char*, juce::MemoryBlock>> cases;
    cases.push_back ({ "8 bytes", juce::MemoryBlock (goodBlock.getData(), 8) });
    cases.push_back ({ "empty", juce::MemoryBlock() });

    auto wrongMagic = goodBlock;
    static_cast<char*> (wrongMagic.getData())[0] = 'X';
    cases.push_back ({ "wrong magic", wrongMagic });

    auto zeroLength = goodBlock;
    std::memset (static_cast<char*> (zeroLength.getData()) + 4, 0, 4);
    cases.push_back ({ "length 0", zeroLength });

    auto topBit = goodBlock;
    static_cast<unsigned char*> (topBit.getData())[7] = 0x80;
    cases.push_back ({ "length with top bit", topBit });

    cases.push_back ({ "not xml", blockFromText ("this is not xml at all") });

    // Text that is not valid UTF-8 (JUCE's XML reader would run past its end).
    const char brokenUtf8[] = "<Movra ccMidiChan=\"5\"><PARAMS\xb1\xb1\xe1st gain=\"12\"/></Movra>";
    cases.push_back ({ "invalid UTF-8", blockFromBytes (brokenUtf8, sizeof (brokenUtf8) - 1) });
    cases.push_back ({ "foreign root", blockFromText ("<Other ccMidiChan=\"5\"><PARAMS gain=\"12\"/></Other>") });

    for (auto& c : cases)
    {
        auto p = makeTestProcessor();
        p->gain->setValue (-3.0, paramSourceHost, nullptr);
        p->setMidiChannel (2);
        p->setStateInformation (c.second.getData(), (int) c.second.getSize());

        EXPECT_EQ (p->gain->getValue(), -3.0) << c.first;
        EXPECT_EQ (p->getMidiChannel(), 2) << c.first;
    }

    auto p = makeTestProcessor();
    const auto otherCase = blockFromText ("<mOVRA ccMidiChan=\"5\"><params gain=\"12\"/></mOVRA>");
    p->setStateInformation (otherCase.getData(), (int) otherCase.getSize());
    EXPECT_EQ (p->gain->getValue(), 12.0);
    EXPECT_EQ (p->getMidiChannel(), 5);
}

TEST (PluginProcessor, MissingStateAttributesTakeTheirDefaults)
{
    auto p = makeTestProcessor();
    p->setMidiEnabled (true);
    p->setMidiChannel (4);
    p->setEditorSize (700, 300);
    p->mode->setValue (1.0, paramSourceHost, nullptr);

    const auto block = blockFromText ("<Movra><PARAMS gain=\"1\"/></Movra>");
    p->setStateInformation (block.getData(), (int) block.getSize());

    EXPECT_FALSE (p->isMidiEnabled());
    EXPECT_EQ (p->getMidiChannel(), 0);
    EXPECT_EQ (p->getEditorWidth(), -1);
    EXPECT_EQ (p->getEditorHeight(), -1);
    EXPECT_EQ (p->mode->getValue(), 0.0);        // a meta parameter missing from PARAMS goes to its minimum
    EXPECT_EQ (p->enabled->getValue(), 1.0);     // the others to their default
}

TEST (PluginProcessor, RestoringAStateUnfreezesThenRefreezes)
{
    auto p = makeTestProcessor();
    auto* frozen = p->getFrozenSection();
    ASSERT_NE (frozen, nullptr);
    frozen->setFrozen ("gain", true);
    frozen->setFrozen ("mode", true);
    p->gain->setValue (-10.0, paramSourceHost, nullptr);

    const auto block = blockFromText ("<Movra><FROZENPARAMS gain=\"0\" mode=\"1\"/><PARAMS gain=\"7\" mode=\"1\"/></Movra>");
    p->setStateInformation (block.getData(), (int) block.getSize());

    EXPECT_EQ (p->gain->getValue(), 7.0);        // unfrozen before the values were read
    EXPECT_EQ (p->mode->getValue(), 1.0);
    EXPECT_FALSE (p->gain->frozen);
    EXPECT_TRUE (p->mode->frozen);               // re-frozen afterwards
    EXPECT_TRUE (frozen->isFrozen ("mode"));
}

TEST (PluginProcessor, ProcessBlockFlushesDenormalsAndRestoresTheControlState)
{

    struct DenormalProbe : TestProcessor
    {
        void processAudio (juce::AudioBuffer<float>& b, juce::MidiBuffer&) override
        {
            volatile float tiny = 1.0e-38f;
            volatile float half = 0.5f;
            b.setSample (0, 0, tiny * half);
        }
    } probe;
    probe.initialise();

    juce::AudioBuffer<float> buffer (1, 4);
    juce::MidiBuffer midi;
    probe.processBlock (buffer, midi);
    EXPECT_EQ (buffer.getSample (0, 0), 0.0f);

    volatile float tiny = 1.0e-38f;
    volatile float half = 0.5f;
    EXPECT_NE (tiny * half, 0.0f);               // the caller's mode is back
}

TEST (PluginProcessor, HostBypassLeavesTheBufferUntouched)
{
    auto p = makeTestProcessor();
    juce::AudioBuffer<float> buffer (2, 16);
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < 16; ++i)
            buffer.setSample (c, i, (float) (i + c));

    juce::MidiBuffer midi;
    p->processBlockBypassed (buffer, midi);

    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < 16; ++i)
            EXPECT_EQ (buffer.getSample (c, i), (float) (i + c));

    EXPECT_EQ (p->blocksProcessed.load(), 0);
}

TEST (PluginProcessor, MidiSwitchesNotifyOnlyOnChangeAndLearnNests)
{
    struct Recorder : PluginProcessor::Listener
    {
        void midiEnabledChanged (PluginProcessor*, bool e) override              { log.add ("midi " + juce::String ((int) e)); }
        void midiProgramChangeEnabledChanged (PluginProcessor*, bool e) override { log.add ("pc " + juce::String ((int) e)); }
        void midiChannelChanged (PluginProcessor*, int c) override               { log.add ("chan " + juce::String (c)); }
        void midiLearnStateChanged (PluginProcessor*, bool l) override           { log.add ("learn " + juce::String ((int) l)); }
        juce::StringArray log;
    } r;

    auto p = makeTestProcessor();
    p->addListener (&r);
    p->setMidiChannel (0);
    p->setMidiChannel (7);
    p->setMidiProgramChangeEnabled (true);
    p->beginMidiLearn ("gain");
    p->beginMidiLearn ("gain");
    p->beginMidiLearn ("mode");
    EXPECT_EQ (p->getMidiLearnTarget(), p->mode);
    p->endMidiLearn();
    EXPECT_EQ (p->getMidiLearnTarget(), p->mode);
    p->endMidiLearn();
    EXPECT_EQ (p->getMidiLearnTarget(), nullptr);
    p->removeListener (&r);

    EXPECT_EQ (r.log.joinIntoString (","), "midi 0,chan 7,pc 1,midi 1,learn 1,learn 0");
}

TEST (PluginProcessor, VersionTextAndPresetRoot)
{
    auto p = makeTestProcessor();
    EXPECT_EQ (p->getStateTagName(), "Movra");
    EXPECT_EQ (p->getVersionText(), "Movra - Undefined \n\nversion 1.2.5  (Mar 26 2023)");

    std::unique_ptr<juce::XmlElement> root (p->createPresetRootElement());
    EXPECT_EQ (root->toString (juce::XmlElement::TextFormat().withoutHeader().singleLine()),
               "<Movra company=\"Ondrel\" version=\"1.2.5\"/>");

    const auto options = p->getPreferencesOptions();
    EXPECT_EQ (options.applicationName, "Movra");
    EXPECT_EQ (options.filenameSuffix, "settings");
    EXPECT_EQ (options.folderName, "Ondrel/Movra");

    const struct { juce::AudioProcessor::WrapperType type; const char* name; } names[] = {
        { juce::AudioProcessor::wrapperType_VST, "VST" }, { juce::AudioProcessor::wrapperType_VST3, "VST3" },
        { juce::AudioProcessor::wrapperType_AAX, "AAX" }, { juce::AudioProcessor::wrapperType_Standalone, "Standalone" }
    };

    for (auto& n : names)
    {
        juce::AudioProcessor::setTypeOfNextNewPlugin (n.type);
        TestProcessor typed;
        juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_Undefined);
        EXPECT_EQ (getWrapperTypeName (&typed), n.name);
    }

    EXPECT_EQ (getWrapperTypeName (nullptr), "");
}

JUCE_END_IGNORE_WARNINGS_GCC_LIKE
