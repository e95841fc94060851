// Renders a sheet of controls drawn by the framework and product look-and-feels into a PNG file, without a
// display:   movra_lnf_gallery [output.png]
// Exits with 1 when the sheet could not be written or its text came out empty.
#include <juce_gui_extra/juce_gui_extra.h>

#include "framework/core/ParamFloat.h"
#include "framework/core/PluginProcessor.h"
#include "framework/editor/PluginFooterComponent.h"
#include "framework/editor/PluginHeaderComponent.h"
#include "framework/gui/AboutAndPrefsLookAndFeel.h"
#include "framework/gui/FilledPathButton.h"
#include "framework/gui/PluginHeaderLookAndFeel.h"
#include "framework/gui/PluginWindowsLookAndFeel.h"
#include "framework/gui/TooltipBubbleLookAndFeel.h"
#include "framework/gui/TooltipDisplayComponent.h"
#include "framework/gui/VantelFlatLookAndFeel.h"
#include "framework/gui/VantelLookAndFeel.h"
#include "framework/gui/VectorIcons.h"
#include "product/editor/MovraColourIds.h"
#include "product/editor/MovraLookAndFeel.h"
#include "product/editor/MovraModulationDepthSource.h"
#include "product/editor/MovraTransparentButtonLookAndFeel.h"
#include "tools/GallerySheet.h"

#include <iostream>

namespace
{
    using gallery::countPixelsOtherThan;
    using gallery::paintAt;
    using gallery::paintInto;
    using vantel::VantelColourIds;
    using vantel::VantelLookAndFeel;

    // main stacks the four sheets into one image of 900 by (760 + 340 + 250 + 350) = 1700. Each
    // height must cover the layout its render function draws.
    constexpr int sheetWidth = 900;
    constexpr int sheetHeight = 760;
    constexpr int flatSheetHeight = 340;
    constexpr int productSheetHeight = 250;
    constexpr int windowsSheetHeight = 350;

    // Draws a dark caption for the light framework sheet, left-aligned in a fixed 280 by 16 box,
    // in the look-and-feel's bold font.
    void caption (juce::Graphics& g, VantelLookAndFeel& lf, const juce::String& text, int x, int y)
    {
        g.setColour (juce::Colour (0xff404040));
        g.setFont (lf.getBoldFont().withHeight (13.0f));
        g.drawText (text, x, y, 280, 16, juce::Justification::centredLeft, false);
    }

    /** A processor with one parameter and no preset folders, for the bars. */
    class GalleryProcessor : public vantel::PluginProcessor
    {
    public:
        // No pointer to the parameter is kept here; it is given the processor's parameter set on
        // construction. MIDI is enabled, which is the state the footer bar is shown in.
        GalleryProcessor()
        {
            new vantel::ParamFloat ("drive", "Drive", &getParamSet(), 0.0, 0.0, 100.0, 0.0, "%");
            setMidiEnabled (true);
        }

        // The audio overrides do nothing: the processor only gives the header and footer bars
        // something to show and is never asked to process.
        void prepareToPlay (double, int) override {}
        void releaseResources() override {}
        double getTailLengthSeconds() const override                { return 0.0; }
        void processAudio (juce::AudioBuffer<float>&, juce::MidiBuffer&) override {}
        int getReleaseYear() override                               { return 2016; }
        void paramValueChanged (vantel::Param*, double, double, int) override {}
    };

    // The header bar with the product's logo.
    void paintHeader (juce::Graphics& g, VantelLookAndFeel& lf, juce::Rectangle<int> area)
    {
        // Each bar gets a fresh processor. The header is declared after it, so it is destroyed
        // before the processor it refers to.
        GalleryProcessor processor;
        vantel::PluginHeaderComponent header (nullptr, processor);
        header.setLookAndFeel (&lf);
        header.setLeftLogo (vantel::VectorIcons::logo());
        header.setRightLogo (vantel::VectorIcons::logo());
        paintAt (g, header, area);
        header.setLookAndFeel (nullptr);
    }

    // The footer bar with MIDI on.
    void paintFooter (juce::Graphics& g, VantelLookAndFeel& lf, juce::Rectangle<int> area)
    {
        GalleryProcessor processor;
        vantel::PluginFooterComponent footer (nullptr, processor);
        footer.setLookAndFeel (&lf);
        paintAt (g, footer, area);
        footer.setLookAndFeel (nullptr);
    }

