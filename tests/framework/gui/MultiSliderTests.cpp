/*
 * Tests for the multi-slider component and the widget that binds it to parameters. The component
 * tests build a MultiSliderComponent and size it. They drive it through a desktop mouse or by
 * direct calls, then check slider bounds, values, listener events, opacity and pixels. The widget
 * tests share a fixture holding a WidgetTestProcessor and a three-parameter MultisliderWidget. The
 * fixture refreshes once, then clears the processor's change count and undo history, so each test
 * counts only its own writes, gestures and undo steps.
 */
#include <gtest/gtest.h>

#include "framework/gui/MultiSliderComponent.h"
#include "framework/gui/MultisliderWidget.h"
#include "framework/gui/PopupBubbleComponent.h"
#include "framework/gui/VantelLookAndFeel.h"
#include "framework/gui/support/DesktopMouse.h"
#include "framework/gui/support/WidgetTestProcessor.h"
#include "support/WaitUntil.h"

#include <vector>

using vantel::MultiSliderComponent;
using vantel::test::WidgetTestProcessor;

namespace
{
    // One listener callback as recorded: its kind letter and slider index. Equality lets a whole
    // log be compared with a single EXPECT_EQ.
    struct Event
    {
        char kind;      // 's' drag started, 'v' value changed, 'e' drag ended
        int index;
        bool operator== (const Event& other) const { return kind == other.kind && index == other.index; }
    };

    // Prints an event as its letter and index, e.g. s3, so a failed log comparison reads as a
    // plain sequence.
    std::ostream& operator<< (std::ostream& os, const Event& e)     { return os << e.kind << e.index; }

    // Records every callback in arrival order, so a test can check which sliders got gestures and
    // how begin, change and end interleave.
    struct EventLog : MultiSliderComponent::Listener
    {
        void multiSliderValueChanged (MultiSliderComponent*, int i) override   { events.push_back ({ 'v', i }); }
        void multiSliderDragStarted (MultiSliderComponent*, int i) override    { events.push_back ({ 's', i }); }
        void multiSliderDragEnded (MultiSliderComponent*, int i) override      { events.push_back ({ 'e', i }); }
        std::vector<Event> events;
    };

    // Reads the current value of each slider, index 0 first.
    std::vector<double> valuesOf (const MultiSliderComponent& m)
    {
        std::vector<double> values;
        for (int i = 0; i < m.getNumSliders(); ++i)
            values.push_back (m.getSlider (i)->getValue());
        return values;
    }

    void expectValues (const MultiSliderComponent& m, std::vector<double> expected)
    {
        const auto values = valuesOf (m);
        // Stops this helper at a count mismatch so the loop never reads past the end of expected;
        // the calling test keeps running.
        ASSERT_EQ (values.size(), expected.size());

        for (size_t i = 0; i < values.size(); ++i)
            EXPECT_NEAR (values[i], expected[i], 1.0e-6) << "slider " << i;
    }
}

//==============================================================================
TEST (MultiSliderComponent, SlidersShareTheWidthAndValuesFollowTheMouseHeight)
{
    // Widths match width / sliders truncated, so 100 / 8 gives 12. Left edges sit near i * width /
    // sliders, so 200 / 3 = 66.67 is expected as 67.
    struct Case { int sliders, width; std::vector<int> xs; int sliderWidth; };

    for (const auto& c : { Case { 3, 100, { 0, 33, 67 }, 33 },
                           Case { 4, 90, { 0, 22, 45, 68 }, 22 },
                           Case { 1, 50, { 0 }, 50 },
                           Case { 8, 100, { 0, 12, 25, 38, 50, 62, 75, 88 }, 12 } })
    {
        MultiSliderComponent m (c.sliders);
        m.setSize (c.width, 80);

        for (int i = 0; i < c.sliders; ++i)
        {
            EXPECT_EQ (m.getSlider (i)->getBounds(), juce::Rectangle<int> (c.xs[(size_t) i], 0, c.sliderWidth, 80))
                << c.sliders << " sliders, slider " << i;
        }

        // Positions left or right of the component map to the first or last slider rather than to
        // an invalid index.
        EXPECT_EQ (m.getIndexAt (-5.0f), 0);
        EXPECT_EQ (m.getIndexAt ((float) c.width + 5.0f), c.sliders - 1);
    }

    // Values run linearly from maximum at y 0 to minimum at y = height, here 100. For -12..12 at y
    // 75 that is 12 - 24 x 0.75 = -6; for 0..10 at y 10 it is 10 - 1 = 9.
    struct Value { double minimum, maximum; float y; double value; };

    for (auto v : { Value { 0, 1, 0, 1 }, Value { 0, 1, 100, 0 }, Value { 0, 1, 25, 0.75 },
                    Value { -12, 12, 50, 0 }, Value { -12, 12, 75, -6 }, Value { 0, 10, 10, 9 } })
    {
        MultiSliderComponent m (2, v.minimum, v.maximum);
        m.setSize (40, 100);
        EXPECT_NEAR (m.getValueForY (v.y), v.value, 1.0e-9) << v.y;
    }
}

