#include "MidiTestProcessor.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using namespace vantel;
using namespace vantel_test;

namespace
{
    struct MappingRecorder : ParamsMidiMapper::Listener, PresetStateManager::Listener
    {
        void midiMappingChanged (ParamsMidiMapper*, const juce::String& id, int controller) override
        {
            mappings.push_back ({ id, controller });
        }

        void stateChanged (PresetStateManager*) override     { ++stateChanges; }

        std::vector<std::pair<juce::String, int>> mappings;
        int stateChanges = 0;
    };

    struct ParamsMidiMapperTest : ::testing::Test
    {
        ParamsMidiMapperTest()
        {
            processor.initialise();
            processor.setMidiEnabled (true);
            mapper.addListener (static_cast<ParamsMidiMapper::Listener*> (&recorder));
            mapper.addListener (static_cast<PresetStateManager::Listener*> (&recorder));
        }

        ~ParamsMidiMapperTest() override
        {
            mapper.removeListener (static_cast<ParamsMidiMapper::Listener*> (&recorder));
            mapper.removeListener (static_cast<PresetStateManager::Listener*> (&recorder));
        }

        void readMapping (const juce::String& xmlText)
        {
            auto element = juce::parseXML (xmlText);
            ASSERT_NE (element, nullptr);
            mapper.readState (*element);
        }

        MidiTestProcessor processor;
        ParamsMidiMapper& mapper = *processor.getMidiMapper();
        MappingRecorder recorder;
    };
}

TEST_F (ParamsMidiMapperTest, RemappingMovesTheParameterAndNotifiesOnlyOnChange)
{
    mapper.mapParam (7, "drive");
    mapper.mapParam (10, "drive");
    mapper.mapParam (10, "drive");

    EXPECT_EQ (mapper.getCCForParam ("drive"), 10);
    EXPECT_TRUE (mapper.getParamsForCC (7).isEmpty());
    EXPECT_EQ (mapper.getParamsForCC (10), juce::StringArray ("drive"));

    using Mapping = std::pair<juce::String, int>;
    EXPECT_EQ (recorder.mappings, (std::vector<Mapping> { { "drive", 7 }, { "drive", 10 } }));
    EXPECT_EQ (recorder.stateChanges, 2);

    // The old controller no longer moves it; the new one does.
    processor.process ({ cc (1, 7, 100) });
    EXPECT_EQ (processor.valueOf ("drive"), 0.0);
    processor.process ({ cc (1, 10, 100) });
    EXPECT_EQ (processor.valueOf ("drive"), 100.0);
}

TEST_F (ParamsMidiMapperTest, UnmapNotifiesMinusOneOnceAndStopsTheParameter)
{
    mapper.mapParam (3, "tone");
    mapper.unmapParam ("tone");
    mapper.unmapParam ("tone");
    mapper.unmapParam ("neverMapped");

    using Mapping = std::pair<juce::String, int>;
    EXPECT_EQ (recorder.mappings, (std::vector<Mapping> { { "tone", 3 }, { "tone", -1 } }));
    EXPECT_EQ (mapper.getCCForParam ("tone"), -1);

    processor.process ({ cc (1, 3, 90) });
    EXPECT_EQ (processor.valueOf ("tone"), 0.0);
}

TEST_F (ParamsMidiMapperTest, ParametersOnOneControllerMoveInMappingOrder)
{
    mapper.mapParam (1, "mix");
    mapper.mapParam (1, "drive");
    mapper.mapParam (1, "tone");
    processor.changes.clear();

    processor.process ({ cc (1, 1, 64) });

    ASSERT_EQ (processor.changes.size(), 3u);
    const char* expectedOrder[] = { "mix", "drive", "tone" };

    for (size_t i = 0; i < 3; ++i)
    {
        EXPECT_EQ (processor.changes[i].paramID, expectedOrder[i]);
        EXPECT_EQ (processor.changes[i].value, 64.0);
        EXPECT_EQ (processor.changes[i].source, paramSourceMidi);
    }

    EXPECT_EQ (processor.valueOf ("driveModDepth"), 0.0);
}

TEST_F (ParamsMidiMapperTest, UnknownIdsStayMappedButAreSkipped)
{
    mapper.mapParam (5, "noSuchParam");
    mapper.mapParam (5, "drive");

    processor.process ({ cc (1, 5, 127) });

    EXPECT_EQ (processor.valueOf ("drive"), 127.0);
    EXPECT_EQ (mapper.getParamsForCC (5), juce::StringArray ("noSuchParam", "drive"));
}

