/*
 * Checks the plugin-windows look-and-feel by rendering its draw methods into offscreen images and
 * probing single pixels. It covers the colour table taken from the accent at construction, text
 * buttons and their states, toggles and tick boxes, text editors, combo boxes, window frames,
 * resizers and title bars. The helpers in the anonymous namespace fill an image with a known
 * background, run a drawing lambda on it, count pixels of one colour and compare colours channel
 * by channel within a tolerance. Tests that attach the look-and-feel to a component detach it
 * again before the component is destroyed. The keyboard-focus test alone puts a real window on the
 * desktop.
 */
#include <gtest/gtest.h>

#include "support/DisplayLock.h"
#include "support/WaitUntil.h"
#include "support/X11Connect.h"

#include "framework/gui/PluginWindowsLookAndFeel.h"
#include "framework/gui/support/GuiTestSupport.h"
#include "support/X11ErrorHandler.h"

#include <cstdlib>

using vantel::PluginWindowsLookAndFeel;
using vantel::VantelColourIds;

namespace
{
    // This is the accent that the colour table is expected to hold after construction. The
    // tick-box and combo-box expectations below are computed from it.
    const juce::Colour accent (0xff94b3d4);

    // Blended drawing lands on a known colour. Passing transparentBlack keeps alpha readable for
    // rounded-corner checks.
    juce::Image blankImage (int w, int h, juce::Colour background = juce::Colours::white)
    {
        juce::Image image (juce::Image::ARGB, w, h, true);
        juce::Graphics (image).fillAll (background);
        return image;
    }

    // The Graphics lives only inside the inner block, so all drawing has finished before the image
    // is returned.
    template <typename Draw>
    juce::Image render (int w, int h, Draw&& draw, juce::Colour background = juce::Colours::white)
    {
        auto image = blankImage (w, h, background);
        {
            juce::Graphics g (image);
            draw (g);
        }
        return image;
    }

    int countPixels (const juce::Image& image, juce::Colour colour)
    {
        // Matching pixels are the total minus the differing ones. For example, a 100x100 image
        // with 30 differing pixels gives 10000 - 30 = 9970.
        return image.getWidth() * image.getHeight() - vantel::test::countPixelsDifferentFrom (image, colour);
    }

    ::testing::AssertionResult near (juce::Colour actual, juce::Colour expected, int tolerance = 1)
    {
        // Each of red, green, blue and alpha may differ by at most the tolerance, which defaults
        // to 1. This absorbs rounding in blended and anti-aliased pixels. On failure, the message
        // shows both colours.
        for (auto [a, e] : { std::pair { actual.getRed(), expected.getRed() }, { actual.getGreen(), expected.getGreen() },
                             { actual.getBlue(), expected.getBlue() }, { actual.getAlpha(), expected.getAlpha() } })
            if (std::abs ((int) a - (int) e) > tolerance)
                return ::testing::AssertionFailure() << actual.toDisplayString (true) << " is not "
                                                     << expected.toDisplayString (true);

        return ::testing::AssertionSuccess();
    }
}

