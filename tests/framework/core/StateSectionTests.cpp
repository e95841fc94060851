#include "framework/core/FrozenPresetStateManager.h"
#include "framework/core/ParamSet.h"
#include "framework/core/PreferencesStateManager.h"
#include "support/TestProcessor.h"

#include <gtest/gtest.h>

using namespace vantel;
using movra_test::makeTestProcessor;

namespace
{
    std::unique_ptr<juce::XmlElement> xml (const char* text)   { return juce::parseXML (juce::String (text)); }

    struct CountingSectionListener : PresetStateManager::Listener
    {
        void stateChanged (PresetStateManager*) override   { ++count; }
        int count = 0;
    };
}

TEST (ParamSet, ReadsMetaFirstDefaultsMissingValuesAndSkipsFrozenAndUnsaved)
{
    auto p = makeTestProcessor();
    auto& set = p->getParamSet();

    p->gain->setValue (9.0, paramSourceHost, nullptr);
    p->enabled->setValue (0.0, paramSourceHost, nullptr);
    p->hidden->setValue (4.0, paramSourceHost, nullptr);
    p->fixed->setValue (2.0, paramSourceHost, nullptr);
    p->fixed->setFrozen (true);
    p->changes.clear();

    EXPECT_TRUE (set.loadFromXml (*xml ("<Movra><PARAMS gain=\"0.1\" mode=\"1\" fixed=\"8\" hidden=\"9\"/></Movra>")));

    EXPECT_EQ (p->gain->getValue(), (double) 0.1f);     // single precision, not the double 0.1
    EXPECT_EQ (p->mode->getValue(), 1.0);
    EXPECT_EQ (p->enabled->getValue(), 1.0);            // missing: back to its default
    EXPECT_EQ (p->fixed->getValue(), 2.0);              // frozen
    EXPECT_EQ (p->hidden->getValue(), 4.0);             // not saved in presets

    ASSERT_GE (p->changes.size(), 2u);
    EXPECT_EQ (p->changes.front().id, "mode");          // meta parameters first
    EXPECT_EQ (p->changes.front().source, paramSourceLoad);
}

TEST (ParamSet, WritesSavedParamsInOrderAsRoundTripNumbers)
{
    auto p = makeTestProcessor();
    p->gain->setValue (0.1, paramSourceHost, nullptr);

    juce::XmlElement root ("Movra");
    p->getParamSet().saveToXml (root);
    auto* e = root.getChildByName ("PARAMS");
    ASSERT_NE (e, nullptr);

    juce::StringArray names;
    for (int i = 0; i < e->getNumAttributes(); ++i)
        names.add (e->getAttributeName (i));

    EXPECT_EQ (names.joinIntoString (","), "gain,mode,enabled,fixed");
    EXPECT_EQ (e->getStringAttribute ("gain").getDoubleValue(), 0.1);
}

TEST (ParamSet, ApplyDefaultsFromXmlKeepsMissingDefaults)
{
    auto p = makeTestProcessor();
    p->getParamSet().applyDefaultsFromXml (*xml ("<PARAMS gain=\"0.1\"/>"));
    EXPECT_EQ (p->gain->getDefault(), (double) 0.1f);
    EXPECT_EQ (p->enabled->getDefault(), 1.0);
    EXPECT_EQ (p->gain->getValue(), 0.0);               // the current value stays
}

TEST (PresetStateManager, FindsSectionsWhateverTheCaseAndReportsMissingOnes)
{
    auto p = makeTestProcessor();
    CountingSectionListener listener;
    auto& set = p->getParamSet();
    set.addListener (&listener);

    EXPECT_FALSE (set.loadFromXml (*xml ("<Movra><OTHER/></Movra>")));
    EXPECT_EQ (listener.count, 0);

    EXPECT_TRUE (set.loadFromXml (*xml ("<Movra><Params gain=\"2\"/></Movra>")));
    EXPECT_EQ (p->gain->getValue(), 2.0);
    EXPECT_GE (listener.count, 1);

    PreferencesStateManager prefs ("instancePrefs");
    EXPECT_EQ (prefs.getName(), "INSTANCEPREFS");
    EXPECT_TRUE (prefs.loadFromXml (*xml ("<Movra><instanceprefs Zoom=\"2\"/></Movra>")));
    EXPECT_EQ (prefs.getValues()["zoom"], "2");

    set.removeListener (&listener);
}

