#include "framework/gui/VantelLookAndFeel.h"

#include "framework/editor/PluginEditor.h"
#include "framework/editor/PresetsBrowserComponent.h"
#include "framework/editor/RecentPresetsTableComponent.h"
#include "framework/gui/AnimatedDrawableButton.h"
#include "framework/gui/EmbeddedTypefaces.h"
#include "framework/gui/MarkedNameText.h"
#include "framework/gui/VantelLookAndFeel_DocumentWindowButton.h"

#include "BinaryData.h"

#include <cmath>

namespace vantel
{

namespace
{
    using juce::roundToInt;

    // A colour from the component when it has one of its own, else from the look-and-feel.
    juce::Colour colourOf (const juce::Component* component, const juce::LookAndFeel& lf, int colourId)
    {
        if (component != nullptr)
            return component->findColour (colourId);

        return lf.findColour (colourId);
    }

    const PluginEditor* findEditor (const juce::Component& component)
    {
        return component.findParentComponentOfClass<PluginEditor>();
    }

    // A size as a fraction of the enclosing editor's height, never below minimum; fallback
    // outside an editor.
    float editorRelativeSize (const juce::Component& component, float fraction, float minimum, float fallback)
    {
        if (auto* editor = findEditor (component))
            return juce::jmax (minimum, (float) editor->getHeight() * fraction);

        return fallback;
    }

    // A typeface made for a face the system does not have comes back nameless and without
    // glyphs (on Linux). Measuring text would be no test: a glyph that is missing is looked up
    // in the fallback font, which comes back through this look-and-feel.
    bool isUsable (const juce::Typeface::Ptr& typeface)
    {
        return typeface != nullptr && typeface->getName().isNotEmpty();
    }

    juce::Image loadIcon (const void* data, int size)
    {
        return juce::ImageCache::getFromMemory (data, size);
    }

    int textButtonWidthFor (juce::LookAndFeel& lf, juce::Button& button, int height)
    {
        if (auto* textButton = dynamic_cast<juce::TextButton*> (&button))
            return lf.getTextButtonWidthToFitText (*textButton, height);

        return button.getWidth();
    }

    void applyPlainFont (juce::Label& label, float height)
    {
        label.setFont (juce::Font (height));
    }

    void applyPlainFont (juce::TextEditor& editor, float height)
    {
        editor.applyFontToAllText (juce::Font (height));
    }

    juce::Path makeChevronPath()
    {
        // A right-pointing ">" about 9 units wide and 17 high with rounded ends.
        juce::Path chevron;
        chevron.startNewSubPath (1.0f, 1.0f);
        chevron.lineTo (9.0f, 8.5f);
        chevron.lineTo (1.0f, 16.0f);

        juce::Path stroked;
        juce::PathStrokeType (2.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded)
            .createStrokedPath (stroked, chevron);
        return stroked;
    }