TEST_F (ParamsMidiMapperTest, SectionMapsWhatItListsAndUnmapsTheRest)
{
    mapper.mapParam (1, "drive");
    mapper.mapParam (2, "tone");
    mapper.mapParam (3, "mix");

    readMapping ("<MIDIMAPPING driveModDepth=\"74\"/>");

    EXPECT_EQ (mapper.getCCForParam ("driveModDepth"), 74);

    for (auto* id : { "drive", "tone", "mix" })
        EXPECT_EQ (mapper.getCCForParam (id), -1) << id;

    processor.process ({ cc (1, 1, 50), cc (1, 74, 20) });
    EXPECT_EQ (processor.valueOf ("drive"), 0.0);
    EXPECT_EQ (processor.valueOf ("driveModDepth"), 20.0);
}

TEST_F (ParamsMidiMapperTest, OnlyAttributesHoldingAControllerNumberMap)
{
    struct Case { const char* text; int expected; };

    const Case cases[] = {
        { "-1",    -1 },    // unmaps
        { "12",    12 },
        { " 7 ",    7 },
        { "0",      0 },
        { "127",  127 },
        { "21abc", -1 },    // anything but a controller number unmaps
        { "abc",   -1 },
        { "",      -1 },
        { "200",   -1 },
        { "999",   -1 },
        { "-5",    -1 },
        { "4294967370", -1 },   // would wrap round to 74
    };

    for (auto& c : cases)
    {
        mapper.mapParam (99, "tone");
        juce::XmlElement element ("MIDIMAPPING");
        element.setAttribute ("tone", c.text);
        mapper.readState (element);
        EXPECT_EQ (mapper.getCCForParam ("tone"), c.expected) << c.text;
    }
}

TEST_F (ParamsMidiMapperTest, AttributeNamesMatchExactly)
{
    mapper.mapParam (9, "drive");
    readMapping ("<MIDIMAPPING DRIVE=\"4\"/>");
    EXPECT_EQ (mapper.getCCForParam ("drive"), -1);
}

TEST_F (ParamsMidiMapperTest, StateListsTheLastParameterFirst)
{
    mapper.mapParam (11, "drive");           // first parameter
    mapper.mapParam (33, "driveModDepth");   // third parameter

    juce::XmlElement root ("Movra");
    mapper.saveToXml (root);

    auto* element = root.getChildByName ("MIDIMAPPING");
    ASSERT_NE (element, nullptr);
    ASSERT_EQ (element->getNumAttributes(), 2);
    EXPECT_EQ (element->getAttributeName (0), "driveModDepth");
    EXPECT_EQ (element->getAttributeValue (0), "33");
    EXPECT_EQ (element->getAttributeName (1), "drive");
    EXPECT_EQ (element->getAttributeValue (1), "11");

    // Read back into a fresh processor, the same mapping results.
    MidiTestProcessor other;
    other.getMidiMapper()->loadFromXml (root);
    EXPECT_EQ (other.getMidiMapper()->getCCForParam ("drive"), 11);
    EXPECT_EQ (other.getMidiMapper()->getCCForParam ("driveModDepth"), 33);
    EXPECT_EQ (other.getMidiMapper()->getCCForParam ("tone"), -1);
}

TEST (ParamsMidiMapperConcurrency, StatesRestoredOnAHostThreadWhileTheEditorLearnsAndShowsMappings)
{
    MidiTestProcessor processor;
    processor.initialise();
    auto& mapper = *processor.getMidiMapper();
    const juce::StringArray ids { "drive", "tone", "driveModDepth", "mix" };

    // A host restores states one after another, each mapping drive and tone elsewhere (and so
    // unmapping the rest)...
    std::atomic<bool> stop { false };
    std::atomic<int> restored { 0 };
    std::thread host ([&]
    {
        for (int i = 0; ! stop.load(); ++i)
        {
            juce::XmlElement element ("MIDIMAPPING");
            element.setAttribute ("drive", i % 128);
            element.setAttribute ("tone", (i * 7) % 128);
            mapper.readState (element);
            restored.store (i + 1);
        }
    });

    // ...while the editor learns mappings, shows them, and opens and closes learn pop-ups (which
    // listen to the mapper).
    struct Popup : ParamsMidiMapper::Listener
    {
        void midiMappingChanged (ParamsMidiMapper*, const juce::String&, int) override   { ++heard; }
        std::atomic<int> heard { 0 };
    };

    // As long as both have done a good number of rounds, however the threads are scheduled.
    for (int i = 0; i < 3000 || restored.load() < 3000; ++i)
    {
        Popup popup;
        mapper.addListener (&popup);
        mapper.mapParam (i % 128, "mix");
        mapper.getParamsForCC (mapper.getCCForParam ("drive"));
        mapper.unmapParam ("driveModDepth");
        mapper.removeListener (&popup);
    }

    stop.store (true);
    host.join();

    // The two maps still agree: each parameter is listed under its controller, and only there.
    for (auto& id : ids)
    {
        const auto controller = mapper.getCCForParam (id);

        for (int c = 0; c < ParamsMidiMapper::numControllers; ++c)
            EXPECT_EQ (mapper.getParamsForCC (c).contains (id), c == controller) << id << " " << c;
    }
}
