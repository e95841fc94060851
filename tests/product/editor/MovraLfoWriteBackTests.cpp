#include "MovraPanelsTestSupport.h"

#include <map>

using movra_test::MovraDesktopFixture;

namespace
{
    /** What the host hears: the last normalised value per parameter index. */
    struct HostRecorder : public juce::AudioProcessorListener
    {
        void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float value) override   { values[index] = value; }
        void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}
        std::map<int, float> values;
    };

    struct LfoWriteBack : public MovraDesktopFixture
    {
        juce::Button& syncTab (int index)           { return *lfoPanel().getSyncTabs()->getTab (index); }
        juce::Slider& rateKnob()                    { return *lfoPanel().getFreeRateFader()->getSlider(); }
        juce::Slider& divisionKnob()                { return *lfoPanel().getSyncedPeriodFader()->getSlider(); }

        int indexOf (const char* id)                { return processor->getParamSet().indexOf (&param (id)); }

        juce::String rateText()
        {
            for (auto* child : rateKnob().getChildren())
                if (auto* box = dynamic_cast<juce::Label*> (child))
                    return box->getText();

            return {};
        }
    };
}

// The processor writes the rate and the division back with the source of the click on
// "Free" or "Sync", the same source as a widget's own edits; each knob still shows its value.
TEST_F (LfoWriteBack, KnobsShowWhatSwitchingBetweenFreeAndSyncWritesBack)
{
    HostRecorder host;
    processor->addListener (&host);

    // In free mode a division set by the host only sits in its parameter.
    set ("lfoSyncedPeriod", 5.0);
    tick();
    ASSERT_EQ (divisionKnob().getValue(), 5.0);
    ASSERT_EQ (param ("lfoFreeRate").getValue(), 0.0);

    // Sync: the division nearest a rate of 0 is "16/1d".
    click (syncTab (1));
    ASSERT_EQ (param ("lfoSyncOrFree").getValue(), 1.0);
    ASSERT_EQ (param ("lfoSyncedPeriod").getValue(), 0.0);
    tick();
    EXPECT_EQ (divisionKnob().getValue(), 0.0);
    EXPECT_EQ (lfoPanel().getDivisionList().getFace()->getButtonText(), "16/1d");

    // 1/8 at 120 bpm in 4/4 is 4 Hz; back to free, the rate carries on at that speed.
    set ("lfoSyncedPeriod", 22.0);
    tick();
    host.values.clear();
    click (syncTab (0));
    ASSERT_EQ (param ("lfoSyncOrFree").getValue(), 0.0);
    ASSERT_NEAR (param ("lfoFreeRate").getValue(), 4.0, 1.0e-4);
    tick();
    EXPECT_NEAR (rateKnob().getValue(), 4.0, 1.0e-4);
    EXPECT_EQ (rateText(), "4.00 Hz");

    // The host hears the switch and the rate written back, as before.
    EXPECT_EQ (host.values.count (indexOf ("lfoSyncOrFree")), 1u);
    ASSERT_EQ (host.values.count (indexOf ("lfoFreeRate")), 1u);
    EXPECT_NEAR (host.values[indexOf ("lfoFreeRate")], param ("lfoFreeRate").getNormalisedValue(), 1.0e-6);

    // Undoing the click takes the switch and its write-backs back, and the knobs follow.
    ASSERT_TRUE (processor->getUndoManager().undo());
    EXPECT_EQ (param ("lfoSyncOrFree").getValue(), 1.0);
    tick();
    EXPECT_NEAR (rateKnob().getValue(), param ("lfoFreeRate").getValue(), rateKnob().getInterval());
    EXPECT_EQ (divisionKnob().getValue(), param ("lfoSyncedPeriod").getValue());

    processor->removeListener (&host);
}

// A widget's own edit is still not echoed back into it: a drag on the rate knob sets the
// parameter and leaves no refresh pending.
TEST_F (LfoWriteBack, OwnEditsRaiseNoRefresh)
{
    auto* fader = lfoPanel().getFreeRateFader();
    tick();
    ASSERT_FALSE (fader->isRefreshPending());

    rateKnob().setValue (3.0, juce::sendNotificationSync);
    EXPECT_NEAR (param ("lfoFreeRate").getValue(), 3.0, 1.0e-6);
    EXPECT_FALSE (fader->isRefreshPending());
}