    juce::Path makeUndoArrowPath()
    {
        // An open circular arrow turning anticlockwise, its head at the upper left.
        juce::Path arc;
        arc.addCentredArc (192.0f, 217.0f, 150.0f, 150.0f, 0.0f,
                           -juce::MathConstants<float>::pi * 0.45f, juce::MathConstants<float>::pi * 0.95f, true);

        juce::Path arrow;
        juce::PathStrokeType (48.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded)
            .createStrokedPath (arrow, arc);

        const auto tip = arc.getPointAlongPath (0.0f);
        juce::Path head;
        head.addTriangle (tip.x - 70.0f, tip.y - 10.0f, tip.x + 50.0f, tip.y - 90.0f, tip.x + 40.0f, tip.y + 60.0f);
        arrow.addPath (head);
        return arrow;
    }
}

//==============================================================================
const std::vector<std::pair<int, juce::uint32>>& VantelLookAndFeel::getDefaultColourTable()
{
    static const std::vector<std::pair<int, juce::uint32>> table
    {
        { VantelColourIds::spareColourId, 0xffd3d3d3 },
        { VantelColourIds::popupMenuSectionHeaderColourId, 0xff555555 },
        { VantelColourIds::accentColourId, 0xffffffff },
        { juce::TextButton::buttonColourId, 0xff808080 },
        { juce::TextButton::buttonOnColourId, 0xff808080 },
        { juce::TextButton::textColourOffId, 0xff9c9c9c },
        { juce::TextButton::textColourOnId, 0xffa56b2a },
        { juce::DrawableButton::backgroundColourId, 0x00000000 },
        { juce::DrawableButton::backgroundOnColourId, 0x00000000 },
        { juce::TooltipWindow::textColourId, 0xffd3d3d3 },
        { juce::TooltipWindow::outlineColourId, 0xff808080 },
        { juce::TooltipWindow::backgroundColourId, 0xff000000 },
        { juce::BubbleComponent::backgroundColourId, 0xff000000 },
        { juce::BubbleComponent::outlineColourId, 0xff808080 },
        { juce::Slider::textBoxTextColourId, 0xff808080 },
        { juce::Slider::textBoxBackgroundColourId, 0x00000000 },
        { juce::Slider::textBoxHighlightColourId, 0xff808080 },
        { juce::Slider::textBoxOutlineColourId, 0x00000000 },
        { juce::Slider::rotarySliderFillColourId, 0xffa56b2a },
        { juce::Slider::textBoxTextColourId, 0xff949494 },
        { juce::Slider::textBoxHighlightColourId, 0xff9babda },
        { juce::Label::backgroundWhenEditingColourId, 0x00000000 },
        { juce::TextEditor::focusedOutlineColourId, 0xff9babda },
        { juce::TabbedComponent::backgroundColourId, 0x00000000 },
        { juce::TabbedButtonBar::tabTextColourId, 0xff000000 },
        { juce::TabbedButtonBar::frontTextColourId, 0xff000000 },
        { juce::TabbedButtonBar::tabOutlineColourId, 0xff555555 },
        { juce::DirectoryContentsDisplayComponent::highlightColourId, 0xff9babda },
        { VantelColourIds::presetsManagerTextColourId, 0xff555555 },
        { VantelColourIds::presetsManagerBackgroundColourId, 0x00000000 },
        { VantelColourIds::presetsBrowserSpareColourId, 0x00000000 },
        { VantelColourIds::presetsBrowserFactoryTabColourId, 0xffd3d3d3 },
        { VantelColourIds::presetsBrowserUserTabColourId, 0xffd3d3d3 },
        { VantelColourIds::presetsBrowserRecentTabColourId, 0xffd3d3d3 },
        { VantelColourIds::confirmDialogBackgroundColourId, 0xffd3d3d3 },
        { VantelColourIds::confirmDialogTextColourId, 0xff000000 },
        { VantelColourIds::presetsTableBackgroundColourId, 0xffd3d3d3 },
        { VantelColourIds::presetsTableSpareColourId, 0xff555555 },
        { VantelColourIds::presetsTableSelectedRowColourId, 0xff9babda },
        { VantelColourIds::presetsTableEvenRowColourId, 0xffdedede },
        { VantelColourIds::presetsTableOddRowColourId, 0xffd5d5d5 },
        { VantelColourIds::presetsTableHighlightedCellColourId, 0xffb7c3e4 },
        { VantelColourIds::presetsTableOddRowTextColourId, 0xff000000 },
        { VantelColourIds::presetsTableEvenRowTextColourId, 0xff000000 },
        { VantelColourIds::presetsTableHighlightedOddRowTextColourId, 0xff000000 },
        { VantelColourIds::presetsTableHighlightedEvenRowTextColourId, 0xff000000 },
        { juce::DirectoryContentsDisplayComponent::highlightColourId, 0xff9babda },
        { juce::DirectoryContentsDisplayComponent::textColourId, 0xff000000 },
        { VantelColourIds::presetPanelBackgroundColourId, 0xffd3d3d3 },
        { VantelColourIds::presetInfoLabelColourId, 0xff555555 },
        { VantelColourIds::presetInfoTextColourId, 0xff000000 },
        { juce::ResizableWindow::backgroundColourId, 0xffd3d3d3 },
        { VantelColourIds::aboutWindowTextColourId, 0xff000000 },
        { VantelColourIds::aboutWindowBackgroundColourId, 0xffd3d3d3 },
        { VantelColourIds::updateNoticeBackgroundColourId, 0xffd3d3d3 },
        { VantelColourIds::aboutWindowTextColourId, 0xff000000 },
        { VantelColourIds::midiLearnTextColourId, 0xffd3d3d3 },
        { VantelColourIds::midiLearnButtonColourId, 0xff808080 },
        { VantelColourIds::midiLearnButtonOverColourId, 0xffd3d3d3 },
        { VantelColourIds::midiLearnButtonDownColourId, 0xff555555 },
        { VantelColourIds::barBackgroundColourId, 0xff000000 },
        { VantelColourIds::barSeparatorColourId, 0xff333333 },
        { VantelColourIds::logoColourId, 0xff8b8b8b },
        { VantelColourIds::iconOverColourId, 0xffa4a4a4 },
        { VantelColourIds::iconDownColourId, 0xffa56b2a },
        { VantelColourIds::iconNavigationColourId, 0xff808080 },
        { VantelColourIds::barTextColourId, 0xff969696 },
        { VantelColourIds::iconColourId, 0xff808080 },
        { VantelColourIds::barActiveColourId, 0xffa56b2a },
        { VantelColourIds::toolWindowBackgroundColourId, 0xffd3d3d3 },
        { juce::ResizableWindow::backgroundColourId, 0xffd3d3d3 },
        { VantelColourIds::tooltipDisplayBackgroundColourId, 0x00000000 },
        { VantelColourIds::tooltipDisplayTextColourId, 0xffd3d3d3 },
        { VantelColourIds::tooltipDisplayDefaultTextColourId, 0xffd3d3d3 },
        { VantelColourIds::tooltipDisplayEmphasisColourId, 0xffd3d3d3 },
        { VantelColourIds::buttonsListBoxBackgroundColourId, 0x00000000 },
        { VantelColourIds::drawableMenuItemBackgroundColourId, 0xff000000 },
        { VantelColourIds::drawableMenuItemHighlightColourId, 0xff555555 },
        { juce::PopupMenu::highlightedTextColourId, 0xffa56b2a },
        { VantelColourIds::midiLearnOverlayActiveColourId, 0xffcd853f },
        { VantelColourIds::midiLearnOverlayColourId, 0xff9babda },
        { VantelColourIds::savePresetBackgroundColourId, 0x00ffffff },
        { VantelColourIds::savePresetTextColourId, 0xff000000 },
        { VantelColourIds::preferencesListBackgroundColourId, 0xff808080 },
        { VantelColourIds::preferencesPageBackgroundColourId, 0xffd3d3d3 },
        { VantelColourIds::functionBackgroundColourId, 0xff000000 },
        { VantelColourIds::functionPointColourId, 0xffa56b2a },
        { VantelColourIds::functionSelectedPointColourId, 0xff9babda },
        { VantelColourIds::functionSpareColourId, 0xff9babda },
        { VantelColourIds::functionCurveColourId, 0xffa56b2a },
        { VantelColourIds::functionBubbleBackgroundColourId, 0x00000000 },
        { VantelColourIds::functionBubbleOutlineColourId, 0x00000000 },
        { VantelColourIds::functionBubbleTextColourId, 0xffd3d3d3 },
        { VantelColourIds::multiSliderBackgroundColourId, 0xff000000 },
        { VantelColourIds::multiSliderSpare1ColourId, 0xb29babda },
        { VantelColourIds::multiSliderBarColourId, 0xff555555 },
        { VantelColourIds::multiSliderSpare2ColourId, 0xb2a56b2a },
        { VantelColourIds::multiSliderSpare3ColourId, 0x00000000 },
        { VantelColourIds::multiSliderSpare4ColourId, 0x00000000 },
        { VantelColourIds::multiSliderSpare5ColourId, 0xffd3d3d3 },
        { VantelColourIds::displayTextBackgroundColourId, 0xffcacaca },
        { VantelColourIds::displayTextColourId, 0xff000000 },
        { FilledPathButton::backgroundDownColourId, 0xff555555 },
        { FilledPathButton::backgroundColourId, 0xff555555 },
        { FilledPathButton::backgroundOverColourId, 0xff555555 },
        { FilledPathButton::fillOnColourId, 0xffffa500 },
        { FilledPathButton::fillColourId, 0xffd3d3d3 },
        { FilledPathButton::fillOverColourId, 0xffadd8e6 },
        { VantelColourIds::dropDownPopupButtonColourId, 0xff808080 },
        { VantelColourIds::dropDownPopupTextColourId, 0xff9c9c9c },
        { VantelColourIds::draggableSlotBackgroundColourId, 0xff111111 },
        { VantelColourIds::draggableSlotOutlineColourId, 0xff414141 },
        { VantelColourIds::draggableSlotCellColourId, 0xff707070 },
        { VantelColourIds::draggableComponentBackgroundColourId, 0xff111111 },
        { VantelColourIds::draggableComponentHighlightColourId, 0xff111111 },
        { VantelColourIds::draggableComponentHighlightDraggedColourId, 0xff4d4d4d },
        { VantelColourIds::draggableComponentHandleColourId, 0xff111111 },
        { VantelColourIds::draggableComponentHandleDraggedColourId, 0xff4d4d4d },
        { juce::AlertWindow::backgroundColourId, 0xffd3d3d3 },
        { juce::AlertWindow::textColourId, 0xff000000 },
        { juce::ProgressBar::backgroundColourId, 0xffdfdfdf },
        { juce::ProgressBar::foregroundColourId, 0xff555555 },
    };

    return table;
}

//==============================================================================
VantelLookAndFeel::VantelLookAndFeel()
{
    typefaces = EmbeddedTypefaces::acquire();
    embeddedRegular = typefaces->getRegularFont();
    embeddedBold = typefaces->getBoldFont();
    embeddedMono = typefaces->getMonoFont();

    for (const auto& [colourId, argb] : getDefaultColourTable())
        setColour (colourId, juce::Colour (argb));

    juce::Font::setDefaultMinimumHorizontalScaleFactor (0.7f);

    folderImage       = loadIcon (BinaryData::FolderStyle0_png, BinaryData::FolderStyle0_pngSize);
    folderImageStyle2 = loadIcon (BinaryData::FolderStyle2_png, BinaryData::FolderStyle2_pngSize);
    folderImageStyle3 = loadIcon (BinaryData::FolderStyle3_png, BinaryData::FolderStyle3_pngSize);
    folderImageStyle1 = loadIcon (BinaryData::FolderStyle1_png, BinaryData::FolderStyle1_pngSize);

    regularFont = embeddedRegular;
    boldFont = embeddedBold;
    monoFont = embeddedMono;
}

VantelLookAndFeel::~VantelLookAndFeel()
{
    EmbeddedTypefaces::release();
}

const juce::Image& VantelLookAndFeel::getFolderImage (int style) const noexcept
{
    switch (style)
    {
        case 1:  return folderImageStyle1;
        case 2:  return folderImageStyle2;
        case 3:  return folderImageStyle3;
        default: return folderImage;
    }
}

//==============================================================================
void VantelLookAndFeel::drawHorizontalSeparator (juce::Graphics& g, int y, float left, float right, bool keepPosition)
{
    if (right <= left)
        return;

    const float dy = (hiResUI && ! keepPosition) ? 0.5f : 0.0f;
    g.fillRect (juce::Rectangle<float> (left, (float) y + dy, right - left, getLineThickness()));
}

void VantelLookAndFeel::drawInsetRoundedRectangle (juce::Graphics& g, juce::Rectangle<float> area, float cornerSize)
{
    const auto t = getLineThickness();
    const auto inset = t * 0.5f;
    const juce::Rectangle<float> r (area.getX() + inset, area.getY() + inset,
                                    juce::jmax (0.0f, area.getWidth() - t), juce::jmax (0.0f, area.getHeight() - t));
    g.drawRoundedRectangle (r, cornerSize, t);
}

//==============================================================================
juce::Typeface::Ptr VantelLookAndFeel::findEmbeddedTypeface (const juce::Font& font) const
{
    const auto name = font.getTypefaceName();

    if (name.equalsIgnoreCase ("Montserrat"))
    {
        const bool bold = font.isBold() || font.getTypefaceStyle().containsIgnoreCase ("Bold");
        return (bold ? embeddedBold : embeddedRegular).getTypefacePtr();
    }

    if (name.equalsIgnoreCase ("Noto Mono"))
        return embeddedMono.getTypefacePtr();

    return nullptr;
}

juce::Typeface::Ptr VantelLookAndFeel::getFallbackTypeface (const juce::Font& font) const
{
    const bool mono = font.getTypefaceName() == juce::Font::getDefaultMonospacedFontName();
    const bool bold = font.isBold() || font.getTypefaceStyle().containsIgnoreCase ("Bold");
    const auto& embedded = mono ? embeddedMono : (bold ? embeddedBold : embeddedRegular);

    if (auto typeface = embedded.getTypefacePtr(); isUsable (typeface))
        return typeface;

    // The embedded face could not be parsed: any installed face of the same kind.
    juce::Font installed (font);
    installed.setTypefaceName (mono ? juce::Font::getDefaultMonospacedFontName()
                                    : juce::Font::getDefaultSansSerifFontName());
    return juce::Font::getDefaultTypefaceForFont (installed);
}

juce::Typeface::Ptr VantelLookAndFeel::getTypefaceForFont (const juce::Font& font)
{
    if (auto embedded = findEmbeddedTypeface (font))
        return embedded;

    juce::Typeface::Ptr typeface;

    if (font.getTypefaceName() == juce::Font::getDefaultMonospacedFontName())
        typeface = juce::Typeface::createSystemTypefaceFor (font);
    else
        typeface = juce::LookAndFeel_V3::getTypefaceForFont (font);

    // A face the system does not have (such as "Verdana" on Linux) falls back to an embedded one.
    if (isUsable (typeface))
        return typeface;

    return getFallbackTypeface (font);
}

juce::Path VantelLookAndFeel::getTickShape (float height)
{
    static const juce::Path tick = []
    {
        juce::Path p;
        p.startNewSubPath (6.338f, 4.647f);
        p.lineTo (7.749f, 3.942f);
        p.lineTo (9.720f, 7.884f);
        p.lineTo (8.309f, 7.884f);
        p.lineTo (12.251f, 0.0f);
        p.lineTo (13.662f, 0.705f);
        p.lineTo (9.014f, 10.0f);
        p.closeSubPath();
        p.setUsingNonZeroWinding (true);
        return p;
    }();

    auto path = tick;
    path.applyTransform (path.getTransformToScaleToFit (0.1f * height, 0.15f * height,
                                                        0.8f * height, 0.7f * height, false));
    return path;
}

//==============================================================================
void VantelLookAndFeel::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour& colour,
                                              bool isMouseOver, bool isButtonDown)
{
    const bool disabled = isDisabledOrParentDisabled (button);
    const float lineWidth = disabled ? 0.4f : ((isButtonDown || isMouseOver) ? 1.2f : 0.7f);

    auto base = colour.withMultipliedSaturation (button.hasKeyboardFocus (true) ? 1.3f : 0.9f);

    if (isButtonDown)
        base = base.contrasting (0.2f);
    else if (isMouseOver)
        base = base.contrasting (0.1f);

    if (disabled)
        base = base.withMultipliedAlpha (0.5f);

    {
        const juce::Graphics::ScopedSaveState state (g);
        g.setColour (base);
        g.fillRect (button.getLocalBounds());
    }

    const float half = lineWidth * 0.5f;
    const float left   = button.isConnectedOnLeft()   ? 0.1f : half;
    const float right  = button.isConnectedOnRight()  ? 0.1f : half;
    const float top    = button.isConnectedOnTop()    ? 0.1f : half;
    const float bottom = button.isConnectedOnBottom() ? 0.1f : half;

    const juce::Rectangle<float> outline (left, top, (float) button.getWidth() - left - right,
                                          (float) button.getHeight() - top - bottom);
    g.setColour (base.darker (0.5f));
    g.drawRect (outline, lineWidth);
}

