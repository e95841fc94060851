#include <gtest/gtest.h>

#include "framework/gui/VantelLookAndFeel.h"
#include "framework/gui/support/GuiTestSupport.h"

#include <cstddef>
#include <memory>

using juce::Rectangle;
using vantel::VantelColourIds;
using vantel::VantelLookAndFeel;

namespace
{
    struct HeaderButtons
    {
        juce::TextButton leftLogo, rightLogo, presetName, previous, next, undo, redo, stateA, stateB, copy, randomise;
    };

    class PathButton : public vantel::FilledPathButton
    {
    public:
        explicit PathButton (const juce::Path& path) : vantel::FilledPathButton ("path", path) {}

        void paintButton (juce::Graphics&, bool, bool) override {}
    };

    // The framework's table drawing ignores the model it is given; the model class belongs to
    // the presets table.
    vantel::PresetsTableModel& unusedModel()
    {
        alignas (std::max_align_t) static char storage[256] {};
        return *reinterpret_cast<vantel::PresetsTableModel*> (storage);
    }
}

//==============================================================================
class HeaderLayout : public ::testing::Test
{
protected:
    void layOut (vantel::PluginHeaderComponent& header)
    {
        lf.layoutPluginHeader (header, b.leftLogo, b.rightLogo, b.presetName, b.previous, b.next, b.undo, b.redo,
                               b.stateA, b.stateB, b.copy, &b.randomise);
    }

    VantelLookAndFeel lf;
    movra_test::TestProcessor processor;
    HeaderButtons b;
};

TEST_F (HeaderLayout, LandscapeEditor600By400)
{
    vantel::test::SizedEditor editor (processor, 600, 400);
    vantel::PluginHeaderComponent header (nullptr, processor);
    editor.addAndMakeVisible (header);
    header.setSize (600, 60);
    layOut (header);

    EXPECT_EQ (b.presetName.getBounds(), Rectangle<int> (240, 18, 120, 30));
    EXPECT_EQ (b.next.getBounds(), Rectangle<int> (364, 18, 30, 30));
    EXPECT_EQ (b.previous.getBounds(), Rectangle<int> (206, 18, 30, 30));
    EXPECT_EQ (b.undo.getBounds(), Rectangle<int> (119, 19, 29, 29));
    EXPECT_EQ (b.redo.getBounds(), Rectangle<int> (148, 19, 29, 29));
    // 0.75 x 30 = 22.5 rounds to even.
    EXPECT_EQ (b.stateA.getBounds(), Rectangle<int> (423, 21, 27, 27));
    EXPECT_EQ (b.stateB.getBounds(), Rectangle<int> (450, 26, 22, 22));
    EXPECT_EQ (b.copy.getBounds(), Rectangle<int> (472, 21, 27, 27));
    EXPECT_EQ (b.randomise.getBounds(), Rectangle<int> (525, 20, 30, 30));
    EXPECT_EQ (b.leftLogo.getBounds(), Rectangle<int> (16, 6, 90, 48));
    EXPECT_EQ (b.rightLogo.getBounds(), Rectangle<int> (480, 15, 120, 36));
}

TEST_F (HeaderLayout, PortraitEditor400By600)
{
    vantel::test::SizedEditor editor (processor, 400, 600);
    vantel::PluginHeaderComponent header (nullptr, processor);
    editor.addAndMakeVisible (header);
    header.setSize (600, 60);
    layOut (header);

    EXPECT_EQ (b.presetName.getBounds(), Rectangle<int> (240, 21, 120, 24));
    EXPECT_EQ (b.next.getBounds(), Rectangle<int> (364, 21, 24, 24));
    EXPECT_EQ (b.previous.getBounds(), Rectangle<int> (212, 21, 24, 24));
    EXPECT_EQ (b.undo.getBounds(), Rectangle<int> (154, 21, 24, 24));
    EXPECT_EQ (b.stateA.getBounds(), Rectangle<int> (400, 23, 22, 22));
    EXPECT_EQ (b.stateB.getBounds(), Rectangle<int> (422, 27, 18, 18));
    EXPECT_EQ (b.copy.getBounds(), Rectangle<int> (440, 23, 22, 22));
    EXPECT_EQ (b.leftLogo.getBounds(), Rectangle<int> (16, 6, 120, 48));
    EXPECT_EQ (b.rightLogo.getBounds(), Rectangle<int> (464, 15, 120, 36));
}