TEST (MultiSliderComponent, AFastStrokeDrawsAStraightLineOverTheSlidersItSkips)
{
    vantel::VantelLookAndFeel lf;
    MultiSliderComponent m (10);
    m.setLookAndFeel (&lf);
    // Ten sliders in 100 pixels are 10 wide each, and with height 100 a point at y sets 1 - y /
    // 100.
    m.setSize (100, 100);
    EventLog log;
    m.addListener (&log);

    vantel::test::OnDesktop window (m);
    vantel::test::DesktopMouse mouse (m);

    mouse.move ({ 5, 90 });
    // x 5 is slider 0 and y 90 gives 0.1; the press alone sets only that slider.
    mouse.press ({ 5, 90 });
    expectValues (m, { 0.1, 0, 0, 0, 0, 0, 0, 0, 0, 0 });
    EXPECT_EQ (m.getCurrentIndex(), 0);

    // From slider 0 at y 90 to slider 5 at y 10 in one move: sliders 1 to 4 lie on the line.
    mouse.drag ({ 55, 10 });
    // The line runs in slider-index versus value terms: 0.1 to 0.9 over five steps adds 0.16 per
    // slider.
    expectValues (m, { 0.1, 0.26, 0.42, 0.58, 0.74, 0.9, 0, 0, 0, 0 });

    // And back to slider 2 at y 50: 4 and 3 on the line from (5, 10) to (2, 50).
    mouse.drag ({ 25, 50 });
    // Slider 4 lies a third of the way from slider 5 back to 2, at y 10 + 40 / 3, giving 1 - 70 /
    // 300. Slider 3 at two thirds gives 1 - 110 / 300. Sliders 0, 1 and 5 keep their values.
    expectValues (m, { 0.1, 0.26, 0.5, 1.0 - 110.0 / 300.0, 1.0 - 70.0 / 300.0, 0.9, 0, 0, 0, 0 });

    mouse.release ({ 25, 50 });
    // Release ends the stroke, so no slider is current.
    EXPECT_EQ (m.getCurrentIndex(), -1);

    // Every slider touched is one gesture, its value told inside it.
    const std::vector<Event> expected {
        { 's', 0 }, { 'v', 0 },
        { 'e', 0 }, { 's', 1 }, { 'v', 1 }, { 'e', 1 }, { 's', 2 }, { 'v', 2 }, { 'e', 2 }, { 's', 3 }, { 'v', 3 },
        { 'e', 3 }, { 's', 4 }, { 'v', 4 }, { 'e', 4 }, { 's', 5 }, { 'v', 5 },
        { 'e', 5 }, { 's', 4 }, { 'v', 4 }, { 'e', 4 }, { 's', 3 }, { 'v', 3 }, { 'e', 3 }, { 's', 2 }, { 'v', 2 },
        { 'e', 2 }
    };
    // Each gesture ends before the next slider's begins. Slider 5's gesture stays open until the
    // stroke moves on, and the release closes slider 2's.
    EXPECT_EQ (log.events, expected);

    // Out of the component the values stay in range.
    mouse.move ({ 95, 5 });
    mouse.press ({ 95, 5 });
    // Above the top, slider 9 pins at the maximum. The next drag jumps to slider 8 far below the
    // bottom, which pins at the minimum.
    mouse.drag ({ 95, -40 });
    mouse.drag ({ 85, 300 });
    mouse.release ({ 85, 300 });
    EXPECT_EQ (m.getSlider (9)->getValue(), 1.0);
    EXPECT_EQ (m.getSlider (8)->getValue(), 0.0);

    m.removeListener (&log);
    m.setLookAndFeel (nullptr);
}