juce::Font VantelLookAndFeel::getTextButtonFont (juce::TextButton&, int buttonHeight)
{
    return regularFont.withHeight (juce::jmin (0.6f * (float) buttonHeight, 15.0f));
}

void VantelLookAndFeel::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    const auto font = getTextButtonFont (button, button.getHeight());
    g.setFont (font);

    auto colour = button.findColour (button.getToggleState() ? juce::TextButton::textColourOnId
                                                             : juce::TextButton::textColourOffId);
    if (isDisabledOrParentDisabled (button))
        colour = colour.withMultipliedAlpha (0.5f);

    g.setColour (colour);

    const int yIndent = juce::jmin (4, roundToInt (0.3f * (float) button.getHeight()));
    const int cornerSize = juce::jmin (button.getHeight(), button.getWidth()) / 2;
    const int fontHeight = roundToInt (0.6f * font.getHeight());
    const int leftIndent  = juce::jmin (fontHeight, 2 + cornerSize / (button.isConnectedOnLeft() ? 4 : 2));
    const int rightIndent = juce::jmin (fontHeight, 2 + cornerSize / (button.isConnectedOnRight() ? 4 : 2));
    const int textWidth = button.getWidth() - leftIndent - rightIndent;

    if (textWidth <= 0)
        return;

    const juce::Rectangle<int> textArea (leftIndent, yIndent, textWidth, button.getHeight() - 2 * yIndent);

    if (MarkedNameText::isShownBy (button))
        MarkedNameText::draw (g, button.getButtonText(), font, textArea.toFloat(), juce::Justification::centred);
    else
        g.drawFittedText (button.getButtonText(), textArea, juce::Justification::centred, 2);
}

void VantelLookAndFeel::drawToggleButton (juce::Graphics& g, juce::ToggleButton& button, bool isHighlighted, bool isDown)
{
    const bool enabled = ! isDisabledOrParentDisabled (button);
    const float hover = getMouseOverAmount (button, (isHighlighted && enabled) ? 1.0f : 0.0f);
    const float scale = 0.95f + 0.05f * hover;

    const auto width = (float) button.getWidth();
    const auto height = (float) button.getHeight();

    if (button.getButtonText().isEmpty())
    {
        const float side = 0.85f * juce::jmin (width, height) * scale;
        drawTickBox (g, button, (width - side) * 0.5f, (height - side) * 0.5f, side, side,
                     button.getToggleState(), enabled, isHighlighted, isDown);
        return;
    }

    const int fontSize = roundToInt (height / 2.0f);
    const float tickWidth = 1.1f * (float) fontSize;
    const float side = tickWidth * scale;

    drawTickBox (g, button, 4.0f, (height - side) * 0.5f, side, side,
                 button.getToggleState(), enabled, isHighlighted, isDown);

    auto colour = button.findColour (juce::ToggleButton::textColourId);
    if (! enabled)
        colour = colour.withMultipliedAlpha (0.5f);

    g.setColour (colour);
    g.setFont (regularFont.withHeight ((float) fontSize));

    const int x1 = (int) juce::jmin (width - 2.0f, tickWidth + 9.0f);
    g.drawFittedText (button.getButtonText(), x1, 0, button.getWidth() - x1 - 2, button.getHeight(),
                      juce::Justification::centredLeft, 10);
}

void VantelLookAndFeel::drawTickBox (juce::Graphics& g, juce::Component&, float x, float y, float w, float h,
                                     bool ticked, bool isEnabled, bool, bool isDown)
{
    const auto toBox = juce::AffineTransform::scale (w / 9.0f, h / 9.0f).translated (x, y);

    juce::Path box;
    box.addRoundedRectangle (0.0f, 1.5f, 6.0f, 6.0f, 1.0f);
    box.applyTransform (toBox);

    g.setColour (isEnabled ? juce::Colour (0xff0000ff).withAlpha (isDown ? 0.3f : 0.1f)
                           : juce::Colour (0xffd3d3d3).withAlpha ((juce::uint8) 26));
    g.fillPath (box);

    g.setColour (juce::Colours::black.withAlpha ((juce::uint8) 0x99));
    g.strokePath (box, juce::PathStrokeType (0.9f * w / 9.0f));

    if (ticked)
    {
        juce::Path cross;
        cross.startNewSubPath (0.0f, 1.5f);
        cross.lineTo (6.0f, 7.5f);
        cross.startNewSubPath (0.0f, 7.5f);
        cross.lineTo (6.0f, 1.5f);
        cross.applyTransform (toBox);

        g.setColour (isEnabled ? juce::Colours::black : juce::Colour (0xff808080));
        g.strokePath (cross, juce::PathStrokeType (2.5f * w / 9.0f));
    }
}

//==============================================================================
VantelLookAndFeel::MyCaretComponent::MyCaretComponent (juce::Component* keyFocusOwner)
    : juce::CaretComponent (keyFocusOwner), owner (keyFocusOwner)
{
}

bool VantelLookAndFeel::MyCaretComponent::shouldBeShown() const
{
    return owner == nullptr
        || (owner->hasKeyboardFocus (false) && ! owner->isCurrentlyBlockedByAnotherModalComponent());
}

void VantelLookAndFeel::MyCaretComponent::setCaretPosition (const juce::Rectangle<int>& characterArea)
{
    // JUCE's caret restarts its 380 ms blink, shows or hides itself and takes a 2 px wide area.
    juce::CaretComponent::setCaretPosition (characterArea);
    setVisible (shouldBeShown());
    setBounds (characterArea.withWidth (1));
}

juce::CaretComponent* VantelLookAndFeel::createCaretComponent (juce::Component* keyFocusOwner)
{
    return new MyCaretComponent (keyFocusOwner);
}

//==============================================================================
void VantelLookAndFeel::drawFileBrowserRow (juce::Graphics& g, int width, int height, const juce::File&,
                                            const juce::String& filename, juce::Image* icon,
                                            const juce::String& fileSizeDescription,
                                            const juce::String& fileTimeDescription, bool isDirectory,
                                            bool isItemSelected, int, juce::DirectoryContentsDisplayComponent& list)
{
    auto* listComponent = dynamic_cast<juce::Component*> (&list);

    if (isItemSelected)
    {
        g.setColour (colourOf (listComponent, *this, juce::DirectoryContentsDisplayComponent::highlightColourId));
        g.fillRect (0, 2, width, height - 20);
    }

    const int x0 = roundToInt (1.5f * (float) height);
    const auto placement = juce::RectanglePlacement::centred | juce::RectanglePlacement::onlyReduceInSize;

    juce::Image image;

    if (isDirectory)
        image = getFolderImage (listComponent != nullptr ? (int) listComponent->getProperties()["iconFolderStyle"] : 0);
    else if (icon != nullptr)
        image = *icon;

    if (image.isValid())
    {
        const auto box = hiResUI ? juce::Rectangle<int> (1, 1, x0 - 2, height - 2)
                                 : juce::Rectangle<int> (1, 2, x0 - 2, height - 4);
        g.drawImageWithin (image, box.getX(), box.getY(), box.getWidth(), box.getHeight(), placement);
    }
    else if (auto* drawable = isDirectory ? getDefaultFolderImage() : getDefaultDocumentFileImage())
    {
        drawable->drawWithin (g, juce::Rectangle<float> (1.0f, 1.0f, (float) (x0 - 2), (float) (height - 2)),
                              placement, 1.0f);
    }

    g.setColour (colourOf (listComponent, *this, juce::DirectoryContentsDisplayComponent::textColourId));
    g.setFont (regularFont.withHeight (0.5f * (float) height));

    if (width < 451 || isDirectory)
    {
        g.drawFittedText (filename, x0, 0, width - x0, height, juce::Justification::centredLeft, 1);
        return;
    }

    const int sx = roundToInt (0.7f * (float) width);
    const int dx = roundToInt (0.8f * (float) width);

    g.drawFittedText (filename, x0, 0, sx - x0, height, juce::Justification::centredLeft, 1);

    g.setFont (regularFont.withHeight (0.3f * (float) height));
    g.setColour (juce::Colour (0xff555555));
    g.drawFittedText (fileSizeDescription, sx, 0, dx - sx - 8, height, juce::Justification::centredRight, 1);
    g.drawFittedText (fileTimeDescription, dx, 0, width - dx - 8, height, juce::Justification::centredRight, 1);
}