TEST (PresetStateManager, TypedSectionsReadTheFirstChildAndPassTheConverter)
{
    struct Typed : PresetStateManager
    {
        Typed() : PresetStateManager ("thing", "kind") {}
        void writeState (juce::XmlElement& e) override          { e.setAttribute ("a", 1); }
        void readState (const juce::XmlElement& e) override     { read = e.getStringAttribute ("a"); }
        juce::String read;
    } typed;

    juce::XmlElement parent ("Root");
    typed.saveToXml (parent);
    EXPECT_EQ (parent.getFirstChildElement()->toString (juce::XmlElement::TextFormat().withoutHeader().singleLine()),
               "<THING a=\"1\" type=\"KIND\"/>");

    EXPECT_TRUE (typed.loadFromXml (*xml ("<Root type=\"KIND\"><Else a=\"7\"/></Root>")));
    EXPECT_EQ (typed.read, "7");
    EXPECT_TRUE (typed.loadFromXml (*xml ("<Root type=\"KIND\"/>")));
    EXPECT_FALSE (typed.loadFromXml (*xml ("<Root type=\"kind\"/>")));

    typed.converter = [] (juce::XmlElement& e) { e.setAttribute ("a", "converted"); };
    EXPECT_TRUE (typed.loadFromXml (*xml ("<Root><THING a=\"3\"/></Root>")));
    EXPECT_EQ (typed.read, "converted");
}

TEST (FrozenPresetStateManager, FreezesParamsStoresUnknownIdsAndKeepsMissingFlags)
{
    struct FrozenListener : FrozenPresetStateManager::Listener
    {
        void paramFrozenStateChanged (FrozenPresetStateManager*, const juce::String& id, bool f) override { log.add (id + "=" + juce::String ((int) f)); }
        juce::StringArray log;
    } listener;

    auto p = makeTestProcessor();
    auto& frozen = *p->getFrozenSection();
    frozen.addListener (&listener);

    frozen.setFrozen ("nothing", true);
    EXPECT_TRUE (frozen.isFrozen ("nothing"));
    frozen.setFrozen ("gain", true);
    frozen.setFrozen ("gain", true);
    EXPECT_TRUE (p->gain->frozen);
    EXPECT_EQ (listener.log.joinIntoString (","), "nothing=1,gain=1");

    juce::XmlElement root ("Movra");
    frozen.saveToXml (root);
    auto* e = root.getChildByName ("FROZENPARAMS");
    ASSERT_NE (e, nullptr);
    EXPECT_EQ (e->getNumAttributes(), 5);               // only the processor's parameters
    EXPECT_EQ (e->getStringAttribute ("gain"), "1");
    EXPECT_FALSE (e->hasAttribute ("nothing"));

    frozen.setFrozen ("mode", true);
    frozen.loadFromXml (*xml ("<Movra><frozenparams gain=\"0\"/></Movra>"));
    EXPECT_FALSE (p->gain->frozen);
    EXPECT_TRUE (p->mode->frozen);                      // absent from the element: unchanged

    frozen.setFrozenStates ([] { juce::StringPairArray s; s.set ("enabled", "1"); s.set ("mode", "0"); return s; }());
    EXPECT_TRUE (p->enabled->frozen);
    EXPECT_FALSE (p->mode->frozen);

    frozen.unfreezeAll();
    for (auto* id : { "gain", "mode", "enabled", "fixed", "hidden" })
        EXPECT_FALSE (frozen.isFrozen (id)) << id;

    frozen.removeListener (&listener);
}

TEST (FrozenPresetStateManager, FrozenParamKeepsItsValueWhenAPresetIsLoaded)
{
    auto p = makeTestProcessor();
    p->getFrozenSection()->setFrozen ("gain", true);
    p->gain->setValue (-20.0, paramSourceHost, nullptr);
    p->getParamSet().loadFromXml (*xml ("<Movra><PARAMS gain=\"10\" enabled=\"0\"/></Movra>"));
    EXPECT_EQ (p->gain->getValue(), -20.0);
    EXPECT_EQ (p->enabled->getValue(), 0.0);
}

