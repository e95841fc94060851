#include "framework/core/LocalisedStringsManager.h"

#include <gtest/gtest.h>

#include <cctype>
#include <map>

using vantel::LocalisedStringsManager;

namespace
{
    const char* const bankMessageTwoLines = R"(Please select an existing one if any, or create\n a new one with the \"new bank\" button.)";
    const char* const bankMessageOneLine  = R"(Please select an existing one if any, or create a new one with the \"new bank\" button.)";
    const char* const stepsLevels = "Steps levels. **Drag** to change the values. **Alt + Drag** to zero out the sliders. "
                                    "**Shift + Drag** to lock a single slider.";

    /** The keys of the English text in order, as they stand in the text (escapes included). */
    const std::vector<std::string> englishKeys {
    R"(About)",
    R"(about)",
    R"(Yes)",
    R"(yes)",
    R"(No)",
    R"(no)",
    R"(OK)",
    R"(ok)",
    R"(ON)",
    R"(On)",
    R"(on)",
    R"(OFF)",
    R"(Off)",
    R"(off)",
    R"(Presets)",
    R"(presets)",
    R"(Name)",
    R"(name)",
    R"(Firstname)",
    R"(firstname)",
    R"(Lastname)",
    R"(lastname)",
    R"(Address)",
    R"(address)",
    R"(Preferences)",
    R"(preferences)",
    R"(Version)",
    R"(version)",
    R"(Bank)",
    R"(bank)",
    R"(Factory)",
    R"(factory)",
    R"(User)",
    R"(user)",
    R"(Author)",
    R"(author)",
    R"(Description)",
    R"(description)",
    R"(Recent)",
    R"(recent)",
    R"(Favorite)",
    R"(favorite)",
    R"(Preset Name)",
    R"(preset name)",
    R"(New Bank)",
    R"(new bank)",
    R"(new bank name)",
    R"(Last Loaded Preset)",
    R"(Last loaded preset)",
    R"(last loaded preset)",
    R"(Filter)",
    R"(filter)",
    R"(New Folder)",
    R"(new folder)",
    R"(New Preset)",
    R"(new preset)",
    R"(sec)",
    R"(Input)",
    R"(input)",
    R"(Inputs)",
    R"(inputs)",
    R"(Output)",
    R"(output)",
    R"(Outputs)",
    R"(outputs)",
    R"(Channel)",
    R"(channel)",
    R"(Channels)",
    R"(channels)",
    R"(All Channels)",
    R"(Cut)",
    R"(cut)",
    R"(Copy)",
    R"(copy)",
    R"(Select All)",
    R"(Select all)",
    R"(select all)",
    R"(Paste)",
    R"(paste)",
    R"(Wait)",
    R"(wait)",
    R"(Close)",
    R"(close)",
    R"(Minimize)",
    R"(minimize)",
    R"(Maximize)",
    R"(maximize)",
    R"(import)",
    R"(Import)",
    R"(Cancel)",
    R"(cancel)",
    R"(Browse)",
    R"(browse)",
    R"(Save)",
    R"(save)",
    R"(Save as)",
    R"(save as)",
    R"(Rename)",
    R"(rename)",
    R"(Delete)",
    R"(delete)",
    R"(Delete Preset)",
    R"(Move to)",
    R"(move to)",
    R"(Remove)",
    R"(remove)",
    R"(Create)",
    R"(create)",
    R"(Create bank)",
    R"(create bank)",
    R"(Clear all)",
    R"(clear all)",
    R"(Replace)",
    R"(replace)",
    R"(Clear)",
    R"(clear)",
    R"(Save As Default)",
    R"(Recall Default)",
    R"(Stop Midi Learn)",
    R"(Create new point)",
    R"(Delete selected points)",
    R"(Select all points)",
    R"(Unselect all points)",
    R"(Reveal in the explorer)",
    R"(reveal in the explorer)",
    R"(Reveal in the finder)",
    R"(reveal in the finder)",
    R"(Open wavetables folder)",
    R"(to)",
    R"(continue)",
    R"(Set as default Preset)",
    R"(click to turn on midi learn)",
    R"(Checked parameters will not get changed when loading presets)",
    R"(Automatically check for new versions)",
    R"(A new version is available)",
    R"(proceed to download page)",
    R"(General)",
    R"(Freezer)",
    R"(Copy to clipboard)",
    R"(Paste from clipboard)",
    R"(Update preset with current settings)",
    R"(Save Preset)",
    R"( - Save Preset)",
    R"( - Save Curve)",
    R"( - Presets Browser)",
    R"(Freeze Parameters)",
    R"( - Save MIDI Preset)",
    R"( - MIDI Presets Browser)",
    R"(MIDI Learn)",
    R"(No presets bank selected!)",
    bankMessageTwoLines,
    R"(This file already exists!)",
    R"(A preset with this name already exists!)",
    R"(Do you want to replace it?)",
    // Texts of this framework's own beyond the shared list, beside the save window's.
    R"(This name cannot be used for a preset!)",
    R"(Please choose a name that does not start with a dot, holds no slash or backslash, and holds characters allowed in file names.)",
    R"(The preset could not be saved!)",
    R"(Please check that the bank can be written to and that the name is not too long.)",
    R"(Update midi preset with current mapping)",
    R"(Init)",
    R"(Undo)",
    R"(Redo)",
    R"(Switch between A/B states)",
    R"(Copy the active state to the inactive one)",
    R"(Show the preset file)",
    R"(Designers)",
    R"(designers)",
    R"(Visit our website for updates)",
    R"(Thanks for your support)",
    R"(Thanks for your support.)",
    R"(Thanks for your support!)",
    R"(Thanks)",
    R"(thanks)",
    R"(Thank you)",
    R"(thank you)",
    R"(The Ondrel team)",
    R"(The Ondrel team.)",
    R"(MIDI)",
    R"(GUI)",
    R"(language)",
    R"(Language)",
    R"(Hide TapTempo buttons)",
    R"(Display sync delay times as:)",
    R"(Ratios)",
    R"(ratios)",
    R"(Notes)",
    R"(notes)",
    R"(Default theme)",
    R"(Current theme)",
    R"(Dark)",
    R"(dark)",
    R"(Light)",
    R"(light)",
    R"(Tap Tempo)",
    R"(Tap tempo)",
    R"(tap tempo)",
    R"(Show)",
    R"(show)",
    R"(Hide)",
    R"(hide)",
    R"(Disable MIDI)",
    R"(disable MIDI)",
    R"(Enable MIDI)",
    R"(enable MIDI)",
    R"(Bypass)",
    R"(bypass)",
    R"(left tap tempo)",
    R"(right tap tempo)",
    R"(Tips)",
    R"(Stereo width)",
    R"(Link dry and wet gains)",
    R"(Low-cut frequency)",
    R"(Hi-cut frequency)",
    R"(Enable or disable the dry signal)",
    R"(Amount of dry signal in the output mix)",
    R"(Enable or disable the wet signal)",
    R"(Amount of wet signal in the output mix)",
    R"(Hide Tap Tempo buttons)",
    R"(Synced times)",
    R"(Click to open a menu)",
    R"(**Click** to open a menu)",
    R"(Drag to reorder the FX modules)",
    R"(**Drag** to reorder the FX modules)",
    R"(Right-click on the preset name to copy/paste the current state using the system clipboard)",
    R"(The interface is fully resizable (drag the bottom-right corner))",
    R"(Double-click a knob to reset it to its default factory value)",
    R"(If you need more precision while dragging a knob, press ctrl (win) or cmd (osx))",
    R"(If you want to lock a parameter so that it does not change when you load a preset, check it in the 'freezer' which is accessible through the 'presets' menu)",
    R"(In the presets browser : right click on a preset to show a contextual menu with some options (rename, show, set as default...) renaming is only available for user's presets. Double-clicking on a user's preset name also turns on renaming. press enter to validate the new name or click anywhere to cancel.)",
    R"(always)",
    R"(Always)",
    R"(never)",
    R"(Never)",
    R"(only when %modulename% is activated)",
    R"(Only when %modulename% is activated)",
    R"(Bypass the filter)",
    R"(Turn on the filter)",
    R"(Do you want to import your %plugin% presets)",
    R"(Don't ask me again)",
    R"(Report Latency)",
    R"(Adjust the modulation depth of the %controlname% control)",
    R"(Adjust the modulation depth of the filter's frequency)",
    R"(Adjust the modulation depth of the filter's resonance)",
    R"(Adjust the phase of the LFO)",
    R"(Adjust the modulation speed)",
    R"(Adjust the modulation speed (drag the knob, or click to open a menu))",
    R"(Adjust the modulation speed (**drag** the knob, or **click** to open a menu))",
    R"(Set the modulation speed to be independent of the host application tempo)",
    R"(Synchronize the modulation speed to the host application tempo)",
    R"(Set the rate to be independent of the host application tempo)",
    R"(Synchronize the rate to the host application tempo)",
    R"(**Drag** this to other controls to map %source% to a desired control)",
    R"(Set the filter type to low-pass)",
    R"(Set the filter type to high-pass)",
    R"(Set the filter type to band-pass)",
    R"(Set the filter type to comb)",
    R"(Set the filter type to **low-pass**)",
    R"(Set the filter type to **high-pass**)",
    R"(Set the filter type to **band-pass**)",
    R"(Set the filter type to **comb**)",
    R"(Set the filter type to )",
    R"(Turn on the output filter)",
    R"(Bypass the output filter)",
    R"(Turn on the input filter)",
    R"(Bypass the input filter)",
    R"(Adjust the filter's cutoff frequency)",
    R"(Adjust the filter's resonance)",
    R"(Randomize parameters)",
    R"(randomize parameters)",
    R"(Switch between Light/Dark UI theme)",
    R"(Not Soloed)",
    R"(Soloed)",
    R"(Pitch)",
    R"(Pitch offset)",
    R"(Inharmonicity)",
    R"(Attack)",
    R"(Release)",
    R"(Modulations)",
    R"(Add a new modulation slot)",
    R"(source)",
    R"(destination)",
    R"(target)",
    R"(Modulation depth)",
    R"(Activate/bypass this modulation slot)",
    R"(**Alt+click** to delete this modulation slot)",
    R"(Delete this modulation slot)",
    R"(Number of resonances in this resonator)",
    R"(Turn on the resonator)",
    R"(Bypass the resonator)",
    R"(Resonator\'s gain)",
    R"(Set the pitch control in %desc% mode)",
    R"(LED indicating the LFO output state)",
    R"(LED indicating the ENV output state)",
    R"(LED indicating the SEQ output state)",
    R"(LED indicating the modulator output state)",
    R"(Click to enlarge)",
    R"(**Click** to enlarge)",
    R"(**Drag+alt** to copy this modulator's settings to another one)",
    R"(Adjust the drive level)",
    R"(Crush : bit depth reduction)",
    R"(Downsample : sample rate reduction)",
    R"(FX enabled)",
    R"(FX disabled)",
    R"(Only when %modulename% is active)",
    R"(Right channel frequency offset)",
    R"(Modulation balance)",
    R"(Adjust the LFO speed)",
    R"(Adjust the LFO speed (**drag** the knob, or **click** to open a menu))",
    R"(Adjust the phase difference between the 2 channels of the LFO)",
    R"(Set the LFO speed to be independent of the host application tempo)",
    R"(Synchronize the LFO speed to the host application tempo)",
    R"(Switch between 'Mono' and 'Stereo' modes.)",
    R"(Number of steps)",
    R"(Adjust the sequencer speed)",
    R"(Adjust the sequencer speed (**drag** the knob, or **click** to open a menu))",
    R"(Click to activate/bypass this step)",
    R"(Steps levels. **Drag** to change the values. **Alt + Drag** to zero out the sliders. **Shift + Drag** to lock a single slider.)",
    };