TEST (MultiSliderComponent, OpaqueExactlyWithAnOpaqueBackgroundAndDrawnByTheLookAndFeel)
{
    vantel::VantelLookAndFeel lf;
    MultiSliderComponent m (4);
    m.setLookAndFeel (&lf);
    m.setSize (120, 60);
    // Opacity is expected to follow the background colour's alpha. The explicit call recomputes it
    // once the look-and-feel is set; JUCE's setColour calls colourChanged for the later checks.
    m.colourChanged();
    EXPECT_TRUE (m.isOpaque());

    m.setColour (vantel::VantelColourIds::multiSliderBackgroundColourId, juce::Colours::red.withAlpha (0.5f));
    EXPECT_FALSE (m.isOpaque());

    m.setColour (vantel::VantelColourIds::multiSliderBackgroundColourId, juce::Colour (0xff203040));
    EXPECT_TRUE (m.isOpaque());

    // Empty sliders show the background; a full one is a bar in the bar colour.
    m.getSlider (3)->setValue (1.0);
    m.setColour (vantel::VantelColourIds::multiSliderBarColourId, juce::Colour (0xff30c040));
    // At 120 by 60, four sliders are 30 wide each: x 45 is slider 1, still at zero, and x 105 is
    // slider 3, set to full.
    const auto image = m.createComponentSnapshot (m.getLocalBounds());
    // An empty slider draws nothing over the opaque background, so this pixel is exactly the
    // background colour.
    EXPECT_EQ (image.getPixelAt (45, 30).getARGB(), 0xff203040u);
    EXPECT_GT (image.getPixelAt (105, 30).getGreen(), image.getPixelAt (105, 30).getRed());
    EXPECT_NE (image.getPixelAt (105, 30).getARGB(), 0xff203040u);

    m.setLookAndFeel (nullptr);
}

//==============================================================================
namespace
{
    struct MultisliderWidgetFixture : public ::testing::Test
    {
        // At 90 pixels wide each of the three sliders is 30 wide; the refresh loads the parameter
        // values before the history is cleared.
        MultisliderWidgetFixture()
        {
            // A stroke puts the value bubble on the desktop.
            movra_test::installQuietX11ErrorHandler();
            widget.setLookAndFeel (&lf);
            widget.setSize (90, 100);
            widget.refreshIfNeeded();
            processor.getUndoManager().clearUndoHistory();
            processor.changes = 0;
        }

        ~MultisliderWidgetFixture() override
        {
            widget.setLookAndFeel (nullptr);
        }

        // Dereferences the looked-up parameter without a check, so the id has to exist in the
        // processor.
        vantel::Param& param (const char* id)   { return *processor.getParamById (id); }

        WidgetTestProcessor processor;
        vantel::VantelLookAndFeel lf;
        // Three sliders bound to fine, smooth and drive, shown on a 0 to 1 range.
        vantel::MultisliderWidget widget { processor, { "fine", "smooth", "drive" }, 0.0, 1.0 };
    };
}