    // Draws the menu's parts through the look-and-feel directly, with no PopupMenu, stacking rows
    // from the top. Five 24-pixel rows and one 10-pixel separator take 130 of the 140 pixels.
    void paintPopupMenu (juce::Graphics& g, VantelLookAndFeel& lf, juce::Rectangle<int> area)
    {
        const juce::Graphics::ScopedSaveState state (g);
        g.setOrigin (area.getPosition());
        g.reduceClipRegion (area.withZeroOrigin());
        lf.drawPopupMenuBackground (g, area.getWidth(), area.getHeight());

        const int h = 24;
        int y = 0;
        lf.drawPopupMenuSectionHeader (g, { 0, y, area.getWidth(), h }, "Presets");
        y += h;
        // The flags are isSeparator, isActive, isHighlighted, isTicked and hasSubMenu, in that
        // order. Init is ticked, Save As is highlighted with a shortcut, Factory banks has a
        // submenu, and the last item is inactive.
        lf.drawPopupMenuItem (g, { 0, y, area.getWidth(), h }, false, true, false, true, false, "Init", {}, nullptr, nullptr);
        y += h;
        lf.drawPopupMenuItem (g, { 0, y, area.getWidth(), h }, false, true, true, false, false, "Save As...", "Ctrl+S", nullptr, nullptr);
        y += h;
        // The separator row is only 10 high, and y advances by the same 10 so the following rows
        // stay flush.
        lf.drawPopupMenuItem (g, { 0, y, area.getWidth(), 10 }, true, true, false, false, false, {}, {}, nullptr, nullptr);
        y += 10;
        lf.drawPopupMenuItem (g, { 0, y, area.getWidth(), h }, false, true, false, false, true, "Factory banks", {}, nullptr, nullptr);
        y += h;
        lf.drawPopupMenuItem (g, { 0, y, area.getWidth(), h }, false, false, false, false, false, "Inactive item", {}, nullptr, nullptr);
    }