juce::Button* VantelLookAndFeel::createFileBrowserGoUpButton()
{
    auto* button = new juce::DrawableButton ("up", juce::DrawableButton::ImageOnButtonBackground);

    juce::Path arrow;
    arrow.addArrow ({ 50.0f, 100.0f, 50.0f, 0.0f }, 40.0f, 100.0f, 50.0f);

    auto makeImage = [&arrow] (juce::Colour colour)
    {
        juce::DrawablePath image;
        image.setPath (arrow);
        image.setFill (colour);
        return image;
    };

    const auto normal = makeImage (juce::Colour (0xffd3d3d3));
    const auto over = makeImage (findColour (juce::DirectoryContentsDisplayComponent::highlightColourId));
    const auto down = makeImage (findColour (VantelColourIds::iconNavigationColourId));
    button->setImages (&normal, &over, &down);
    return button;
}

void VantelLookAndFeel::layoutFileBrowserComponent (juce::FileBrowserComponent& browser,
                                                    juce::DirectoryContentsDisplayComponent* fileList,
                                                    juce::FilePreviewComponent* preview,
                                                    juce::ComboBox* currentPathBox, juce::TextEditor* filenameBox,
                                                    juce::Button* goUpButton)
{
    if (filenameBox != nullptr && (filenameBox->isReadOnly() || ! filenameBox->isEnabled()))
    {
        filenameBox->setCaretVisible (false);
        filenameBox->setPopupMenuEnabled (false);
    }

    int w = browser.getWidth() - 16;

    if (preview != nullptr)
    {
        const int p = w / 3;
        preview->setBounds (w - p + 8, 0, p, browser.getHeight());
        w = w - p - 4;
    }

    if (currentPathBox != nullptr)
        currentPathBox->setBounds (8, 4, w - 56, 22);

    if (goUpButton != nullptr)
        goUpButton->setBounds (w - 42, 4, 50, 22);

    int y = 30;

    if (auto* listComponent = dynamic_cast<juce::Component*> (fileList))
    {
        listComponent->setBounds (8, 30, w, browser.getHeight() - 60);
        y = listComponent->getBottom() + 4;
    }

    if (filenameBox != nullptr)
        filenameBox->setBounds (38, y, roundToInt (0.5f * (float) w) - 38, 22);
}

//==============================================================================
void VantelLookAndFeel::drawBubble (juce::Graphics& g, juce::BubbleComponent& bubble, const juce::Point<float>& tip,
                                    const juce::Rectangle<float>& body)
{
    juce::Path p;
    p.addBubble (body.reduced (0.5f), body.getUnion ({ tip.x, tip.y, 0.1f, 0.1f }), tip, 3.0f,
                 0.05f * body.getHeight());

    g.setColour (bubble.findColour (juce::BubbleComponent::backgroundColourId));
    g.fillPath (p);

    g.setColour (bubble.findColour (juce::BubbleComponent::outlineColourId));
    g.strokePath (p, juce::PathStrokeType (1.0f));
}

//==============================================================================
void VantelLookAndFeel::drawPopupMenuBackground (juce::Graphics& g, int, int)
{
    g.fillAll (findColour (juce::PopupMenu::backgroundColourId));
}

void VantelLookAndFeel::drawPopupMenuSectionHeader (juce::Graphics& g, const juce::Rectangle<int>& area,
                                                    const juce::String& sectionName)
{
    const int m = roundToInt (0.1f * (float) area.getHeight());
    g.setColour (findColour (VantelColourIds::popupMenuSectionHeaderColourId));
    g.fillRect (area.getX(), area.getY() + m, area.getWidth(), area.getHeight() - 2 * m);

    // The embedded bold face itself: a derived bold font would be looked up by name through
    // whichever look-and-feel is the default one.
    g.setFont (boldFont.withHeight (getPopupMenuFont().getHeight()));
    g.setColour (findColour (juce::PopupMenu::headerTextColourId));
    g.drawFittedText (sectionName, area.getX() + 6, area.getY(), area.getWidth() - 12, area.getHeight(),
                      juce::Justification::centredLeft, 1);
}

juce::Font VantelLookAndFeel::getPopupMenuFont()
{
    return regularFont.withHeight (juce::jmax (11.0f, (float) referenceWidth / 35.0f));
}

void VantelLookAndFeel::getIdealPopupMenuItemSize (const juce::String& text, bool isSeparator,
                                                   int standardMenuItemHeight, int& idealWidth, int& idealHeight)
{
    if (isSeparator)
    {
        idealWidth = 50;
        idealHeight = standardMenuItemHeight > 0 ? standardMenuItemHeight / 2 : 10;
        return;
    }

    auto font = getPopupMenuFont();

    if (standardMenuItemHeight > 0)
    {
        const float limit = (float) standardMenuItemHeight / 1.3f;

        if (font.getHeight() > limit)
            font.setHeight (limit);

        idealHeight = standardMenuItemHeight;
        idealWidth = (int) std::ceil (font.getStringWidthFloat (text)) + (int) (2.5f * (float) standardMenuItemHeight);
    }
    else
    {
        idealHeight = roundToInt (1.1f * font.getHeight());
        idealWidth = (int) std::ceil (font.getStringWidthFloat (text));
    }
}

void VantelLookAndFeel::drawPopupMenuItem (juce::Graphics& g, const juce::Rectangle<int>& area, bool isSeparator,
                                           bool isActive, bool isHighlighted, bool isTicked, bool hasSubMenu,
                                           const juce::String& text, const juce::String& shortcutKeyText,
                                           const juce::Drawable* icon, const juce::Colour* textColourToUse)
{
    if (isSeparator)
    {
        const int y = area.getY() + juce::jmin (area.getHeight(), area.getHeight() / 2 - 1);
        const int h = juce::jmin (1, area.getBottom() - y);
        g.setColour (juce::Colour (0x66999999));
        g.fillRect (area.getX() + 2, y, juce::jmax (0, area.getWidth() - 4), juce::jmax (0, h));
        return;
    }

    const auto textColour = textColourToUse != nullptr ? *textColourToUse
                                                       : findColour (juce::PopupMenu::textColourId);
    const auto highlightedTextColour = findColour (juce::PopupMenu::highlightedTextColourId);
    const auto r = area.reduced (1);

    if (isHighlighted || isTicked)
    {
        g.setColour (findColour (juce::PopupMenu::highlightedBackgroundColourId)
                         .withAlpha ((juce::uint8) (isTicked ? 255 : 51)));
        g.fillRect (r);
    }

    auto font = getPopupMenuFont();
    font.setHeight ((float) juce::jmin ((float) getFittingFontHeight (font, area.getWidth(), area.getHeight(), text),
                                        0.75f * (float) area.getHeight()));
    g.setFont (font);

    auto colour = (isHighlighted || isTicked) ? highlightedTextColour : textColour;
    if (! isActive)
        colour = colour.withMultipliedAlpha (0.5f);

    g.setColour (colour);

    const int s = juce::jmin (r.getWidth(), r.getHeight());
    auto textArea = juce::Rectangle<int> (r.getX() + s, r.getY(), r.getWidth() - s, r.getHeight());

    if (icon != nullptr)
    {
        icon->drawWithin (g, juce::Rectangle<float> ((float) area.getX() + 4.0f, (float) area.getY() + 4.0f,
                                                     (float) (s - 6), (float) (r.getHeight() - 6)),
                          juce::RectanglePlacement::centred | juce::RectanglePlacement::onlyReduceInSize, 1.0f);
    }
    else if (isTicked && ! hasSubMenu)
    {
        const auto box = juce::Rectangle<float> ((float) r.getX(), (float) r.getY(), (float) s, (float) s);
        const auto tickArea = juce::Rectangle<float> (box.getX() + 0.1f * box.getWidth(),
                                                      box.getY() + 0.15f * box.getHeight(),
                                                      0.8f * box.getWidth(), 0.75f * box.getHeight());
        auto tick = getTickShape (1.0f);
        g.fillPath (tick, tick.getTransformToScaleToFit (tickArea, true));
    }

    if (hasSubMenu)
    {
        const float a = 0.6f * getPopupMenuFont().getHeight();
        const int b = juce::jmin (textArea.getWidth(), (int) a);
        const float xr = (float) (textArea.getRight() - b);
        const float cy = (float) r.getY() + (float) r.getHeight() * 0.5f;

        juce::Path arrow;
        arrow.addTriangle (xr, cy - a * 0.5f, xr, cy + a * 0.5f, xr + 0.6f * a, cy);

        g.setColour (isTicked ? highlightedTextColour : textColour);
        g.fillPath (arrow);
        g.setColour (colour);

        textArea.removeFromRight (b);
    }

    textArea.removeFromRight (juce::jmin (textArea.getWidth(), 3));
    g.drawFittedText (text, textArea, juce::Justification::centredLeft, 1);

    if (shortcutKeyText.isNotEmpty())
    {
        auto shortcutFont = font.withHeight (0.75f * font.getHeight());
        shortcutFont.setHorizontalScale (0.95f);
        g.setFont (shortcutFont);
        g.drawText (shortcutKeyText, textArea, juce::Justification::centredRight, true);
    }
}

//==============================================================================
juce::Font VantelLookAndFeel::getLabelFont (juce::Label& label)
{
    const auto height = label.getFont().getHeight();

    if (label.findParentComponentOfClass<juce::Slider>() != nullptr)
        return monoFont.withHeight (height);

    if ((bool) label.getProperties()["bold"])
        return boldFont.withHeight (height);

    return regularFont.withHeight (height);
}

juce::Font VantelLookAndFeel::getSliderPopupFont (juce::Slider&)
{
    return monoFont.withHeight (juce::jmax (11.0f, (float) referenceWidth / 35.0f));
}

//==============================================================================
void VantelLookAndFeel::drawCornerResizer (juce::Graphics& g, int w, int h, bool isMouseOver, bool isMouseDragging)
{
    auto colour = findColour (VantelColourIds::barBackgroundColourId).contrasting (0.3f);

    if (isMouseOver && ! isMouseDragging)
        colour = colour.brighter (0.4f);

    g.setColour (colour);

    for (float i = 0.0f; i < 1.0f; i += 0.3f)
        g.drawLine ((float) w * i, (float) h + 1.0f, (float) w + 1.0f, (float) h * i, 1.0f);
}