//==============================================================================
TEST (PluginWindowsLookAndFeel, ColourTableDerivesFromTheAccentAtConstruction)
{
    PluginWindowsLookAndFeel lf;

    // Several rows equal the accent 0xff94b3d4. Others, such as fillOnColourId 0xff697f97 and the
    // highlighted cell 0xffacc4dd, differ from it. Every value must hold right after construction.
    const std::pair<int, juce::uint32> cases[] = {
        { juce::Label::textColourId, 0xff000000 },
        { juce::TextButton::textColourOffId, 0xffffffff },
        { juce::TextButton::textColourOnId, 0xffffffff },
        { juce::TextButton::buttonColourId, 0xff3c3c3c },
        { juce::TextEditor::outlineColourId, 0xffb7b7b7 },
        { juce::ListBox::outlineColourId, 0xffb7b7b7 },
        { juce::TextEditor::focusedOutlineColourId, 0xff94b3d4 },
        { juce::TextEditor::highlightColourId, 0xff94b3d4 },
        { juce::TreeView::selectedItemBackgroundColourId, 0xff94b3d4 },
        { juce::DirectoryContentsDisplayComponent::highlightColourId, 0xff94b3d4 },
        { juce::PopupMenu::highlightedBackgroundColourId, 0xff94b3d4 },
        { VantelColourIds::presetsTableSelectedRowColourId, 0xff94b3d4 },
        { juce::TextEditor::backgroundColourId, 0xffe1e1e1 },
        { juce::TreeView::backgroundColourId, 0xffe1e1e1 },
        { juce::PopupMenu::backgroundColourId, 0xffe1e1e1 },
        { VantelColourIds::presetsTableBackgroundColourId, 0xffd3d3d3 },
        { VantelColourIds::presetPanelBackgroundColourId, 0xffd3d3d3 },
        { juce::ListBox::backgroundColourId, 0x00ffffff },
        { VantelColourIds::presetsTableHighlightedCellColourId, 0xffacc4dd },
        { juce::PopupMenu::textColourId, 0xff2a2a2a },
        { juce::PopupMenu::highlightedTextColourId, 0xff000000 },
        { juce::ComboBox::arrowColourId, 0xff000000 },
        { juce::CaretComponent::caretColourId, 0xff808080 },
        { vantel::FilledPathButton::fillOnColourId, 0xff697f97 },
        { juce::HyperlinkButton::textColourId, 0xff0000ff },
        // Left as the flat table has them.
        { VantelColourIds::accentColourId, 0xff94b3d4 },
        { juce::ToggleButton::textColourId, 0xff000000 },
        { VantelColourIds::sliderTrackColourId, 0xff1a1a1a },
    };

    for (auto& [colourId, argb] : cases)
        EXPECT_EQ (lf.findColour (colourId).getARGB(), argb) << std::hex << colourId;

    // A later accent leaves the derived colours alone.
    lf.setAccentColour (juce::Colours::red);
    EXPECT_EQ (lf.findColour (vantel::FilledPathButton::fillOnColourId).getARGB(), 0xff697f97u);
    EXPECT_EQ (lf.findColour (juce::TextEditor::focusedOutlineColourId).getARGB(), 0xff94b3d4u);
}

TEST (PluginWindowsLookAndFeel, TextButtonIsSolidWithWhiteTextInTheRegularFont)
{
    PluginWindowsLookAndFeel lf;
    juce::TextButton button ("Save");
    button.setLookAndFeel (&lf);
    button.setBounds (0, 0, 100, 30);

    // The expected height of 30 equals the button's bounds height, not the 40 passed in as the
    // button height.
    const auto font = lf.getTextButtonFont (button, 40);
    EXPECT_FLOAT_EQ (font.getHeight(), 30.0f);
    EXPECT_EQ (font.getTypefaceName(), lf.getRegularFont().getTypefaceName());

    // paintEntireComponent draws through the attached look-and-feel, as the button would be
    // painted on screen.
    const auto image = render (100, 30, [&] (juce::Graphics& g) { button.paintEntireComponent (g, true); });

    EXPECT_EQ (image.getPixelAt (3, 15).getARGB(), 0xff3c3c3cu) << "idle buttons draw their background";
    EXPECT_EQ (image.getPixelAt (0, 0).getARGB(), 0xffffffffu) << "rounded corner";
    // The clipped middle region excludes the edges and corners, so white pixels there can only be
    // the text on the dark fill.
    EXPECT_GT (countPixels (image.getClippedImage ({ 10, 4, 80, 22 }), juce::Colours::white), 20) << "text";

    button.setLookAndFeel (nullptr);
}