    // Lays the framework sheet out in fixed sheet coordinates, with each caption 20 pixels above
    // its controls. The locals still point at lf when they are destroyed, so lf must outlive this
    // call.
    juce::Image renderSheet (VantelLookAndFeel& lf)
    {
        juce::Image sheet (juce::Image::ARGB, sheetWidth, sheetHeight, true);
        juce::Graphics g (sheet);
        // main counts the default-font label's pixels against this same window background colour,
        // so the two must stay the same colour id.
        g.fillAll (lf.findColour (juce::ResizableWindow::backgroundColourId));

        caption (g, lf, "Header bar", 10, 6);
        paintHeader (g, lf, { 10, 24, 880, 60 });

        caption (g, lf, "Text and toggle buttons", 10, 96);
        juce::TextButton button ("Save preset");
        button.setLookAndFeel (&lf);
        paintAt (g, button, { 10, 116, 140, 30 });
        juce::TextButton onButton ("On");
        onButton.setLookAndFeel (&lf);
        onButton.setToggleState (true, juce::dontSendNotification);
        paintAt (g, onButton, { 160, 116, 80, 30 });

        juce::ToggleButton toggle ("Sync to host");
        toggle.setLookAndFeel (&lf);
        toggle.setToggleState (true, juce::dontSendNotification);
        paintAt (g, toggle, { 10, 156, 180, 26 });
        juce::ToggleButton offToggle ("Free running");
        offToggle.setLookAndFeel (&lf);
        paintAt (g, offToggle, { 10, 186, 180, 26 });

        caption (g, lf, "Labels (regular, bold, mono)", 300, 96);
        juce::Label label ({}, "Montserrat Regular");
        label.setLookAndFeel (&lf);
        label.setFont (juce::Font (16.0f));
        paintAt (g, label, { 300, 116, 260, 24 });
        juce::Label bold ({}, "Montserrat Bold");
        bold.setLookAndFeel (&lf);
        bold.setFont (juce::Font (16.0f));
        // The only difference from the label above is the "bold" property, so any change between
        // the two rows comes from how lf reads that property.
        bold.getProperties().set ("bold", true);
        paintAt (g, bold, { 300, 142, 260, 24 });
        // This label gets no look-and-feel of its own, so it draws with the default one that main
        // sets. main's textPixels check covers exactly this 260 by 24 box at (300, 168).
        juce::Label defaultFont ({}, "Default sans (\"Verdana\" set)");
        defaultFont.setFont (juce::Font (16.0f));
        paintAt (g, defaultFont, { 300, 168, 260, 24 });
        {
            // The mono sample is text drawn straight onto the Graphics, not through a component.
            g.setColour (juce::Colours::black);
            g.setFont (lf.getMonoFont().withHeight (15.0f));
            g.drawText ("Noto Mono 0123456789", 304, 194, 260, 22, juce::Justification::centredLeft, false);
        }

        caption (g, lf, "Slider with text box", 600, 96);
        juce::Slider slider (juce::Slider::LinearHorizontal, juce::Slider::TextBoxRight);
        slider.setLookAndFeel (&lf);
        slider.setRange (0.0, 100.0, 0.01);
        slider.setValue (42.5, juce::dontSendNotification);
        paintAt (g, slider, { 600, 116, 280, 30 });

        caption (g, lf, "Popup menu", 10, 226);
        paintPopupMenu (g, lf, { 10, 246, 260, 140 });

        caption (g, lf, "Progress bars", 300, 226);
        // JUCE's ProgressBar keeps a reference to the double it is given, so half and unknown must
        // outlive both bars. A value below zero shows JUCE's indeterminate busy bar.
        double half = 0.5, unknown = -1.0;
        juce::ProgressBar bar (half);
        bar.setLookAndFeel (&lf);
        paintAt (g, bar, { 300, 246, 260, 20 });
        juce::ProgressBar busy (unknown);
        busy.setLookAndFeel (&lf);
        paintAt (g, busy, { 300, 274, 260, 20 });
        {
            const juce::Graphics::ScopedSaveState state (g);
            g.setOrigin (300, 302);
            // The third bar calls drawProgressBar directly with 0.75 and its own text, reusing bar
            // only as the component argument.
            lf.drawProgressBar (g, bar, 260, 24, 0.75, "75%");
        }

        caption (g, lf, "Tooltip and bubble", 600, 226);
        {
            const juce::Graphics::ScopedSaveState state (g);
            g.setOrigin (600, 246);
            // The tooltip is drawn straight through lf into a 260 by 28 box; no tooltip window
            // exists.
            lf.drawTooltip (g, "Cutoff frequency of the filter", 260, 28);
        }
        {
            juce::BubbleMessageComponent bubble;
            bubble.setLookAndFeel (&lf);
            const juce::Graphics::ScopedSaveState state (g);
            g.setOrigin (600, 284);
            // The tip point (20, 50) lies 10 pixels below the 200 by 40 body, so the bubble points
            // down. The value text is then drawn over the body's box.
            lf.drawBubble (g, bubble, { 20.0f, 50.0f }, { 0.0f, 0.0f, 200.0f, 40.0f });
            g.setColour (juce::Colours::white);
            g.setFont (lf.getMonoFont().withHeight (14.0f));
            g.drawText ("1.25 kHz", 0, 0, 200, 40, juce::Justification::centred, false);
        }

        caption (g, lf, "Table header", 10, 400);
        juce::TableHeaderComponent table;
        table.setLookAndFeel (&lf);
        table.setSize (420, 22);
        {
            const juce::Graphics::ScopedSaveState state (g);
            lf.addPresetsTableColumns (*reinterpret_cast<vantel::PresetsTableModel*> (&table), table);
            // Sorting is set on column id 2, forward, and the columns are then refitted to 420 so
            // the header fills its 420-wide area.
            table.setSortColumnId (2, true);
            table.setSize (420, 22);
            table.resizeAllColumnsToFit (420);
        }
        paintAt (g, table, { 10, 420, 420, 22 });
        // Three rows are drawn just below the header's 420–442 band, each 22 high, and row 1 is
        // drawn as the selected one. Each row's text goes at x 6 and x 216.
        for (int row = 0; row < 3; ++row)
        {
            const juce::Graphics::ScopedSaveState state (g);
            g.setOrigin (10, 442 + 22 * row);
            lf.drawPresetsTableRowBackground (*reinterpret_cast<vantel::PresetsTableModel*> (&table), g, row, 420, 22, row == 1);
            g.setColour (juce::Colours::black);
            g.setFont (lf.getRegularFont().withHeight (14.0f));
            g.drawText ("Factory", 6, 0, 200, 22, juce::Justification::centredLeft, false);
            g.drawText ("Preset " + juce::String (row + 1), 216, 0, 200, 22, juce::Justification::centredLeft, false);
        }

        caption (g, lf, "File browser rows (folder styles 0-3)", 460, 400);
        {
            // The contents list is never given a folder; it exists only so that a
            // FileListComponent can be passed to drawFileBrowserRow.
            juce::TimeSliceThread thread ("gallery");
            juce::DirectoryContentsList contents (nullptr, thread);
            juce::FileListComponent list (contents);
            list.setLookAndFeel (&lf);

            // Before each row, the list's iconFolderStyle property is set to the style number.
            // Every row is drawn as a folder, row k sits 34·k below y 420, and only style 2 is
            // drawn selected. The last row ends at 556, before the caption at 560.
            for (int style = 0; style < 4; ++style)
            {
                list.getProperties().set ("iconFolderStyle", style);
                const juce::Graphics::ScopedSaveState state (g);
                g.setOrigin (460, 420 + 34 * style);
                lf.drawFileBrowserRow (g, 420, 34, {}, "Bank " + juce::String (style), nullptr, {}, {}, true,
                                       style == 2, style, list);
            }

            list.setLookAndFeel (nullptr);
        }

        caption (g, lf, "Confirm dialog", 10, 560);
        {
            // The dialog is only sized and handed to layoutConfirmDialogComponent; it is never
            // painted itself. Its background is filled by hand, and the children are painted at
            // whatever positions the layout gave them.
            vantel::ConfirmDialogComponent dialog;
            dialog.setSize (300, 100);
            juce::Label message ({}, "Replace the preset \"Init\"?");
            message.setLookAndFeel (&lf);
            juce::TextButton cancel ("Cancel"), confirm ("Replace");
            cancel.setLookAndFeel (&lf);
            confirm.setLookAndFeel (&lf);
            lf.layoutConfirmDialogComponent (dialog, message, cancel, confirm);

            const juce::Graphics::ScopedSaveState state (g);
            g.setOrigin (10, 580);
            g.setColour (lf.findColour (VantelColourIds::confirmDialogBackgroundColourId).darker (0.1f));
            g.fillRect (0, 0, 300, 100);

            // Each child is painted at its own position within the 300 by 100 box and detached
            // from lf straight after.
            for (auto* c : std::initializer_list<juce::Component*> { &message, &cancel, &confirm })
            {
                const juce::Graphics::ScopedSaveState childState (g);
                g.setOrigin (c->getPosition());
                c->paintEntireComponent (g, true);
                c->setLookAndFeel (nullptr);
            }
        }

        caption (g, lf, "Tick boxes, tick, window buttons, resizer", 340, 560);
        {
            juce::Component dummy;
            // After the box come the ticked, enabled, highlighted and down flags. The three boxes,
            // 35 apart, are unticked, ticked, and ticked but disabled.
            lf.drawTickBox (g, dummy, 340, 580, 27, 27, false, true, false, false);
            lf.drawTickBox (g, dummy, 375, 580, 27, 27, true, true, false, false);
            lf.drawTickBox (g, dummy, 410, 580, 27, 27, true, false, false, false);
            g.setColour (juce::Colours::black);
            g.fillPath (lf.getTickShape (27.0f), juce::AffineTransform::translation (445.0f, 580.0f));

            // Each new button is owned by the unique_ptr. The x offset maps JUCE's minimise (1)
            // and maximise (2) to slots 0 and 1, and close to slot 2, 30 pixels apart.
            for (int type : { juce::DocumentWindow::minimiseButton, juce::DocumentWindow::maximiseButton,
                              juce::DocumentWindow::closeButton })
            {
                std::unique_ptr<juce::Button> b (lf.createDocumentWindowButton (type));
                paintAt (g, *b, { 480 + 30 * (type == 1 ? 0 : type == 2 ? 1 : 2), 580, 26, 26 });
            }

            // The origin moves to (580, 580) so the 20 by 20 resizer sits right of the window
            // buttons. The saved state restores the origin when the block ends.
            const juce::Graphics::ScopedSaveState state (g);
            g.setOrigin (580, 580);
            lf.drawCornerResizer (g, 20, 20, false, false);
        }

        caption (g, lf, "Footer bar", 10, 690);
        // The footer ends at 710 + 40 = 750, inside the 760-high sheet.
        paintFooter (g, lf, { 10, 710, 880, 40 });

        return sheet;
    }

