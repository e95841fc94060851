#include "framework/gui/VantelLookAndFeel.h"

#include "framework/gui/MarkedNameText.h"
#include "framework/gui/PopupMenuOwnership.h"
#include "framework/gui/VantelLookAndFeel_DocumentWindowButton.h"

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
}

//==============================================================================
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
juce::Component* VantelLookAndFeel::getParentComponentForMenuOptions (const juce::PopupMenu::Options& options)
{
    PopupMenuOwnership::menuWindowBeingMade (options);
    return juce::LookAndFeel_V3::getParentComponentForMenuOptions (options);
}

void VantelLookAndFeel::preparePopupMenuWindow (juce::Component& newWindow)
{
    juce::LookAndFeel_V3::preparePopupMenuWindow (newWindow);
    PopupMenuOwnership::menuWindowMade (newWindow);
}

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

} // namespace vantel