TEST (PluginWindowsLookAndFeel, ButtonBackgroundStates)
{
    PluginWindowsLookAndFeel lf;
    const juce::Colour colour (0xff4080c0);
    // The idle fill is the given colour with its saturation scaled by 0.9. The other cases are
    // derived from this base.
    const auto base = colour.withMultipliedSaturation (0.9f);

    struct Case
    {
        bool over, down, enabled;
        juce::Colour expected;
    };

    // A press wins over hover: down gives a contrast of 0.2 whether or not over is set. A disabled
    // button is expected to draw the base at half alpha over the white image.
    const Case cases[] = {
        { false, false, true,  base },
        { true,  false, true,  base.contrasting (0.05f) },
        { true,  true,  true,  base.contrasting (0.2f) },
        { false, true,  true,  base.contrasting (0.2f) },
        { false, false, false, juce::Colours::white.overlaidWith (base.withMultipliedAlpha (0.5f)) },
    };

    for (auto& c : cases)
    {
        juce::Component parent;
        juce::TextButton button ("b");
        parent.addAndMakeVisible (button);
        // The button is disabled only through its parent, so this case passes only if drawing
        // respects the inherited disabled state.
        parent.setEnabled (c.enabled);
        button.setBounds (0, 0, 60, 30);

        const auto image = render (60, 30, [&] (juce::Graphics& g)
                                   { lf.drawButtonBackground (g, button, colour, c.over, c.down); });
        // Only the centre pixel is probed, away from the rounded corners and edges.
        EXPECT_TRUE (near (image.getPixelAt (30, 15), c.expected)) << "over " << c.over << " down " << c.down
                                                                   << " enabled " << c.enabled;
    }
}

TEST (PluginWindowsLookAndFeel, ConnectedSidesHaveSquareCorners)
{
    PluginWindowsLookAndFeel lf;

    struct Case
    {
        int flags;
        bool leftSquare, rightSquare;
    };

    // Connecting the top and bottom squares no corner. Only the left and right connections change
    // the corners checked here.
    const Case cases[] = {
        { 0, false, false },
        { juce::Button::ConnectedOnLeft, true, false },
        { juce::Button::ConnectedOnRight, false, true },
        { juce::Button::ConnectedOnLeft | juce::Button::ConnectedOnRight, true, true },
        { juce::Button::ConnectedOnTop | juce::Button::ConnectedOnBottom, false, false },
    };

    for (auto& c : cases)
    {
        juce::TextButton button ("b");
        button.setBounds (0, 0, 60, 30);
        button.setConnectedEdges (c.flags);

        // Drawing black on white makes a covered pixel read dark and leaves an uncovered one
        // bright.
        const auto image = render (60, 30, [&] (juce::Graphics& g)
                                   { lf.drawButtonBackground (g, button, juce::Colours::black, false, false); });

        // Corner 6: a square corner covers the pixel next to the corner, a rounded one does not.
        for (auto [x, square] : { std::pair { 1, c.leftSquare }, { 58, c.rightSquare } })
            for (int y : { 1, 28 })
                EXPECT_EQ (image.getPixelAt (x, y).getBrightness() < 0.5f, square) << "flags " << c.flags << " x " << x
                                                                                   << " y " << y;
    }
}

//==============================================================================
TEST (PluginWindowsLookAndFeel, ToggleTickIsBlackWhenEnabledGreyWhenDisabled)
{
    PluginWindowsLookAndFeel lf;

    struct Case
    {
        bool enabled, ticked;
        int black, grey;
    };

    // A disabled plain toggle shows its final state: no tick, or the full tick in grey.
    const Case cases[] = {
        { true,  false, 0, 0 },
        { true,  true,  1, 0 },
        { false, false, 0, 0 },
        { false, true,  0, 1 },
    };

    for (auto& c : cases)
    {
        juce::ToggleButton toggle;
        toggle.setLookAndFeel (&lf);
        toggle.setBounds (0, 0, 100, 100);
        toggle.setEnabled (c.enabled);
        toggle.setToggleState (c.ticked, juce::dontSendNotification);

        // Hover and press are both false, so only the enabled and ticked states vary between
        // cases.
        const auto image = render (100, 100, [&] (juce::Graphics& g) { lf.drawToggleButton (g, toggle, false, false); });
        // The 100x100 toggle makes a drawn tick cover well over 50 pixels of its colour. That
        // makes 50 a safe threshold for "present" in either colour.
        const int black = countPixels (image, juce::Colours::black);
        const int grey = countPixels (image, juce::Colour (0xff808080));

        EXPECT_EQ (black > 50, c.black == 1) << "enabled " << c.enabled << " ticked " << c.ticked << ": " << black;
        EXPECT_EQ (grey > 50, c.grey == 1) << "enabled " << c.enabled << " ticked " << c.ticked << ": " << grey;

        toggle.setLookAndFeel (nullptr);
    }
}

