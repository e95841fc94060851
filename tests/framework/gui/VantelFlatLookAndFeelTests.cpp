/*
 * Tests VantelFlatLookAndFeel by asking it for colours and by having it draw into off-screen
 * images, which are then checked pixel by pixel. The drawing tests paint onto a uniform background
 * from blankFlatImage, so any pixel that differs from that colour was drawn by the method under
 * test. mouseEventFor supplies a synthetic hover event to drive an animator without a real mouse.
 * FrozenLookAndFeel forces the frozen branch of the drawing code. Tests that attach the
 * look-and-feel to a component call setLookAndFeel (nullptr) before they return.
 */
#include <gtest/gtest.h>

#include "framework/gui/AnimatedComponent.h"
#include "framework/gui/VantelFlatLookAndFeel.h"
#include "framework/gui/support/GuiTestSupport.h"

#include <memory>

using vantel::VantelColourIds;
using vantel::VantelFlatLookAndFeel;

namespace
{
    // Builds an event at the origin with zero pressure, orientation, rotation and tilt, one click
    // and no drag, with c as both the event component and the originator; only the component
    // matters to the animator's mouseEnter.
    juce::MouseEvent mouseEventFor (juce::Component& c)
    {
        auto source = juce::Desktop::getInstance().getMainMouseSource();
        return juce::MouseEvent (source, {}, {}, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, &c, &c, juce::Time::getCurrentTime(),
                                 {}, juce::Time::getCurrentTime(), 1, false);
    }

    juce::Image blankFlatImage (int w, int h, juce::Colour background = juce::Colours::white)
    {
        // The image is created cleared and is then filled, so every pixel starts at the background
        // colour and counts of differing pixels measure only what the test draws.
        juce::Image image (juce::Image::ARGB, w, h, true);
        juce::Graphics (image).fillAll (background);
        return image;
    }

    // A look-and-feel whose every control counts as frozen.
    struct FrozenLookAndFeel : public VantelFlatLookAndFeel
    {
        // Returns true for any component, so every drawing method takes its frozen path whatever
        // the control's state.
        bool isFrozen (const juce::Component&) const override   { return true; }
    };
}

//==============================================================================
TEST (VantelFlatLookAndFeel, FlatTableWinsOverTheBaseTable)
{
    VantelFlatLookAndFeel lf;

    // Each of these ids resolves to the flat table's value rather than the base table's value;
    // buttonColourId comes out fully transparent.
    EXPECT_EQ (lf.findColour (VantelColourIds::accentColourId).getARGB(), 0xff94b3d4u);
    EXPECT_EQ (lf.findColour (juce::PopupMenu::highlightedTextColourId).getARGB(), 0xffff0000u);
    EXPECT_EQ (lf.findColour (vantel::FilledPathButton::fillOverColourId).getARGB(), 0xff646464u);
    EXPECT_EQ (lf.findColour (juce::TextButton::buttonColourId).getARGB(), 0x00000000u);

    // Each table entry must be the colour findColour returns, so no later setting in the
    // constructor may override the table; on failure the id is printed in hex.
    for (auto& [colourId, argb] : VantelFlatLookAndFeel::getFlatColourTable())
        EXPECT_EQ (lf.findColour (colourId).getARGB(), argb) << std::hex << colourId;

    // Pins the table size, so adding or removing an entry means updating this count.
    EXPECT_EQ (VantelFlatLookAndFeel::getFlatColourTable().size(), 25u);

    // Entries the flat table leaves alone keep the base value.
    EXPECT_EQ (lf.findColour (VantelColourIds::spareColourId).getARGB(), 0xffd3d3d3u);
}