TEST_F (HeaderLayout, WithoutEditorIsLandscapeAndRandomiseIsOptional)
{
    vantel::PluginHeaderComponent header (nullptr, processor);
    header.setSize (600, 60);
    lf.layoutPluginHeader (header, b.leftLogo, b.rightLogo, b.presetName, b.previous, b.next, b.undo, b.redo,
                           b.stateA, b.stateB, b.copy, nullptr);

    EXPECT_EQ (b.presetName.getBounds(), Rectangle<int> (240, 18, 120, 30));
    EXPECT_EQ (b.copy.getBounds(), Rectangle<int> (472, 21, 27, 27));
    EXPECT_TRUE (b.randomise.getBounds().isEmpty());
}

TEST (HeaderBackground, BarFillAndSeparatorAlongTheBottom)
{
    VantelLookAndFeel lf;
    movra_test::TestProcessor processor;
    vantel::PluginHeaderComponent header (nullptr, processor);
    header.setLookAndFeel (&lf);
    header.setSize (100, 20);
    HeaderButtons b;

    juce::Image image (juce::Image::ARGB, 100, 20, true);
    {
        juce::Graphics g (image);
        lf.drawPluginHeaderBackground (g, header, b.leftLogo, b.rightLogo, b.presetName, b.previous, b.next,
                                       b.undo, b.redo);
    }

    EXPECT_EQ (image.getPixelAt (50, 10).getARGB(), 0xff000000u);
    EXPECT_EQ (image.getPixelAt (50, 19).getARGB(), 0xff333333u);
    EXPECT_EQ (image.getPixelAt (50, 18).getARGB(), 0xff000000u);
    header.setLookAndFeel (nullptr);
}

TEST (HeaderButtonsFactory, IconButtonsAreChildrenOfTheHeader)
{
    VantelLookAndFeel lf;
    movra_test::TestProcessor processor;
    vantel::PluginHeaderComponent header (nullptr, processor);
    header.setLookAndFeel (&lf);

    std::unique_ptr<juce::Button> next (lf.createNextPresetButton (header));
    std::unique_ptr<juce::Button> undo (lf.createUndoButton (header));
    ASSERT_NE (next, nullptr);
    ASSERT_NE (undo, nullptr);
    EXPECT_EQ (next->getParentComponent(), &header);
    EXPECT_TRUE (undo->isVisible());
    EXPECT_TRUE (next->getTriggeredOnMouseDown());

    next->setSize (20, 20);
    juce::Image image (juce::Image::ARGB, 20, 20, true);
    {
        juce::Graphics g (image);
        next->paintEntireComponent (g, true);
    }
    EXPECT_GT (vantel::test::countPixelsDifferentFrom (image, juce::Colours::transparentBlack), 10);

    header.setLookAndFeel (nullptr);
}

//==============================================================================
class FooterLayout : public ::testing::Test
{
protected:
    void layOut (int width, int height)
    {
        footer.setSize (width, height);
        lf.layoutPluginFooter (footer, tooltip, midiEnable, midiMenu, stopLearn, freeze, preferences);
    }

    VantelLookAndFeel lf;
    movra_test::TestProcessor processor;
    vantel::PluginFooterComponent footer { nullptr, processor };
    juce::Component tooltip;
    juce::TextButton midiEnable, midiMenu, stopLearn, freeze, preferences;
};

