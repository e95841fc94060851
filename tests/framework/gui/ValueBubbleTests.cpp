#include <gtest/gtest.h>

#include "framework/gui/Fader.h"
#include "framework/gui/PopupBubbleComponent.h"
#include "framework/gui/VantelLookAndFeel.h"
#include "framework/gui/support/DesktopMouse.h"
#include "framework/gui/support/GuiTestSupport.h"
#include "framework/gui/support/WidgetTestProcessor.h"
#include "support/WaitUntil.h"

#include <cmath>
#include <thread>

using vantel::PopupBubbleComponent;
using vantel::test::WidgetTestProcessor;

//==============================================================================
TEST (PopupBubbleComponent, AppearsAfterItsDelayAndIsSizedByItsText)
{
    const movra_test::ScopedDisplayLock displayLock;
    vantel::VantelLookAndFeel lf;
    juce::Component owner;
    owner.setLookAndFeel (&lf);
    owner.setBounds (300, 300, 40, 40);

    PopupBubbleComponent bubble (&owner);
    EXPECT_EQ (&bubble.getLookAndFeel(), &lf);
    EXPECT_TRUE (bubble.isAlwaysOnTop());

    // Outside an editor the bubble font is the monospaced one at 20.
    movra_test::installQuietX11ErrorHandler();
    bubble.addToDesktop (0);
    bubble.setText ("0.50 dB");
    EXPECT_EQ (bubble.getWidth(), 20);      // nothing but the distance to the owner until it shows
    EXPECT_EQ (bubble.getHeight(), 20);

    const auto shownAt = juce::Time::getMillisecondCounterHiRes();
    bubble.show();
    EXPECT_TRUE (bubble.isWantedVisible());
    EXPECT_FALSE (bubble.isVisible());
    ASSERT_TRUE (movra_test::waitUntil ([&] { return bubble.isVisible(); }));
    EXPECT_GE (juce::Time::getMillisecondCounterHiRes() - shownAt, 180.0);

    EXPECT_FLOAT_EQ (bubble.getFont().getHeight(), 20.0f);
    EXPECT_EQ (bubble.getFont().getTypefacePtr(), lf.getMonoFont().getTypefacePtr());

    // Content: the text's width rounded up + 18 by trunc (1.6 x 20) = 32; 10 px to the owner all round.
    const int textWidth = (int) std::ceil (bubble.getFont().getStringWidthFloat ("0.50 dB"));
    EXPECT_EQ (bubble.getWidth(), textWidth + 18 + 20);
    EXPECT_EQ (bubble.getHeight(), 32 + 20);
    EXPECT_FALSE (bubble.getBounds().intersects (owner.getScreenBounds()));

    // Pointing at a point: no distance.
    bubble.setTextAt ("-12.00 dB", { 500, 500 });
    EXPECT_EQ (bubble.getWidth(), (int) std::ceil (bubble.getFont().getStringWidthFloat ("-12.00 dB")) + 18);
    EXPECT_EQ (bubble.getHeight(), 32);

    owner.setLookAndFeel (nullptr);
}

TEST (PopupBubbleComponent, FontFollowsTheEditorHeightAndTextTakesTheOwnersTooltipColour)
{
    WidgetTestProcessor processor;
    vantel::VantelLookAndFeel lf;

    struct Case { int editorHeight; float font; int contentHeight; };

    for (auto c : { Case { 350, 11.0f, 17 }, Case { 700, 20.0f, 32 }, Case { 875, 25.0f, 40 } })
    {
        vantel::test::SizedEditor editor (processor, 900, c.editorHeight);
        editor.setLookAndFeel (&lf);
        juce::Component owner;
        editor.addAndMakeVisible (owner);

        PopupBubbleComponent bubble (&owner);
        bubble.setVisible (true);
        EXPECT_FLOAT_EQ (bubble.getFont().getHeight(), c.font) << c.editorHeight;

        int w = 0, h = 0;
        bubble.getContentSize (w, h);
        EXPECT_EQ (h, c.contentHeight) << c.editorHeight;

        editor.setLookAndFeel (nullptr);
    }

    // The text colour is the owner's tooltip text colour, found up its parents.
    juce::Component parent, owner;
    parent.setLookAndFeel (&lf);
    parent.addAndMakeVisible (owner);
    parent.setColour (juce::TooltipWindow::textColourId, juce::Colour (0xffff0000));

    PopupBubbleComponent bubble (&owner);
    bubble.setVisible (true);
    bubble.setText ("8888");

    int w = 0, h = 0;
    bubble.getContentSize (w, h);
    juce::Image image (juce::Image::ARGB, w, h, true);
    {
        juce::Graphics g (image);
        bubble.paintContent (g, w, h);
    }

    int red = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (image.getPixelAt (x, y).getAlpha() > 0)
                red += image.getPixelAt (x, y).getRed() > 0 && image.getPixelAt (x, y).getGreen() == 0 ? 1 : -1000;

    EXPECT_GT (red, 0);
    parent.setLookAndFeel (nullptr);
}

//==============================================================================
namespace
{
    /** A fader of the "drive" parameter (-1..1 dB, step 0.1) with its value bubble switched on,
        in a window of its own. */
    struct BubbleFaderFixture : public ::testing::Test
    {
        BubbleFaderFixture()
        {
            fader.setLookAndFeel (&lf);
            fader.setSize (60, 120);
            fader.setValueBubbleEnabled (true);
            fader.setTooltip ("Drive");
            fader.refreshIfNeeded();
        }

        ~BubbleFaderFixture() override
        {
            fader.setLookAndFeel (nullptr);
        }

        vantel::Param& drive()      { return *processor.getParamById ("drive"); }