    /** Keys added to every table after those above, at its end. */
    const std::vector<std::string> keysAddedAtTheEnd {
        R"(The preset could not be deleted!)",
        R"(Please check that the trash can be written to and that the disk is not full.)",
    };

    std::vector<std::string> withAddedKeys (std::vector<std::string> keys)
    {
        keys.insert (keys.end(), keysAddedAtTheEnd.begin(), keysAddedAtTheEnd.end());
        return keys;
    }

    struct Pair
    {
        std::string key, value;   // as they stand in the text
    };

    size_t findCloseQuote (const std::string& line, size_t start)
    {
        for (auto i = start; i < line.size(); ++i)
            if (line[i] == '"' && line[i - 1] != '\\')
                return i;

        return std::string::npos;
    }

    /** The pair lines of a text, in order; other lines must be blank, comments or separators. */
    std::vector<Pair> readPairs (const juce::String& text, juce::StringArray& headerLines)
    {
        std::vector<Pair> pairs;
        juce::StringArray lines;
        lines.addLines (text);

        for (auto& l : lines)
        {
            const auto line = l.toStdString();

            if (line.empty() || line.rfind ("//", 0) == 0 || line.find_first_not_of ('=') == std::string::npos)
                continue;

            if (line[0] != '"')
            {
                headerLines.add (l);
                continue;
            }

            const auto keyEnd = findCloseQuote (line, 1);
            EXPECT_NE (keyEnd, std::string::npos) << line;
            EXPECT_EQ (line.compare (keyEnd, 5, "\" = \""), 0) << line;
            const auto valueEnd = findCloseQuote (line, keyEnd + 5);
            EXPECT_EQ (valueEnd, line.size() - 1) << line;
            pairs.push_back ({ line.substr (1, keyEnd - 1), line.substr (keyEnd + 5, valueEnd - keyEnd - 5) });
        }

        return pairs;
    }