TEST (VantelFlatLookAndFeel, MenuAndAccentSetters)
{
    VantelFlatLookAndFeel lf;
    const juce::Colour menu (0xff202020), accent (0xff12ab34);

    // One call sets three popup ids to the colour itself and derives the two text ids from it with
    // contrasting (0.8).
    lf.setMenuColour (menu);
    for (auto id : { (int) juce::PopupMenu::backgroundColourId, (int) juce::PopupMenu::highlightedBackgroundColourId,
                     (int) juce::PopupMenu::headerTextColourId })
        EXPECT_EQ (lf.findColour (id), menu);

    EXPECT_EQ (lf.findColour (juce::PopupMenu::textColourId), menu.contrasting (0.8f));
    EXPECT_EQ (lf.findColour (VantelColourIds::popupMenuSectionHeaderColourId), menu.contrasting (0.8f));

    // One accent call must reach all five ids below, including ones from juce::PopupMenu and
    // juce::TextButton.
    lf.setAccentColour (accent);
    for (auto id : { (int) juce::PopupMenu::highlightedTextColourId, (int) VantelColourIds::accentColourId,
                     (int) juce::TextButton::textColourOnId, (int) VantelColourIds::iconDownColourId,
                     (int) VantelColourIds::barActiveColourId })
        EXPECT_EQ (lf.findColour (id), accent);
}

// With isMouseOver and isButtonDown both false in the draw call, only the button's own colour and
// its animator decide whether a background appears.
TEST (VantelFlatLookAndFeel, TextButtonBackgroundOnlyWhileHoveredOrAnimating)
{
    VantelFlatLookAndFeel lf;
    vantel::AnimatedComponent<juce::TextButton> button ("b");
    button.setLookAndFeel (&lf);
    button.setBounds (0, 0, 40, 20);
    // Binds the animator to this button; 120 is passed through as given.
    button.animator.setComponent (&button, 120);

    auto render = [&]
    {
        auto image = blankFlatImage (40, 20);
        juce::Graphics g (image);
        lf.drawButtonBackground (g, button, {}, false, false);
        return vantel::test::countPixelsDifferentFrom (image, juce::Colours::white);
    };

    // The flat table's transparent buttonColourId leaves every pixel white.
    EXPECT_EQ (render(), 0) << "transparent default draws nothing";

    button.setColour (juce::TextButton::buttonColourId, juce::Colours::darkblue);
    // An opaque colour alone is not enough: the animator has not yet moved.
    EXPECT_EQ (render(), 0) << "idle, not under the mouse";

    // mouseEnter starts the hover, and one direct timerCallback advances it without waiting for a
    // real timer, so the next render sees nonzero progress.
    button.animator.mouseEnter (mouseEventFor (button));
    button.animator.timerCallback();
    EXPECT_GT (render(), 0) << "the hover animation runs";

    button.setLookAndFeel (nullptr);
}

//==============================================================================
namespace
{
    struct TickCase
    {
        // tickShown is whether the centre pixel should be the accent (tick) colour rather than the
        // box face colour.
        bool ticked, pressed, tickShown;
    };

    // Draws a 32 by 32 box at the origin with isEnabled true and not highlighted, then samples its
    // centre, where the tick lands.
    juce::Colour centreOfTickBox (VantelFlatLookAndFeel& lf, juce::Button& button, bool ticked, bool pressed)
    {
        auto image = blankFlatImage (32, 32);
        {
            // The Graphics lives in its own scope so that it is gone before the image is read.
            juce::Graphics g (image);
            lf.drawTickBox (g, button, 0, 0, 32, 32, ticked, true, false, pressed);
        }
        return image.getPixelAt (16, 16);
    }
}

TEST (VantelFlatLookAndFeel, TickBoxOfAPlainButtonShowsTheFutureStateWhilePressed)
{
    VantelFlatLookAndFeel lf;
    juce::ToggleButton button;
    const auto accent = lf.findColour (VantelColourIds::accentColourId);
    const auto face = lf.findColour (VantelColourIds::tickBoxColourId);

    // The expected tick is ticked XOR pressed: a press previews the state the click will produce,
    // so an unticked box shows the tick while pressed and a ticked box hides it.
    const TickCase cases[] = {
        { false, false, false },
        { false, true,  true },
        { true,  false, true },
        { true,  true,  false },
    };

    for (auto& c : cases)
    {
        const auto centre = centreOfTickBox (lf, button, c.ticked, c.pressed);
        EXPECT_EQ (centre, c.tickShown ? accent : face) << "ticked " << c.ticked << " pressed " << c.pressed;
    }
}