    //==============================================================================
    juce::Path makeStar()
    {
        juce::Path star;
        // The star is centred on (0, 0) with radii 4 and 10, so it spans about 20 pixels across.
        star.addStar ({ 0.0f, 0.0f }, 5, 4.0f, 10.0f);
        return star;
    }

    // A lighter caption for the dark sheets, in the same 280 by 16 box as caption.
    void flatCaption (juce::Graphics& g, VantelLookAndFeel& lf, const juce::String& text, int x, int y)
    {
        g.setColour (juce::Colour (0xffb0b0b0));
        g.setFont (lf.getBoldFont().withHeight (13.0f));
        g.drawText (text, x, y, 280, 16, juce::Justification::centredLeft, false);
    }

    juce::Image renderFlatSheet (vantel::VantelFlatLookAndFeel& lf)
    {
        juce::Image sheet (juce::Image::ARGB, sheetWidth, flatSheetHeight, true);
        juce::Graphics g (sheet);
        // main counts the flat labels against this same 0xff222222, so the two must change
        // together.
        g.fillAll (juce::Colour (0xff222222));

        flatCaption (g, lf, "Flat: rotary sliders", 10, 6);
        // The knobs take the values 0, 4.5 and 9.0 of the 0–10 range; the third knob is disabled.
        for (int i = 0; i < 3; ++i)
        {
            juce::Slider knob (juce::Slider::RotaryVerticalDrag, juce::Slider::TextBoxBelow);
            knob.setLookAndFeel (&lf);
            knob.setRange (0.0, 10.0, 0.1);
            knob.setValue (i * 4.5);
            knob.setEnabled (i != 2);
            paintAt (g, knob, { 10 + 90 * i, 26, 80, 80 });
            knob.setLookAndFeel (nullptr);
        }

        flatCaption (g, lf, "Flat: linear sliders", 290, 6);
        {
            juce::Slider horizontal (juce::Slider::LinearHorizontal, juce::Slider::TextBoxLeft);
            horizontal.setLookAndFeel (&lf);
            horizontal.setRange (0.0, 100.0, 1.0);
            horizontal.setValue (62.0);
            paintAt (g, horizontal, { 290, 26, 240, 40 });

            juce::Slider centred (juce::Slider::LinearHorizontal, juce::Slider::NoTextBox);
            centred.setLookAndFeel (&lf);
            centred.setRange (-1.0, 1.0);
            centred.setDoubleClickReturnValue (true, 0.0);
            // The "centered" property and a double-click value of 0 go with a −1 to 1 range, and
            // the value −0.5 lies left of that centre.
            centred.getProperties().set ("centered", true);
            centred.setValue (-0.5);
            paintAt (g, centred, { 290, 70, 240, 30 });

            juce::Slider range (juce::Slider::TwoValueHorizontal, juce::Slider::NoTextBox);
            range.setLookAndFeel (&lf);
            range.setRange (0.0, 1.0);
            range.setMinAndMaxValues (0.2, 0.7);
            paintAt (g, range, { 290, 100, 240, 40 });

            juce::Slider vertical (juce::Slider::LinearVertical, juce::Slider::TextBoxBelow);
            vertical.setLookAndFeel (&lf);
            vertical.setRange (0.0, 1.0, 0.01);
            vertical.setValue (0.3);
            paintAt (g, vertical, { 540, 26, 50, 130 });

            // Detaches all four sliders at once, before they leave the block.
            for (auto* s : { &horizontal, &centred, &range, &vertical })
                s->setLookAndFeel (nullptr);
        }

        flatCaption (g, lf, "Flat: tick boxes (off, on, disabled)", 610, 6);
        {
            juce::ToggleButton off, on, disabled;
            disabled.setEnabled (false);
            // In order: unticked, ticked, ticked and highlighted, and ticked on a disabled button
            // with isEnabled false. The boxes are 40 pixels apart.
            lf.drawTickBox (g, off, 610, 30, 28, 28, false, true, false, false);
            lf.drawTickBox (g, on, 650, 30, 28, 28, true, true, false, false);
            lf.drawTickBox (g, on, 690, 30, 28, 28, true, true, true, false);
            lf.drawTickBox (g, disabled, 730, 30, 28, 28, true, false, false, false);
        }

        flatCaption (g, lf, "Flat: path buttons (normal, over, on)", 610, 70);
        {
            vantel::FilledPathButton star ("star", makeStar());
            star.setLookAndFeel (&lf);
            star.setBounds (0, 0, 36, 36);

            // One star button is reused, and drawFilledPathButton is called directly with the
            // flags i == 1 and i == 2. This gives the caption's normal, over and on states, 44
            // pixels apart.
            for (int i = 0; i < 3; ++i)
            {
                const juce::Graphics::ScopedSaveState state (g);
                g.setOrigin (610 + 44 * i, 90);
                lf.drawFilledPathButton (g, star, i == 1, i == 2, {});
            }

            star.setLookAndFeel (nullptr);
        }

        flatCaption (g, lf, "Flat: text buttons and labels", 10, 160);
        {
            juce::TextButton save ("Save"), bank ("Bank");
            save.setLookAndFeel (&lf);
            bank.setLookAndFeel (&lf);
            bank.setToggleState (true, juce::dontSendNotification);
            paintAt (g, save, { 10, 180, 90, 26 });
            paintAt (g, bank, { 110, 180, 90, 26 });

            juce::Label label ({}, "Drive amount");
            label.setLookAndFeel (&lf);
            paintAt (g, label, { 210, 180, 160, 26 });

            juce::Label bold ({}, "Output level");
            bold.getProperties().set ("bold", true);
            bold.setLookAndFeel (&lf);
            paintAt (g, bold, { 380, 180, 160, 26 });

            for (auto* c : std::initializer_list<juce::Component*> { &save, &bank, &label, &bold })
                c->setLookAndFeel (nullptr);
        }

        flatCaption (g, lf, "Flat: tabs and scroll bar", 10, 216);
        {
            juce::TabbedButtonBar tabs (juce::TabbedButtonBar::TabsAtTop);
            tabs.setLookAndFeel (&lf);
            // The tab bar is sized before tabs are added. setCurrentTabIndex(1, false) makes "LFO"
            // current without a change message.
            tabs.setBounds (0, 0, 360, 28);

            for (auto* name : { "Filter", "LFO", "Output" })
                tabs.addTab (name, juce::Colour (0xff333333), -1);

            tabs.setCurrentTabIndex (1, false);
            paintAt (g, tabs, { 10, 236, 360, 28 });

            // A horizontal bar over 0–100. setCurrentRange takes a start and a size, so the thumb
            // covers 20–50, 30% of the track.
            juce::ScrollBar bar (false);
            bar.setLookAndFeel (&lf);
            bar.setRangeLimits (0.0, 100.0);
            bar.setCurrentRange (20.0, 30.0);
            paintAt (g, bar, { 390, 240, 300, 14 });

            tabs.setLookAndFeel (nullptr);
            bar.setLookAndFeel (nullptr);
        }

        flatCaption (g, lf, "Vector icons", 610, 150);
        {
            using Icons = vantel::VectorIcons;
            // The 20 icons fill a grid seven wide. Icon i sits at x = 610 + 36·(i % 7) and y = 172
            // + 34·(i / 7); for example, icon 19 lands at (790, 240). The logo goes below the
            // third row, which ends at 268.
            const juce::Path icons[] = { Icons::lfoSine(), Icons::lfoTriangle(), Icons::lfoRandom(), Icons::lfoSquare(),
                                         Icons::search(), Icons::randomise(), Icons::dragHandle(), Icons::copy(),
                                         Icons::midi(), Icons::stateB(), Icons::stateA(), Icons::redo(), Icons::undo(),
                                         Icons::arrow(), Icons::link(), Icons::freezer(), Icons::preferences(),
                                         Icons::clear(), Icons::filterLowPass(), Icons::filterHighPass() };
            int index = 0;
            g.setColour (lf.findColour (VantelColourIds::accentColourId));

            for (auto& icon : icons)
            {
                const auto cell = juce::Rectangle<float> (610.0f + 36.0f * (float) (index % 7),
                                                          172.0f + 34.0f * (float) (index / 7), 28.0f, 28.0f);
                // Passing true keeps each icon's proportions while scaling it into its 28 by 28
                // cell.
                g.fillPath (icon, icon.getTransformToScaleToFit (cell, true));
                ++index;
            }

            const auto logo = Icons::logo();
            g.setColour (juce::Colour (0xff8b8b8b));
            g.fillPath (logo, logo.getTransformToScaleToFit ({ 640.0f, 290.0f, 200.0f, 40.0f }, true));
        }

        flatCaption (g, lf, "Flat: tooltip display with emphasis", 10, 276);
        {
            // The subclass always reports itself as the component under the mouse and returns a
            // fixed text with **-marked words, so the display has text without any mouse.
            // timerCallback is then called once by hand before painting.
            struct FixedTooltip : public vantel::TooltipDisplayComponent
            {
                juce::String findTooltipUnderMouse (juce::Component*& under) override
                {
                    under = this;
                    return "**Drive** sets the amount of **distortion** before the filter";
                }
            } tooltip;

            tooltip.setLookAndFeel (&lf);
            // Before painting, the emphasis colour is set to the accent colour.
            tooltip.setColour (VantelColourIds::tooltipDisplayEmphasisColourId, lf.findColour (VantelColourIds::accentColourId));
            tooltip.setBounds (0, 0, 600, 30);
            tooltip.timerCallback();
            paintAt (g, tooltip, { 10, 296, 600, 30 });
            tooltip.setLookAndFeel (nullptr);
        }

        return sheet;
    }