TEST (PluginWindowsLookAndFeel, ToggleTextDrawsBesideTheBox)
{
    PluginWindowsLookAndFeel lf;
    juce::ToggleButton toggle ("Show tips");
    toggle.setLookAndFeel (&lf);
    toggle.setBounds (0, 0, 200, 24);

    // Height 24: text height 18, box 16 at x 6; the text starts at 16 + 9.
    const auto image = render (200, 24, [&] (juce::Graphics& g) { lf.drawToggleButton (g, toggle, false, false); });
    // The box is found as the bounds of every non-white pixel in the left 24 columns. A 16-pixel
    // box centred in a height of 24 starts at y (24 - 16) / 2 = 4.
    const auto box = vantel::test::boundsOfPixelsDifferentFrom (image.getClippedImage ({ 0, 0, 24, 24 }),
                                                                juce::Colours::white);
    EXPECT_EQ (box, juce::Rectangle<int> (6, 4, 16, 16));

    // The clip starts at x 24 and the bounds are relative to it. So getX() of at least 1 puts the
    // label at x 25 or later, which matches 16 + 9.
    const auto text = vantel::test::boundsOfPixelsDifferentFrom (image.getClippedImage ({ 24, 0, 176, 24 }),
                                                                 juce::Colours::white);
    EXPECT_GE (text.getX(), 1);
    EXPECT_GT (text.getWidth(), 40) << "the label draws with the embedded face";

    toggle.setLookAndFeel (nullptr);
}

TEST (PluginWindowsLookAndFeel, TickBoxFillAndOutline)
{
    PluginWindowsLookAndFeel lf;
    // Unticked fills are the idle or hover grey darkened by 0.2.
    const auto idle = juce::Colour (0xffdfdfdf).darker (0.2f);
    const auto hovered = juce::Colour (0xffe6e6e6).darker (0.2f);

    struct Case
    {
        bool ticked, over, down, radio;
        juce::Colour edge, fill;
    };

    // A press alone switches the edge to the darkened accent while the fill stays idle. Ticked
    // boxes fill with the accent, brightened by 0.2 on hover unless the toggle is a radio button.
    const Case cases[] = {
        { false, false, false, false, juce::Colour (0xff6f6f6f), idle },
        { false, true,  false, false, juce::Colour (0xff6f6f6f), hovered },
        { false, false, true,  false, accent.darker (0.4f), idle },
        { true,  false, false, false, accent.darker (0.4f), accent },
        { true,  true,  false, false, accent.darker (0.4f), accent.brighter (0.2f) },
        { true,  true,  false, true,  accent.darker (0.4f), accent },
    };

    for (auto& c : cases)
    {
        juce::ToggleButton toggle;
        toggle.setLookAndFeel (&lf);
        // Any non-zero group id makes the toggle a radio button.
        toggle.setRadioGroupId (c.radio ? 7 : 0);

        const auto image = render (40, 40, [&] (juce::Graphics& g)
                                   { lf.drawTickBox (g, toggle, 0, 0, 40, 40, c.ticked, true, c.over, c.down); });
        const auto label = ::testing::Message() << "ticked " << c.ticked << " over " << c.over << " down " << c.down
                                                << " radio " << c.radio;

        // (0, 20) lies on the left edge at mid-height, and (20, 37) lies inside the box near its
        // bottom.
        EXPECT_TRUE (near (image.getPixelAt (0, 20), c.edge)) << label;
        EXPECT_TRUE (near (image.getPixelAt (20, 37), c.fill)) << label;

        toggle.setLookAndFeel (nullptr);
    }
}

