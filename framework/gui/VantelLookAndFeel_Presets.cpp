#include "framework/gui/VantelLookAndFeel.h"

#include "framework/editor/PresetsBrowserComponent.h"
#include "framework/editor/RecentPresetsTableComponent.h"
#include "framework/gui/VantelLookAndFeelHelpers.h"

#include <cmath>

namespace vantel
{

namespace
{
    using juce::roundToInt;
    using namespace VantelLookAndFeelHelpers;
}

//==============================================================================
// Presets pages

void VantelLookAndFeel::layoutPresetsManagerComponent (PresetsManagerComponent& page, juce::Component& browser,
                                                       juce::Label& titleLabel, juce::Label& locationLabel,
                                                       juce::Button& revealButton)
{
    const int W = page.getWidth();
    const int H = page.getHeight();
    const int c = roundToInt (0.0167f * (float) H);
    const int g = roundToInt (0.0167f * (float) W);
    const int h = roundToInt (0.033f * (float) H);

    browser.setBounds (c, c, W - 2 * c, H - 2 * c);

    const int y = H - 3 * h;
    titleLabel.setBounds (c, y, 14 * g, 2 * h);
    locationLabel.setBounds (c + 14 * g, y, W - roundToInt (0.34f * (float) W), 2 * h);
    titleLabel.setFont (titleLabel.getFont().withHeight (1.8f * (float) h));
    locationLabel.setFont (locationLabel.getFont().withHeight (1.8f * (float) h));
    revealButton.setBounds (W - 10 * g, y, 6 * g, 5 * c);
}

void VantelLookAndFeel::layoutPresetsFreezerComponent (PresetsFreezerComponent& page, juce::Label& label,
                                                       juce::Component& listBox, juce::Button& saveAsDefaultButton,
                                                       juce::Button& recallDefaultButton,
                                                       juce::Button& clearAllButton, juce::Button& closeButton)
{
    const int W = page.getWidth();
    const int H = page.getHeight();
    const int c = roundToInt (0.033f * (float) H);
    const int g = roundToInt (0.013f * (float) H);
    const int bh = roundToInt (0.073f * (float) H);

    const int top = juce::jmin (H, 4 * c);
    label.setBounds (0, 0, W, top);
    label.setFont (label.getFont().withHeight (1.5f * (float) c));

    const int b = juce::jmax (0, W - 2 * c);
    const int rest = juce::jmax (0, H - top);
    const int a = juce::jmin (rest, 2 * bh + 4 * g);

    listBox.setBounds (c + g, top, juce::jmax (0, b - g), rest - a);

    if (auto* buttonsList = dynamic_cast<ButtonsListBox*> (&listBox))
        buttonsList->setRowHeight (2 * c);
    else if (auto* plainList = dynamic_cast<juce::ListBox*> (&listBox))
        plainList->setRowHeight (2 * c);

    listBox.resized();

    int room = a;
    int y = listBox.getBottom();

    const int topGap = juce::jmin (room, 2 * g);
    room -= topGap;
    y += topGap;

    const int firstRow = juce::jmin (room, bh);
    room -= firstRow;
    const int firstY = y;
    y += firstRow;

    const int middleGap = juce::jmin (room, g);
    room -= middleGap;
    y += middleGap;

    const int bottomGap = juce::jmin (room, g);
    const int secondRow = room - bottomGap;
    const int secondY = y;

    const int widest = juce::jmax (textButtonWidthFor (*this, saveAsDefaultButton, bh),
                                   textButtonWidthFor (*this, recallDefaultButton, bh));
    int v = juce::jmin (b, juce::jmax (widest, (b - g) / 2));

    // Long translations: when the right column leaves the left one too narrow for its own
    // texts at the same size, the row is shared by the texts' widths and what is left over.
    const int leftWidest = juce::jmax (textButtonWidthFor (*this, clearAllButton, bh),
                                       textButtonWidthFor (*this, closeButton, bh));

    if (b - g - v < leftWidest)
    {
        const int spare = (b - g) - (leftWidest - bh) - (widest - bh);
        v = juce::jlimit (0, b, widest - bh + spare / 2);
    }
    const int rightX = c + b - v;
    saveAsDefaultButton.setBounds (rightX, firstY, v, firstRow);
    recallDefaultButton.setBounds (rightX, secondY, v, secondRow);

    const int leftWidth = b - v - juce::jmin (b - v, g);
    clearAllButton.setBounds (c, firstY, leftWidth, firstRow);
    closeButton.setBounds (c, secondY, leftWidth, secondRow);
}

void VantelLookAndFeel::drawPresetInfoBackground (juce::Graphics& g, PresetInfoComponent& panel)
{
    const auto k = findColour (VantelColourIds::presetPanelBackgroundColourId);
    const auto area = panel.getLocalBounds().toFloat();

    auto darkened = [] (juce::Colour colour, float divisor)
    {
        return juce::Colour ((juce::uint8) ((float) colour.getRed() / divisor),
                             (juce::uint8) ((float) colour.getGreen() / divisor),
                             (juce::uint8) ((float) colour.getBlue() / divisor), colour.getAlpha());
    };

    g.setColour (darkened (k, 1.04f));
    g.fillRoundedRectangle (area, 4.0f);

    g.setColour (darkened (k, 1.185f));
    drawInsetRoundedRectangle (g, area, 4.0f);
}

void VantelLookAndFeel::layoutPresetInfoComponent (PresetInfoComponent& panel, juce::Label& nameLabel,
                                                   juce::TextEditor& nameField, juce::Label& bankLabel,
                                                   juce::TextEditor& bankField, juce::Label& authorLabel,
                                                   juce::TextEditor& authorField, juce::Label&,
                                                   juce::Component& descriptionField)
{
    const int W = panel.getWidth();
    const int H = panel.getHeight();
    const double textHeight = panel.getTextHeight();

    // ceil (1.2 x textHeight), kept exact for whole heights: 1.2 has no exact binary form.
    const int L = textHeight > 0.0 ? (int) std::ceil (textHeight * 6.0 / 5.0 - 1.0e-9) : 20;
    const int e = juce::jmax (2, L / 10);
    const int c = juce::jmax (0, H - 2 * e);
    const int half = (int) ((float) juce::jmax (0, W) * 0.5f);

    int widest = 0;

    for (auto* label : { &nameLabel, &bankLabel, &authorLabel })
        widest = juce::jmax (widest, (int) std::ceil (label->getFont().getStringWidthFloat (label->getText())));

    const int lw = juce::jmin (half, L + widest);

    int y = e;
    int remaining = c;

    for (auto [label, field] : { std::pair<juce::Label*, juce::TextEditor*> { &nameLabel, &nameField },
                                 std::pair<juce::Label*, juce::TextEditor*> { &bankLabel, &bankField },
                                 std::pair<juce::Label*, juce::TextEditor*> { &authorLabel, &authorField } })
    {
        const int rowHeight = juce::jmin (remaining, L);
        label->setBounds (0, y, lw, rowHeight);
        field->setBounds (lw, y, half - lw, rowHeight);
        remaining -= rowHeight;
        y += rowHeight;

        const int gap = juce::jmin (remaining, e);
        remaining -= gap;
        y += gap;
    }

    const int gap = juce::jmin (W - half, e);
    descriptionField.setBounds (half + gap, e, (W - half) - gap, c);
}

void VantelLookAndFeel::layoutPresetsBrowserTabbedComponent (PresetsBrowserTabbedComponent& browser,
                                                             juce::TextEditor& searchField, juce::Button& clearButton,
                                                             juce::Drawable& searchIcon,
                                                             juce::Component& recentComponent)
{
    const float W = (float) browser.getWidth();
    const float H = (float) browser.getHeight();
    const int R = recentComponent.getRight();

    searchField.setBounds (R - roundToInt (0.2f * W), 0, roundToInt (0.17f * W), roundToInt (0.07f * H));
    applyPlainFont (searchField, (float) roundToInt (0.0596f * H));

    const int side = roundToInt (0.0276f * W);
    clearButton.setBounds (R - side - 1, roundToInt (0.007f * H), side, side);

    const juce::Rectangle<int> iconArea (searchField.getX() - roundToInt (0.052f * W), roundToInt (0.0175f * H),
                                         roundToInt (0.052f * W), roundToInt (0.042f * H));

    if (iconArea.getWidth() > 0 && iconArea.getHeight() > 0)
        searchIcon.setTransformToFit (iconArea.toFloat(), juce::RectanglePlacement::centred);

    // Rows, tree items and panel texts follow the browser's height.
    const int rh = roundToInt (0.07f * H);
    const float infoTextHeight = (float) roundToInt (0.042f * H);

    auto layOutTable = [rh] (PresetsTable& table)
    {
        auto& listBox = table.getListBox();
        listBox.setRowHeight (juce::jmax (1, rh));
        listBox.setHeaderHeight (rh);
        table.resized();
    };

    for (int i = 0; i < browser.getNumFolderTabs(); ++i)
    {
        auto* tab = browser.getFolderTab (i);
        tab->getBankTree().getFileTree().setItemHeight (rh);
        layOutTable (tab->getTable());
        tab->getInfoPanel().setTextHeight (infoTextHeight);
    }

    if (auto* recent = dynamic_cast<RecentPresetsTableComponent*> (&recentComponent))
    {
        layOutTable (recent->getTable());
        recent->getInfoPanel().setTextHeight (infoTextHeight);
    }
}

void VantelLookAndFeel::drawPresetsTableRowBackground (PresetsTableModel&, juce::Graphics& g, int rowNumber,
                                                       int width, int height, bool isSelected)
{
    const int colourId = isSelected ? VantelColourIds::presetsTableSelectedRowColourId
                                    : ((rowNumber % 2) != 0 ? VantelColourIds::presetsTableOddRowColourId
                                                            : VantelColourIds::presetsTableEvenRowColourId);
    g.setColour (findColour (colourId));
    g.fillRect (0, 0, width, height);
}

void VantelLookAndFeel::addPresetsTableColumns (PresetsTableModel&, juce::TableHeaderComponent& header)
{
    const int flags = juce::TableHeaderComponent::visible | juce::TableHeaderComponent::resizable
                    | juce::TableHeaderComponent::draggable;

    header.addColumn (juce::translate ("Bank"), 1, 20, 20, 400, flags);
    header.addColumn (juce::translate ("Preset Name"), 2, 20, 20, 400, flags);
    header.setBounds (header.getX(), header.getY(), header.getWidth(), 22);
    header.setStretchToFitActive (true);
}

void VantelLookAndFeel::layoutPresetsTableMessage (PresetsTable& table, juce::Label& firstLabel,
                                                   juce::Label& secondLabel, juce::Button& okButton)
{
    const int W = table.getWidth();
    const float H = (float) table.getHeight();
    const int c = roundToInt (0.03f * (float) W);
    const int e = roundToInt (0.14f * H);

    firstLabel.setBounds (c, roundToInt (0.12f * H), W - 2 * c, e);
    firstLabel.setFont (firstLabel.getFont().withHeight (0.8f * (float) e));
    secondLabel.setBounds (2 * c, roundToInt (0.3f * H), W - 4 * c, 2 * e);
    secondLabel.setFont (secondLabel.getFont().withHeight (0.6f * (float) e));
    okButton.setBounds (roundToInt (0.5f * (float) W) - 3 * c, roundToInt (0.7f * H), 6 * c, e);
}

} // namespace vantel