juce::Button* VantelLookAndFeel::createDocumentWindowButton (int buttonType)
{
    return VantelLookAndFeel_DocumentWindowButton::create (buttonType);
}

void VantelLookAndFeel::drawTooltip (juce::Graphics& g, const juce::String& text, int width, int height)
{
    const juce::Rectangle<float> box (1.0f, 1.0f, (float) width - 2.0f, (float) height - 2.0f);

    g.setColour (findColour (juce::TooltipWindow::backgroundColourId));
    g.fillRoundedRectangle (box, 4.0f);
    g.setColour (findColour (juce::TooltipWindow::outlineColourId));
    g.drawRoundedRectangle (box, 4.0f, 1.0f);

    juce::AttributedString s;
    s.setJustification (juce::Justification::centred);
    s.append (text, juce::Font (juce::jmax (11.0f, (float) referenceWidth / 35.0f)),
              findColour (juce::TooltipWindow::textColourId));

    juce::TextLayout layout;
    layout.createLayoutWithBalancedLineLengths (s, 400.0f);
    layout.draw (g, { 0.0f, 0.0f, (float) width, (float) height });
}

//==============================================================================
void VantelLookAndFeel::drawTableHeaderBackground (juce::Graphics& g, juce::TableHeaderComponent& header)
{
    g.setColour (juce::Colour (0xffbfbfbf));
    g.fillRect (0, 0, header.getWidth(), header.getHeight());

    g.setColour (findColour (juce::TextEditor::outlineColourId));

    const int numColumns = header.getNumColumns (true);

    for (int i = 0; i < numColumns - 1; ++i)
        g.fillRect (header.getColumnPosition (i).getRight() - 1, 0, 1, header.getHeight());

    g.fillRect (0, header.getHeight() - 1, header.getWidth(), 1);
}

void VantelLookAndFeel::drawTableHeaderColumn (juce::Graphics& g, juce::TableHeaderComponent&,
                                               const juce::String& columnName, int, int width, int height,
                                               bool, bool, int columnFlags)
{
    float right = (float) width - 4.0f;
    const bool forwards = (columnFlags & juce::TableHeaderComponent::sortedForwards) != 0;
    const bool backwards = (columnFlags & juce::TableHeaderComponent::sortedBackwards) != 0;

    if (forwards || backwards)
    {
        const float a = (float) height * 0.5f;
        const float x = right - 1.25f * a;
        const float yt = (forwards ? 0.35f : 0.65f) * (float) height;

        juce::Path triangle;
        triangle.addTriangle (x, (float) height - yt, x + a * 0.5f, yt, x + a, (float) height - yt);
        g.setColour (juce::Colour (0x99000000));
        g.fillPath (triangle);
        right = x;
    }

    g.setColour (juce::Colour (0xff353535));
    g.setFont (boldFont.withHeight (0.65f * (float) height));
    g.drawFittedText (columnName, 4, 0, (int) right - 4, height, juce::Justification::centredLeft, 1);
}

//==============================================================================
void VantelLookAndFeel::drawCallOutBoxBackground (juce::CallOutBox& box, juce::Graphics& g, const juce::Path& path,
                                                  juce::Image& cachedImage)
{
    if (cachedImage.isNull())
    {
        cachedImage = juce::Image (juce::Image::ARGB, juce::jmax (1, box.getWidth()), juce::jmax (1, box.getHeight()), true);
        juce::Graphics g2 (cachedImage);
        juce::DropShadow (juce::Colour (0x33808080), 8, { 0, 2 }).drawForPath (g2, path);
    }

    g.setColour (juce::Colours::black);
    g.drawImageAt (cachedImage, 0, 0);

    g.setColour (juce::Colour (0xfc242424));
    g.fillPath (path);

    g.setColour (juce::Colour (0xccd3d3d3));
    g.strokePath (path, juce::PathStrokeType (1.0f));
}

//==============================================================================
void VantelLookAndFeel::drawProgressBar (juce::Graphics& g, juce::ProgressBar& bar, int width, int height,
                                         double progress, const juce::String& text)
{
    if (width == height)
    {
        juce::LookAndFeel_V2::drawProgressBar (g, bar, width, height, progress, text);
        return;
    }

    const auto background = bar.findColour (juce::ProgressBar::backgroundColourId);
    const auto foreground = bar.findColour (juce::ProgressBar::foregroundColourId);
    const float r = 0.2f * (float) height;
    const juce::Rectangle<float> area (0.0f, 0.0f, (float) width, (float) height);

    g.setColour (background);
    g.fillRoundedRectangle (area, r);

    if (progress >= 0.0 && progress <= 1.0)
    {
        const juce::Graphics::ScopedSaveState state (g);
        juce::Path clip;
        clip.addRoundedRectangle (area, r);
        g.reduceClipRegion (clip);

        g.setColour (foreground);
        g.fillRoundedRectangle (area.withWidth ((float) (width * progress)), r);
    }
    else
    {
        const float stripeWidth = 2.0f * (float) height;
        const float position = (float) ((int) (juce::Time::getMillisecondCounter() / 15) % (int) stripeWidth);

        juce::Path stripes;

        for (float x = -position; x < (float) width + stripeWidth; x += stripeWidth)
            stripes.addQuadrilateral (x, 0.0f, x + stripeWidth * 0.5f, 0.0f,
                                      x, (float) height, x - stripeWidth * 0.5f, (float) height);

        juce::Image tile (juce::Image::ARGB, width, height, true);
        {
            juce::Graphics tg (tile);
            tg.setColour (foreground);
            tg.fillRoundedRectangle (area, r);
        }

        const juce::Graphics::ScopedSaveState state (g);
        g.setTiledImageFill (tile, 0, 0, 0.85f);
        g.fillPath (stripes);
    }

    if (text.isNotEmpty())
    {
        g.setColour (juce::Colour::contrasting (background, foreground));
        g.setFont (juce::Font (0.6f * (float) height));
        g.drawText (text, 0, 0, width, height, juce::Justification::centred, false);
    }
}

void VantelLookAndFeel::drawStretchableLayoutResizerBar (juce::Graphics& g, int w, int h, bool, bool isMouseOver,
                                                         bool isMouseDragging)
{
    const float t = getLineThickness();
    g.setColour (juce::Colour (0xff959595));

    if (h < w)
        g.fillRect (juce::Rectangle<float> ((float) w * 0.5f - 6.0f, (float) roundToInt ((float) h * 0.5f), 12.0f, t));
    else
        g.fillRect (juce::Rectangle<float> ((float) roundToInt ((float) w * 0.5f), (float) h * 0.5f - 6.0f, t, 12.0f));

    if (isMouseOver || isMouseDragging)
    {
        g.setColour (findColour (juce::TextEditor::focusedOutlineColourId).withAlpha ((juce::uint8) 0x99));

        if (h < w)
        {
            const int top = roundToInt (0.25f * (float) h);
            g.fillRect (0, top, w, roundToInt (0.75f * (float) h) - top);
        }
        else
        {
            const int left = roundToInt (0.25f * (float) w);
            g.fillRect (left, 0, roundToInt (0.75f * (float) w) - left, h);
        }
    }
}

//==============================================================================
// Footer and header bars

void VantelLookAndFeel::layoutPluginFooter (PluginFooterComponent& footer, juce::Component& tooltipDisplay,
                                            juce::Button& midiEnableButton, juce::Button& midiMenuButton,
                                            juce::Button& stopLearnButton, juce::Button& freezeButton,
                                            juce::Button& preferencesButton)
{
    const int W = footer.getWidth();
    const int H = footer.getHeight();
    const int h = juce::jmax (0, H - 1);
    const int e = roundToInt (0.65f * (float) H);

    const int c = juce::jmin (W, roundToInt (0.7f * (float) W));
    tooltipDisplay.setBounds (0, 1, c, h);

    // Icon slots are taken from the right end of the room beside the tooltip display.
    int room = W - c - juce::jmin (W - c, 27);
    int right = c + room;
    const int y = (h - e) / 2 + 1;

    auto takeSlot = [&] (juce::Button& button, int gapAfter)
    {
        const int s = juce::jmin (room, e);
        const int slotX = right - s;
        button.setBounds (slotX + (s - e) / 2, y, e, e);
        room -= s;
        right -= s;

        const int gap = juce::jmin (room, gapAfter);
        room -= gap;
        right -= gap;
    };

    const int halfIcon = roundToInt ((float) e / 2.0f);
    takeSlot (preferencesButton, 1);
    takeSlot (freezeButton, halfIcon);
    takeSlot (midiEnableButton, halfIcon);

    const int q = room;
    const int v = juce::jmax (0, juce::jmin (q, roundToInt (4.5f * (float) e)));
    const int inset = roundToInt (0.25f * (float) e);
    const juce::Rectangle<int> menuArea (c + q - v, inset + 1, v, juce::jmax (0, h - 2 * inset));
    midiMenuButton.setBounds (menuArea);
    stopLearnButton.setBounds (menuArea);
}

void VantelLookAndFeel::drawPluginFooterBackground (juce::Graphics& g, PluginFooterComponent& footer,
                                                    juce::Button&, juce::Button&)
{
    g.setColour (footer.findColour (VantelColourIds::barBackgroundColourId));
    g.fillRect (footer.getLocalBounds());

    auto separator = footer.findColour (VantelColourIds::barSeparatorColourId);

    if (separator.isTransparent())
        return;

    if (isDisabledOrParentDisabled (footer))
        separator = separator.withMultipliedAlpha (0.5f);

    g.setColour (separator);
    g.fillRect (juce::Rectangle<float> (0.0f, 0.0f, (float) footer.getWidth(), getLineThickness()));
}