TEST_F (FooterLayout, Footer800By40)
{
    layOut (800, 40);

    EXPECT_EQ (tooltip.getBounds(), Rectangle<int> (0, 1, 560, 39));
    EXPECT_EQ (preferences.getBounds(), Rectangle<int> (747, 7, 26, 26));
    EXPECT_EQ (freeze.getBounds(), Rectangle<int> (720, 7, 26, 26));
    EXPECT_EQ (midiEnable.getBounds(), Rectangle<int> (681, 7, 26, 26));
    // 0.25 x 26 = 6.5 rounds to even: 6.
    EXPECT_EQ (midiMenu.getBounds(), Rectangle<int> (560, 7, 108, 27));
    EXPECT_EQ (stopLearn.getBounds(), midiMenu.getBounds());
}

TEST_F (FooterLayout, NarrowFooterLeavesEmptySlotsNotNegativeOnes)
{
    layOut (30, 40);

    EXPECT_EQ (tooltip.getBounds(), Rectangle<int> (0, 1, 21, 39));
    EXPECT_EQ (midiMenu.getWidth(), 0);
    EXPECT_EQ (preferences.getX(), 21 - 13);
    EXPECT_EQ (freeze.getX(), 21 - 13);
    EXPECT_EQ (midiEnable.getX(), 21 - 13);
}

TEST (FooterBackground, SeparatorAlongTheTopHalvedWhenDisabled)
{
    VantelLookAndFeel lf;
    movra_test::TestProcessor processor;
    vantel::PluginFooterComponent footer (nullptr, processor);
    footer.setLookAndFeel (&lf);
    footer.setSize (100, 20);
    juce::TextButton a, b;

    auto draw = [&]
    {
        juce::Image image (juce::Image::ARGB, 100, 20, true);
        juce::Graphics g (image);
        lf.drawPluginFooterBackground (g, footer, a, b);
        return image;
    };

    auto enabled = draw();
    EXPECT_EQ (enabled.getPixelAt (50, 0).getARGB(), 0xff333333u);
    EXPECT_EQ (enabled.getPixelAt (50, 1).getARGB(), 0xff000000u);

    footer.setEnabled (false);
    auto disabled = draw();
    EXPECT_NEAR (disabled.getPixelAt (50, 0).getRed(), 0x33 / 2, 1);

    footer.setLookAndFeel (nullptr);
}

//==============================================================================
TEST (ConfirmDialogLayout, Dialog300By100)
{
    VantelLookAndFeel lf;
    vantel::ConfirmDialogComponent dialog;
    dialog.setSize (300, 100);
    juce::Label message;
    juce::TextButton cancel ("Cancel"), confirm ("Replace");

    lf.layoutConfirmDialogComponent (dialog, message, cancel, confirm);

    EXPECT_EQ (message.getBounds(), Rectangle<int> (6, 6, 288, 31));
    EXPECT_FLOAT_EQ (message.getFont().getHeight(), 18.75f);

    const int cancelWidth = lf.getTextButtonWidthToFitText (cancel, 25);
    const int confirmWidth = lf.getTextButtonWidthToFitText (confirm, 25);
    const int x0 = 144 - juce::roundToInt ((float) (19 + cancelWidth + confirmWidth) / 2.0f);

    EXPECT_EQ (cancel.getBounds(), Rectangle<int> (x0, 50, cancelWidth, 25));
    EXPECT_EQ (confirm.getBounds(), Rectangle<int> (x0 + cancelWidth + 19, 50, confirmWidth, 25));
}

TEST (ConfirmDialogLayout, TinyDialogClampsToZero)
{
    VantelLookAndFeel lf;
    vantel::ConfirmDialogComponent dialog;
    dialog.setSize (0, 0);
    juce::Label message;
    juce::TextButton cancel ("Cancel"), confirm ("OK");

    lf.layoutConfirmDialogComponent (dialog, message, cancel, confirm);
    EXPECT_EQ (message.getBounds(), Rectangle<int> (0, 0, 0, 0));
}