    //==============================================================================
    /** A knob whose value arc ends in its modulation segment. */
    struct GalleryKnob : public juce::Component,
                         public MovraModulationDepthSource
    {
        // The knob answers getModulationDepth with the fixed depth it was built with. The slider
        // is sized in resized, which paintAt's setBounds triggers when the knob grows to 80 by 80.
        explicit GalleryKnob (float modulationDepth) : depth (modulationDepth)
        {
            setColour (MovraColourIds::modulationRingColourId, juce::Colour (0xff3fa9f5));
            addAndMakeVisible (slider);
        }

        float getModulationDepth() const override  { return depth; }
        void resized() override                     { slider.setBounds (getLocalBounds()); }

        float depth;
        juce::Slider slider { juce::Slider::RotaryVerticalDrag, juce::Slider::NoTextBox };
    };

    juce::Image renderProductSheet (MovraLookAndFeel& lf, MovraTransparentButtonLookAndFeel& transparent)
    {
        juce::Image sheet (juce::Image::ARGB, sheetWidth, productSheetHeight, true);
        juce::Graphics g (sheet);
        g.fillAll (lf.findColour (MovraColourIds::panelBackgroundColourId));

        flatCaption (g, lf, "Product: knobs at depth 0, 0.5, 1; disabled", 10, 6);
        for (int i = 0; i < 4; ++i)
        {
            // Knobs 0–2 get depths 0, 0.5 and 1.0, and the disabled fourth knob uses 0.5 again.
            // All show the value 0.8 on a 0–1 range.
            GalleryKnob knob (i == 3 ? 0.5f : 0.5f * (float) i);
            knob.setLookAndFeel (&lf);
            knob.slider.setRotaryParameters (-2.618f, 2.618f, true);
            knob.slider.setRange (0.0, 1.0);
            knob.slider.setValue (0.8);
            // Disabling the knob also disables its child slider, because a JUCE component counts
            // as disabled when any parent is.
            knob.setEnabled (i != 3);
            paintAt (g, knob, { 10 + 90 * i, 26, 80, 80 });
            knob.setLookAndFeel (nullptr);
        }

        flatCaption (g, lf, "Product: toggles and gloss buttons", 380, 6);
        {
            juce::ToggleButton off, on ("Sync"), plain ("Link");
            on.setToggleState (true, juce::dontSendNotification);
            juce::TextButton left ("Low"), right ("High"), transparentButton ("1/8");
            // The connected edges make Low and High draw as one pair, with High toggled on.
            left.setConnectedEdges (juce::Button::ConnectedOnRight);
            right.setConnectedEdges (juce::Button::ConnectedOnLeft);

            for (auto* b : { &left, &right })
            {
                b->setColour (juce::TextButton::buttonColourId, juce::Colour (0xff2a2a2a));
                b->setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xff3a3a3a));
            }