TEST (PluginWindowsLookAndFeel, DrawableButtonsShowOnlyTheirImages)
{
    PluginWindowsLookAndFeel lf;
    juce::DrawableButton button ("icon", juce::DrawableButton::ImageAboveTextLabel);
    button.setButtonText ("Icon label");
    // The button has a red background colour and is drawn both hovered and pressed. Even so, the
    // image must stay entirely white: no background, border or label text is drawn.
    button.setColour (juce::DrawableButton::backgroundColourId, juce::Colours::red);
    button.setBounds (0, 0, 80, 60);

    const auto image = render (80, 60, [&] (juce::Graphics& g) { lf.drawDrawableButton (g, button, true, true); });
    EXPECT_EQ (vantel::test::countPixelsDifferentFrom (image, juce::Colours::white), 0);
}

//==============================================================================
TEST (PluginWindowsLookAndFeel, TextEditorIsRoundedAndOutlinedWhileEnabled)
{
    PluginWindowsLookAndFeel lf;

    for (bool enabled : { true, false })
    {
        juce::TextEditor editor;
        // The editor is made opaque first so the test can see the look-and-feel clear the flag.
        // The rounded corners checked below need whatever lies behind to show through.
        editor.setOpaque (true);
        editor.setEnabled (enabled);
        editor.setLookAndFeel (&lf);
        editor.setBounds (0, 0, 100, 24);

        const auto image = render (100, 24, [&] (juce::Graphics& g)
                                   {
                                       lf.fillTextEditorBackground (g, 100, 24, editor);
                                       lf.drawTextEditorOutline (g, 100, 24, editor);
                                   });

        EXPECT_FALSE (editor.isOpaque());
        // The fill is 0xffe1e1e1 whether enabled or not. Only the outline pixel at the left edge
        // reverts to the fill when the editor is disabled.
        EXPECT_EQ (image.getPixelAt (50, 12).getARGB(), 0xffe1e1e1u);
        EXPECT_EQ (image.getPixelAt (0, 12).getARGB(), enabled ? 0xffb7b7b7u : 0xffe1e1e1u) << "enabled " << enabled;
        EXPECT_GT (image.getPixelAt (0, 0).getBrightness(), 0.95f) << "rounded corner";

        editor.setLookAndFeel (nullptr);
    }
}

TEST (PluginWindowsLookAndFeel, KeyboardFocusRaisesSaturationAndOutlinesInTheAccent)
{
    const movra_test::ScopedDisplayLock displayLock;
    movra_test::installQuietX11ErrorHandler();
    PluginWindowsLookAndFeel lf;
    const juce::Colour colour (0xff4080c0);

    juce::Component window;
    juce::TextButton button ("b");
    juce::TextEditor editor, readOnly;
    window.setLookAndFeel (&lf);
    window.setBounds (0, 0, 300, 40);

    for (auto* c : std::initializer_list<juce::Component*> { &button, &editor, &readOnly })
        window.addAndMakeVisible (c);

    button.setBounds (0, 0, 60, 30);
    button.setWantsKeyboardFocus (true);
    editor.setBounds (70, 0, 100, 24);
    readOnly.setBounds (180, 0, 100, 24);
    readOnly.setReadOnly (true);

    // Keyboard focus needs a showing top-level window, so the container goes onto the desktop as a
    // real window.
    window.addToDesktop (0);
    window.setVisible (true);

    // One grab, once the server shows the window (the display lock keeps other tests' windows
    // from taking the focus meanwhile).
    auto focus = [] (juce::Component& c)
    {
        // Returns false if the window never becomes viewable or the focus never arrives. The
        // ASSERT_TRUE calls below then stop the test.
        if (! movra_test::waitUntilWindowIsViewable (c.getWindowHandle()))
            return false;

        c.grabKeyboardFocus();
        return movra_test::waitUntil ([&c] { return c.hasKeyboardFocus (true); });
    };

    auto buttonCentre = [&]
    {
        // The button is drawn as neither hovered nor pressed, so any change in its fill comes from
        // keyboard focus alone.
        return render (60, 30, [&] (juce::Graphics& g) { lf.drawButtonBackground (g, button, colour, false, false); })
            .getPixelAt (30, 15);
    };

    auto editorEdge = [&] (juce::TextEditor& e)
    {
        return render (100, 24, [&] (juce::Graphics& g) { lf.drawTextEditorOutline (g, 100, 24, e); }).getPixelAt (0, 12);
    };

    // Without focus the fill is the 0.9-saturation base. Once the button has focus it is expected
    // at 1.3 saturation instead.
    EXPECT_TRUE (near (buttonCentre(), colour.withMultipliedSaturation (0.9f)));

    ASSERT_TRUE (focus (button));
    EXPECT_TRUE (near (buttonCentre(), colour.withMultipliedSaturation (1.3f)));

    ASSERT_TRUE (focus (editor));
    // The focused, editable editor's left edge is exactly the accent.
    EXPECT_EQ (editorEdge (editor), accent);

    // A read-only editor keeps the plain outline even with the focus.
    ASSERT_TRUE (focus (readOnly));
    EXPECT_EQ (editorEdge (readOnly).getARGB(), 0xffb7b7b7u);

    window.removeFromDesktop();
    window.setLookAndFeel (nullptr);
}