    /** The keys in order of first appearance, and how often each appears. */
    std::vector<std::string> distinctKeys (const std::vector<Pair>& pairs, std::map<std::string, int>& counts)
    {
        std::vector<std::string> keys;

        for (auto& p : pairs)
            if (counts[p.key]++ == 0)
                keys.push_back (p.key);

        return keys;
    }

    std::vector<std::string> expectedKeys (const std::string& code)
    {
        std::vector<std::string> keys;

        for (auto& k : englishKeys)
        {
            if (code != "en" && (k == "Hide TapTempo buttons" || k == "Display sync delay times as:"))
                continue;

            keys.push_back (code != "en" && k == bankMessageTwoLines ? bankMessageOneLine : k);

            if (code == "es" && k == "continue")
                keys.push_back ("Continue");

            if ((code == "es" || code == "pt") && k == "Inharmonicity")
                keys.push_back ("inharmonicity");
        }

        return withAddedKeys (keys);
    }

    std::vector<std::string> placeholdersIn (const std::string& text)
    {
        std::vector<std::string> found;

        for (auto start = text.find ('%'); start != std::string::npos; start = text.find ('%', start + 1))
        {
            const auto end = text.find ('%', start + 1);

            if (end == std::string::npos)
                break;

            found.push_back (text.substr (start, end - start + 1));
            start = end;
        }

        return found;
    }