TEST (VantelFlatLookAndFeel, DisabledTickBoxIsHalfAlphaWhateverItsEnabledArgument)
{
    VantelFlatLookAndFeel lf;
    juce::ToggleButton button;
    // The button is disabled but drawTickBox gets isEnabled true below; the button's own state
    // must win.
    button.setEnabled (false);

    // The image starts transparent rather than white, so the drawn alpha can be read directly.
    juce::Image image (juce::Image::ARGB, 32, 32, true);
    {
        juce::Graphics g (image);
        lf.drawTickBox (g, button, 0, 0, 32, 32, true, true, false, false);
    }

    // The outer box lies on nothing; the tick lies on the face, on the opaque ring.
    EXPECT_EQ (image.getPixelAt (2, 16).getAlpha(), 128);

    // The expected centre is built in drawing order: the opaque ring first, then the half-alpha
    // face, then the half-alpha accent tick. The tolerance of 2 per channel absorbs 8-bit blending
    // rounding.
    const auto ring = lf.findColour (VantelColourIds::sliderThumbColourId);
    const auto expected = ring.overlaidWith (lf.findColour (VantelColourIds::tickBoxColourId).withAlpha (0.5f))
                              .overlaidWith (lf.findColour (VantelColourIds::accentColourId).withAlpha (0.5f));
    const auto tick = image.getPixelAt (16, 16);
    EXPECT_NEAR (tick.getRed(), expected.getRed(), 2);
    EXPECT_NEAR (tick.getGreen(), expected.getGreen(), 2);
    EXPECT_NEAR (tick.getBlue(), expected.getBlue(), 2);
}

TEST (VantelFlatLookAndFeel, FrozenTickBoxUsesTheFrozenColour)
{
    FrozenLookAndFeel lf;
    juce::ToggleButton button;
    // Even a ticked box shows only the frozen colour at its centre, not the accent.
    const auto centre = centreOfTickBox (lf, button, true, false);
    EXPECT_EQ (centre, lf.findColour (VantelColourIds::frozenColourId));
}

//==============================================================================
TEST (VantelFlatLookAndFeel, PathButtonTurnsAQuarterAtFullHover)
{
    VantelFlatLookAndFeel lf;
    juce::Path bar;
    // A 20 by 2 bar, so the drawn shape is clearly wider than tall until it is rotated.
    bar.addRectangle (0.0f, 0.0f, 20.0f, 2.0f);

    vantel::FilledPathButton button ("bar", bar);
    button.setLookAndFeel (&lf);
    button.setBounds (0, 0, 40, 40);

    auto drawnBounds = [&] (double turns)
    {
        // The rotate property is read in turns: 0.25 is a quarter turn, which makes the bar
        // vertical.
        button.getProperties().set ("rotate", turns);
        auto image = blankFlatImage (40, 40);
        {
            juce::Graphics g (image);
            // isMouseOver is true, so the path is drawn at full size with no idle shrink.
            lf.drawFilledPathButton (g, button, true, false, {});
        }
        return vantel::test::boundsOfPixelsDifferentFrom (image, juce::Colours::white);
    };

    const auto flat = drawnBounds (0.0);
    const auto turned = drawnBounds (0.25);

    // Flat, the bar's width exceeds four times its height; turned, the ratio flips. A centre x
    // near 20 shows the rotation is about the middle of the 40 px button.
    EXPECT_GT (flat.getWidth(), 4 * flat.getHeight());
    EXPECT_GT (turned.getHeight(), 4 * turned.getWidth());
    EXPECT_NEAR (turned.getCentreX(), 20, 1);

    button.setLookAndFeel (nullptr);
}