//==============================================================================
TEST (WidgetMetrics, MidiLearnPopupSizeFollowsTheEditorWidth)
{
    VantelLookAndFeel lf;
    movra_test::TestProcessor processor;
    vantel::test::FixedDisplay display ({ 0, 0, 4000, 3000 });

    struct Case { int editorWidth; int width; int height; };
    for (const auto& c : { Case { 1000, 100, 25 }, Case { 500, 80, 20 }, Case { 2000, 200, 50 } })
    {
        vantel::test::SizedEditor editor (processor, c.editorWidth, 300);
        juce::Component widget;
        editor.addAndMakeVisible (widget);
        EXPECT_EQ (lf.getMidiCCLearnComponentWidth (widget), c.width) << c.editorWidth;
        EXPECT_EQ (lf.getMidiCCLearnComponentHeight (widget), c.height) << c.editorWidth;
        editor.removeChildComponent (&widget);
    }

    juce::Component loose;
    EXPECT_EQ (lf.getMidiCCLearnComponentWidth (loose), 80);
    EXPECT_EQ (lf.getMidiCCLearnComponentHeight (loose), 20);
}

TEST (WidgetMetrics, SmallValues)
{
    VantelLookAndFeel lf;

    vantel::SavePresetComponent form (nullptr, 2);
    form.setSize (300, 400);
    EXPECT_EQ (lf.getCreateBankPanelHeight (form), 51);

    vantel::ButtonsListBox list;
    EXPECT_EQ (lf.getButtonsListBoxRowHeight (list), 20);
    list.setRowHeight (33);
    EXPECT_EQ (lf.getButtonsListBoxRowHeight (list), 33);

    EXPECT_EQ (lf.getPopupBubblePlacements(), 15);

    juce::Component loose;
    EXPECT_FLOAT_EQ (lf.getPopupBubbleFont (loose).getHeight(), 20.0f);
    EXPECT_EQ (lf.getPopupBubbleFont (loose).getTypefacePtr(), lf.getMonoFont().getTypefacePtr());
}

TEST (WidgetMetrics, MidiLearnLabelLayout)
{
    VantelLookAndFeel lf;
    vantel::MidiCCLearnComponent component;
    component.setSize (80, 20);
    juce::Label label;
    juce::TextButton clear;

    lf.layoutMidiCCLearnComponent (component, label, clear, "drive");
    EXPECT_EQ (label.getBounds(), Rectangle<int> (0, 0, 80, 20));
    EXPECT_FLOAT_EQ (label.getFont().getHeight(), 20.0f);
    // c = 10; x = 80 - 15; y = round(11 / 2) = 6 (ties to even).
    EXPECT_EQ (clear.getBounds(), Rectangle<int> (65, 6, 10, 10));
}

//==============================================================================
TEST (PresetsTableRows, EvenOddAndSelectedColours)
{
    VantelLookAndFeel lf;
    lf.setColour (VantelColourIds::presetsTableEvenRowColourId, juce::Colour (0xff102030));
    lf.setColour (VantelColourIds::presetsTableOddRowColourId, juce::Colour (0xff405060));
    lf.setColour (VantelColourIds::presetsTableSelectedRowColourId, juce::Colour (0xff708090));

    auto rowColour = [&lf] (int row, bool selected)
    {
        juce::Image image (juce::Image::ARGB, 10, 4, true);
        juce::Graphics g (image);
        lf.drawPresetsTableRowBackground (unusedModel(), g, row, 10, 4, selected);
        return image.getPixelAt (5, 2).getARGB();
    };

    EXPECT_EQ (rowColour (0, false), 0xff102030u);
    EXPECT_EQ (rowColour (1, false), 0xff405060u);
    EXPECT_EQ (rowColour (2, false), 0xff102030u);
    EXPECT_EQ (rowColour (0, true), 0xff708090u);
    EXPECT_EQ (rowColour (1, true), 0xff708090u);
}

