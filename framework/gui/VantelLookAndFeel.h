#pragma once

#include <juce_gui_extra/juce_gui_extra.h>

#include "framework/gui/ButtonsListBox.h"
#include "framework/gui/ConfirmDialogComponent.h"
#include "framework/gui/DraggableComponent.h"
#include "framework/gui/DraggableComponentsSlot.h"
#include "framework/gui/FilledPathButton.h"
#include "framework/gui/FunctionComponent.h"
#include "framework/gui/MidiCCLearnComponent.h"
#include "framework/gui/MultiSliderComponent.h"
#include "framework/gui/PluginWidget.h"
#include "framework/gui/PopupBubbleComponent.h"
#include "framework/gui/VantelColourIds.h"
#include "framework/editor/AboutComponent.h"
#include "framework/editor/PluginFooterComponent.h"
#include "framework/editor/PluginHeaderComponent.h"
#include "framework/editor/PreferencesComponent.h"
#include "framework/editor/PresetInfoComponent.h"
#include "framework/editor/PresetsBrowserTabbedComponent.h"
#include "framework/editor/PresetsFreezerComponent.h"
#include "framework/editor/PresetsManagerComponent.h"
#include "framework/editor/PresetsTable.h"
#include "framework/editor/SavePresetComponent.h"

#include <utility>
#include <vector>

