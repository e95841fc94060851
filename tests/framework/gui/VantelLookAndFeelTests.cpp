#include <gtest/gtest.h>

#include "framework/gui/EmbeddedTypefaces.h"
#include "framework/gui/VantelLookAndFeel.h"
#include "framework/gui/VantelLookAndFeel_DocumentWindowButton.h"
#include "framework/gui/support/GuiTestSupport.h"

#include <map>
#include <memory>

using vantel::VantelColourIds;
using vantel::VantelLookAndFeel;
using juce::Rectangle;
using vantel::test::countPixelsDifferentFrom;

namespace
{
    // Installs a look-and-feel as the process default for one test and leaves no trace.
    struct ScopedDefaultLookAndFeel
    {
        explicit ScopedDefaultLookAndFeel (juce::LookAndFeel& lf)
        {
            juce::LookAndFeel::setDefaultLookAndFeel (&lf);
            juce::Typeface::clearTypefaceCache();
        }

        ~ScopedDefaultLookAndFeel()
        {
            juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
            juce::Typeface::clearTypefaceCache();
        }
    };

    int pixelsOfText (const juce::Font& font, const juce::String& text)
    {
        juce::Image image (juce::Image::ARGB, 240, 60, true);
        {
            juce::Graphics g (image);
            g.fillAll (juce::Colours::white);
            g.setColour (juce::Colours::black);
            g.setFont (font);
            g.drawText (text, 0, 0, 240, 60, juce::Justification::centred, false);
        }
        return countPixelsDifferentFrom (image, juce::Colours::white);
    }
}

//==============================================================================
TEST (VantelLookAndFeelColours, TableHas122EntriesAndLaterDuplicatesWin)
{
    const auto& table = VantelLookAndFeel::getDefaultColourTable();
    ASSERT_EQ (table.size(), 122u);

    std::map<int, juce::uint32> lastValue;
    for (const auto& [id, argb] : table)
        lastValue[id] = argb;

    VantelLookAndFeel lf;

    for (const auto& [id, argb] : lastValue)
        EXPECT_EQ (lf.findColour (id).getARGB(), argb) << "colour id 0x" << std::hex << id;
}

TEST (VantelLookAndFeelColours, SpotValues)
{
    VantelLookAndFeel lf;

    const std::pair<int, juce::uint32> cases[] =
    {
        { juce::Slider::textBoxTextColourId,                      0xff949494 },
        { juce::Slider::textBoxHighlightColourId,                 0xff9babda },
        { VantelColourIds::accentColourId,                        0xffffffff },
        { VantelColourIds::barBackgroundColourId,                 0xff000000 },
        { VantelColourIds::barSeparatorColourId,                  0xff333333 },
        { VantelColourIds::barTextColourId,                       0xff969696 },
        { VantelColourIds::barActiveColourId,                     0xffa56b2a },
        { VantelColourIds::midiLearnOverlayActiveColourId,        0xffcd853f },
        { VantelColourIds::midiLearnOverlayColourId,              0xff9babda },
        { VantelColourIds::savePresetBackgroundColourId,          0x00ffffff },
        { VantelColourIds::multiSliderSpare1ColourId,             0xb29babda },
        { VantelColourIds::dropDownPopupButtonColourId,           0xff808080 },
        { VantelColourIds::dropDownPopupTextColourId,             0xff9c9c9c },
        { vantel::FilledPathButton::fillOnColourId,               0xffffa500 },
        { vantel::FilledPathButton::fillOverColourId,             0xffadd8e6 },
        { juce::ProgressBar::backgroundColourId,                  0xffdfdfdf },
        { juce::ProgressBar::foregroundColourId,                  0xff555555 },
        { juce::PopupMenu::highlightedTextColourId,               0xffa56b2a },
        { juce::ResizableWindow::backgroundColourId,              0xffd3d3d3 },
    };

    for (const auto& [id, argb] : cases)
        EXPECT_EQ (lf.findColour (id).getARGB(), argb) << "colour id 0x" << std::hex << id;

    // The flat look-and-feel's own IDs get no default here.
    EXPECT_FALSE (lf.isColourSpecified (VantelColourIds::frozenColourId));
    EXPECT_FALSE (lf.isColourSpecified (VantelColourIds::sliderThumbColourId));
}

