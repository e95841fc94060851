/*
 * Builds the plugin editor on vantel::PluginEditor. It colours the header and footer from the
 * editor's own look-and-feel, adds the main panel, the about overlay and the preferences and tips
 * tabs of the tool windows, and picks a starting size. resized hands the current size to both
 * look-and-feels before laying out header, footer and main panel through MovraEditorLayout.
 * Teardown detaches the look-and-feels from every registered widget and drops the main panel
 * before the base editor deletes the widgets.
 */
#include "MovraEditor.h"

#include "MovraColourIds.h"
#include "MovraEditorHelpers.h"
#include "MovraEditorLayout.h"
#include "MovraPrefsComp.h"
#include "MovraWebAddresses.h"

#include "BinaryData.h"
#include "framework/editor/PluginFooterComponent.h"
#include "framework/editor/PluginHeaderComponent.h"
#include "framework/editor/PluginWindowsHolder.h"
#include "framework/editor/TipsComponent.h"
#include "framework/gui/PluginHeaderLookAndFeel.h"
#include "framework/gui/VantelColourIds.h"
#include "framework/gui/VectorIcons.h"
#include "product/engine/MovraProcessor.h"

namespace
{
    juce::Colour lookAndFeelColour (const juce::LookAndFeel& lf, int colourId)
    {
        // Reads a colour only if the look-and-feel defines it, and falls back to opaque black
        // otherwise.
        return lf.isColourSpecified (colourId) ? lf.findColour (colourId) : juce::Colour (0xff000000);
    }

    juce::Path makerLogo()
    {
        juce::Path path;
        // The logo outline comes from a path stored in the binary resources.
        path.loadPathFromData (BinaryData::IconMakerLogo_bin, (size_t) BinaryData::IconMakerLogo_binSize);
        return path;
    }
}

MovraEditor::MovraEditor (MovraProcessor& p)
    : vantel::PluginEditor (p),
      movraProcessor (&p),
      aboutComponent (p),
      windowsHolder (getWindowsHolder())
{
    setOpaque (true);

    auto& header = getHeader();
    auto& footer = getFooter();
    auto& headerLook = getHeaderLookAndFeel();

    // One accent, taken from the look-and-feel's pressed-icon colour, is reused below for
    // highlighted menu text, accents, on-state button text and active bars.
    const auto accent = lookAndFeelColour (lookAndFeel, vantel::VantelColourIds::iconDownColourId);

    for (auto colourId : { (int) juce::PopupMenu::highlightedTextColourId, (int) vantel::VantelColourIds::accentColourId,
                           (int) juce::TextButton::textColourOnId, (int) vantel::VantelColourIds::iconDownColourId,
                           (int) vantel::VantelColourIds::barActiveColourId })
        headerLook.setColour (colourId, accent);

    header.setColour (vantel::VantelColourIds::iconDownColourId, accent);
    footer.setColour (vantel::VantelColourIds::iconDownColourId, accent);

    // Gets the editor so the panel's widgets can register with it.
    mainComponent = std::make_unique<MovraMainComponent> (p, *this);
    addAndMakeVisible (*mainComponent);

    header.setRightLogo (vantel::VectorIcons::logo());
    header.setLeftLogo (makerLogo());

    addToolWindowsSettings();

    // Over everything but the tool windows shown after it; any press hides it.
    addChildComponent (aboutComponent);
    aboutComponent.setAlwaysOnTop (true);

    // Both logos open the same overlay, and a press anywhere on it hides it again.
    header.leftLogoClicked = [this] { showAboutOverlay(); };
    header.rightLogoClicked = [this] { showAboutOverlay(); };
    footer.preferencesClicked = [this]
    {
        if (auto* windows = getToolWindows())
            windows->showAboutWindow (0);
    };

    setBarColours();

    if (&getLookAndFeel() != &lookAndFeel)
        setLookAndFeel (&lookAndFeel);

    auto* preferences = p.getPreferences();
    // Missing preferences pass -1, which chooseInitialSize treats as unset.
    const auto size = chooseInitialSize (p.getEditorWidth(), p.getEditorHeight(),
                                         preferences != nullptr ? preferences->getDefaultWidth() : -1,
                                         preferences != nullptr ? preferences->getDefaultHeight() : -1);
    setSize (size.x, size.y);
}