    /** The texts that the sources below a folder give the translation function as literals
        (a call whose argument is one literal, or literals joined by the compiler). */
    juce::StringArray translatedLiteralsIn (const juce::File& folder)
    {
        juce::StringArray texts;

        for (auto& file : folder.findChildFiles (juce::File::findFiles, true, "*.cpp;*.h"))
        {
            const auto code = file.loadFileAsString().toStdString();

            for (const std::string call : { "TRANS (", "translate (" })
            {
                for (auto pos = code.find (call); pos != std::string::npos; pos = code.find (call, pos + 1))
                {
                    auto i = pos + call.size();
                    std::string text;
                    bool literal = false;

                    for (;;)
                    {
                        while (i < code.size() && std::isspace ((unsigned char) code[i]))
                            ++i;

                        if (i >= code.size() || code[i] != '"')
                            break;

                        literal = true;

                        for (++i; i < code.size() && code[i] != '"'; ++i)
                        {
                            if (code[i] == '\\' && i + 1 < code.size())
                                text += code[++i] == 'n' ? '\n' : code[i];
                            else
                                text += code[i];
                        }

                        ++i;
                    }

                    if (literal && i < code.size() && code[i] == ')')
                        texts.addIfNotAlreadyThere (juce::String::fromUTF8 (text.c_str()));
                }
            }
        }

        return texts;
    }

    size_t countMarkers (const std::string& text)
    {
        size_t n = 0;

        for (auto pos = text.find ("**"); pos != std::string::npos; pos = text.find ("**", pos + 2))
            ++n;

        return n;
    }
}

TEST (FrameworkTranslationTexts, EachTextStartsWithItsLanguageAndCountry)
{
    struct Case { const char* code; const char* language; const char* countries; };

    for (auto c : { Case { "en", "language: [english]", "countries: [en]" },
                    Case { "fr", "language: [french]", "countries: [fr]" },
                    Case { "es", "language: [spanish]", "countries: [es]" },
                    Case { "pt", "language: [portuguese (br)]", "countries: [pt]" } })
    {
        juce::StringArray lines;
        lines.addLines (LocalisedStringsManager::getFrameworkText (c.code));
        ASSERT_GE (lines.size(), 2) << c.code;
        EXPECT_EQ (lines[0], c.language);
        EXPECT_EQ (lines[1], c.countries);
    }

    EXPECT_TRUE (LocalisedStringsManager::getFrameworkText ("de").isEmpty());
    EXPECT_TRUE (LocalisedStringsManager::getFrameworkText ("EN").isEmpty());
}