//==============================================================================
TEST (VantelLookAndFeelFonts, TypefaceHolderIsSharedAndCounted)
{
    const int before = vantel::EmbeddedTypefaces::getUserCount();
    ASSERT_EQ (before, 0) << "another look-and-feel is still alive";

    auto first = std::make_unique<VantelLookAndFeel>();
    auto* holder = vantel::EmbeddedTypefaces::getInstanceIfExists();
    ASSERT_NE (holder, nullptr);
    EXPECT_EQ (vantel::EmbeddedTypefaces::getUserCount(), 1);

    auto second = std::make_unique<VantelLookAndFeel>();
    EXPECT_EQ (vantel::EmbeddedTypefaces::getUserCount(), 2);
    EXPECT_EQ (vantel::EmbeddedTypefaces::getInstanceIfExists(), holder);
    EXPECT_EQ (first->getBoldFont().getTypefacePtr(), second->getBoldFont().getTypefacePtr());
    EXPECT_EQ (first->getMonoFont().getTypefacePtr(), holder->getMonoFont().getTypefacePtr());

    first.reset();
    EXPECT_EQ (vantel::EmbeddedTypefaces::getUserCount(), 1);
    second.reset();
    EXPECT_EQ (vantel::EmbeddedTypefaces::getUserCount(), 0);
    EXPECT_EQ (vantel::EmbeddedTypefaces::getInstanceIfExists(), nullptr);

    VantelLookAndFeel third;
    EXPECT_NE (vantel::EmbeddedTypefaces::getInstanceIfExists(), nullptr);
    EXPECT_EQ (vantel::EmbeddedTypefaces::getUserCount(), 1);
}

TEST (VantelLookAndFeelFonts, EmbeddedFacesAreTheShippedFiles)
{
    VantelLookAndFeel lf;

    EXPECT_EQ (lf.getRegularFont().getTypefacePtr()->getName(), "Montserrat");
    EXPECT_EQ (lf.getBoldFont().getTypefacePtr()->getName(), "Montserrat");
    EXPECT_EQ (lf.getBoldFont().getTypefacePtr()->getStyle(), "Bold");
    EXPECT_EQ (lf.getMonoFont().getTypefacePtr()->getName(), "Noto Mono");

    // Noto Mono is fixed pitch.
    const auto mono = lf.getMonoFont().withHeight (20.0f);
    EXPECT_FLOAT_EQ (mono.getStringWidthFloat ("iiii"), mono.getStringWidthFloat ("MMMM"));
}

TEST (VantelLookAndFeelFonts, GetterHeightsFollowReferenceWidth)
{
    VantelLookAndFeel lf;
    juce::Slider slider;

    struct Case { int referenceWidth; float expected; };
    for (const auto& c : { Case { 100, 11.0f }, Case { 700, 20.0f }, Case { 750, 750.0f / 35.0f } })
    {
        lf.referenceWidth = c.referenceWidth;
        EXPECT_FLOAT_EQ (lf.getPopupMenuFont().getHeight(), c.expected) << c.referenceWidth;
        EXPECT_FLOAT_EQ (lf.getSliderPopupFont (slider).getHeight(), c.expected) << c.referenceWidth;
    }

    EXPECT_EQ (lf.getPopupMenuFont().getTypefacePtr(), lf.getRegularFont().getTypefacePtr());
    EXPECT_EQ (lf.getSliderPopupFont (slider).getTypefacePtr(), lf.getMonoFont().getTypefacePtr());

    juce::TextButton button;
    EXPECT_FLOAT_EQ (lf.getTextButtonFont (button, 40).getHeight(), 15.0f);
    EXPECT_FLOAT_EQ (lf.getTextButtonFont (button, 10).getHeight(), 6.0f);
}