//==============================================================================
TEST (PluginWindowsLookAndFeel, ComboBoxPartsAndTextPosition)
{
    PluginWindowsLookAndFeel lf;

    for (bool enabled : { true, false })
    {
        juce::ComboBox box;
        box.setLookAndFeel (&lf);
        box.setBounds (0, 0, 120, 24);
        box.setEnabled (enabled);

        // The arrow button occupies x 96 to 120, the rightmost 24 pixels. So (100, 12) falls on
        // its face, and (108, 8) and (108, 15) fall on the up and down arrows.
        const auto image = render (120, 24, [&] (juce::Graphics& g)
                                   { lf.drawComboBox (g, 120, 24, false, 96, 0, 24, 24, box); });
        // When disabled, every part is drawn at half alpha, except the arrows, which are drawn at
        // 0.3. Each layer is blended over the one beneath: white, then the grey fill, then the
        // accent face, then the arrows.
        const float a = enabled ? 1.0f : 0.5f;
        const auto fill = juce::Colours::white.overlaidWith (juce::Colour (0xffdfdfdf).withAlpha (a));
        const auto face = fill.overlaidWith (accent.withAlpha (a));
        const auto arrow = face.overlaidWith (juce::Colours::black.withAlpha (enabled ? 1.0f : 0.3f));
        const auto label = ::testing::Message() << "enabled " << enabled;

        EXPECT_TRUE (near (image.getPixelAt (40, 12), fill)) << label;
        // The left edge pixel is the outline grey blended over the fill.
        EXPECT_TRUE (near (image.getPixelAt (0, 12), fill.overlaidWith (juce::Colour (0xff6f6f6f).withAlpha (a)))) << label;
        EXPECT_TRUE (near (image.getPixelAt (100, 12), face)) << label << " button face";
        EXPECT_TRUE (near (image.getPixelAt (108, 8), arrow, 2)) << label << " up arrow";
        EXPECT_TRUE (near (image.getPixelAt (108, 15), arrow, 2)) << label << " down arrow";

        juce::Label text;
        lf.positionComboBoxText (box, text);
        // positionComboBoxText places the label at (1, 1, 99, 21) inside the 120x24 box and gives
        // it the height of getComboBoxFont.
        EXPECT_EQ (text.getBounds(), juce::Rectangle<int> (1, 1, 99, 21));
        EXPECT_FLOAT_EQ (text.getFont().getHeight(), lf.getComboBoxFont (box).getHeight());

        box.setLookAndFeel (nullptr);
    }
}

