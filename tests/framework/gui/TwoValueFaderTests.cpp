#include <gtest/gtest.h>

#include "framework/gui/TwoValueFader.h"
#include "framework/gui/VantelLookAndFeel.h"
#include "framework/gui/support/DesktopMouse.h"
#include "framework/gui/support/WidgetTestProcessor.h"
#include "support/WaitUntil.h"

#include <thread>
#include <vector>

using vantel::TwoValueFader;
using vantel::test::WidgetTestProcessor;

namespace
{
    /** Which parameters' host gestures began and ended, by index. */
    struct GestureLog : juce::AudioProcessorListener
    {
        void audioProcessorParameterChanged (juce::AudioProcessor*, int, float) override {}
        void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}
        void audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int i) override  { begins.push_back (i); }
        void audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int i) override    { ends.push_back (i); }
        std::vector<int> begins, ends;
    };

    /** A 200 x 100 fader of the range "fine" (minimum thumb, 0..1, step 0.01) to "smooth"
        (maximum thumb), inside a window of its own. */
    struct TwoValueFaderFixture : public ::testing::Test
    {
        TwoValueFaderFixture()
        {
            param ("smooth").setValue (0.9, vantel::paramSourceLoad, nullptr);
            param ("fine").setValue (0.25, vantel::paramSourceLoad, nullptr);

            window.setLookAndFeel (&lf);
            window.setSize (240, 140);
            fader = std::make_unique<TwoValueFader> (processor, "fine", "smooth");
            fader->setBounds (20, 20, 200, 100);
            window.addAndMakeVisible (*fader);
            fader->refreshIfNeeded();

            processor.getUndoManager().clearUndoHistory();
            processor.addListener (&gestures);
            fineIndex = processor.getParamSet().indexOf (processor.getParamById ("fine"));
            smoothIndex = processor.getParamSet().indexOf (processor.getParamById ("smooth"));
        }

        ~TwoValueFaderFixture() override
        {
            fader.reset();
            processor.removeListener (&gestures);
            window.setLookAndFeel (nullptr);
        }

        vantel::Param& param (const char* id)   { return *processor.getParamById (id); }

        /** Where a thumb of the value sits, in the window. */
        juce::Point<float> thumbAt (double value)
        {
            auto& slider = fader->getSlider();
            const auto inSlider = juce::Point<float> (slider.getPositionOfValue (value), (float) slider.getHeight() / 2.0f);
            return window.getLocalPoint (&slider, inSlider);
        }

        WidgetTestProcessor processor;
        vantel::VantelLookAndFeel lf;
        juce::Component window;
        std::unique_ptr<TwoValueFader> fader;
        GestureLog gestures;
        int fineIndex = -1, smoothIndex = -1;
    };
}

//==============================================================================
TEST (TwoValueFaderLayout, SliderOverTwoLabelsAtTheEdges)
{
    WidgetTestProcessor processor;
    vantel::VantelLookAndFeel lf;

    struct Case { int w, h; juce::Rectangle<int> slider, first, second; };

    for (auto c : { Case { 200, 100, { 0, 10, 200, 50 }, { 0, 50, 66, 40 },  { 134, 50, 66, 40 } },
                    Case { 100, 41,  { 0, 4, 100, 20 },  { 0, 20, 33, 16 },   { 67, 20, 33, 16 } },
                    Case { 10, 10,   { 0, 1, 10, 5 },    { 0, 5, 3, 4 },      { 7, 5, 3, 4 } },
                    Case { 90, 300,  { 0, 30, 90, 150 }, { 0, 150, 30, 120 }, { 60, 150, 30, 120 } } })
    {
        TwoValueFader fader (processor, "fine", "smooth");
        fader.setLookAndFeel (&lf);
        fader.setSize (c.w, c.h);

        EXPECT_EQ (fader.getSlider().getBounds(), c.slider) << c.w << " x " << c.h;
        EXPECT_EQ (fader.getValueLabel (0)->getBounds(), c.first) << c.w << " x " << c.h;
        EXPECT_EQ (fader.getValueLabel (1)->getBounds(), c.second) << c.w << " x " << c.h;
        EXPECT_EQ (fader.getValueLabel (0)->getJustificationType(), juce::Justification (juce::Justification::topLeft));
        EXPECT_EQ (fader.getValueLabel (1)->getJustificationType(), juce::Justification (juce::Justification::topRight));
        fader.setLookAndFeel (nullptr);
    }

    TwoValueFader bare (processor, "fine", "smooth", juce::Slider::TwoValueVertical, false);
    bare.setSize (30, 120);
    EXPECT_EQ (bare.getSlider().getBounds(), juce::Rectangle<int> (0, 0, 30, 120));
    EXPECT_EQ (bare.getSlider().getSliderStyle(), juce::Slider::TwoValueVertical);
    EXPECT_EQ (bare.getValueLabel (0), nullptr);
}

TEST_F (TwoValueFaderFixture, ARefreshShowsBothValuesWithoutWritingBack)
{
    EXPECT_NEAR (fader->getSlider().getMinValue(), 0.25, 1.0e-6);
    EXPECT_NEAR (fader->getSlider().getMaxValue(), 0.9, 1.0e-6);
    EXPECT_EQ (fader->getValueLabel (0)->getText(), "0.25");
    EXPECT_EQ (fader->getValueLabel (1)->getText(), "0.90");

    const int changes = processor.changes;
    param ("fine").setValue (0.4, vantel::paramSourceHost, nullptr);
    param ("smooth").setValue (0.6, vantel::paramSourceMidi, nullptr);
    EXPECT_TRUE (fader->refreshIfNeeded());

    EXPECT_NEAR (fader->getSlider().getMinValue(), 0.4, 1.0e-6);
    EXPECT_NEAR (fader->getSlider().getMaxValue(), 0.6, 1.0e-6);
    EXPECT_EQ (fader->getValueLabel (0)->getText(), "0.40");
    EXPECT_EQ (fader->getValueLabel (1)->getText(), "0.60");
    EXPECT_EQ (processor.changes, changes + 2);
    EXPECT_TRUE (gestures.begins.empty());
    EXPECT_FALSE (processor.getUndoManager().canUndo());
}