        WidgetTestProcessor processor;
        vantel::VantelLookAndFeel lf;
        vantel::Fader fader { processor, "drive" };
    };

    struct BubbleFaderMouseFixture : public BubbleFaderFixture
    {
        void SetUp() override   { ASSERT_TRUE (window.shown); }

        vantel::test::OnDesktop window { fader };
        vantel::test::DesktopMouse mouse { fader };
    };
}

TEST_F (BubbleFaderMouseFixture, HoveringShowsTheTooltipInABubbleThatAClickOrLeavingCloses)
{
    mouse.move ({ 30, 60 });
    auto* bubble = fader.getValueBubble();
    ASSERT_NE (bubble, nullptr);
    EXPECT_EQ (bubble->getText(), "Drive");
    EXPECT_TRUE (bubble->isOnDesktop());
    EXPECT_FALSE (bubble->isVisible());
    EXPECT_TRUE (movra_test::waitUntil ([&] { return fader.getValueBubble() != nullptr && fader.getValueBubble()->isVisible(); }));

    mouse.move ({ 300, 60 });
    EXPECT_EQ (fader.getValueBubble(), nullptr);

    mouse.move ({ 30, 60 });
    ASSERT_NE (fader.getValueBubble(), nullptr);
    mouse.press ({ 30, 60 });
    EXPECT_EQ (fader.getValueBubble(), nullptr);
    mouse.release ({ 30, 60 });
    mouse.move ({ 300, 60 });

    // No bubble when the switch is off, the tooltip empty or the widget disabled.
    fader.setValueBubbleEnabled (false);
    mouse.move ({ 30, 60 });
    EXPECT_EQ (fader.getValueBubble(), nullptr);
    mouse.move ({ 300, 60 });

    fader.setValueBubbleEnabled (true);
    fader.setTooltip ({});
    mouse.move ({ 30, 60 });
    EXPECT_EQ (fader.getValueBubble(), nullptr);
    mouse.move ({ 300, 60 });

    fader.setTooltip ("Drive");
    fader.setEnabled (false);
    mouse.move ({ 30, 60 });
    EXPECT_EQ (fader.getValueBubble(), nullptr);
}

TEST_F (BubbleFaderMouseFixture, TheTooltipAndTheBubbleShowTheValueAsItChanges)
{
    mouse.move ({ 30, 60 });
    ASSERT_NE (fader.getValueBubble(), nullptr);

    // A wheel notch moves the slider; the tooltip becomes the value and the bubble shows it.
    mouse.wheel ({ 30, 60 }, 0.2f);
    ASSERT_NE (drive().getValue(), 0.0);
    const auto text = fader.getSlider()->getTextFromValue (drive().getValue());
    EXPECT_TRUE (text.endsWith (" dB"));
    EXPECT_EQ (fader.getTooltip(), text);
    EXPECT_EQ (fader.getSlider()->getTooltip(), text);
    ASSERT_NE (fader.getValueBubble(), nullptr);
    EXPECT_EQ (fader.getValueBubble()->getText(), text);

    // Automation on the message thread reaches the tooltip at once.
    drive().setValue (-0.5, vantel::paramSourceHost, nullptr);
    EXPECT_EQ (fader.getTooltip(), "-0.5 dB");
}

TEST_F (BubbleFaderFixture, TheBubbleTakesTheWidgetsBubbleAndTooltipColours)
{
    fader.setColour (juce::BubbleComponent::backgroundColourId, juce::Colour (0xff112233));
    fader.setColour (juce::TooltipWindow::textColourId, juce::Colour (0xff445566));
    fader.sendLookAndFeelChange();

    vantel::test::OnDesktop window (fader);
    vantel::test::DesktopMouse mouse (fader);
    mouse.move ({ 30, 60 });

    auto* bubble = fader.getValueBubble();
    ASSERT_NE (bubble, nullptr);
    EXPECT_EQ (bubble->findColour (juce::BubbleComponent::backgroundColourId).getARGB(), 0xff112233u);
    EXPECT_EQ (bubble->findColour (juce::TooltipWindow::textColourId).getARGB(), 0xff445566u);
    EXPECT_EQ (bubble->findColour (juce::BubbleComponent::outlineColourId).getARGB(),
               lf.findColour (juce::BubbleComponent::outlineColourId).getARGB());
}

TEST_F (BubbleFaderFixture, WithTheBubbleOffTheTooltipIsLeftAlone)
{
    fader.setValueBubbleEnabled (false);
    drive().setValue (0.7, vantel::paramSourceHost, nullptr);
    fader.refreshIfNeeded();
    EXPECT_EQ (fader.getTooltip(), "Drive");
}

using BubbleFaderConcurrency = BubbleFaderFixture;

TEST_F (BubbleFaderConcurrency, AChangeOnAnotherThreadReachesTheTooltipOnTheMessageThread)
{
    std::thread host ([this]
    {
        for (int i = 0; i < 200; ++i)
            drive().setValue (-1.0 + 0.01 * i, vantel::paramSourceHost, nullptr);

        drive().setValue (0.3, vantel::paramSourceHost, nullptr);
    });

    // The message thread reads the tooltip while the host thread changes the value.
    while (fader.getTooltip() == "Drive" && ! fader.isRefreshPending())
        juce::Thread::yield();

    host.join();

    // Nothing was written to the tooltip off the message thread: the refresh applies it.
    EXPECT_EQ (fader.getTooltip(), "Drive");
    EXPECT_TRUE (fader.refreshIfNeeded());
    EXPECT_EQ (fader.getTooltip(), "0.3 dB");
    EXPECT_EQ (fader.getSlider()->getTooltip(), "0.3 dB");
}