            right.setToggleState (true, juce::dontSendNotification);

            // The same list is used twice: once to attach the product look to all six buttons, and
            // once to detach them at the end.
            std::initializer_list<juce::Component*> all { &off, &on, &plain, &left, &right, &transparentButton };
            for (auto* c : all)
                c->setLookAndFeel (&lf);

            // Set after the loop, so the transparent look replaces the product one for this button
            // only.
            transparentButton.setLookAndFeel (&transparent);

            paintAt (g, off, { 380, 30, 40, 30 });
            paintAt (g, on, { 430, 30, 110, 30 });
            paintAt (g, plain, { 550, 30, 110, 30 });
            paintAt (g, left, { 380, 70, 70, 26 });
            paintAt (g, right, { 450, 70, 70, 26 });
            paintAt (g, transparentButton, { 540, 70, 70, 26 });

            for (auto* c : all)
                c->setLookAndFeel (nullptr);
        }

        flatCaption (g, lf, "Product: vertical faders, icons, resizer", 10, 116);
        {
            juce::Slider dry (juce::Slider::LinearVertical, juce::Slider::TextBoxBelow);
            juce::Slider wet (juce::Slider::LinearVertical, juce::Slider::TextBoxBelow);
            for (auto* s : { &dry, &wet })
            {
                s->setLookAndFeel (&lf);
                s->setRange (0.0, 100.0, 1.0);
            }

            dry.setValue (35.0);
            wet.setValue (80.0);
            paintAt (g, dry, { 10, 136, 50, 108 });
            paintAt (g, wet, { 70, 136, 50, 108 });

            for (auto* s : { &dry, &wet })
                s->setLookAndFeel (nullptr);

            using Icons = vantel::VectorIcons;
            const juce::Path icons[] = { Icons::lfoSine(), Icons::lfoTriangle(), Icons::lfoSquare(), Icons::lfoRandom(),
                                         Icons::filterLowPass(), Icons::filterHighPass(), Icons::link() };
            int x = 140;

            // Only the first button (x == 140) is toggled on. Buttons step 44 to the right, so the
            // seventh sits at x = 404 and ends at 440, before the resizer at 470.
            for (auto& icon : icons)
            {
                auto button = makeIconButton (transparent, icon, 2);
                button->setToggleState (x == 140, juce::dontSendNotification);
                paintAt (g, *button, { x, 150, 36, 36 });
                x += 44;
            }

            // The second setOrigin is relative to the first, so the resizer drawn with isMouseOver
            // true lands at (510, 150).
            const juce::Graphics::ScopedSaveState state (g);
            g.setOrigin (470, 150);
            lf.drawCornerResizer (g, 30, 30, false, false);
            g.setOrigin (40, 0);
            lf.drawCornerResizer (g, 30, 30, true, false);
        }

        return sheet;
    }
    // A tool window, drawn whole: title bar, rounded background and border, and its controls.
    void paintToolWindow (juce::Graphics& g, vantel::PluginWindowsLookAndFeel& lf, juce::Rectangle<int> area)
    {
        // Passing false for addToDesktop means no native window is created, which lets the window
        // be painted without a display.
        juce::DocumentWindow window ("MIDI settings", juce::Colour (0xffd3d3d3), juce::DocumentWindow::closeButton, false);
        window.setLookAndFeel (&lf);
        window.setTitleBarHeight (20);
        window.setBounds (area.withZeroOrigin());

        juce::Component content;
        juce::TextButton save ("Save"), cancel ("Cancel");
        juce::ToggleButton tips ("Show tips"), learn ("MIDI learn"), locked ("Locked");
        juce::ComboBox channel;
        juce::TextEditor name;

        channel.addItem ("Channel 1", 1);
        channel.setSelectedId (1, juce::dontSendNotification);
        name.setText ("Init", false);
        tips.setToggleState (true, juce::dontSendNotification);
        locked.setToggleState (true, juce::dontSendNotification);
        locked.setEnabled (false);
        save.setConnectedEdges (juce::Button::ConnectedOnRight);
        cancel.setConnectedEdges (juce::Button::ConnectedOnLeft);

        for (auto* c : std::initializer_list<juce::Component*> { &save, &cancel, &tips, &learn, &locked, &channel, &name })
            content.addAndMakeVisible (c);

        tips.setBounds (10, 10, 160, 24);
        learn.setBounds (10, 38, 160, 24);
        locked.setBounds (10, 66, 160, 24);
        channel.setBounds (190, 10, 160, 24);
        name.setBounds (190, 40, 160, 24);
        save.setBounds (190, 76, 80, 28);
        cancel.setBounds (270, 76, 80, 28);

        // The window does not own the content and keeps its own size. The content is declared
        // after the window and so dies before it, which is why clearContentComponent runs first
        // below.
        window.setContentNonOwned (&content, false);

        // Uses paintInto because the window's bounds were already set before its content went in.
        paintInto (g, window, area);

        window.clearContentComponent();
        window.setLookAndFeel (nullptr);
    }

    void paintAboutWindow (juce::Graphics& g, vantel::AboutAndPrefsLookAndFeel& lf, juce::Rectangle<int> area)
    {
        // Passing 0 as the required buttons gives a title bar with no buttons.
        juce::DocumentWindow window ("About and preferences", juce::Colour (0xffd3d3d3), 0, false);
        window.setLookAndFeel (&lf);
        window.setTitleBarHeight (20);
        window.setBounds (area.withZeroOrigin());

        // The tab row over an empty page, so that the split background shows.
        juce::Component content;
        juce::TabbedButtonBar tabs (juce::TabbedButtonBar::TabsAtTop);
        tabs.setLookAndFeel (&lf);
        tabs.setColour (juce::TabbedButtonBar::tabOutlineColourId, juce::Colour (0xff808080));
        content.addAndMakeVisible (tabs);
        // The content's height is the area's height minus the 20-pixel title bar: 140 − 20 = 120.
        content.setSize (area.getWidth(), area.getHeight() - 20);
        tabs.setBounds (0, 0, area.getWidth(), 26);

        for (auto* name : { "About", "Preferences", "MIDI" })
            tabs.addTab (name, juce::Colour (0xffb8b8b8), -1);

        tabs.setCurrentTabIndex (1, false);
        window.setContentNonOwned (&content, false);

        paintInto (g, window, area);

        window.clearContentComponent();
        // The content is cleared from the window before the tabs and the content go out of scope,
        // and each is detached from its look-and-feel.
        tabs.setLookAndFeel (nullptr);
        window.setLookAndFeel (nullptr);
    }

    juce::Image renderWindowsSheet (vantel::PluginWindowsLookAndFeel& windows, vantel::AboutAndPrefsLookAndFeel& about,
                                    vantel::PluginHeaderLookAndFeel& header, vantel::TooltipBubbleLookAndFeel& bubbleLf)
    {
        juce::Image sheet (juce::Image::ARGB, sheetWidth, windowsSheetHeight, true);
        juce::Graphics g (sheet);
        g.fillAll (juce::Colour (0xff2a2a2a));

        // All four look-and-feels are passed where a VantelLookAndFeel& is taken, so each of them
        // derives from it.
        flatCaption (g, windows, "Tool window", 10, 6);
        paintToolWindow (g, windows, { 10, 26, 360, 140 });

        flatCaption (g, about, "About and preferences", 390, 6);
        paintAboutWindow (g, about, { 390, 26, 300, 140 });

        flatCaption (g, header, "Header popup menu", 10, 176);
        // referenceWidth is set on the header look before paintPopupMenu draws the menu through
        // it.
        header.referenceWidth = 450;
        paintPopupMenu (g, header, { 10, 196, 260, 140 });

        flatCaption (g, bubbleLf, "Value bubble", 390, 176);
        {
            juce::BubbleMessageComponent bubble;
            bubble.setColour (juce::BubbleComponent::backgroundColourId, juce::Colour (0xff111111));
            bubble.setColour (juce::BubbleComponent::outlineColourId, juce::Colour (0xff94b3d4));

            const juce::Graphics::ScopedSaveState state (g);
            g.setOrigin (390, 200);
            // The tip point (60, 80) lies well below the 120 by 32 body. The bubble's colours come
            // from the component set just above.
            bubbleLf.drawBubble (g, bubble, { 60.0f, 80.0f }, { 0.0f, 0.0f, 120.0f, 32.0f });
            g.setColour (juce::Colours::white);
            g.setFont (bubbleLf.getMonoFont().withHeight (14.0f));
            g.drawText ("-3.5 dB", 0, 0, 120, 32, juce::Justification::centred, false);
        }

        return sheet;
    }
}