TEST (VantelLookAndFeelFonts, LabelFontDependsOnSliderAncestorAndBoldProperty)
{
    VantelLookAndFeel lf;

    juce::Label plain;
    plain.setFont (juce::Font (17.0f));
    EXPECT_EQ (lf.getLabelFont (plain).getTypefacePtr(), lf.getRegularFont().getTypefacePtr());
    EXPECT_FLOAT_EQ (lf.getLabelFont (plain).getHeight(), 17.0f);

    plain.getProperties().set ("bold", true);
    EXPECT_EQ (lf.getLabelFont (plain).getTypefacePtr(), lf.getBoldFont().getTypefacePtr());

    juce::Slider slider;
    juce::Label inSlider;
    slider.addAndMakeVisible (inSlider);
    inSlider.getProperties().set ("bold", true);
    EXPECT_EQ (lf.getLabelFont (inSlider).getTypefacePtr(), lf.getMonoFont().getTypefacePtr());
}

// Linux has no "Verdana" and cannot find faces loaded from memory by family name: without the
// fallback, each of these draws nothing.
TEST (VantelLookAndFeelFonts, MissingFacesFallBackAndEmbeddedNamesReachEmbeddedFaces)
{
    VantelLookAndFeel lf;
    ScopedDefaultLookAndFeel scoped (lf);
    lf.setDefaultSansSerifTypefaceName ("Verdana");

    EXPECT_GT (pixelsOfText (juce::Font (20.0f), "Hello"), 50);
    EXPECT_GT (pixelsOfText (juce::Font (20.0f, juce::Font::bold), "Hello"), 50);
    EXPECT_GT (pixelsOfText (juce::Font ("Verdana", 20.0f, juce::Font::plain), "Hello"), 50);
    EXPECT_GT (pixelsOfText (juce::Font (juce::Font::getDefaultMonospacedFontName(), 20.0f, juce::Font::plain), "Hello"), 50);
    EXPECT_GT (juce::Font (20.0f).getStringWidthFloat ("Hello"), 0.0f);

    const juce::Font montserratBold ("Montserrat", 20.0f, juce::Font::bold);
    EXPECT_GT (pixelsOfText (montserratBold, "Hello"), 50);
    EXPECT_EQ (montserratBold.getTypefacePtr(), lf.getBoldFont().getTypefacePtr());

    // A bold derivation of the embedded regular face reaches the embedded bold face.
    const auto derivedBold = lf.getRegularFont().withHeight (20.0f).boldened();
    EXPECT_EQ (derivedBold.getTypefacePtr(), lf.getBoldFont().getTypefacePtr());
    EXPECT_GT (pixelsOfText (derivedBold, "Hello"), 50);

    EXPECT_EQ (juce::Font ("Montserrat", 20.0f, juce::Font::plain).getTypefacePtr(),
               lf.getRegularFont().getTypefacePtr());
    EXPECT_EQ (juce::Font ("Noto Mono", 20.0f, juce::Font::plain).getTypefacePtr(),
               lf.getMonoFont().getTypefacePtr());
    EXPECT_EQ (juce::Font ("Noto Mono", 20.0f, juce::Font::bold).getTypefacePtr(),
               lf.getMonoFont().getTypefacePtr());
}

TEST (VantelLookAndFeelFonts, FittingFontHeight)
{
    VantelLookAndFeel lf;
    const auto font = lf.getRegularFont();
    const juce::String text ("A rather long menu item");

    const int natural = (int) std::ceil (font.withHeight (20.0f).getStringWidthFloat (text));
    EXPECT_EQ (vantel::getFittingFontHeight (font, natural + 10, 20, text), 20);
    EXPECT_EQ (vantel::getFittingFontHeight (font, natural / 2, 20, text),
               (int) (20.0 * (double) (natural / 2) / (double) natural));
}