namespace vantel
{

class AnimatedDrawableButton;
class EmbeddedTypefaces;

//==============================================================================
/** The framework's base look-and-feel: the framework's colour table, the embedded fonts, the
    folder icons, the drawing of the JUCE controls the framework changes, and the layout and
    drawing of the framework's own components.
*/
class VantelLookAndFeel : public juce::LookAndFeel_V3,
                          public PluginFooterComponent::VantelLookAndFeelMethods,
                          public PluginHeaderComponent::VantelLookAndFeelMethods,
                          public AboutComponent::VantelLookAndFeelMethods,
                          public PreferencesComponent::VantelLookAndFeelMethods,
                          public SavePresetComponent::VantelLookAndFeelMethods,
                          public MidiCCLearnComponent::VantelLookAndFeelMethods,
                          public FunctionComponent::VantelLookAndFeelMethods,
                          public MultiSliderComponent::VantelLookAndFeelMethods,
                          public PresetsManagerComponent::VantelLookAndFeelMethods,
                          public PresetsFreezerComponent::VantelLookAndFeelMethods,
                          public PresetInfoComponent::VantelLookAndFeelMethods,
                          public PresetsBrowserTabbedComponent::VantelLookAndFeelMethods,
                          public PresetsTable::VantelLookAndFeelMethods,
                          public ButtonsListBox::VantelLookAndFeelMethods,
                          public PluginWidget::VantelLookAndFeelMethods,
                          public ConfirmDialogComponent::VantelLookAndFeelMethods,
                          public FilledPathButton::VantelLookAndFeelMethods,
                          public PopupBubbleComponent::VantelLookAndFeelMethods,
                          public DraggableComponent::VantelLookAndFeelMethods,
                          public DraggableComponentsSlot::VantelLookAndFeelMethods
{
public:
    VantelLookAndFeel();
    ~VantelLookAndFeel() override;

    /** The process-wide table of default colours, in the order they are applied. */
    static const std::vector<std::pair<int, juce::uint32>>& getDefaultColourTable();

    /** The size fonts scale by (popup menus, slider pop-ups and tooltips use referenceWidth / 35). */
    int referenceWidth = 100;
    int referenceHeight = 100;

    void setHiResUI (bool shouldBeHiRes) noexcept   { hiResUI = shouldBeHiRes; }
    bool isHiResUI() const noexcept                 { return hiResUI; }

    /** The framework's line width: 0.5 px on high-resolution displays, else 1 px. */
    float getLineThickness() const noexcept         { return hiResUI ? 0.5f : 1.0f; }

    /** The folder icon of a style (1, 2 or 3; any other number gives style 0). */
    const juce::Image& getFolderImage (int style) const noexcept;

    const juce::Font& getRegularFont() const noexcept   { return regularFont; }
    const juce::Font& getBoldFont() const noexcept      { return boldFont; }
    const juce::Font& getMonoFont() const noexcept      { return monoFont; }

    //==============================================================================
    /** Fills a horizontal line one line-width high from left to right at y. */
    void drawHorizontalSeparator (juce::Graphics&, int y, float left, float right, bool keepPosition);

    /** Outlines area, inset by half a line width, as a rounded rectangle in the current colour. */
    void drawInsetRoundedRectangle (juce::Graphics&, juce::Rectangle<float> area, float cornerSize);

    //==============================================================================
    juce::Typeface::Ptr getTypefaceForFont (const juce::Font&) override;
    juce::Path getTickShape (float height) override;

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool isMouseOver, bool isButtonDown) override;
    juce::Font getTextButtonFont (juce::TextButton&, int buttonHeight) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool isMouseOver, bool isButtonDown) override;
    void drawToggleButton (juce::Graphics&, juce::ToggleButton&, bool isHighlighted, bool isDown) override;
    void drawTickBox (juce::Graphics&, juce::Component&, float x, float y, float w, float h,
                      bool ticked, bool isEnabled, bool isHighlighted, bool isDown) override;

    juce::CaretComponent* createCaretComponent (juce::Component* keyFocusOwner) override;

    void drawFileBrowserRow (juce::Graphics&, int width, int height, const juce::File&,
                             const juce::String& filename, juce::Image* icon,
                             const juce::String& fileSizeDescription, const juce::String& fileTimeDescription,
                             bool isDirectory, bool isItemSelected, int itemIndex,
                             juce::DirectoryContentsDisplayComponent&) override;
    juce::Button* createFileBrowserGoUpButton() override;
    void layoutFileBrowserComponent (juce::FileBrowserComponent&, juce::DirectoryContentsDisplayComponent*,
                                     juce::FilePreviewComponent*, juce::ComboBox* currentPathBox,
                                     juce::TextEditor* filenameBox, juce::Button* goUpButton) override;

    void drawBubble (juce::Graphics&, juce::BubbleComponent&, const juce::Point<float>& tip,
                     const juce::Rectangle<float>& body) override;

    void drawPopupMenuBackground (juce::Graphics&, int width, int height) override;
    void drawPopupMenuItem (juce::Graphics&, const juce::Rectangle<int>& area, bool isSeparator, bool isActive,
                            bool isHighlighted, bool isTicked, bool hasSubMenu, const juce::String& text,
                            const juce::String& shortcutKeyText, const juce::Drawable* icon,
                            const juce::Colour* textColour) override;
    void drawPopupMenuSectionHeader (juce::Graphics&, const juce::Rectangle<int>& area,
                                     const juce::String& sectionName) override;
    juce::Font getPopupMenuFont() override;
    void getIdealPopupMenuItemSize (const juce::String& text, bool isSeparator, int standardMenuItemHeight,
                                    int& idealWidth, int& idealHeight) override;

    /** The application framework asks these two, in this order, while it makes a menu window:
        they tell PopupMenuOwnership which component the window belongs to. */
    juce::Component* getParentComponentForMenuOptions (const juce::PopupMenu::Options&) override;
    void preparePopupMenuWindow (juce::Component& newWindow) override;

    juce::Font getLabelFont (juce::Label&) override;
    juce::Font getSliderPopupFont (juce::Slider&) override;

    void drawCornerResizer (juce::Graphics&, int w, int h, bool isMouseOver, bool isMouseDragging) override;
    juce::Button* createDocumentWindowButton (int buttonType) override;
    void drawTooltip (juce::Graphics&, const juce::String& text, int width, int height) override;

    void drawTableHeaderBackground (juce::Graphics&, juce::TableHeaderComponent&) override;
    void drawTableHeaderColumn (juce::Graphics&, juce::TableHeaderComponent&, const juce::String& columnName,
                                int columnId, int width, int height, bool isMouseOver, bool isMouseDown,
                                int columnFlags) override;

    void drawCallOutBoxBackground (juce::CallOutBox&, juce::Graphics&, const juce::Path&,
                                   juce::Image& cachedImage) override;

    void drawProgressBar (juce::Graphics&, juce::ProgressBar&, int width, int height, double progress,
                          const juce::String& textToShow) override;
    bool isProgressBarOpaque (juce::ProgressBar&) override   { return true; }

    void drawStretchableLayoutResizerBar (juce::Graphics&, int w, int h, bool isVerticalBar,
                                          bool isMouseOver, bool isMouseDragging) override;

    //==============================================================================
    void layoutPluginFooter (PluginFooterComponent&, juce::Component& tooltipDisplay, juce::Button& midiEnableButton,
                             juce::Button& midiMenuButton, juce::Button& stopLearnButton,
                             juce::Button& freezeButton, juce::Button& preferencesButton) override;
    void drawPluginFooterBackground (juce::Graphics&, PluginFooterComponent&, juce::Button& midiMenuButton,
                                     juce::Button& stopLearnButton) override;

    juce::Button* createNextPresetButton (PluginHeaderComponent&) override;
    juce::Button* createPreviousPresetButton (PluginHeaderComponent&) override;
    juce::Button* createUndoButton (PluginHeaderComponent&) override;
    juce::Button* createRedoButton (PluginHeaderComponent&) override;
    void layoutPluginHeader (PluginHeaderComponent&, juce::Button& leftLogo, juce::Button& rightLogo,
                             juce::Button& presetNameButton, juce::Button& previousPresetButton,
                             juce::Button& nextPresetButton, juce::Button& undoButton, juce::Button& redoButton,
                             juce::Button& stateAButton, juce::Button& stateBButton, juce::Button& copyStateButton,
                             juce::Button* randomiseButton) override;
    void drawPluginHeaderBackground (juce::Graphics&, PluginHeaderComponent&, juce::Button& leftLogo,
                                     juce::Button& rightLogo, juce::Button& presetNameButton,
                                     juce::Button& previousPresetButton, juce::Button& nextPresetButton,
                                     juce::Button& undoButton, juce::Button& redoButton) override;

    void layoutAboutComponent (AboutComponent&, juce::Label& titleLabel, juce::Component& otherComponent,
                               juce::Button& firstButton, juce::Button& secondButton, juce::Button& thirdButton,
                               juce::Label& bottomLabel) override;

    void layoutPreferencesComponent (PreferencesComponent&, juce::Component& pageList, int numPages,
                                     juce::Component* selectedPage) override;

    void layoutSavePresetForm (SavePresetComponent&, juce::Label& nameLabel, juce::TextEditor& nameField,
                               juce::Label& authorLabel, juce::TextEditor& authorField,
                               juce::Label& descriptionLabel, juce::TextEditor& descriptionField,
                               juce::Button& newBankButton, juce::Button& saveButton, juce::Button& cancelButton,
                               juce::Label& bankLabel, juce::Component& bankTree) override;
    void layoutPresetExistsPanel (SavePresetComponent&, juce::Label& firstLabel, juce::Label& secondLabel,
                                  juce::Button& cancelButton, juce::Button& replaceButton) override;
    void layoutNoBankSelectedPanel (SavePresetComponent&, juce::Label& firstLabel, juce::Label& secondLabel,
                                    juce::Button& okButton) override;
    void layoutMessagePanel (SavePresetComponent&, juce::Label& headline, juce::Label& explanation,
                             juce::Button& okButton) override;
    int getCreateBankPanelHeight (SavePresetComponent&) override;

    void layoutMidiCCLearnComponent (MidiCCLearnComponent&, juce::Label& label, juce::Button& clearButton,
                                     const juce::String& parameterId) override;

    void drawFunctionBackground (juce::Graphics&, FunctionComponent&) override;
    void drawFunctionPoint (juce::Graphics&, FunctionComponent&, juce::Point<float> position,
                            bool isSelected, bool isUnderMouse) override;
    void drawFunctionCurve (juce::Graphics&, FunctionComponent&, const juce::Path& curve,
                            const juce::Array<juce::Point<float>>& handles) override;
    int getFunctionPointSize (FunctionComponent&) override;

    void drawMultiSlider (juce::Graphics&, MultiSliderComponent&) override;
    int getMultiSliderSpacing (MultiSliderComponent&) override;
    int getMultiSliderBarThickness (MultiSliderComponent&) override;
    int getMultiSliderOutlineThickness (MultiSliderComponent&) override;

    void layoutPresetsManagerComponent (PresetsManagerComponent&, juce::Component& browser, juce::Label& titleLabel,
                                        juce::Label& locationLabel, juce::Button& revealButton) override;

    void layoutPresetsFreezerComponent (PresetsFreezerComponent&, juce::Label& label, juce::Component& listBox,
                                        juce::Button& saveAsDefaultButton, juce::Button& recallDefaultButton,
                                        juce::Button& clearAllButton, juce::Button& closeButton) override;

    void drawPresetInfoBackground (juce::Graphics&, PresetInfoComponent&) override;
    void layoutPresetInfoComponent (PresetInfoComponent&, juce::Label& nameLabel, juce::TextEditor& nameField,
                                    juce::Label& bankLabel, juce::TextEditor& bankField, juce::Label& authorLabel,
                                    juce::TextEditor& authorField, juce::Label& descriptionLabel,
                                    juce::Component& descriptionField) override;

    void layoutPresetsBrowserTabbedComponent (PresetsBrowserTabbedComponent&, juce::TextEditor& searchField,
                                              juce::Button& clearButton, juce::Drawable& searchIcon,
                                              juce::Component& recentComponent) override;

    void drawPresetsTableRowBackground (PresetsTableModel&, juce::Graphics&, int rowNumber, int width, int height,
                                        bool isSelected) override;
    void addPresetsTableColumns (PresetsTableModel&, juce::TableHeaderComponent&) override;
    void layoutPresetsTableMessage (PresetsTable&, juce::Label& firstLabel, juce::Label& secondLabel,
                                    juce::Button& okButton) override;

    int getButtonsListBoxRowHeight (ButtonsListBox&) override;

    void drawMidiLearnOverlay (juce::Graphics&, juce::Component& widget, bool isMouseOver, bool learnPopupOpen) override;
    int getMidiCCLearnComponentWidth (juce::Component& widget) override;
    int getMidiCCLearnComponentHeight (juce::Component& widget) override;

    void layoutConfirmDialogComponent (ConfirmDialogComponent&, juce::Label& messageLabel,
                                       juce::TextButton& cancelButton, juce::TextButton& confirmButton) override;

    void drawFilledPathButton (juce::Graphics&, FilledPathButton&, bool isMouseOver, bool isButtonDown,
                               const juce::BorderSize<int>& margins) override;

    juce::Font getPopupBubbleFont (juce::Component& owner) override;
    int getPopupBubblePlacements() override;

    juce::Rectangle<int> getDraggableComponentContentBounds (DraggableComponent&) override;
    void drawDraggableComponent (juce::Graphics&, DraggableComponent&, bool isDragged) override;
    void drawDraggableComponentHighlight (juce::Graphics&, DraggableComponent&, bool isDragged) override;

    void drawDraggableComponentsSlot (juce::Graphics&, DraggableComponentsSlot&,
                                      const juce::Array<juce::Rectangle<int>>& cells) override;

    //==============================================================================
    /** The text editors' caret: JUCE's caret, one pixel wide. */
    class MyCaretComponent : public juce::CaretComponent
    {
    public:
        explicit MyCaretComponent (juce::Component* keyFocusOwner);
        void setCaretPosition (const juce::Rectangle<int>& characterArea) override;

    private:
        bool shouldBeShown() const;

        juce::Component* owner;
    };