TEST (FrameworkTranslationTexts, EnglishHoldsEveryKeyInOrderMappedToItselfButTheListedRows)
{
    juce::StringArray header;
    const auto pairs = readPairs (LocalisedStringsManager::getFrameworkText ("en"), header);
    EXPECT_EQ (header.size(), 2);

    std::map<std::string, int> counts;
    EXPECT_EQ (distinctKeys (pairs, counts), withAddedKeys (englishKeys));

    for (auto& [key, count] : counts)
        EXPECT_EQ (count, key == "Bypass the filter" || key == "Turn on the filter" ? 2 : 1) << key;

    const std::map<std::string, std::string> exceptions {
        { "Delete Preset", "Delete" },
        { "Checked parameters will not get changed when loading presets", "Checked parameters will not change when loading presets" },
        { "Copy to clipboard", "Copy to clipboard      " },
        { "Display sync delay times as:", "Synced times:" },
        { bankMessageTwoLines, bankMessageOneLine } };

    for (auto& p : pairs)
    {
        const auto exception = exceptions.find (p.key);
        EXPECT_EQ (p.value, exception != exceptions.end() ? exception->second : p.key);
    }
}

TEST (FrameworkTranslationTexts, OtherLanguagesTranslateEveryKeyTheyMust)
{
    for (std::string code : { "fr", "es", "pt" })
    {
        SCOPED_TRACE (code);
        juce::StringArray header;
        const auto pairs = readPairs (LocalisedStringsManager::getFrameworkText (code), header);
        EXPECT_EQ (header.size(), 2);

        std::map<std::string, int> counts;
        EXPECT_EQ (distinctKeys (pairs, counts), expectedKeys (code));

        size_t translatedAsIs = 0;

        for (auto& p : pairs)
        {
            const bool leftEmpty = p.key == stepsLevels && code != "fr";
            EXPECT_EQ (p.value.empty(), leftEmpty) << p.key;
            translatedAsIs += p.value == p.key ? 1 : 0;

            if (! leftEmpty)
            {
                EXPECT_EQ (placeholdersIn (p.value), placeholdersIn (p.key)) << p.key;
                EXPECT_EQ (countMarkers (p.value), countMarkers (p.key)) << p.key;
            }
        }

        // Real translations: only names such as "MIDI", "Tap Tempo" or "Presets" stay as they are.
        EXPECT_LT (translatedAsIs, 20u);
    }
}

TEST (FrameworkTranslationTexts, TheLoaderReadsTheEscapes)
{
    juce::LocalisedStrings english (LocalisedStringsManager::getFrameworkText ("en"), false);
    const auto twoLines = juce::String ("Please select an existing one if any, or create\n a new one with the \"new bank\" button.");
    const auto oneLine = twoLines.replace ("\n", "");
    EXPECT_EQ (english.translate (twoLines), oneLine);
    EXPECT_EQ (english.translate ("Resonator's gain"), "Resonator's gain");
    EXPECT_EQ (english.translate ("Copy to clipboard"), "Copy to clipboard      ");

    juce::LocalisedStrings french (LocalisedStringsManager::getFrameworkText ("fr"), false);
    EXPECT_EQ (french.translate (oneLine),
               juce::String::fromUTF8 ("Veuillez sélectionner une banque existante s'il y en a, ou en créer une nouvelle avec le bouton \"nouvelle banque\"."));
    EXPECT_EQ (french.translate ("Do you want to import your %plugin% presets"),
               "Voulez-vous importer vos presets %plugin%");
    EXPECT_EQ (french.translate ("Hide TapTempo buttons"), "Hide TapTempo buttons");

    juce::LocalisedStrings spanish (LocalisedStringsManager::getFrameworkText ("es"), false);
    EXPECT_EQ (spanish.translate (stepsLevels), stepsLevels);   // an empty translation is ignored
    EXPECT_EQ (spanish.translate ("Continue"), "Continuar");
}

// A text the framework's code translates, without an entry in every language, would show in
// English whatever language the user chose.
TEST (FrameworkTranslationTexts, EveryTextTheFrameworkTranslatesHasAnEntryInEveryLanguage)
{
    const auto texts = translatedLiteralsIn (juce::File (MOVRA_SOURCE_DIR).getChildFile ("framework"));
    ASSERT_GT (texts.size(), 60) << "the framework's sources were not found";
    const auto bankMessage = juce::String (bankMessageOneLine).replace ("\\\"", "\"");
    ASSERT_TRUE (texts.contains (bankMessage));

    for (std::string code : { "en", "fr", "es", "pt" })
    {
        const juce::LocalisedStrings table (LocalisedStringsManager::getFrameworkText (code), false);

        for (auto& text : texts)
        {
            // The English text keeps the shared two-line key for this message, which the
            // one-line text the code shows needs no translation of.
            if (code == "en" && text == bankMessage)
                continue;

            EXPECT_TRUE (table.getMappings().containsKey (text)) << code << ": " << text;
        }
    }
}