//==============================================================================
TEST (VantelLookAndFeelShapes, TickShapeFillsItsBox)
{
    VantelLookAndFeel lf;
    const auto tick = lf.getTickShape (10.0f);
    const auto bounds = tick.getBounds();

    EXPECT_NEAR (bounds.getX(), 1.0f, 1.0e-4f);
    EXPECT_NEAR (bounds.getY(), 1.5f, 1.0e-4f);
    EXPECT_NEAR (bounds.getWidth(), 8.0f, 1.0e-4f);
    EXPECT_NEAR (bounds.getHeight(), 7.0f, 1.0e-4f);
    EXPECT_TRUE (tick.isUsingNonZeroWinding());
}

TEST (VantelLookAndFeelShapes, DocumentWindowButtons)
{
    VantelLookAndFeel lf;

    for (int type : { 0, 3, 5, 8 })
        EXPECT_EQ (lf.createDocumentWindowButton (type), nullptr) << type;

    const std::pair<int, const char*> named[] = { { juce::DocumentWindow::closeButton, "close" },
                                                  { juce::DocumentWindow::minimiseButton, "minimise" },
                                                  { juce::DocumentWindow::maximiseButton, "maximise" } };
    for (const auto& [type, name] : named)
    {
        std::unique_ptr<juce::Button> button (lf.createDocumentWindowButton (type));
        ASSERT_NE (button, nullptr);
        EXPECT_EQ (button->getName(), name);
    }
}

//==============================================================================
class VantelLookAndFeelPopupMenu : public ::testing::Test
{
protected:
    juce::Image drawItem (bool isSeparator, bool isHighlighted, bool isTicked, const juce::String& text = {})
    {
        juce::Image image (juce::Image::ARGB, 200, 20, true);
        juce::Graphics g (image);
        g.fillAll (juce::Colours::white);
        lf.drawPopupMenuItem (g, { 0, 0, 200, 20 }, isSeparator, true, isHighlighted, isTicked, false, text, {},
                              nullptr, nullptr);
        return image;
    }

    VantelLookAndFeel lf;
};

TEST_F (VantelLookAndFeelPopupMenu, IdealItemSizes)
{
    int w = 0, h = 0;
    lf.getIdealPopupMenuItemSize ({}, true, 20, w, h);
    EXPECT_EQ (w, 50);
    EXPECT_EQ (h, 10);
    lf.getIdealPopupMenuItemSize ({}, true, 0, w, h);
    EXPECT_EQ (h, 10);

    const juce::String text ("Load preset");
    const int textWidth = (int) std::ceil (lf.getPopupMenuFont().getStringWidthFloat (text));

    lf.getIdealPopupMenuItemSize (text, false, 20, w, h);
    EXPECT_EQ (w, textWidth + 50);
    EXPECT_EQ (h, 20);

    lf.getIdealPopupMenuItemSize (text, false, 0, w, h);
    EXPECT_EQ (w, textWidth);
    EXPECT_EQ (h, juce::roundToInt (1.1f * 11.0f));
}

TEST_F (VantelLookAndFeelPopupMenu, TickedItemsAreOpaqueAndHighlightedItemsTranslucent)
{
    const auto highlight = lf.findColour (juce::PopupMenu::highlightedBackgroundColourId);

    const auto ticked = drawItem (false, false, true);
    EXPECT_EQ (ticked.getPixelAt (190, 10).getARGB(), highlight.withAlpha ((juce::uint8) 255).getARGB());
    EXPECT_EQ (ticked.getPixelAt (0, 0).getARGB(), juce::Colours::white.getARGB()) << "one pixel margin";
    EXPECT_GT (countPixelsDifferentFrom (ticked.getClippedImage ({ 1, 1, 18, 18 }), highlight.withAlpha (1.0f)), 10)
        << "a tick is drawn in the icon column";

    const auto highlighted = drawItem (false, true, false);
    const auto expected = juce::Colours::white.overlaidWith (highlight.withAlpha ((juce::uint8) 51));
    const auto actual = highlighted.getPixelAt (190, 10);
    EXPECT_NEAR (actual.getRed(), expected.getRed(), 1);
    EXPECT_NEAR (actual.getGreen(), expected.getGreen(), 1);
    EXPECT_NEAR (actual.getBlue(), expected.getBlue(), 1);

    const auto plain = drawItem (false, false, false, "Item");
    EXPECT_EQ (plain.getPixelAt (190, 10).getARGB(), juce::Colours::white.getARGB());
    EXPECT_GT (countPixelsDifferentFrom (plain, juce::Colours::white), 20) << "the text is drawn";
}