TEST (VantelFlatLookAndFeel, PathButtonColoursAndNinetyPercentSizeWhenNotHovered)
{
    VantelFlatLookAndFeel lf;
    juce::Path square;
    square.addRectangle (0.0f, 0.0f, 10.0f, 10.0f);

    vantel::FilledPathButton button ("sq", square);
    button.setLookAndFeel (&lf);
    button.setBounds (0, 0, 100, 100);

    auto render = [&] (bool over, bool down)
    {
        auto image = blankFlatImage (100, 100);
        {
            juce::Graphics g (image);
            lf.drawFilledPathButton (g, button, over, down, {});
        }
        return image;
    };

    // Insets of 3 px; 94 px face, drawn at 90 % when not hovered.
    const auto idle = render (false, false);
    const auto idleBounds = vantel::test::boundsOfPixelsDifferentFrom (idle, juce::Colours::white);
    // 94 × 0.9 = 84.6, so a drawn width of 85 ± 1 confirms the 90 % shrink is applied about the
    // face's centre.
    EXPECT_NEAR (idleBounds.getWidth(), 85, 1);
    EXPECT_EQ (idle.getPixelAt (50, 50), lf.findColour (vantel::FilledPathButton::fillColourId));

    const auto over = render (true, false);
    // When hovered, the square fills the inset face exactly, from (3, 3) with size 94 by 94.
    EXPECT_EQ (vantel::test::boundsOfPixelsDifferentFrom (over, juce::Colours::white), juce::Rectangle<int> (3, 3, 94, 94));
    EXPECT_EQ (over.getPixelAt (50, 50), lf.findColour (vantel::FilledPathButton::fillOverColourId));

    // Pressed without hover selects fillOnColourId, which is sampled at the centre because the
    // shrunken shape still covers it.
    EXPECT_EQ (render (false, true).getPixelAt (50, 50), lf.findColour (vantel::FilledPathButton::fillOnColourId));

    // The button's own painting goes through the flat drawing.
    auto painted = blankFlatImage (100, 100);
    {
        juce::Graphics g (painted);
        button.paintEntireComponent (g, true);
    }
    EXPECT_EQ (painted.getPixelAt (50, 50), lf.findColour (vantel::FilledPathButton::fillColourId));

    button.setLookAndFeel (nullptr);
}

// With a plain juce::LookAndFeel_V4 attached, the button's paint leaves every pixel white.
TEST (FilledPathButton, PaintsNothingWithoutAFrameworkLookAndFeel)
{
    juce::LookAndFeel_V4 plain;
    juce::Path square;
    square.addRectangle (0.0f, 0.0f, 10.0f, 10.0f);

    vantel::FilledPathButton button ("sq", square);
    button.setLookAndFeel (&plain);
    button.setBounds (0, 0, 30, 30);

    auto image = blankFlatImage (30, 30);
    {
        juce::Graphics g (image);
        button.paintEntireComponent (g, true);
    }
    EXPECT_EQ (vantel::test::countPixelsDifferentFrom (image, juce::Colours::white), 0);

    button.setLookAndFeel (nullptr);
}

//==============================================================================
TEST (VantelFlatLookAndFeel, LabelFonts)
{
    VantelFlatLookAndFeel lf;
    juce::Slider slider;
    juce::Label inSlider, plain;
    // The label sits inside a slider, and its properties ask for double scale and vertical text.
    slider.addAndMakeVisible (inSlider);
    inSlider.setBounds (0, 0, 30, 10);
    inSlider.getProperties().set ("fontScale", 2.0);
    inSlider.getProperties().set ("vertical", true);

    // With these settings the expected height is 1.4 × the label's 30 px width, which is 42.
    EXPECT_FLOAT_EQ (lf.getLabelFont (inSlider).getHeight(), 1.4f * 30.0f);

    plain.setBounds (0, 0, 100, 20);
    // A label with no properties gets 14 at 20 px height and the regular typeface.
    EXPECT_FLOAT_EQ (lf.getLabelFont (plain).getHeight(), 14.0f);
    EXPECT_EQ (lf.getLabelFont (plain).getTypefaceName(), lf.getRegularFont().getTypefaceName());

    // The bold property only changes the typeface.
    plain.getProperties().set ("bold", true);
    EXPECT_EQ (lf.getLabelFont (plain).getTypefaceName(), lf.getBoldFont().getTypefaceName());
}