MovraEditor::~MovraEditor()
{
    detachLookAndFeels();

    // The panels go first; the widgets they hold belong to the base editor, which deletes them.
    mainComponent.reset();
    processor.editorBeingDeleted (this);
}

void MovraEditor::detachLookAndFeels()
{
    // The base editor deletes the registered widgets after these look-and-feels are gone, so
    // neither the widgets nor the icon buttons inside them may still refer to them then.
    setLookAndFeel (nullptr);

    for (auto* widget : getRegisteredWidgets())
    {
        removeLookAndFeelRecursively (*widget, lookAndFeel);
        removeLookAndFeelRecursively (*widget, transparentButtonLookAndFeel);
    }

    removeLookAndFeelRecursively (*this, transparentButtonLookAndFeel);
}

juce::Point<int> MovraEditor::chooseInitialSize (int stateWidth, int stateHeight, int preferredWidth, int preferredHeight)
{
    // A positive size from the state wins, then a positive preference, then the fallback. For
    // example, state width 0 and preference 900 give 900, while 0 and -1 give 750.
    const auto pick = [] (int fromState, int fromPreferences, int fallback)
    {
        if (fromState > 0)
            return fromState;

        return fromPreferences > 0 ? fromPreferences : fallback;
    };

    return { pick (stateWidth, preferredWidth, 750), pick (stateHeight, preferredHeight, 316) };
}

void MovraEditor::addToolWindowsSettings()
{
    if (windowsHolder == nullptr)
        return;

    const juce::Colour tabColour (0xffd3d3d3);
    // Preferences is added first, so it is tab 0 for the footer's preferences button; both tabs
    // use the same tab colour.
    windowsHolder->addAboutTab (juce::translate ("Preferences"), tabColour, new MovraPrefsComp (*this));

    auto* tips = new vantel::TipsComponent();
    tips->fontHeightFactor = 0.06f;
    windowsHolder->addAboutTab (juce::translate ("Tips"), tabColour, tips);

    setToolWindowFractions (*windowsHolder);
}

void MovraEditor::setToolWindowFractions (vantel::PluginWindowsHolder& holder)
{
    using Holder = vantel::PluginWindowsHolder;
    holder.tabBarDepthFactor = 0.06f;
    holder.titleBarHeightFactor = 0.04f;
    // Each entry holds four fractions with the first two at 0; the last two set width and height
    // per window kind, such as 0.3 and 0.55 for about and preferences.
    holder.windowSizes[Holder::AboutAndPreferences] = { 0.0f, 0.0f, 0.3f, 0.55f };
    holder.windowSizes[Holder::Freezer] = { 0.0f, 0.0f, 0.25f, 0.55f };
    holder.windowSizes[Holder::SavePreset] = { 0.0f, 0.0f, 0.45f, 0.7f };
    holder.windowSizes[Holder::PresetsBrowser] = { 0.0f, 0.0f, 0.6f, 0.7f };
    holder.windowSizes[Holder::Confirmation] = { 0.0f, 0.0f, 0.45f, 0.3f };
}

