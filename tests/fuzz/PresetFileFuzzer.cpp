// A preset file's contents and the clipboard text: a foreign, damaged or hostile preset goes
// through the validity check, the folder scan, an undoable load, a load as a MIDI preset and a
// paste; what the parser makes of it goes through JUCE's writer and back.
#include "FuzzSupport.h"

#include "framework/core/PresetFileManager.h"
#include "framework/core/PresetFileScanner.h"
#include "framework/core/SafeXmlParser.h"

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    movra_fuzz::initialiseOnce();

    static auto processor = movra_fuzz::createProcessor();
    auto& p = *processor;
    auto& manager = *p.getPresetManager();

    static const auto validPreset = [&]
    {
        auto file = manager.getUserFolder().getChildFile ("Known good.olpreset");
        p.getParamById ("drive")->setValue (42.0, vantel::paramSourceCode, nullptr);
        manager.savePresetFile (file);
        p.getParamById ("drive")->setValue (0.0, vantel::paramSourceCode, nullptr);
        return file;
    }();

    auto fuzzed = manager.getUserFolder().getChildFile ("Bank/Fuzzed.olpreset");
    fuzzed.getParentDirectory().createDirectory();
    fuzzed.replaceWithData (data, size);

    // As a load reads it, and as a host's choice of program and the default preset read it.
    if (auto xml = vantel::PresetFileScanner::parse (fuzzed))
        movra_fuzz::checkWrittenAndReadBack (*xml);

    if (auto xml = vantel::SafeXmlParser::parse (fuzzed))
        movra_fuzz::checkWrittenAndReadBack (*xml);

    const auto before = movra_fuzz::stateText (p);
    const auto valid = manager.isValidPreset (fuzzed);

    manager.rescanUserPresets();

    if (! valid && manager.getUserPresets().contains (fuzzed.getFullPathName()))
        movra_fuzz::fail ("the scan lists a file the validity check refuses");

    manager.loadPresetFile (fuzzed, &p.getUndoManager());
    movra_fuzz::checkParamsInRange (p);

    if (! valid && movra_fuzz::stateText (p) != before)
        movra_fuzz::fail ("loading an invalid preset changed the state");

    p.getUndoManager().undo();
    movra_fuzz::checkParamsInRange (p);

    // The same bytes as a MIDI preset.
    auto& midiManager = *p.getMidiPresetManager();
    const auto beforeMidi = movra_fuzz::stateText (p);
    const auto validMidi = midiManager.isValidPreset (fuzzed);
    midiManager.loadPresetFile (fuzzed, nullptr);
    movra_fuzz::checkParamsInRange (p);

    if (! validMidi && movra_fuzz::stateText (p) != beforeMidi)
        movra_fuzz::fail ("loading an invalid MIDI preset changed the state");

    // The same bytes as clipboard text.
    const auto clipboardText = movra_fuzz::textFrom (data, size);

    if (auto xml = vantel::SafeXmlParser::parse (clipboardText))
        movra_fuzz::checkWrittenAndReadBack (*xml);

    manager.loadClipboardText (clipboardText);
    movra_fuzz::checkParamsInRange (p);

    // The next valid preset still loads.
    manager.loadPresetFile (validPreset, nullptr);

    if (p.getParamById ("drive")->getValue() != (double) 42.0f)
        movra_fuzz::fail ("a valid preset no longer loads after a bad one");

    p.getParamById ("drive")->setValue (0.0, vantel::paramSourceCode, nullptr);
    p.getUndoManager().clearUndoHistory();
    return 0;
}