//==============================================================================
TEST (PluginWindowsLookAndFeel, WindowBackgroundBorderAndResizer)
{
    const juce::Colour background (0xffd3d3d3);
    // The window is never added to the desktop. It only supplies the background colour that the
    // draw methods read.
    juce::DocumentWindow window ("Presets", background, 0, false);

    // Each pass builds a fresh look-and-feel, so the hi-res flag set in one pass cannot carry over
    // into the next.
    for (bool hiRes : { false, true })
    {
        PluginWindowsLookAndFeel lf;
        lf.setHiResUI (hiRes);

        const auto image = render (100, 60, [&] (juce::Graphics& g)
                                   {
                                       lf.fillResizableWindowBackground (g, 100, 60, {}, window);
                                       lf.drawResizableWindowBorder (g, 100, 60, {}, window);
                                       lf.drawResizableFrame (g, 100, 60, juce::BorderSize<int> (4));
                                   },
                                   juce::Colours::transparentBlack);

        // The centre of the window shows the window's own background colour, whatever the hi-res
        // setting.
        EXPECT_EQ (image.getPixelAt (50, 30), background);
        EXPECT_LT (image.getPixelAt (0, 0).getAlpha(), 64) << "rounded corner";

        const auto grey = juce::Colour (0xff808080);
        // In normal mode, the one-pixel border at x 0 is full grey. In hi-res mode it is grey
        // blended halfway into the background, roughly (211 + 128) / 2 ≈ 169 per channel. By x 1,
        // both modes are already plain background.
        EXPECT_TRUE (near (image.getPixelAt (0, 30), hiRes ? background.interpolatedWith (grey, 0.5f) : grey, 2))
            << "hiRes " << hiRes;
        EXPECT_EQ (image.getPixelAt (1, 30), background) << "hiRes " << hiRes;
    }

    PluginWindowsLookAndFeel lf;

    for (bool over : { false, true })
    {
        // Not dragging. Hover changes only the tint of the grip seen at (18, 14), while (2, 2)
        // near the opposite corner stays untouched white.
        const auto image = render (20, 20, [&] (juce::Graphics& g) { lf.drawCornerResizer (g, 20, 20, over, false); });
        EXPECT_TRUE (near (image.getPixelAt (18, 14),
                           juce::Colours::white.overlaidWith (juce::Colour (over ? 0x1a2a2a2au : 0x1a000000u))))
            << "over " << over;
        EXPECT_EQ (image.getPixelAt (2, 2), juce::Colours::white);
    }
}

TEST (PluginWindowsLookAndFeel, TitleBarIsARoundedGradientWithItsName)
{
    PluginWindowsLookAndFeel lf;
    const juce::Colour background (0xffd3d3d3);
    juce::DocumentWindow window ("Presets", background, 0, false);

    auto titleBar = [&] (const juce::String& name)
    {
        window.setName (name);
        // The title space spans the full 300 width, with no icon and the text not forced to the
        // left.
        return render (300, 20, [&] (juce::Graphics& g)
                       { lf.drawDocumentWindowTitleBar (window, g, 300, 20, 0, 300, nullptr, false); },
                       juce::Colours::transparentBlack);
    };

    // An empty name draws only the gradient. It runs from the background at the top to the
    // background contrasted by 0.05 at the bottom, which is the inactive look.
    const auto empty = titleBar ({});
    EXPECT_TRUE (near (empty.getPixelAt (150, 0), background, 3));
    EXPECT_TRUE (near (empty.getPixelAt (150, 19), background.contrasting (0.05f), 3)) << "an inactive window";
    EXPECT_LT (empty.getPixelAt (0, 0).getAlpha(), 128) << "rounded top";
    EXPECT_EQ (empty.getPixelAt (0, 19).getAlpha(), 255) << "square bottom";

    // The name, centred, in the background contrasted by 0.4 unless the window names a text colour.
    const auto named = titleBar ("Presets");
    int darker = 0, outsideTheMiddle = 0;

    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 300; ++x)
            if (named.getPixelAt (x, y).getBrightness() + 0.1f < empty.getPixelAt (x, y).getBrightness())
            {
                ++darker;
                // The text must stay within x 100 to 199, the middle third, which shows it is
                // centred.
                outsideTheMiddle += (x < 100 || x >= 200) ? 1 : 0;
            }

    EXPECT_GT (darker, 40);
    EXPECT_EQ (outsideTheMiddle, 0);

    window.setColour (juce::DocumentWindow::textColourId, juce::Colours::red);
    const auto red = titleBar ("Presets");
    int reddish = 0;

    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 300; ++x)
            if (auto p = red.getPixelAt (x, y); p.getRed() > 200 && p.getGreen() < 120)
                ++reddish;

    EXPECT_GT (reddish, 20);
}