void MovraEditor::setBarColours()
{
    const auto panel = lookAndFeelColour (lookAndFeel, MovraColourIds::panelBackgroundColourId);
    // Each RGB channel is scaled by this factor and truncated, with alpha kept, so a channel of
    // 200 becomes 173 and menus and bars get a darker shade of the panel.
    const auto scale = [] (juce::uint8 c) { return (juce::uint8) ((float) c * 0.86956525f); };
    const auto menu = juce::Colour (scale (panel.getRed()), scale (panel.getGreen()), scale (panel.getBlue()), panel.getAlpha());
    // Normal text contrasts at 0.8 and hover or title text at full strength, both against the menu
    // shade.
    const auto text = menu.contrasting (0.8f);
    const auto brightText = menu.contrasting (1.0f);

    auto& headerLook = getHeaderLookAndFeel();

    for (auto colourId : { juce::PopupMenu::backgroundColourId, juce::PopupMenu::highlightedBackgroundColourId,
                           juce::PopupMenu::headerTextColourId })
        headerLook.setColour (colourId, menu);

    headerLook.setColour (juce::PopupMenu::textColourId, text);
    headerLook.setColour (vantel::VantelColourIds::popupMenuSectionHeaderColourId, text);
    headerLook.setColour (vantel::VantelColourIds::barSeparatorColourId, juce::Colour (0x09ffffff));

    // Header and footer get the same background and icon colours, and header-only colours follow
    // below.
    for (auto* bar : { (juce::Component*) &getHeader(), (juce::Component*) &getFooter() })
    {
        bar->setColour (vantel::VantelColourIds::barBackgroundColourId, menu);
        bar->setColour (vantel::VantelColourIds::iconOverColourId, brightText);
        bar->setColour (vantel::VantelColourIds::iconColourId, text);
    }

    auto& header = getHeader();
    header.setColour (vantel::VantelColourIds::barTextColourId, brightText);
    header.setColour (vantel::VantelColourIds::iconNavigationColourId, text);
    header.setColour (vantel::VantelColourIds::logoColourId, text);
}

void MovraEditor::showAboutOverlay()
{
    aboutComponent.setVisible (true);
}

juce::String MovraEditor::getReleaseNotesUrl()
{
    auto* preferences = movraProcessor->getPreferences();
    // Reads the update-service override from preferences when they exist and lets
    // chooseReleaseNotes pick the address from it.
    return MovraWebAddresses::chooseReleaseNotes (preferences != nullptr
                                                      ? preferences->getValue (MovraWebAddresses::updateServiceOverrideKey)
                                                      : juce::String());
}

juce::String MovraEditor::getProductPageUrl()   { return MovraWebAddresses::productPage(); }

void MovraEditor::paint (juce::Graphics& g)
{
    g.fillAll (findColour (MovraColourIds::panelBackgroundColourId));
}

void MovraEditor::resized()
{
    const auto w = getWidth(), h = getHeight();

    // Both look-and-feels get the reference size before any layout, so they already hold the
    // current size when the children are resized.
    for (auto* lf : { (vantel::VantelLookAndFeel*) &lookAndFeel, (vantel::VantelLookAndFeel*) &transparentButtonLookAndFeel })
    {
        lf->referenceWidth = w;
        lf->referenceHeight = h;
    }

    const auto layout = MovraEditorLayout::forSize (w, h);
    headerArea = layout.header;
    footerArea = layout.footer;
    mainArea = layout.main;

    getHeader().setBounds (headerArea);
    getFooter().setBounds (footerArea);

    // The main panel is absent once the destructor has reset it.
    if (mainComponent != nullptr)
        mainComponent->setBounds (mainArea);

    // The overlay always covers the whole editor, header and footer included.
    aboutComponent.setBounds (0, 0, w, h);
}

void MovraEditor::setMidiLearnMode (bool learning)
{
    // The base editor switches first, then the main panel if it still exists.
    vantel::PluginEditor::setMidiLearnMode (learning);

    if (mainComponent != nullptr)
        mainComponent->setMidiLearnMode (learning);
}

void MovraEditor::setHiResUI (bool shouldBeHiRes)
{
    lookAndFeel.setHiResUI (shouldBeHiRes);
    // Repaints so the editor redraws in the new mode.
    repaint();
}