TEST_F (VantelLookAndFeelPopupMenu, SeparatorIsOneGreyLine)
{
    const auto image = drawItem (true, false, false);
    const auto line = juce::Colours::white.overlaidWith (juce::Colour (0x66999999));

    EXPECT_EQ (vantel::test::boundsOfPixelsDifferentFrom (image, juce::Colours::white),
               juce::Rectangle<int> (2, 9, 196, 1));
    EXPECT_NEAR (image.getPixelAt (100, 9).getRed(), line.getRed(), 1);
}

//==============================================================================
TEST (VantelLookAndFeelFileBrowser, LayoutAt400By300)
{
    VantelLookAndFeel lf;
    juce::FileBrowserComponent browser (juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectFiles,
                                        {}, nullptr, nullptr);
    browser.setSize (400, 300);

    juce::ComboBox pathBox;
    juce::TextEditor filenameBox;
    juce::TextButton upButton;

    juce::TimeSliceThread thread ("list");
    juce::DirectoryContentsList contents (nullptr, thread);
    juce::FileListComponent list (contents);

    lf.layoutFileBrowserComponent (browser, &list, nullptr, &pathBox, &filenameBox, &upButton);
    EXPECT_EQ (pathBox.getBounds(), juce::Rectangle<int> (8, 4, 328, 22));
    EXPECT_EQ (upButton.getBounds(), juce::Rectangle<int> (342, 4, 50, 22));
    EXPECT_EQ (list.getBounds(), juce::Rectangle<int> (8, 30, 384, 240));
    EXPECT_EQ (filenameBox.getBounds(), juce::Rectangle<int> (38, 274, 154, 22));

    juce::ImagePreviewComponent preview;
    lf.layoutFileBrowserComponent (browser, nullptr, &preview, &pathBox, &filenameBox, &upButton);
    EXPECT_EQ (preview.getBounds(), juce::Rectangle<int> (264, 0, 128, 300));
    EXPECT_EQ (pathBox.getBounds(), juce::Rectangle<int> (8, 4, 196, 22));
    EXPECT_EQ (filenameBox.getBounds(), juce::Rectangle<int> (38, 30, 88, 22));
}

TEST (VantelLookAndFeelFileBrowser, FolderRowsUseTheListsIconStyle)
{
    VantelLookAndFeel lf;
    juce::TimeSliceThread thread ("list");
    juce::DirectoryContentsList contents (nullptr, thread);
    juce::FileListComponent list (contents);

    auto drawRow = [&] (const juce::var& style)
    {
        list.getProperties().set ("iconFolderStyle", style);
        juce::Image image (juce::Image::ARGB, 300, 40, true);
        juce::Graphics g (image);
        lf.drawFileBrowserRow (g, 300, 40, {}, "Bank", nullptr, {}, {}, true, false, 0, list);
        return image.getClippedImage ({ 0, 0, 60, 40 }).createCopy();
    };

    auto same = [] (const juce::Image& a, const juce::Image& b)
    {
        for (int y = 0; y < a.getHeight(); ++y)
            for (int x = 0; x < a.getWidth(); ++x)
                if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                    return false;
        return true;
    };

    const auto style0 = drawRow (0);
    EXPECT_GT (countPixelsDifferentFrom (style0, juce::Colours::transparentBlack), 200);
    EXPECT_TRUE (same (drawRow (7), style0));
    EXPECT_FALSE (same (drawRow (2), style0));
    EXPECT_FALSE (same (drawRow (3), drawRow (1)));
}