juce::Button* VantelLookAndFeel::createNextPresetButton (PluginHeaderComponent& header)
{
    return createIconButton (header, makeChevronPath(), header.findColour (VantelColourIds::iconNavigationColourId));
}

juce::Button* VantelLookAndFeel::createPreviousPresetButton (PluginHeaderComponent& header)
{
    auto chevron = makeChevronPath();
    chevron.applyTransform (juce::AffineTransform::rotation (juce::MathConstants<float>::pi));
    return createIconButton (header, chevron, header.findColour (VantelColourIds::iconNavigationColourId));
}

juce::Button* VantelLookAndFeel::createUndoButton (PluginHeaderComponent& header)
{
    return createIconButton (header, makeUndoArrowPath(), header.findColour (VantelColourIds::iconColourId));
}

juce::Button* VantelLookAndFeel::createRedoButton (PluginHeaderComponent& header)
{
    auto arrow = makeUndoArrowPath();
    const auto bounds = arrow.getBounds();
    arrow.applyTransform (juce::AffineTransform::scale (-1.0f, 1.0f).translated (bounds.getX() + bounds.getRight(), 0.0f));
    return createIconButton (header, arrow, header.findColour (VantelColourIds::iconColourId));
}

void VantelLookAndFeel::layoutPluginHeader (PluginHeaderComponent& header, juce::Button& leftLogo,
                                            juce::Button& rightLogo, juce::Button& presetNameButton,
                                            juce::Button& previousPresetButton, juce::Button& nextPresetButton,
                                            juce::Button& undoButton, juce::Button& redoButton,
                                            juce::Button& stateAButton, juce::Button& stateBButton,
                                            juce::Button& copyStateButton, juce::Button* randomiseButton)
{
    const float W = (float) header.getWidth();
    const float H = (float) header.getHeight();

    const auto* editor = findEditor (header);
    const bool landscape = editor == nullptr || editor->getWidth() > editor->getHeight();
    const float d = landscape ? 0.5f : 0.4f;
    const float c = landscape ? 0.3f : 0.35f;

    const int g = roundToInt (0.2f * W);
    const int s = roundToInt (d * H);
    const int nameX = roundToInt ((W - (float) g) / 2.0f);
    const int nameY = roundToInt (c * H);
    const int nameBottom = nameY + s;
    presetNameButton.setBounds (nameX, nameY, g, s);

    const int nextX = nameX + g + 4;
    const int previousX = nameX - s - 4;
    nextPresetButton.setBounds (nextX, nameY, s, s);
    previousPresetButton.setBounds (previousX, nameY, s, s);

    const int u = roundToInt (0.98f * (float) s);
    const int xu = previousX - roundToInt ((landscape ? 3.0f : 2.4f) * (float) u);
    undoButton.setBounds (xu, nameBottom - u, u, u);
    redoButton.setBounds (xu + u, nameBottom - u, u, u);

    const int b = roundToInt (0.9f * (float) s);
    const int k = roundToInt (0.75f * (float) s);
    const int x0 = nextX + s + (landscape ? u : u / 2);
    stateAButton.setBounds (x0, nameBottom - b, b, b);
    stateBButton.setBounds (x0 + b, nameBottom - k, k, k);
    copyStateButton.setBounds (x0 + b + k, nameBottom - b, b, b);

    if (randomiseButton != nullptr)
        randomiseButton->setBounds (copyStateButton.getBounds().withSizeKeepingCentre (s, s).translated (2 * b, 0));

    const int logoY = roundToInt (0.1f * H);
    // In double precision: 0.15f x 750 is just above the tie 112.5, which must round to even.
    leftLogo.setBounds (16, logoY, roundToInt ((landscape ? 0.15 : 0.2) * (double) W), roundToInt (0.8f * H));
    rightLogo.setBounds (roundToInt (0.8f * W) - (landscape ? 0 : 16), roundToInt (0.25f * H),
                         roundToInt (0.2f * W), roundToInt (0.6f * H));
}

void VantelLookAndFeel::drawPluginHeaderBackground (juce::Graphics& g, PluginHeaderComponent& header, juce::Button&,
                                                    juce::Button&, juce::Button&, juce::Button&, juce::Button&,
                                                    juce::Button&, juce::Button&)
{
    g.setColour (header.findColour (VantelColourIds::barBackgroundColourId));
    g.fillRect (header.getLocalBounds());

    auto separator = header.findColour (VantelColourIds::barSeparatorColourId);

    if (separator.isTransparent())
        return;

    if (isDisabledOrParentDisabled (header))
        separator = separator.withMultipliedAlpha (0.5f);

    const float y = (float) header.getHeight() - 1.0f + (hiResUI ? 0.5f : 0.0f);
    g.setColour (separator);
    g.fillRect (juce::Rectangle<float> (0.0f, y, (float) header.getWidth(), getLineThickness()));
}

//==============================================================================
// Pages and dialogs

void VantelLookAndFeel::layoutAboutComponent (AboutComponent& page, juce::Label& titleLabel, juce::Component&,
                                              juce::Button& firstButton, juce::Button& secondButton,
                                              juce::Button& thirdButton, juce::Label& bottomLabel)
{
    const int W = page.getWidth();
    const int H = page.getHeight();
    const int c = roundToInt (0.0286f * (float) W);
    const int d = roundToInt (0.08f * (float) H);
    const int f = juce::jmin (H - 2 * d, roundToInt (0.24f * (float) H));

    titleLabel.setBounds (c, d, W - 2 * c, H - 2 * d - f);
    titleLabel.setFont (titleLabel.getFont().withHeight ((float) f / 3.0f));

    const int l = juce::jmin (f, roundToInt (0.05f * (float) H));
    bottomLabel.setBounds (c, H - d - l, W - 2 * c, l);
    bottomLabel.setFont (bottomLabel.getFont().withHeight ((float) roundToInt (0.9f * (float) l)));

    const int s = roundToInt (0.1f * (float) H);
    const int gap = juce::jmin (f - l, roundToInt (0.02f * (float) H));
    int y = titleLabel.getBottom() + gap;
    const int below = H - d - l - y;

    if (below < s)
        y -= (s - below) / 2;

    const int rowX = c + (W - 2 * c - 4 * s) / 2;
    thirdButton.setBounds (rowX, y, s, s);
    firstButton.setBounds (rowX + s + s / 2, y, s, s);
    secondButton.setBounds (rowX + 2 * (s + s / 2), y, s, s);
}

void VantelLookAndFeel::layoutPreferencesComponent (PreferencesComponent& page, juce::Component& pageList,
                                                    int numPages, juce::Component* selectedPage)
{
    const float W = (float) page.getWidth();
    const float H = (float) page.getHeight();

    pageList.setBounds (0, roundToInt (0.12f * H), roundToInt (0.3f * W), roundToInt (0.096f * H) * numPages);

    if (selectedPage != nullptr)
        selectedPage->setBounds (roundToInt (0.3f * W), 0, roundToInt (0.7f * W), page.getHeight());
}

void VantelLookAndFeel::layoutSavePresetForm (SavePresetComponent& form, juce::Label& nameLabel,
                                              juce::TextEditor& nameField, juce::Label& authorLabel,
                                              juce::TextEditor& authorField, juce::Label& descriptionLabel,
                                              juce::TextEditor& descriptionField, juce::Button& newBankButton,
                                              juce::Button& saveButton, juce::Button& cancelButton,
                                              juce::Label& bankLabel, juce::Component& bankTree)
{
    const int W = form.getWidth();
    const int H = form.getHeight();

    const int f = roundToInt (0.0167f * (float) H);
    const int g = roundToInt (0.0267f * (float) H);
    const int fh = roundToInt (0.073f * (float) H);
    const int bh = roundToInt (0.087f * (float) H);
    const int x1 = roundToInt (0.011f * (float) W);
    const int z = roundToInt (0.0178f * (float) W);
    const int half = roundToInt (0.5f * (float) W);
    const int l = half - 2 * z;
    const int m = 3 * f;
    const int o = 2 * (g + m) + fh + 1;

    nameLabel.setBounds (x1, g, l, m);
    nameField.setBounds (z, g + m + 1, l, fh);
    bankLabel.setBounds (x1, fh + 2 * g + m, l, m);
    bankTree.setBounds (z, o, l, H - o - 8 * f);

    if (auto* tree = dynamic_cast<juce::FileTreeComponent*> (&bankTree))
    {
        if (tree->getItemHeight() != roundToInt (1.5f * (float) m))
            tree->setItemHeight (roundToInt (1.5f * (float) m));
    }
    else
    {
        for (auto* child : bankTree.getChildren())
            if (auto* childTree = dynamic_cast<juce::FileTreeComponent*> (child))
                if (childTree->getItemHeight() != roundToInt (1.5f * (float) m))
                    childTree->setItemHeight (roundToInt (1.5f * (float) m));
    }

    authorLabel.setBounds (half + x1, g, l, m);
    authorField.setBounds (half + z, g + m + 1, l, fh);
    descriptionLabel.setBounds (half + x1, fh + 2 * g + m, l, m);
    descriptionField.setBounds (half + z, o, l, H - o - 8 * f);

    for (auto* label : { &nameLabel, &bankLabel, &authorLabel, &descriptionLabel })
        applyPlainFont (*label, (float) m);

    for (auto* field : { &nameField, &authorField, &descriptionField })
        applyPlainFont (*field, (float) m);

    const int treeBottom = bankTree.getBottom();
    const int y = treeBottom + g;
    const int height = juce::jmax (0, H - treeBottom - 2 * g);

    int room = juce::jmax (0, W - 2 * z);
    const int saveWidth = juce::jmin (room, textButtonWidthFor (*this, saveButton, bh));
    room -= saveWidth;
    saveButton.setBounds (W - z - saveWidth, y, saveWidth, height);

    const int gap = juce::jmin (room, z / 2);
    room -= gap;
    const int cancelWidth = juce::jmin (room, textButtonWidthFor (*this, cancelButton, bh));
    room -= cancelWidth;
    cancelButton.setBounds (saveButton.getX() - gap - cancelWidth, y, cancelWidth, height);

    const int newBankWidth = juce::jmin (room, textButtonWidthFor (*this, newBankButton, bh));
    newBankButton.setBounds (z, y, newBankWidth, height);
}