int main (int argc, char** argv)
{
    const juce::ScopedJuceInitialiser_GUI juce;
    const auto output = gallery::outputFile (argc, argv, "lnf-gallery.png");

    juce::Image sheet;
    int textPixels = 0, flatTextPixels = 0, productTextPixels = 0, windowsTextPixels = 0;
    {
        VantelLookAndFeel lf;
        lf.referenceWidth = 560;
        // lf becomes the look for every component not given its own, which the plain default-font
        // label relies on. It is reset to nullptr before lf is destroyed at the end of this block.
        juce::LookAndFeel::setDefaultLookAndFeel (&lf);
        // The default sans-serif face name is set before any sheet is rendered, so the
        // default-font label in renderSheet uses it.
        lf.setDefaultSansSerifTypefaceName ("Verdana");

        sheet = renderSheet (lf);

        // The label drawn in the default font (whose named face this system lacks) must show.
        textPixels = countPixelsOtherThan (sheet, { 300, 168, 260, 24 }, lf.findColour (juce::ResizableWindow::backgroundColourId));

        vantel::VantelFlatLookAndFeel flat;
        const auto flatSheet = renderFlatSheet (flat);
        // The box spans both flat labels: "Drive amount" at 210–370 and the bold one at 380–540,
        // since 210 + 330 = 540.
        flatTextPixels = countPixelsOtherThan (flatSheet, { 210, 180, 330, 26 }, juce::Colour (0xff222222));

        MovraLookAndFeel product;
        MovraTransparentButtonLookAndFeel transparent;
        const auto productSheet = renderProductSheet (product, transparent);

        // The toggle labels drawn by the product look.
        productTextPixels = countPixelsOtherThan (productSheet, { 460, 30, 200, 30 },
                                                  product.findColour (MovraColourIds::panelBackgroundColourId));

        vantel::PluginWindowsLookAndFeel windows;
        vantel::AboutAndPrefsLookAndFeel about;
        vantel::PluginHeaderLookAndFeel header;
        vantel::TooltipBubbleLookAndFeel bubble;
        const auto windowsSheet = renderWindowsSheet (windows, about, header, bubble);

        // The toggle labels of the tool window, on its light background.
        windowsTextPixels = countPixelsOtherThan (windowsSheet, { 60, 62, 120, 80 }, juce::Colour (0xffd3d3d3));

        // The sheets are stacked at y offsets 0, 760, 1100 and 1350, giving a total height of
        // 1700.
        juce::Image combined (juce::Image::ARGB, sheetWidth,
                              sheetHeight + flatSheetHeight + productSheetHeight + windowsSheetHeight, true);
        {
            juce::Graphics g (combined);
            g.drawImageAt (sheet, 0, 0);
            g.drawImageAt (flatSheet, 0, sheetHeight);
            g.drawImageAt (productSheet, 0, sheetHeight + flatSheetHeight);
            g.drawImageAt (windowsSheet, 0, sheetHeight + flatSheetHeight + productSheetHeight);
        }
        sheet = combined;

        juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
    }

    if (! gallery::writePng (sheet, output))
        return 1;

    std::cout << "wrote " << output.getFullPathName() << " (" << textPixels << " text pixels, " << flatTextPixels
              << " in the flat labels, " << productTextPixels << " in the product toggles, "
              << windowsTextPixels << " in the tool window's toggles)\n";
    // The PNG is written first either way. The exit code is 0 only when all four regions hold more
    // than 100 pixels of something other than their background.
    return (textPixels > 100 && flatTextPixels > 100 && productTextPixels > 100 && windowsTextPixels > 100) ? 0 : 1;
}