TEST (PresetsTableRows, ColumnsAndHeaderHeight)
{
    VantelLookAndFeel lf;
    juce::TableHeaderComponent header;
    header.setBounds (5, 7, 300, 40);

    lf.addPresetsTableColumns (unusedModel(), header);

    ASSERT_EQ (header.getNumColumns (true), 2);
    EXPECT_EQ (header.getColumnName (1), "Bank");
    EXPECT_EQ (header.getColumnName (2), "Preset Name");
    EXPECT_EQ (header.getBounds(), Rectangle<int> (5, 7, 300, 22));
    EXPECT_TRUE (header.isStretchToFitActive());
}

//==============================================================================
TEST (FilledPathButtonDrawing, InsetsFollowTheButtonSize)
{
    VantelLookAndFeel lf;
    juce::Path square;
    square.addRectangle (0.0f, 0.0f, 10.0f, 10.0f);

    struct Case { int size; int inset; };
    for (const auto& c : { Case { 10, 3 }, Case { 40, 10 }, Case { 8, 2 } })
    {
        PathButton button (square);
        button.setLookAndFeel (&lf);
        button.setSize (c.size, c.size);

        juce::Image image (juce::Image::ARGB, c.size, c.size, true);
        {
            juce::Graphics g (image);
            lf.drawFilledPathButton (g, button, false, false, {});
        }

        EXPECT_EQ (vantel::test::boundsOfPixelsDifferentFrom (image, juce::Colours::transparentBlack),
                   Rectangle<int> (c.inset, c.inset, c.size - 2 * c.inset, c.size - 2 * c.inset)) << c.size;
        EXPECT_EQ (image.getPixelAt (c.size / 2, c.size / 2).getARGB(), 0xffd3d3d3u) << c.size;
        button.setLookAndFeel (nullptr);
    }
}

TEST (MidiLearnOverlay, CornerMarksInTheStateColour)
{
    VantelLookAndFeel lf;
    juce::Component widget;
    widget.setSize (50, 30);

    auto draw = [&] (bool over)
    {
        juce::Image image (juce::Image::ARGB, 50, 30, true);
        juce::Graphics g (image);
        lf.drawMidiLearnOverlay (g, widget, over, false);
        return image;
    };

    const auto idle = draw (false);
    EXPECT_EQ (idle.getPixelAt (0, 0).getARGB(), 0xff9babdau);
    EXPECT_EQ (idle.getPixelAt (4, 0).getARGB(), 0xff9babdau);
    EXPECT_EQ (idle.getPixelAt (5, 0).getARGB(), 0u);
    EXPECT_EQ (idle.getPixelAt (49, 29).getARGB(), 0xff9babdau);
    EXPECT_EQ (idle.getPixelAt (25, 15).getARGB(), 0u);
    EXPECT_EQ (draw (true).getPixelAt (0, 0).getARGB(), 0xffcd853fu);
}

//==============================================================================
TEST (PresetPagesLayout, FreezerPage300By300)
{
    VantelLookAndFeel lf;
    vantel::PresetsFreezerComponent page (nullptr);
    page.setSize (300, 300);
    juce::Label label;
    vantel::ButtonsListBox list;
    juce::TextButton save ("S"), recall ("R"), clearAll ("C"), close ("X");

    lf.layoutPresetsFreezerComponent (page, label, list, save, recall, clearAll, close);

    EXPECT_EQ (label.getBounds(), Rectangle<int> (0, 0, 300, 40));
    EXPECT_FLOAT_EQ (label.getFont().getHeight(), 15.0f);
    EXPECT_EQ (list.getBounds(), Rectangle<int> (14, 40, 276, 200));
    EXPECT_EQ (list.getRowHeight(), 20);
    EXPECT_EQ (save.getBounds(), Rectangle<int> (152, 248, 138, 22));
    EXPECT_EQ (recall.getBounds(), Rectangle<int> (152, 274, 138, 22));
    EXPECT_EQ (clearAll.getBounds(), Rectangle<int> (10, 248, 138, 22));
    EXPECT_EQ (close.getBounds(), Rectangle<int> (10, 274, 138, 22));
}