TEST_F (TwoValueFaderFixture, DraggingAThumbIsOneUndoStepInsideThatThumbsGesture)
{
    vantel::test::OnDesktop onDesktop (window);
    vantel::test::DesktopMouse mouse (window);

    for (auto [value, index] : { std::pair { 0.9, 0 }, std::pair { 0.25, 1 } })
    {
        gestures.begins.clear();
        gestures.ends.clear();

        const int thumbIndex = value > 0.5 ? smoothIndex : fineIndex;
        const auto from = thumbAt (value);
        mouse.move (from);
        mouse.press (from);
        mouse.drag (from.translated (-10.0f, 0.0f));
        EXPECT_EQ (fader->getDraggedThumb(), value > 0.5 ? 2 : 1);
        mouse.drag (from.translated (-30.0f, 0.0f));
        mouse.release (from.translated (-30.0f, 0.0f));

        // The gesture that ends is that of the thumb that was dragged.
        EXPECT_EQ (gestures.begins, std::vector<int> { thumbIndex }) << index;
        EXPECT_EQ (gestures.ends, std::vector<int> { thumbIndex }) << index;
        EXPECT_EQ (fader->getDraggedThumb(), 0);
    }

    EXPECT_LT (param ("smooth").getValue(), 0.9 - 0.1);
    EXPECT_LT (param ("fine").getValue(), 0.25 - 0.1);
    EXPECT_FALSE (fader->isRefreshPending());
    EXPECT_EQ (fader->getValueLabel (1)->getText(), fader->getSlider().getTextFromValue (fader->getSlider().getMaxValue()));

    ASSERT_TRUE (processor.getUndoManager().undo());
    EXPECT_EQ (param ("fine").getValue(), 0.25);
    ASSERT_TRUE (processor.getUndoManager().undo());
    EXPECT_NEAR (param ("smooth").getValue(), 0.9, 1.0e-9);
    EXPECT_FALSE (processor.getUndoManager().canUndo());
}

TEST_F (TwoValueFaderFixture, DestroyedDuringADragItEndsTheDraggedThumbsGesture)
{
    vantel::test::OnDesktop onDesktop (window);
    vantel::test::DesktopMouse mouse (window);

    const auto from = thumbAt (0.9);
    mouse.move (from);
    mouse.press (from);
    mouse.drag (from.translated (-20.0f, 0.0f));
    ASSERT_EQ (gestures.begins, std::vector<int> { smoothIndex });

    fader.reset();
    EXPECT_EQ (gestures.ends, std::vector<int> { smoothIndex });
    mouse.release (from.translated (-20.0f, 0.0f));
}

TEST_F (TwoValueFaderFixture, TypedValuesSetTheirThumbInAGestureAndGarbageChangesNothing)
{
    fader->getValueLabel (0)->setText ("0.3", juce::sendNotificationSync);
    ASSERT_TRUE (movra_test::waitUntil ([&] { return std::abs (param ("fine").getValue() - 0.3) < 1.0e-6; }));
    EXPECT_EQ (gestures.begins.size(), 2u);
    EXPECT_EQ (gestures.ends.size(), 2u);

    // Above the maximum the minimum stops at the maximum.
    fader->getValueLabel (0)->setText ("5", juce::sendNotificationSync);
    ASSERT_TRUE (movra_test::waitUntil ([&] { return std::abs (param ("fine").getValue() - 0.9) < 1.0e-6; }));

    const auto before = std::pair { param ("fine").getValue(), param ("smooth").getValue() };
    fader->getValueLabel (1)->setText ("abc", juce::sendNotificationSync);
    ASSERT_TRUE (movra_test::waitForPostedMessages());
    EXPECT_EQ (std::pair (param ("fine").getValue(), param ("smooth").getValue()), before);
    EXPECT_EQ (fader->getValueLabel (1)->getText(), fader->getSlider().getTextFromValue (before.second));

    ASSERT_TRUE (processor.getUndoManager().undo());
    EXPECT_NEAR (param ("fine").getValue(), 0.3, 1.0e-6);
}

using TwoValueFaderConcurrency = TwoValueFaderFixture;

TEST_F (TwoValueFaderConcurrency, WithTheBubbleOnAChangeOnAnotherThreadReachesTheTooltipOnTheMessageThread)
{
    fader->setValueBubbleEnabled (true);
    fader->setTooltip ("Range");

    std::thread host ([this]
    {
        for (int i = 0; i < 100; ++i)
            param ("smooth").setValue (0.5 + 0.004 * i, vantel::paramSourceHost, nullptr);

        param ("smooth").setValue (0.75, vantel::paramSourceHost, nullptr);
    });

    while (fader->getTooltip() == "Range" && ! fader->isRefreshPending())
        juce::Thread::yield();

    host.join();
    EXPECT_EQ (fader->getTooltip(), "Range");
    EXPECT_TRUE (fader->refreshIfNeeded());
    EXPECT_EQ (fader->getTooltip(), "0.75");
    EXPECT_EQ (fader->getSlider().getTooltip(), "0.75");
}