void VantelLookAndFeel::layoutPresetExistsPanel (SavePresetComponent& form, juce::Label& firstLabel,
                                                 juce::Label& secondLabel, juce::Button& cancelButton,
                                                 juce::Button& replaceButton)
{
    const float W = (float) form.getWidth();
    const float H = (float) form.getHeight();
    const int c = roundToInt (0.08f * H);
    const int f = roundToInt (0.267f * H);
    const int g = roundToInt (0.0178f * W);

    firstLabel.setBounds (0, 2 * c, form.getWidth(), c);
    secondLabel.setBounds (0, f, form.getWidth(), c);
    firstLabel.setFont (firstLabel.getFont().withHeight (0.9f * (float) c));
    secondLabel.setFont (secondLabel.getFont().withHeight (0.9f * (float) c));

    const int y = roundToInt (0.5f * H);
    const int middle = roundToInt (0.5f * W);
    const int cancelWidth = textButtonWidthFor (*this, cancelButton, 26);
    const int replaceWidth = textButtonWidthFor (*this, replaceButton, 26);
    cancelButton.setBounds (middle - g - cancelWidth, y, cancelWidth, 26);
    replaceButton.setBounds (middle + g, y, replaceWidth, 26);
}

void VantelLookAndFeel::layoutNoBankSelectedPanel (SavePresetComponent& form, juce::Label& firstLabel,
                                                   juce::Label& secondLabel, juce::Button& okButton)
{
    const int W = form.getWidth();
    const float H = (float) form.getHeight();
    const int c = roundToInt (0.022f * (float) W);
    const int e = roundToInt (0.053f * H);
    const int f = roundToInt (0.08f * H);

    firstLabel.setBounds (c, 2 * f, W - c, e);
    firstLabel.setFont (firstLabel.getFont().withHeight (0.9f * (float) e));
    secondLabel.setBounds (4 * c, roundToInt (0.267f * H), W - 8 * c, 2 * e);
    secondLabel.setFont (secondLabel.getFont().withHeight (1.8f * (float) e));
    okButton.setBounds (roundToInt (0.5f * (float) W) - 3 * c, roundToInt (0.7f * H), 6 * c, f);
}

void VantelLookAndFeel::layoutMessagePanel (SavePresetComponent& form, juce::Label& headline,
                                            juce::Label& explanation, juce::Button& okButton)
{
    const int W = form.getWidth();
    const float H = (float) form.getHeight();
    const int c = roundToInt (0.08f * H);
    const int k = roundToInt (0.022f * (float) W);
    const int buttonY = roundToInt (0.7f * H);

    headline.setBounds (0, 2 * c, W, c);
    headline.setFont (headline.getFont().withHeight (0.9f * (float) c));
    okButton.setBounds (roundToInt (0.5f * (float) W) - 3 * k, buttonY, 6 * k, c);

    const int top = roundToInt (0.267f * H);
    explanation.setBounds (4 * k, top, juce::jmax (0, W - 8 * k), juce::jmax (0, buttonY - c / 2 - top));

    // The explanation's lines are a little smaller than the headline as this look-and-feel
    // draws it. A look-and-feel that sizes label texts by the label's height reads the scale.
    const float lineHeight = 0.85f * getLabelFont (headline).getHeight();
    explanation.setFont (explanation.getFont().withHeight (lineHeight));
    explanation.getProperties().remove ("fontScale");
    const float natural = getLabelFont (explanation).getHeight();

    if (natural > lineHeight)
        explanation.getProperties().set ("fontScale", lineHeight / natural);
}

int VantelLookAndFeel::getCreateBankPanelHeight (SavePresetComponent& form)
{
    return roundToInt (0.127f * (float) form.getHeight());
}

void VantelLookAndFeel::layoutMidiCCLearnComponent (MidiCCLearnComponent& component, juce::Label& label,
                                                    juce::Button& clearButton, const juce::String&)
{
    const int W = component.getWidth();
    const int H = component.getHeight();

    label.setBounds (0, 0, W, H);
    label.setFont (label.getFont().withHeight ((float) H));

    const int c = roundToInt (0.125f * (float) W);
    clearButton.setBounds (W - roundToInt (1.5f * (float) c), roundToInt ((float) (H - c + 1) / 2.0f), c, c);
}

