#include "framework/gui/VantelLookAndFeel.h"

#include "framework/gui/AnimatedDrawableButton.h"
#include "framework/gui/EmbeddedTypefaces.h"

#include "BinaryData.h"

#include <cmath>

namespace vantel
{

namespace
{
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
