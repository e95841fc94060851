// Renders the framework's further components (a curve editor, a multi-slider and a grid of
// draggable slots) drawn by the framework look-and-feel into a PNG file, without a display:
//     movra_components_gallery [output.png]
// Exits with 1 when the sheet could not be written or a component drew nothing.
#include <juce_gui_extra/juce_gui_extra.h>

#include "framework/gui/DraggableComponent.h"
#include "framework/gui/DraggableComponentsSlot.h"
#include "framework/gui/FunctionComponent.h"
#include "framework/gui/MultiSliderComponent.h"
#include "framework/gui/VantelFunction.h"
#include "framework/gui/VantelLookAndFeel.h"
#include "tools/GallerySheet.h"

#include <cmath>
#include <iostream>

namespace
{
    using gallery::countPixelsOtherThan;
    using gallery::paintAt;
    using vantel::VantelColourIds;
    using vantel::VantelLookAndFeel;

    // Every area below fits inside the 900 by 520 sheet and leaves 22 pixels above it for its
    // caption. For example, the multi-slider ends at 320 + 170 = 490.
    constexpr int sheetWidth = 900;
    constexpr int sheetHeight = 520;
    const juce::Colour sheetColour (0xffe4e4e4);

    const juce::Rectangle<int> curveArea { 20, 40, 420, 220 };
    const juce::Rectangle<int> multiSliderArea { 20, 320, 420, 170 };
    const juce::Rectangle<int> slotArea { 470, 40, 410, 270 };

    // Captions go into a fixed 400 by 18 box, left-aligned at the given point. Since a caption
    // starts 22 above its area, it ends 4 pixels above it and stays out of the pixel counts in
    // main.
    void caption (juce::Graphics& g, VantelLookAndFeel& lf, const juce::String& text, juce::Point<int> at)
    {
        g.setColour (juce::Colour (0xff404040));
        g.setFont (lf.getBoldFont().withHeight (14.0f));
        g.drawText (text, at.x, at.y, 400, 18, juce::Justification::centredLeft, false);
    }

    // setPointCurve names points by index. The curves for indices 1 and 2 are set only after the
    // addPoint calls that come before them, so the order of these calls matters.
    void paintCurveEditor (juce::Graphics& g, VantelLookAndFeel& lf)
    {
        vantel::VantelFunction function (0.1f, 0.9f);
        function.setPointCurve (0, 0.5f);
        function.addPoint (0.25f, 0.8f);
        function.setPointCurve (1, -0.6f);
        function.addPoint (0.6f, 0.35f);
        function.setPointCurve (2, 0.4f);

        vantel::FunctionComponent editor (function);
        editor.setLookAndFeel (&lf);
        // paintAt sets these same zero-origin bounds again and then shifts the drawing to
        // curveArea's position on the sheet.
        editor.setBounds (curveArea.withZeroOrigin());

        // One more point, added as a click on the curve would: it is the selected one.
        editor.menuItemChosen (vantel::FunctionComponent::createPointId, { 0.8f, 0.6f });

        paintAt (g, editor, curveArea);
        // Each component in this file is detached from lf before it is destroyed at the end of its
        // function. lf itself lives on in main.
        editor.setLookAndFeel (nullptr);
    }

    void paintMultiSlider (juce::Graphics& g, VantelLookAndFeel& lf)
    {
        // Slider i is set to 0.5 + 0.42·sin(0.45·i), which keeps every value between 0.08 and
        // 0.92. For example, slider 3 gets 0.5 + 0.42·sin(1.35) ≈ 0.91. dontSendNotification keeps
        // listeners quiet.
        vantel::MultiSliderComponent sliders (16);
        sliders.setLookAndFeel (&lf);
        sliders.setColour (VantelColourIds::multiSliderBarColourId, juce::Colour (0xff9babda));

        for (int i = 0; i < sliders.getNumSliders(); ++i)
            sliders.getSlider (i)->setValue (0.5 + 0.42 * std::sin ((double) i * 0.45), juce::dontSendNotification);

        paintAt (g, sliders, multiSliderArea);
        sliders.setLookAndFeel (nullptr);
    }