TEST (PresetPagesLayout, FreezerPageTooSmallForItsButtons)
{
    VantelLookAndFeel lf;
    vantel::PresetsFreezerComponent page (nullptr);
    juce::Label label;
    vantel::ButtonsListBox list;
    juce::TextButton save ("Save as default"), recall ("Recall default"), clearAll ("Clear"), close ("Close");

    // Pages too small for the buttons' text, too narrow, too low and empty: what does not fit
    // shrinks, but every part stays on the page and the rows keep their order without
    // overlapping: the title, the list, then two rows of two buttons side by side.
    for (const auto size : { Rectangle<int> (0, 0, 10, 20), Rectangle<int> (0, 0, 0, 0),
                             Rectangle<int> (0, 0, 300, 12), Rectangle<int> (0, 0, 40, 300) })
    {
        page.setBounds (size);
        lf.layoutPresetsFreezerComponent (page, label, list, save, recall, clearAll, close);
        const auto where = "page " + size.toString();

        for (auto* c : std::initializer_list<juce::Component*> { &label, &list, &save, &recall, &clearAll, &close })
            EXPECT_TRUE (page.getLocalBounds().contains (c->getBounds())) << where << ": " << c->getBounds().toString();

        EXPECT_LE (label.getBottom(), list.getY()) << where;
        EXPECT_LE (list.getBottom(), clearAll.getY()) << where;
        EXPECT_EQ (clearAll.getY(), save.getY()) << where;
        EXPECT_EQ (close.getY(), recall.getY()) << where;
        EXPECT_LE (save.getBottom(), recall.getY()) << where;
        EXPECT_LE (clearAll.getRight(), save.getX()) << where;
        EXPECT_LE (close.getRight(), recall.getX()) << where;
    }
}

TEST (PresetPagesLayout, PresetInfoPanelRowsAndDescription)
{
    VantelLookAndFeel lf;
    vantel::PresetInfoComponent panel;
    panel.setSize (400, 100);
    juce::Label nameLabel ({}, "Name"), bankLabel ({}, "Bank"), authorLabel ({}, "Author"), descriptionLabel;
    juce::TextEditor nameField, bankField, authorField, description;

    int widest = 0;
    for (auto* l : { &nameLabel, &bankLabel, &authorLabel })
        widest = juce::jmax (widest, (int) std::ceil (l->getFont().getStringWidthFloat (l->getText())));

    struct Case { int textHeight; int L; };
    for (const auto& c : { Case { 0, 20 }, Case { 10, 12 }, Case { 25, 30 } })
    {
        panel.setTextHeight ((float) c.textHeight);
        lf.layoutPresetInfoComponent (panel, nameLabel, nameField, bankLabel, bankField, authorLabel, authorField,
                                      descriptionLabel, description);

        const int e = juce::jmax (2, c.L / 10);
        const int lw = juce::jmin (200, c.L + widest);
        EXPECT_EQ (nameLabel.getBounds(), Rectangle<int> (0, e, lw, c.L)) << c.textHeight;
        EXPECT_EQ (nameField.getBounds(), Rectangle<int> (lw, e, 200 - lw, c.L)) << c.textHeight;
        EXPECT_EQ (bankLabel.getY(), e + c.L + e) << c.textHeight;
        const int lastRow = juce::jmin (c.L, 100 - 2 * e - 2 * (c.L + e));
        EXPECT_EQ (authorField.getBounds(), Rectangle<int> (lw, e + 2 * (c.L + e), 200 - lw, lastRow)) << c.textHeight;
        EXPECT_EQ (description.getBounds(), Rectangle<int> (200 + e, e, 200 - e, 100 - 2 * e)) << c.textHeight;
    }
}

