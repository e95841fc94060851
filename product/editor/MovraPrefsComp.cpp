/*
 * Builds the preferences page: a row with a language label and box, a hidden restart notice, and
 * the update-check toggle. Choosing a language turns the entry into a code, sets it on the
 * processor's localised strings and shows the notice in that language. The toggle writes the
 * editor's check-on-startup setting. resized stacks the rows from a row height of a tenth of the
 * page height, shrinking lower rows to zero instead of overflowing.
 */
#include "MovraPrefsComp.h"

#include "MovraEditor.h"
#include "product/engine/MovraProcessor.h"

//==============================================================================
void MovraPrefsComp::SettingComp::resized()
{
    const auto w = getWidth(), h = getHeight();
    // The control takes the right 60% and the label the rest; the factor narrows the control
    // without moving its left edge. Width 300: controlX 120, control 180, and at 0.6 it becomes
    // 108.
    auto controlWidth = juce::jmin (w, (int) (0.6 * w));
    const auto controlX = w - controlWidth;

    label.setBounds (0, 0, controlX, h);
    controlWidth = juce::jmin (controlWidth, (int) ((float) controlWidth * controlWidthFactor));

    if (control != nullptr)
        control->setBounds (controlX, 0, controlWidth, h);

    // Font height is 0.9 of the row height, truncated: 30 px gives 27.
    label.setFont (juce::Font ((float) (int) (0.9 * h)));
}

//==============================================================================
MovraPrefsComp::MovraPrefsComp (MovraEditor& e)
    : editor (e)
{
    languageRow.label.setText (juce::translate ("Language") + " :", juce::dontSendNotification);
    languageRow.label.setJustificationType (juce::Justification::centredRight);
    languageRow.label.setColour (juce::Label::textColourId, juce::Colour (0xff000000));
    languageRow.addAndMakeVisible (languageRow.label);
    // The box repaints when the mouse enters or leaves any part of it (its label tells it too).
    languageRow.control = &languageBox;
    languageRow.addAndMakeVisible (languageBox);
    languageRow.controlWidthFactor = 0.6f;

    versionCheckToggle.setButtonText (" " + juce::translate ("Automatically check for new versions"));

    restartNotice.setColour (juce::Label::textColourId, juce::Colour (0xff555555));
    restartNotice.setJustificationType (juce::Justification::centredBottom);
    restartNotice.setFont (juce::Font (12.0f));
    // Hidden until a language is chosen.
    addChildComponent (restartNotice);

    languageNames = { "English", juce::String::fromUTF8 ("Espa\xc3\xb1ol"), juce::String::fromUTF8 ("Fran\xc3\xa7" "ais"),
                      juce::String::fromUTF8 ("Portugu\xc3\xaas (br)") };

    // Item ids are index + 1 because a combo box id of 0 means nothing selected; an empty name is
    // skipped but keeps its index.
    for (int i = 0; i < languageNames.size(); ++i)
        if (languageNames[i].isNotEmpty())
            languageBox.addItem (languageNames[i], i + 1);

    languageBox.addListener (this);
    addAndMakeVisible (languageRow);

    // The codes list is in the same order as the names. Selecting without notification keeps
    // comboBoxChanged from running, so no notice shows on opening; an unknown code leaves nothing
    // selected.
    const auto code = editor.getMovraProcessor().getLocalisedStrings().getLanguage();
    const juce::StringArray codes { "en", "es", "fr", "pt" };

    if (codes.contains (code))
        languageBox.setSelectedId (codes.indexOf (code) + 1, juce::dontSendNotification);

    addAndMakeVisible (versionCheckToggle);
    versionCheckToggle.setToggleState (editor.getCheckVersionOnStartup(), juce::dontSendNotification);
    versionCheckToggle.addListener (this);
    versionCheckToggle.animator.setComponent (&versionCheckToggle, 120);
}

MovraPrefsComp::~MovraPrefsComp()
{
    languageBox.removeListener (this);
    versionCheckToggle.removeListener (this);
}

juce::String MovraPrefsComp::getLanguageCode (const juce::String& languageName)
{
    const auto name = languageName.toLowerCase();
    // "English" gives "en"; the Portuguese entry contains "port", so it gives "pt" rather than its
    // first two letters, "po".
    return name.contains ("port") ? juce::String ("pt") : name.substring (0, 2);
}

juce::String MovraPrefsComp::getRestartNotice (const juce::String& code)
{
    if (code == "en")   return "The language will change when Movra will be restarted";
    if (code == "es")   return juce::String::fromUTF8 ("El idioma cambiar\xc3\xa1 cuando se reiniciar\xc3\xa1 Movra");
    if (code == "fr")   return juce::String::fromUTF8 ("La langue sera mise \xc3\xa0 jour \xc3\xa0 la prochaine ouverture de Movra");
    if (code == "pt")   return juce::String::fromUTF8 ("O idioma ser\xc3\xa1 alterado quando Movra for reciniciado");

    // With an empty notice, comboBoxChanged leaves the notice as it was.
    return {};
}

void MovraPrefsComp::comboBoxChanged (juce::ComboBox* box)
{
    if (box != &languageBox)
        return;

    // With nothing selected the id is 0, the index -1, and the check below returns.
    const auto index = languageBox.getSelectedId() - 1;

    if (! juce::isPositiveAndBelow (index, languageNames.size()))
        return;

    const auto code = getLanguageCode (languageNames[index]);
    editor.getMovraProcessor().getLocalisedStrings().setLanguage (code);

    const auto notice = getRestartNotice (code);

    if (notice.isNotEmpty())
    {
        restartNotice.setText (notice, juce::dontSendNotification);
        restartNotice.setVisible (true);
    }

    resized();
}

void MovraPrefsComp::buttonClicked (juce::Button* button)
{
    if (button == &versionCheckToggle)
        editor.setCheckVersionOnStartup (versionCheckToggle.getToggleState());
}

void MovraPrefsComp::resized()
{
    // Height 400: row 40, margin 10, H 380, two gaps of 60, the language row at y 130 with height
    // 40, the notice 40 below it, then a gap of 40 and a toggle of height 40.
    const auto row = juce::roundToInt (0.1 * getHeight());
    const auto margin = row / 4;
    const auto H = juce::jmax (0, getHeight() - 2 * margin);
    const auto W = juce::jmax (0, getWidth() - 2 * margin);
    const auto half = row / 2;
    const auto step = row + half;

    const auto gap1 = juce::jmin (H, step);
    const auto gap2 = juce::jmin (H - gap1, step);
    auto rest = H - gap1 - gap2;

    const auto languageHeight = juce::jmin (rest, row);
    languageRow.setBounds (margin, margin + gap1 + gap2, W, languageHeight);
    rest -= languageHeight;

    const auto noticeHeight = juce::jmin (rest, row);
    restartNotice.setBounds (margin, languageRow.getBottom(), W, noticeHeight);
    rest -= noticeHeight;

    const auto gap3 = juce::jmin (rest, 2 * half);
    // The toggle is indented by a tenth of the inner width: 280 px gives 28.
    const auto indent = (int) (0.1 * W);
    versionCheckToggle.setBounds (margin + indent, restartNotice.getBottom() + gap3,
                                  juce::jmax (0, W - indent), juce::jmin (rest - gap3, row));
}