    void paintSlotGrid (juce::Graphics& g, VantelLookAndFeel& lf)
    {
        // The loop below reads getCellBounds() by item index for five items, so the grid built
        // here must give at least five cells.
        vantel::DraggableComponentsSlot slot (2, 3);
        slot.setLookAndFeel (&lf);
        slot.setBounds (slotArea.withZeroOrigin());

        // The arrays own the labels and items. The slot and the items only hold pointers to them.
        juce::OwnedArray<vantel::DraggableComponent> items;
        juce::OwnedArray<juce::Label> labels;

        for (auto* name : { "Drive", "Crush", "Filter", "LFO", "Mix" })
        {
            auto* label = labels.add (new juce::Label ({}, name));
            label->setJustificationType (juce::Justification::centred);
            label->setColour (juce::Label::textColourId, juce::Colour (0xffd3d3d3));
            label->setFont (lf.getRegularFont().withHeight (18.0f));

            auto* item = items.add (new vantel::DraggableComponent());
            item->setName (name);
            item->setContentComponent (label);
            slot.addItem (item, name);
        }

        // The cells inset a little, so the slot's cells show around the items.
        for (int k = 0; k < items.size(); ++k)
            items[k]->setBounds (slot.getCellBounds()[k].reduced (8));

        paintAt (g, slot, slotArea);
        slot.setLookAndFeel (nullptr);
    }
}

int main (int argc, char** argv)
{
    const juce::ScopedJuceInitialiser_GUI juce;
    const auto output = gallery::outputFile (argc, argv, "components-gallery.png");

    juce::Image sheet (juce::Image::ARGB, sheetWidth, sheetHeight, true);
    // Closing this block ends the Graphics context and the look-and-feel before the sheet is
    // written. The three ints carry the counts out of it.
    int curvePixels = 0, barPixels = 0, slotPixels = 0;
    {
        VantelLookAndFeel lf;
        juce::Graphics g (sheet);
        g.fillAll (sheetColour);

        caption (g, lf, "Curve editor (FunctionComponent)", curveArea.getPosition().translated (0, -22));
        caption (g, lf, "Multi-slider (MultiSliderComponent)", multiSliderArea.getPosition().translated (0, -22));
        caption (g, lf, "Draggable slots (DraggableComponentsSlot)", slotArea.getPosition().translated (0, -22));

        paintCurveEditor (g, lf);
        paintMultiSlider (g, lf);
        paintSlotGrid (g, lf);

        // Each drew more than its background: the curve in its colour, the bars, the items.
        curvePixels = countPixelsOtherThan (sheet, curveArea, lf.findColour (VantelColourIds::functionBackgroundColourId));
        // Any pixel whose colour differs from the named background colour counts, so each count
        // depends on the component filling its area with that look-and-feel colour.
        barPixels = countPixelsOtherThan (sheet, multiSliderArea.reduced (4), lf.findColour (VantelColourIds::multiSliderBackgroundColourId));
        slotPixels = countPixelsOtherThan (sheet, slotArea, lf.findColour (VantelColourIds::draggableSlotBackgroundColourId));
    }

    if (! gallery::writePng (sheet, output))
        return 1;

    std::cout << "wrote " << output.getFullPathName() << " (" << curvePixels << " curve pixels, " << barPixels
              << " bar pixels, " << slotPixels << " slot pixels)\n";
    // The PNG is written before the thresholds are checked, so a run that fails (1000 curve pixels
    // or fewer, 10000 bar or slot pixels or fewer) still leaves the sheet to look at.
    return (curvePixels > 1000 && barPixels > 10000 && slotPixels > 10000) ? 0 : 1;
}