//==============================================================================
TEST (VantelLookAndFeelProgressBar, DeterminateBarFillsItsShare)
{
    VantelLookAndFeel lf;
    double progress = 0.5;
    juce::ProgressBar bar (progress);
    bar.setLookAndFeel (&lf);
    bar.setSize (200, 20);

    juce::Image image (juce::Image::ARGB, 200, 20, true);
    {
        juce::Graphics g (image);
        lf.drawProgressBar (g, bar, 200, 20, 0.5, {});
    }

    EXPECT_EQ (image.getPixelAt (50, 10).getARGB(), 0xff555555u);
    EXPECT_EQ (image.getPixelAt (150, 10).getARGB(), 0xffdfdfdfu);
    EXPECT_TRUE (lf.isProgressBarOpaque (bar));
    bar.setLookAndFeel (nullptr);
}

//==============================================================================
class VantelLookAndFeelDrawing : public ::testing::Test
{
protected:
    juce::Image canvas (int w, int h, juce::Colour background = juce::Colours::white)
    {
        juce::Image image (juce::Image::ARGB, w, h, true);
        juce::Graphics (image).fillAll (background);
        return image;
    }

    VantelLookAndFeel lf;
};

TEST_F (VantelLookAndFeelDrawing, TooltipShowsItsTextInsideItsOutline)
{
    auto image = canvas (200, 30, juce::Colours::transparentBlack);
    {
        juce::Graphics g (image);
        lf.drawTooltip (g, "Drive amount", 200, 30);
    }

    EXPECT_EQ (image.getPixelAt (0, 0).getAlpha(), 0) << "rounded corner outside the box";
    EXPECT_EQ (image.getPixelAt (100, 3).getARGB(), 0xff000000u) << "background";
    const auto outline = image.getPixelAt (100, 1);
    EXPECT_GT (outline.getAlpha(), 0) << "outline";
    EXPECT_EQ (outline.getRed(), outline.getBlue());
    EXPECT_GT (outline.getRed(), 0x20);

    const auto inner = image.getClippedImage ({ 4, 4, 192, 22 });
    EXPECT_GT (countPixelsDifferentFrom (inner, juce::Colours::black), 40) << "the text";
}

TEST_F (VantelLookAndFeelDrawing, TableHeaderSeparatesColumnsAndMarksTheSortedOne)
{
    juce::TableHeaderComponent header;
    header.setLookAndFeel (&lf);
    header.addColumn ("Bank", 1, 100);
    header.addColumn ("Preset Name", 2, 100);
    header.setSize (200, 22);
    lf.setColour (juce::TextEditor::outlineColourId, juce::Colour (0xff102030));
    const auto line = 0xff102030u;

    auto background = canvas (200, 22);
    {
        juce::Graphics g (background);
        lf.drawTableHeaderBackground (g, header);
    }
    EXPECT_EQ (background.getPixelAt (99, 10).getARGB(), line) << "right edge of the first column";
    EXPECT_EQ (background.getPixelAt (199, 10).getARGB(), 0xffbfbfbfu) << "no line after the last column";
    EXPECT_EQ (background.getPixelAt (50, 21).getARGB(), line) << "bottom line";

    auto unsorted = canvas (100, 22);
    auto sorted = canvas (100, 22);
    {
        juce::Graphics g1 (unsorted), g2 (sorted);
        lf.drawTableHeaderColumn (g1, header, {}, 1, 100, 22, false, false, 0);
        lf.drawTableHeaderColumn (g2, header, {}, 1, 100, 22, false, false, juce::TableHeaderComponent::sortedForwards);
    }
    EXPECT_EQ (countPixelsDifferentFrom (unsorted, juce::Colours::white), 0);
    // The triangle spans x = 96 - 1.25 x 11 to that plus 11.
    EXPECT_NEAR (vantel::test::boundsOfPixelsDifferentFrom (sorted, juce::Colours::white).getCentreX(), 88, 1);
    header.setLookAndFeel (nullptr);
}

