#pragma once

#include "framework/gui/AnimatedComponent.h"
#include "framework/gui/ExtendedComboBox.h"

#include <juce_gui_basics/juce_gui_basics.h>

class MovraEditor;

/** The "Preferences" page of the about-and-preferences window: the interface language (among
    the four the translations provide) and the daily update check.

    A new language is stored and installed at once, but texts already on screen keep theirs:
    a notice in the chosen language says that it applies when the plug-in is opened again.
*/
class MovraPrefsComp : public juce::Component,
                       public juce::ComboBox::Listener,
                       public juce::Button::Listener
{
public:
    /** A label with a control right of it. */
    class SettingComp : public juce::Component
    {
    public:
        void resized() override;

        juce::Label label;
        juce::Component* control = nullptr;
        float controlWidthFactor = 1.0f;
    };

    explicit MovraPrefsComp (MovraEditor& editor);
    ~MovraPrefsComp() override;

    /** The notice shown after a change to that language code; empty for another code. */
    static juce::String getRestartNotice (const juce::String& languageCode);

    /** The language code of a box entry: "pt" for a name holding "port", else its first two
        letters in lower case. */
    static juce::String getLanguageCode (const juce::String& languageName);

    vantel::ExtendedComboBox& getLanguageBox() noexcept    { return languageBox; }
    SettingComp& getLanguageRow() noexcept                  { return languageRow; }
    juce::ToggleButton& getVersionCheckToggle() noexcept    { return versionCheckToggle; }
    juce::Label& getRestartNotice() noexcept                { return restartNotice; }
    const juce::StringArray& getLanguageNames() const noexcept { return languageNames; }

    void resized() override;
    void comboBoxChanged (juce::ComboBox*) override;
    void buttonClicked (juce::Button*) override;

private:
    MovraEditor& editor;
    juce::StringArray languageNames;
    vantel::ExtendedComboBox languageBox;
    SettingComp languageRow;
    vantel::AnimatedComponent<juce::ToggleButton> versionCheckToggle;
    juce::Label restartNotice;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MovraPrefsComp)
};