TEST (PreferencesStateManager, ReadMergesPairsIgnoringCase)
{
    PreferencesStateManager prefs ("instancePrefs");
    prefs.getValues().set ("Keep", "yes");
    prefs.getValues().set ("Size", "1");
    prefs.readState (*xml ("<INSTANCEPREFS size=\"2\" New=\"x\"/>"));

    EXPECT_EQ (prefs.getValues().size(), 3);
    EXPECT_EQ (prefs.getValues()["SIZE"], "2");
    EXPECT_EQ (prefs.getValues()["keep"], "yes");

    juce::XmlElement e ("INSTANCEPREFS");
    prefs.writeState (e);
    EXPECT_EQ (e.getNumAttributes(), 3);
}

namespace
{
    /** The pairs after setting every attribute of each element in turn, as StringPairArray::set
        does: the existing key compared without regard to case gets the value, a new one goes last. */
    juce::StringPairArray pairsSetOneByOne (const juce::StringPairArray& start, const std::vector<const char*>& elements)
    {
        auto pairs = start;

        for (auto* text : elements)
        {
            const auto element = juce::parseXML (juce::String::fromUTF8 (text));

            for (int i = 0; i < element->getNumAttributes(); ++i)
                pairs.set (element->getAttributeName (i), element->getAttributeValue (i));
        }

        return pairs;
    }

    /** The element that setting every pair in turn as an attribute gives. */
    juce::String elementSetOneByOne (const juce::StringPairArray& pairs, juce::XmlElement element)
    {
        for (int i = 0; i < pairs.size(); ++i)
            element.setAttribute (pairs.getAllKeys()[i], pairs.getAllValues()[i]);

        return element.toString();
    }
}

TEST (PreferencesStateManager, ReadsAndWritesPairsAsSettingThemOneByOneDoes)
{
    struct Case { const char* name; std::vector<const char*> elements; };

    const Case cases[] = {
        { "keys in other letters, repeated and new, in one element",
          { "<INSTANCEPREFS size=\"2\" New=\"x\" KEEP=\"kept\" new=\"y\" Later=\"z\" size=\"3\"/>" } },
        { "keys in two elements",
          { "<INSTANCEPREFS first=\"a\" FIRST=\"b\" second=\"c\"/>", "<INSTANCEPREFS First=\"d\" keep=\"again\"/>" } },
        { "names a reader takes whole: digits first, colons, dots, dashes, underscores",
          { "<INSTANCEPREFS 1st=\"1\" a:b=\"2\" a.b=\"3\" a-b=\"4\" _a=\"5\"/>" } },
        { "values a writer escapes",
          { "<INSTANCEPREFS q=\"&quot;&apos;&amp;&lt;&gt;\" lines=\"a&#10;b&#13;c&#9;d\" control=\"&#1;&#31;\""
            " empty=\"\" spaces=\"  \" wide=\"\xc3\xa9\xe6\x97\xa5\xf0\x9f\x98\x80\" cdata=\"]]&gt;\" amp=\"&amp;amp;\"/>" } },
        { "an element without attributes", { "<INSTANCEPREFS/>" } },
    };

    juce::StringPairArray start (true);
    start.set ("Keep", "yes");
    start.set ("Size", "1");

    for (auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        PreferencesStateManager prefs ("instancePrefs");

        for (int i = 0; i < start.size(); ++i)
            prefs.getValues().set (start.getAllKeys()[i], start.getAllValues()[i]);

        for (auto* text : c.elements)
        {
            const auto element = juce::parseXML (juce::String::fromUTF8 (text));
            ASSERT_NE (element, nullptr) << text;
            prefs.readState (*element);
        }

        const auto expected = pairsSetOneByOne (start, c.elements);
        EXPECT_EQ (prefs.getValues().getAllKeys(), expected.getAllKeys());
        EXPECT_EQ (prefs.getValues().getAllValues(), expected.getAllValues());

        // Into a new element, and into one that already has an attribute of a pair's name.
        juce::XmlElement written ("INSTANCEPREFS");
        prefs.writeState (written);
        EXPECT_EQ (written.toString(), elementSetOneByOne (expected, juce::XmlElement ("INSTANCEPREFS")));

        juce::XmlElement withAttribute ("INSTANCEPREFS");
        withAttribute.setAttribute ("Keep", "before");
        const auto expectedWithAttribute = elementSetOneByOne (expected, withAttribute);
        prefs.writeState (withAttribute);
        EXPECT_EQ (withAttribute.toString(), expectedWithAttribute);
    }
}