TEST_F (VantelLookAndFeelDrawing, ResizerBarDashFollowsItsShape)
{
    auto horizontal = canvas (100, 10, juce::Colours::transparentBlack);
    {
        juce::Graphics g (horizontal);
        lf.drawStretchableLayoutResizerBar (g, 100, 10, true, false, false);
    }
    EXPECT_EQ (vantel::test::boundsOfPixelsDifferentFrom (horizontal, juce::Colours::transparentBlack),
               Rectangle<int> (44, 5, 12, 1));

    auto hovered = canvas (10, 100, juce::Colours::transparentBlack);
    {
        juce::Graphics g (hovered);
        lf.drawStretchableLayoutResizerBar (g, 10, 100, false, true, false);
    }
    EXPECT_EQ (vantel::test::boundsOfPixelsDifferentFrom (hovered, juce::Colours::transparentBlack),
               Rectangle<int> (2, 0, 6, 100));
}

TEST_F (VantelLookAndFeelDrawing, WideFileRowsShowSizeAndTime)
{
    juce::TimeSliceThread thread ("list");
    juce::DirectoryContentsList contents (nullptr, thread);
    juce::FileListComponent list (contents);

    auto drawRow = [&] (int width)
    {
        auto image = canvas (width, 20);
        juce::Graphics g (image);
        lf.drawFileBrowserRow (g, width, 20, {}, "Preset.xml", nullptr, "12 KB", "1 Jan 2026", false, false, 0, list);
        return image;
    };

    const auto wide = drawRow (500);
    EXPECT_GT (countPixelsDifferentFrom (wide.getClippedImage ({ 350, 0, 42, 20 }), juce::Colours::white), 5) << "size";
    EXPECT_GT (countPixelsDifferentFrom (wide.getClippedImage ({ 400, 0, 92, 20 }), juce::Colours::white), 5) << "time";

    const auto narrow = drawRow (450);
    EXPECT_EQ (countPixelsDifferentFrom (narrow.getClippedImage ({ 315, 0, 135, 20 }), juce::Colours::white), 0);
}

TEST_F (VantelLookAndFeelDrawing, IndeterminateProgressDrawsStripes)
{
    double progress = -1.0;
    juce::ProgressBar bar (progress);
    bar.setLookAndFeel (&lf);

    auto image = canvas (200, 20, juce::Colours::transparentBlack);
    {
        juce::Graphics g (image);
        lf.drawProgressBar (g, bar, 200, 20, -1.0, {});
    }

    int background = 0, stripe = 0;
    for (int x = 0; x < 200; ++x)
    {
        const auto argb = image.getPixelAt (x, 10).getARGB();
        background += argb == 0xffdfdfdfu ? 1 : 0;
        stripe += argb != 0xffdfdfdfu ? 1 : 0;
    }

    EXPECT_GT (background, 60);
    EXPECT_GT (stripe, 60);
    bar.setLookAndFeel (nullptr);
}

TEST_F (VantelLookAndFeelDrawing, TitleBarButtonTurnsRedUnderTheMouse)
{
    std::unique_ptr<juce::Button> close (lf.createDocumentWindowButton (juce::DocumentWindow::closeButton));
    close->setSize (20, 20);

    auto paint = [&] (bool over, bool down)
    {
        auto image = canvas (20, 20, juce::Colours::transparentBlack);
        juce::Graphics g (image);
        static_cast<vantel::VantelLookAndFeel_DocumentWindowButton&> (*close).paintButton (g, over, down);
        return image.getPixelAt (5, 10).getARGB();
    };

    EXPECT_EQ (paint (false, false), juce::Colour (0xff808080).brighter (0.2f).getARGB());
    EXPECT_EQ (paint (true, false), 0xffcd5c5cu);
    EXPECT_EQ (paint (true, true), juce::Colour ((juce::uint8) (0xcd / 1.2f), (juce::uint8) (0x5c / 1.2f),
                                                 (juce::uint8) (0x5c / 1.2f), (juce::uint8) 255).getARGB());
}