void VantelLookAndFeel::layoutConfirmDialogComponent (ConfirmDialogComponent& dialog, juce::Label& messageLabel,
                                                      juce::TextButton& cancelButton, juce::TextButton& confirmButton)
{
    const int W = dialog.getWidth();
    const int H = dialog.getHeight();

    const int m = roundToInt (0.02f * (float) W);
    const int d = juce::jmax (0, W - 2 * m);
    const int e = H - m < 1 ? 0 : (H - m) / 3;

    const int bh = roundToInt (0.25f * (float) H);
    messageLabel.setBounds (m, m, d, e);

    // A message that one line cannot hold even squeezed (a translation) gets the size at which
    // the label wraps it onto two.
    juce::Font font (0.75f * (float) bh);
    const auto squeeze = messageLabel.getMinimumHorizontalScale() > 0.0f ? messageLabel.getMinimumHorizontalScale()
                                                                         : juce::Font::getDefaultMinimumHorizontalScaleFactor();
    const auto textArea = messageLabel.getBorderSize().subtractedFrom (messageLabel.getLocalBounds());

    if (font.getStringWidthFloat (messageLabel.getText()) * squeeze > (float) textArea.getWidth())
        font.setHeight (juce::jmin (font.getHeight(), 0.5f * (float) textArea.getHeight()));

    messageLabel.setFont (font);

    const int cancelWidth = getTextButtonWidthToFitText (cancelButton, bh);
    const int confirmWidth = getTextButtonWidthToFitText (confirmButton, bh);

    const int y = 2 * e - bh / 2;
    const int u = (int) (0.067f * (float) d);
    const int x0 = d / 2 - roundToInt ((float) (u + cancelWidth + confirmWidth) / 2.0f);

    cancelButton.setBounds (x0, y, cancelWidth, bh);
    confirmButton.setBounds (x0 + cancelWidth + u, y, confirmWidth, bh);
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

//==============================================================================
// Widgets

int VantelLookAndFeel::getButtonsListBoxRowHeight (ButtonsListBox& listBox)
{
    return listBox.getRowHeight();
}

void VantelLookAndFeel::drawMidiLearnOverlay (juce::Graphics& g, juce::Component& widget, bool isMouseOver,
                                              bool learnPopupOpen)
{
    g.setColour (findColour ((isMouseOver || learnPopupOpen) ? VantelColourIds::midiLearnOverlayActiveColourId
                                                             : VantelColourIds::midiLearnOverlayColourId));

    const int W = widget.getWidth();
    const int H = widget.getHeight();
    const int a = roundToInt (0.1f * (float) W);
    const int b = roundToInt (0.1f * (float) H);

    g.fillRect (0, 0, a, 1);
    g.fillRect (0, 0, 1, b);
    g.fillRect (W - a, 0, a, 1);
    g.fillRect (W - 1, 0, 1, b);
    g.fillRect (0, H - b, 1, b);
    g.fillRect (0, H - 1, a, 1);
    g.fillRect (W - 1, H - b, 1, b);
    g.fillRect (W - a, H - 1, a, 1);
}

int VantelLookAndFeel::getMidiCCLearnComponentWidth (juce::Component& widget)
{
    if (auto* editor = findEditor (widget))
        return juce::jmax (80, roundToInt (0.1f * (float) editor->getWidth()));

    return 80;
}

int VantelLookAndFeel::getMidiCCLearnComponentHeight (juce::Component& widget)
{
    if (auto* editor = findEditor (widget))
        return juce::jmax (20, roundToInt (0.025f * (float) editor->getWidth()));

    return 20;
}

void VantelLookAndFeel::drawFilledPathButton (juce::Graphics& g, FilledPathButton& button, bool isMouseOver,
                                              bool isButtonDown, const juce::BorderSize<int>& margins)
{
    const bool disabled = isDisabledOrParentDisabled (button);
    if (disabled)
        isMouseOver = false;

    const int W = button.getWidth();
    const int H = button.getHeight();
    const int ix = juce::jmax (W / 4, juce::jmin (roundToInt (0.3f * (float) W), 3));
    const int iy = juce::jmax (H / 4, juce::jmin (roundToInt (0.3f * (float) H), 3));

    auto area = juce::Rectangle<float> ((float) (ix + margins.getLeft()), (float) (iy + margins.getTop()),
                                        (float) (juce::jmax (0, W - 2 * ix) - margins.getRight() - margins.getLeft()),
                                        (float) (juce::jmax (0, H - 2 * iy) - margins.getBottom() - margins.getTop()));

    if (button.getComponentEffect() != nullptr)
        area = area.reduced (juce::jmin (2.0f, area.getWidth() * 0.5f), juce::jmin (2.0f, area.getHeight() * 0.5f));

    if (button.getToggleState())
        area = area.reduced (0.04f * area.getWidth(), 0.04f * area.getHeight());

    const juce::Path* path = &button.getNormalPath();
    int colourId = FilledPathButton::fillColourId;

    if (button.getToggleState() || isButtonDown)
    {
        path = &button.getOnPath();
        colourId = FilledPathButton::fillOnColourId;
    }
    else if (isMouseOver)
    {
        path = &button.getOverPath();
        colourId = FilledPathButton::fillOverColourId;
    }

    auto colour = button.findColour (colourId);
    if (disabled)
        colour = colour.withMultipliedAlpha (0.5f);

    if (path->isEmpty() || area.isEmpty())
        return;

    g.setColour (colour);
    g.fillPath (*path, path->getTransformToScaleToFit (area, true));
}

juce::Font VantelLookAndFeel::getPopupBubbleFont (juce::Component& owner)
{
    return monoFont.withHeight (editorRelativeSize (owner, 1.0f / 35.0f, 11.0f, 20.0f));
}

int VantelLookAndFeel::getPopupBubblePlacements()
{
    return juce::BubbleComponent::above | juce::BubbleComponent::below
         | juce::BubbleComponent::left | juce::BubbleComponent::right;
}

//==============================================================================
// Function editor, multi-slider and draggable items

void VantelLookAndFeel::drawFunctionBackground (juce::Graphics& g, FunctionComponent&)
{
    g.fillAll (findColour (VantelColourIds::functionBackgroundColourId));
}

int VantelLookAndFeel::getFunctionPointSize (FunctionComponent& editor)
{
    return roundToInt (0.012f * (float) editor.getWidth());
}

void VantelLookAndFeel::drawFunctionPoint (juce::Graphics& g, FunctionComponent& editor, juce::Point<float> position,
                                           bool isSelected, bool isUnderMouse)
{
    const float size = (float) getFunctionPointSize (editor);
    const auto centre = editor.toComponent (position);

    g.setColour (findColour (VantelColourIds::functionBackgroundColourId));
    g.fillEllipse (juce::Rectangle<float> (2.0f * (size + 1.0f), 2.0f * (size + 1.0f)).withCentre (centre));

    auto colour = findColour (isSelected ? VantelColourIds::functionSelectedPointColourId
                                         : VantelColourIds::functionPointColourId);
    if (isUnderMouse)
        colour = colour.brighter (0.4f);
    if (isDisabledOrParentDisabled (editor))
        colour = colour.withMultipliedAlpha (0.5f);

    g.setColour (colour);
    g.fillEllipse (juce::Rectangle<float> (2.0f * size, 2.0f * size).withCentre (centre));
}

void VantelLookAndFeel::drawFunctionCurve (juce::Graphics& g, FunctionComponent& editor, const juce::Path& curve,
                                           const juce::Array<juce::Point<float>>& handles)
{
    g.setColour (findColour (VantelColourIds::functionBackgroundColourId).darker (0.4f));
    g.strokePath (curve, juce::PathStrokeType (2.5f));

    g.setColour (findColour (VantelColourIds::functionCurveColourId));
    g.strokePath (curve, juce::PathStrokeType (1.5f));

    const float size = (float) getFunctionPointSize (editor) * 0.5f + 1.0f;
    g.setColour (findColour (VantelColourIds::functionPointColourId));

    for (auto handle : handles)
        g.drawEllipse (juce::Rectangle<float> (2.0f * size, 2.0f * size).withCentre (handle), 1.0f);
}

void VantelLookAndFeel::drawMultiSlider (juce::Graphics& g, MultiSliderComponent& slider)
{
    // The slider's own colours, which also decide whether it is opaque.
    g.fillAll (slider.findColour (VantelColourIds::multiSliderBackgroundColourId));

    const auto inner = slider.getLocalBounds().toFloat().reduced (1.0f);
    const auto bar = slider.findColour (VantelColourIds::multiSliderBarColourId);

    g.setColour (bar.brighter (0.8f));
    g.drawRect (inner, 1.0f);
    g.setColour (bar);
    g.drawRect (inner, (float) getMultiSliderOutlineThickness (slider));
}

int VantelLookAndFeel::getMultiSliderSpacing (MultiSliderComponent& slider)
{
    return juce::jlimit (1, 4, slider.getWidth() / 100);
}

int VantelLookAndFeel::getMultiSliderBarThickness (MultiSliderComponent& slider)
{
    return juce::jlimit (2, 8, slider.getHeight() / 50);
}

int VantelLookAndFeel::getMultiSliderOutlineThickness (MultiSliderComponent&)
{
    return 1;
}

juce::Rectangle<int> VantelLookAndFeel::getDraggableComponentContentBounds (DraggableComponent& item)
{
    return { 0, (int) (0.06f * (float) item.getHeight()), item.getWidth(), (int) (0.94f * (float) item.getHeight()) };
}

void VantelLookAndFeel::drawDraggableComponent (juce::Graphics& g, DraggableComponent& item, bool isDragged)
{
    const auto content = getDraggableComponentContentBounds (item).toFloat();

    g.setColour (findColour (VantelColourIds::draggableComponentBackgroundColourId));
    g.fillRoundedRectangle (content, (float) (int) (0.02f * content.getHeight()));

    if (! item.isEnabled())
        return;

    // The grip: three short bars at the top of the content.
    g.setColour (findColour (isDragged ? VantelColourIds::draggableComponentHandleDraggedColourId
                                       : VantelColourIds::draggableComponentHandleColourId));
    const float gripWidth = 0.2f * content.getWidth();
    const float x = content.getCentreX() - gripWidth * 0.5f;

    for (int i = 0; i < 3; ++i)
        g.fillRect (x, content.getY() + 4.0f + 3.0f * (float) i, gripWidth, 1.0f);
}

void VantelLookAndFeel::drawDraggableComponentHighlight (juce::Graphics& g, DraggableComponent& item, bool isDragged)
{
    g.setColour (findColour (isDragged ? VantelColourIds::draggableComponentHighlightDraggedColourId
                                       : VantelColourIds::draggableComponentHighlightColourId));
    drawInsetRoundedRectangle (g, item.getLocalBounds().toFloat(), 6.0f);
}

void VantelLookAndFeel::drawDraggableComponentsSlot (juce::Graphics& g, DraggableComponentsSlot&,
                                                     const juce::Array<juce::Rectangle<int>>& cells)
{
    g.fillAll (findColour (VantelColourIds::draggableSlotBackgroundColourId));

    for (const auto& cell : cells)
    {
        g.setColour (findColour (VantelColourIds::draggableSlotCellColourId));
        g.fillRoundedRectangle (cell.toFloat(), 6.0f);
        g.setColour (findColour (VantelColourIds::draggableSlotOutlineColourId));
        drawInsetRoundedRectangle (g, cell.toFloat(), 6.0f);
    }
}

//==============================================================================
namespace
{
    const ComponentMouseAnimator* findAnimator (const juce::Component& component)
    {
        if (auto* animated = dynamic_cast<const GenericComponentAnimator*> (&component))
            return &animated->animator;

        return nullptr;
    }
}

bool isDisabledOrParentDisabled (const juce::Component& c)
{
    return ! c.isEnabled() || (c.getParentComponent() != nullptr && ! c.getParentComponent()->isEnabled());
}

float getMouseOverAmount (const juce::Component& component, float defaultValue)
{
    auto* animator = findAnimator (component);

    if (animator == nullptr)
        return defaultValue;

    if (isDisabledOrParentDisabled (component))
        return 0.0f;

    return animator->getMouseOverAmount();
}

float getMouseDownAmount (const juce::Component& component, float defaultValue)
{
    auto* animator = findAnimator (component);

    if (animator == nullptr)
        return defaultValue;

    if (isDisabledOrParentDisabled (component) || ! animator->isAnimating())
        return 1.0f;

    return animator->getMouseDownProgress();
}

float getMouseUpAmount (const juce::Component& component, float defaultValue)
{
    auto* animator = findAnimator (component);

    if (animator == nullptr)
        return defaultValue;

    if (isDisabledOrParentDisabled (component) || ! animator->isAnimating())
        return 1.0f;

    return animator->getMouseUpProgress();
}

AnimatedDrawableButton* createIconButton (juce::Component& colourSource, const juce::Path& path,
                                          juce::Colour normalColour)
{
    auto makeImage = [&path] (juce::Colour colour)
    {
        juce::DrawablePath image;
        image.setPath (path);
        image.setFill (colour);
        return image;
    };

    const auto normal = makeImage (normalColour);
    const auto over = makeImage (colourSource.findColour (VantelColourIds::iconOverColourId));
    const auto down = makeImage (colourSource.findColour (VantelColourIds::iconDownColourId));

    auto* button = new AnimatedDrawableButton ({});
    button->animator.setComponent (button, 180);
    // The hover fades in over 90 ms; nothing runs at first.
    button->animator.enterDuration = 90;
    button->animator.enterElapsed = 90;

    colourSource.addAndMakeVisible (button);

    button->setImages (&normal, &over, &down, nullptr, &down);
    button->setTriggeredOnMouseDown (true);
    return button;
}

//==============================================================================
int getFittingFontHeight (const juce::Font& font, int width, int height, const juce::String& text)
{
    auto f = font.withHeight ((float) height);
    f.setHorizontalScale (1.0f);

    const int w = (int) std::ceil (f.getStringWidthFloat (text));

    if (w > width)
        return (int) ((double) height * (double) width / (double) w);

    return height;
}

} // namespace vantel