TEST (PresetPagesLayout, SavePresetForm450By300)
{
    VantelLookAndFeel lf;
    vantel::SavePresetComponent form (nullptr, 2);
    form.setSize (450, 300);
    juce::Label nameLabel, authorLabel, descriptionLabel, bankLabel;
    juce::TextEditor nameField, authorField, descriptionField;
    juce::TextButton newBank ("New bank"), save ("Save"), cancel ("Cancel");
    juce::Component tree;

    lf.layoutSavePresetForm (form, nameLabel, nameField, authorLabel, authorField, descriptionLabel, descriptionField,
                             newBank, save, cancel, bankLabel, tree);

    EXPECT_EQ (nameLabel.getBounds(), Rectangle<int> (5, 8, 209, 15));
    EXPECT_EQ (nameField.getBounds(), Rectangle<int> (8, 24, 209, 22));
    EXPECT_EQ (bankLabel.getBounds(), Rectangle<int> (5, 53, 209, 15));
    EXPECT_EQ (tree.getBounds(), Rectangle<int> (8, 69, 209, 191));
    EXPECT_EQ (authorLabel.getBounds(), Rectangle<int> (230, 8, 209, 15));
    EXPECT_EQ (descriptionField.getBounds(), Rectangle<int> (233, 69, 209, 191));
    EXPECT_FLOAT_EQ (nameLabel.getFont().getHeight(), 15.0f);

    EXPECT_EQ (save.getRight(), 442);
    EXPECT_EQ (save.getY(), 268);
    EXPECT_EQ (save.getHeight(), 24);
    EXPECT_EQ (cancel.getRight(), save.getX() - 4);
    EXPECT_EQ (newBank.getX(), 8);
}

TEST (PresetPagesLayout, BrowserSearchRow)
{
    VantelLookAndFeel lf;
    vantel::PresetsBrowserTabbedComponent browser (nullptr, 2, 15);
    browser.setSize (600, 400);
    juce::Component recent;
    recent.setBounds (0, 30, 600, 370);
    juce::TextEditor search;
    juce::TextButton clear;

    juce::Path square;
    square.addRectangle (0.0f, 0.0f, 70.0f, 70.0f);
    juce::DrawablePath icon;
    icon.setPath (square);

    lf.layoutPresetsBrowserTabbedComponent (browser, search, clear, icon, recent);

    EXPECT_EQ (search.getBounds(), Rectangle<int> (480, 0, 102, 28));
    EXPECT_EQ (clear.getBounds(), Rectangle<int> (582, 3, 17, 17));

    const auto iconBounds = icon.getDrawableBounds().transformedBy (icon.getTransform());
    EXPECT_NEAR (iconBounds.getX(), 456.0f, 0.01f);
    EXPECT_NEAR (iconBounds.getY(), 7.0f, 0.01f);
    EXPECT_NEAR (iconBounds.getWidth(), 17.0f, 0.01f);
}

TEST (Caret, OnePixelWideAndShownWithoutOwner)
{
    VantelLookAndFeel lf;
    std::unique_ptr<juce::CaretComponent> caret (lf.createCaretComponent (nullptr));
    ASSERT_NE (dynamic_cast<VantelLookAndFeel::MyCaretComponent*> (caret.get()), nullptr);

    caret->setCaretPosition ({ 5, 6, 3, 14 });
    EXPECT_EQ (caret->getBounds(), Rectangle<int> (5, 6, 1, 14));
    EXPECT_TRUE (caret->isVisible());

    juce::TextEditor owner;
    std::unique_ptr<juce::CaretComponent> ownedCaret (lf.createCaretComponent (&owner));
    ownedCaret->setCaretPosition ({ 5, 6, 3, 14 });
    EXPECT_FALSE (ownedCaret->isVisible()) << "its owner has no keyboard focus";
}