protected:
    bool hiResUI = false;

    juce::Image folderImage, folderImageStyle2, folderImageStyle3, folderImageStyle1;

    EmbeddedTypefaces* typefaces = nullptr;
    juce::Font embeddedRegular, embeddedBold, embeddedMono;
    juce::Font regularFont, boldFont, monoFont;

private:
    juce::Typeface::Ptr findEmbeddedTypeface (const juce::Font&) const;
    juce::Typeface::Ptr getFallbackTypeface (const juce::Font&) const;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VantelLookAndFeel)
};

//==============================================================================
/** The largest height (at most height) at which text fits width in font, rounded down. */
int getFittingFontHeight (const juce::Font& font, int width, int height, const juce::String& text);

/** True while the component or its parent is disabled: such a control draws as disabled. */
bool isDisabledOrParentDisabled (const juce::Component& component);

/** The hover amount (0..1) of a component with a mouse animator: defaultValue for a component
    without one, 0 while it or its parent is disabled.
*/
float getMouseOverAmount (const juce::Component& component, float defaultValue);

/** The progress (0..1) of a component's press animation: defaultValue for a component without
    an animator, 1 while it or its parent is disabled or no animation runs.
*/
float getMouseDownAmount (const juce::Component& component, float defaultValue);

/** The progress (0..1) of a component's release animation, as getMouseDownAmount. */
float getMouseUpAmount (const juce::Component& component, float defaultValue);

/** A new icon button drawing path in normalColour, and in colourSource's iconOverColourId and
    iconDownColourId under the mouse and when pressed or on. It is already a visible child of
    colourSource; the caller owns it.
*/
AnimatedDrawableButton* createIconButton (juce::Component& colourSource, const juce::Path& path,
                                          juce::Colour normalColour);

} // namespace vantel