TEST_F (MultisliderWidgetFixture, ARefreshShowsTheParametersWithoutWritingBack)
{
    // The fixture's refresh has already shown fine's value, 0.5.
    EXPECT_NEAR (widget.getMultiSlider().getSlider (0)->getValue(), 0.5, 1.0e-9);

    param ("fine").setValue (0.25, vantel::paramSourceHost, nullptr);
    param ("smooth").setValue (0.75, vantel::paramSourceMidi, nullptr);
    param ("drive").setValue (-0.5, vantel::paramSourceHost, nullptr);
    // Taken after the host and MIDI writes, so the check below sees only what the refresh itself
    // would send.
    const int changes = processor.changes;

    EXPECT_TRUE (widget.refreshIfNeeded());
    expectValues (widget.getMultiSlider(), { 0.25, 0.75, 0.0 });   // drive clamped to the range

    // Lets posted messages run before counting, so a write-back delivered later would still show
    // up.
    ASSERT_TRUE (movra_test::waitForPostedMessages());
    EXPECT_EQ (processor.changes, changes);
    EXPECT_EQ (processor.gestureBegins, 0);
    EXPECT_FALSE (processor.getUndoManager().canUndo());
}

TEST_F (MultisliderWidgetFixture, AStrokeSetsEachParameterInItsOwnGestureAndUndoStep)
{
    vantel::test::OnDesktop window (widget);
    vantel::test::DesktopMouse mouse (widget);

    mouse.move ({ 15, 80 });
    // x 15 is slider 0 of three 30-pixel sliders, and y 80 of 100 gives 0.2, shown with two
    // decimals.
    mouse.press ({ 15, 80 });

    // While a slider is drawn a bubble shows its value.
    auto* bubble = widget.getDragBubble();
    ASSERT_NE (bubble, nullptr);
    EXPECT_TRUE (bubble->isVisible());
    EXPECT_TRUE (bubble->isOnDesktop());
    EXPECT_EQ (bubble->getText(), "0.20");
    EXPECT_EQ (bubble->getOwner(), widget.getMultiSlider().getSlider (0));

    // Dragging to slider 2 at y 40 sets 0.6; slider 1, halfway along the line, gets 0.4.
    mouse.drag ({ 75, 40 });
    EXPECT_NE (widget.getDragBubble(), nullptr);
    mouse.release ({ 75, 40 });
    EXPECT_EQ (widget.getDragBubble(), nullptr);

    EXPECT_NEAR (param ("fine").getValue(), 0.2, 1.0e-9);
    EXPECT_NEAR (param ("smooth").getValue(), 0.4, 1.0e-9);
    EXPECT_NEAR (param ("drive").getValue(), 0.6, 1.0e-6);
    EXPECT_EQ (processor.gestureBegins, 3);
    EXPECT_EQ (processor.gestureEnds, 3);

    // The widget's own edits raise no refresh.
    EXPECT_FALSE (widget.isRefreshPending());

    // Three undo steps, one per parameter, restore the values from before the stroke.
    for (int undo = 0; undo < 3; ++undo)
        ASSERT_TRUE (processor.getUndoManager().undo());

    EXPECT_FALSE (processor.getUndoManager().canUndo());
    EXPECT_NEAR (param ("fine").getValue(), 0.5, 1.0e-9);
    EXPECT_NEAR (param ("smooth").getValue(), 0.0, 1.0e-9);
    EXPECT_NEAR (param ("drive").getValue(), 0.0, 1.0e-9);
}

TEST_F (MultisliderWidgetFixture, DestroyedDuringAStrokeItEndsTheOpenGesture)
{
    // A separate two-slider widget, 60 wide, so x 45 falls on slider 1. The unique_ptr lets the
    // test destroy it mid-stroke.
    auto other = std::make_unique<vantel::MultisliderWidget> (processor, juce::StringArray { "fine", "smooth" }, 0.0, 1.0);
    other->setSize (60, 100);
    auto& m = other->getMultiSlider();

    // A press as the multi-slider gets it: the widget opens the gesture of slider 1.
    const auto event = juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), { 45, 50 }, {}, 0.0f, 0.0f,
                                         0.0f, 0.0f, 0.0f, &m, &m, juce::Time::getCurrentTime(), { 45, 50 },
                                         juce::Time::getCurrentTime(), 1, false);
    // mouseDown is called directly, with no window or release, so the gesture stays open.
    m.mouseDown (event);
    EXPECT_EQ (processor.gestureBegins, 1);

    other.reset();
    EXPECT_EQ (processor.gestureEnds, 1);
}