TEST (VantelFlatLookAndFeel, LabelDrawsVisibleText)
{
    VantelFlatLookAndFeel lf;
    juce::Label label ({}, "Drive");
    label.setLookAndFeel (&lf);
    label.setBounds (0, 0, 120, 30);

    // The background is black, so white or light text shows up as more than 20 changed pixels.
    auto image = blankFlatImage (120, 30, juce::Colours::black);
    {
        juce::Graphics g (image);
        lf.drawLabel (g, label);
    }
    EXPECT_GT (vantel::test::countPixelsDifferentFrom (image, juce::Colours::black), 20);

    label.setLookAndFeel (nullptr);
}

TEST (VantelFlatLookAndFeel, TabsAtTheLeftOutlineAllButTheContentSide)
{
    VantelFlatLookAndFeel lf;
    juce::TabbedButtonBar bar (juce::TabbedButtonBar::TabsAtLeft);
    bar.setLookAndFeel (&lf);
    // A pure red outline makes outline pixels easy to tell apart from tab fill and background.
    lf.setColour (juce::TabbedButtonBar::tabOutlineColourId, juce::Colours::red);
    bar.setBounds (0, 0, 30, 200);
    bar.addTab ("one", juce::Colours::black, -1);
    bar.addTab ("two", juce::Colours::black, -1);

    auto behind = blankFlatImage (30, 200);
    {
        juce::Graphics g (behind);
        lf.drawTabAreaBehindFrontButton (bar, g, 30, 200);
    }
    // With tabs at the left, the area behind the front tab is a single one-pixel column at x = 29,
    // the bar's right edge where the content begins.
    EXPECT_EQ (vantel::test::boundsOfPixelsDifferentFrom (behind, juce::Colours::white), juce::Rectangle<int> (29, 0, 1, 200));

    auto* tab = bar.getTabButton (1);
    ASSERT_NE (tab, nullptr);
    const auto area = tab->getActiveArea();

    auto image = blankFlatImage (tab->getWidth(), tab->getHeight());
    {
        juce::Graphics g (image);
        // The tab is drawn neither hovered nor pressed. Its outline is then sampled on each side
        // at the middle of its active area.
        lf.drawTabButton (*tab, g, false, false);
    }

    const int midY = area.getCentreY();
    EXPECT_EQ (image.getPixelAt (area.getX(), midY), juce::Colours::red) << "left";
    EXPECT_NE (image.getPixelAt (area.getRight() - 1, midY), juce::Colours::red) << "right (content side)";
    EXPECT_EQ (image.getPixelAt (area.getCentreX(), area.getY()), juce::Colours::red) << "top";
    EXPECT_EQ (image.getPixelAt (area.getCentreX(), area.getBottom() - 1), juce::Colours::red) << "bottom";

    bar.setLookAndFeel (nullptr);
}

TEST (VantelFlatLookAndFeel, EditorRelativeSize)
{
    juce::Component loose;
    // A component with no editor above it gets the last argument, 5, unchanged.
    EXPECT_FLOAT_EQ (vantel::getEditorRelativeSize (loose, 0.1f, 20.0f, 5.0f), 5.0f);

    movra_test::TestProcessor processor;
    auto editor = std::make_unique<vantel::test::SizedEditor> (processor, 400, 300);
    juce::Component inner, child;
    editor->addAndMakeVisible (inner);
    inner.addAndMakeVisible (child);

    // 0.1 of the editor's 300 px side gives 30, even though child is two levels below the editor.
    EXPECT_FLOAT_EQ (vantel::getEditorRelativeSize (child, 0.1f, 20.0f, 5.0f), 30.0f);
    // 0.01 × 300 = 3, which is raised to the third argument, 20, so that argument acts as a floor.
    EXPECT_FLOAT_EQ (vantel::getEditorRelativeSize (child, 0.01f, 20.0f, 5.0f), 20.0f);
    // With a floor of 0 nothing is raised, and a direct child of the editor gets the same 30.
    EXPECT_FLOAT_EQ (vantel::getEditorRelativeSize (inner, 0.1f, 0.0f, 5.0f), 30.0f);

    // Takes the children out of the hierarchy explicitly before the locals are destroyed.
    inner.removeChildComponent (&child);
    editor->removeChildComponent (&inner);
}
