#include "PresetTestFixture.h"

#include "framework/core/SafeXmlParser.h"

#include <sys/resource.h>
#include <csignal>

using namespace vantel;

//==============================================================================
TEST_F (PresetTest, InitialiseCreatesTheSixFoldersUnderTheApplicationDataFolders)
{
    auto& p = makeProcessor();

    EXPECT_EQ (manager().getFactoryFolder(), factoryFolder());
    EXPECT_EQ (manager().getDesignersFolder(), designersFolder());
    EXPECT_EQ (manager().getUserFolder(), userFolder());
    EXPECT_EQ (p.getMidiPresetManager()->getFactoryFolder(), folders.common.getChildFile ("Ondrel/Movra/midi"));
    EXPECT_EQ (p.getMidiPresetManager()->getDesignersFolder(), juce::File());
    EXPECT_EQ (p.getMidiPresetManager()->getUserFolder(), folders.user.getChildFile ("Ondrel/Movra/midi"));
    EXPECT_EQ (p.getMidiPresetManager()->getKindName(), "MIDIMAPPING");

    for (auto& f : { factoryFolder(), designersFolder(), userFolder(),
                     p.getMidiPresetManager()->getFactoryFolder(), p.getMidiPresetManager()->getUserFolder() })
        EXPECT_TRUE (f.isDirectory()) << f.getFullPathName();
}

TEST_F (PresetTest, ScansFindValidPresetsInNestedBanksSortedNaturallyIgnoringCase)
{
    writePreset (factoryFolder().getChildFile ("b/Pad 10.olpreset"), 1);
    writePreset (factoryFolder().getChildFile ("b/pad 2.olpreset"), 2);
    writePreset (factoryFolder().getChildFile ("A/deep/x.OLPRESET"), 3);
    writePreset (factoryFolder().getChildFile ("init.olpreset"), 4);

    // Not presets, or not to be listed.
    writePreset (factoryFolder().getChildFile (".hidden.olpreset"), 5);
    writePreset (factoryFolder().getChildFile (".bank/in hidden bank.olpreset"), 5);
    writePreset (factoryFolder().getChildFile ("other extension.xml"), 5);
    factoryFolder().getChildFile ("garbage.olpreset").replaceWithText ("not xml at all");
    factoryFolder().getChildFile ("foreign.olpreset").replaceWithText (presetText (1, "OtherPlugin"));
    factoryFolder().getChildFile ("empty.olpreset").create();
    factoryFolder().getChildFile ("folder.olpreset").createDirectory();

    makeProcessor();

    juce::StringArray relative;
    for (auto& path : manager().getFactoryPresets())
        relative.add (juce::File (path).getRelativePathFrom (factoryFolder()));

    EXPECT_EQ (relative.joinIntoString ("|"), "A/deep/x.OLPRESET|b/pad 2.olpreset|b/Pad 10.olpreset|init.olpreset");
    EXPECT_TRUE (manager().getUserPresets().isEmpty());
    EXPECT_TRUE (manager().isUserFolderEmpty());
    EXPECT_FALSE (manager().isFactoryFolderEmpty());
    EXPECT_EQ (manager().getInitPresetFile(), factoryFolder().getChildFile ("init.olpreset"));

    // The host's program list: user, factory, designers.
    writePreset (userFolder().getChildFile ("u.olpreset"), 1);
    writePreset (designersFolder().getChildFile ("d.olpreset"), 1);
    manager().rescanUserPresets();
    manager().rescanDesignersPresets();
    const auto all = manager().getAllPresets();
    ASSERT_EQ (all.size(), 6);
    EXPECT_TRUE (all[0].endsWith ("u.olpreset"));
    EXPECT_TRUE (all[5].endsWith ("d.olpreset"));
}

TEST_F (PresetTest, ValidityNeedsTheStateTagAndTheExtensionOrALoadableSection)
{
    makeProcessor();
    const auto folder = userFolder();

    struct Case { const char* name; juce::String text; bool valid; };
    const Case cases[] = {
        { "a.olpreset",        presetText (1),                                 true },
        { "b.OlPreset",        presetText (1),                                 true },
        { "c.xml",             presetText (1),                                 true },   // a section can load it
        { "d.xml",             "<Movra><OTHER/></Movra>",                      false },
        { "e.olpreset",        "<Movra><OTHER/></Movra>",                      true },
        { "f.olpreset",        "<movra><params alpha=\"1\"/></movra>",         true },   // tags ignore case
        { "g.olpreset",        presetText (1, "OtherPlugin"),                  false },
        { "h.olpreset",        "<Movra><PARAMS alpha=\"1\"></Movra>",          false },  // not XML
        { "i.olpreset",        "",                                             false },
        { "j.olpreset",        "<Movra><!-- c --><PARAMS/></Movra>",           true },   // beyond the simple form
        { ".k.olpreset",       presetText (1),                                 false },  // hidden
        { "m.olpreset",        "<Movra><PARAMS/><?x?>text</Movra>",            false },  // JUCE's reader would hang
    };

    for (auto& c : cases)
    {
        const auto file = folder.getChildFile (c.name);
        file.replaceWithText (c.text);
        EXPECT_EQ (manager().isValidPreset (file), c.valid) << c.name;
    }

    const auto withMark = folder.getChildFile ("l.olpreset");
    const auto text = presetText (1);
    withMark.replaceWithData ("\xef\xbb\xbf", 3);
    withMark.appendData (text.toRawUTF8(), text.getNumBytesAsUTF8());
    EXPECT_TRUE (manager().isValidPreset (withMark));

    EXPECT_FALSE (manager().isValidPreset (folder.getChildFile ("missing.olpreset")));
    EXPECT_FALSE (manager().isValidPreset (folder));
    EXPECT_FALSE (manager().isValidPreset (juce::File()));
}

//==============================================================================
TEST_F (PresetTest, LoadingMakesThePresetCurrentAndCleanAndReloadingACleanFileDoesNothing)
{
    const auto a = writePreset (userFolder().getChildFile ("a.olpreset"), 3);
    makeProcessor();
    auto& undo = processor->getUndoManager();
    undo.clearUndoHistory();

    Recorder recorder;
    manager().addListener (&recorder);

    manager().loadPresetFile (a, &undo);
    EXPECT_DOUBLE_EQ (alphaValue(), 3.0);
    EXPECT_EQ (manager().getCurrentPresetPath(), a.getFullPathName());
    EXPECT_FALSE (manager().isDirty());
    EXPECT_EQ (manager().getRecentFiles()[0], a.getFullPathName());
    EXPECT_TRUE (recorder.events.contains ("loaded a"));
    EXPECT_EQ (recorder.events[recorder.events.size() - 1], "dirty 0 a");
    EXPECT_EQ (undo.getNumActionsInCurrentTransaction(), 1);

    // Again while clean: no load and no undo step.
    undo.beginNewTransaction();
    recorder.events.clear();
    manager().loadPresetFile (a, &undo);
    EXPECT_TRUE (recorder.events.isEmpty());
    EXPECT_EQ (undo.getNumActionsInCurrentTransaction(), 0);

    // Dirty: the first change sends one notification; a reload makes it clean again.
    setAlpha (7.0);
    setAlpha (8.0);
    EXPECT_TRUE (manager().isDirty());
    EXPECT_EQ (recorder.events.joinIntoString ("|"), "dirty 1 a");

    manager().loadPresetFile (a, nullptr);
    EXPECT_DOUBLE_EQ (alphaValue(), 3.0);
    EXPECT_FALSE (manager().isDirty());
    manager().removeListener (&recorder);
}

TEST_F (PresetTest, UndoingALoadRestoresThePreviousPresetValuesAndDirtyFlag)
{
    const auto a = writePreset (userFolder().getChildFile ("a.olpreset"), 3);
    const auto b = writePreset (userFolder().getChildFile ("b.olpreset"), 6);
    makeProcessor();
    auto& undo = processor->getUndoManager();

    manager().loadPresetFile (a, nullptr);
    setAlpha (4.5);   // an unsaved change
    ASSERT_TRUE (manager().isDirty());

    manager().loadPresetFile (b, &undo);
    EXPECT_DOUBLE_EQ (alphaValue(), 6.0);
    EXPECT_EQ (manager().getCurrentPresetPath(), b.getFullPathName());

    ASSERT_TRUE (undo.undo());
    EXPECT_EQ (manager().getCurrentPresetPath(), a.getFullPathName());
    EXPECT_DOUBLE_EQ (alphaValue(), 4.5);
    EXPECT_TRUE (manager().isDirty());

    ASSERT_TRUE (undo.redo());
    EXPECT_EQ (manager().getCurrentPresetPath(), b.getFullPathName());
    EXPECT_DOUBLE_EQ (alphaValue(), 6.0);
    EXPECT_FALSE (manager().isDirty());
}

TEST_F (PresetTest, UndoingALoadWithoutAPreviousPresetRestoresOnlyTheValues)
{
    const auto a = writePreset (userFolder().getChildFile ("a.olpreset"), 3);
    makeProcessor();
    auto& undo = processor->getUndoManager();
    setAlpha (1.5);

    manager().loadPresetFile (a, &undo);
    ASSERT_TRUE (undo.undo());

    EXPECT_DOUBLE_EQ (alphaValue(), 1.5);
    EXPECT_EQ (manager().getCurrentPresetPath(), a.getFullPathName());
    EXPECT_TRUE (manager().isDirty());
}

//==============================================================================
TEST_F (PresetTest, SteppingRunsThroughUserFactoryAndDesignersListsSkippingEmptyOnes)
{
    const auto u1 = writePreset (userFolder().getChildFile ("u1.olpreset"), 1);
    const auto u2 = writePreset (userFolder().getChildFile ("u2.olpreset"), 2);
    const auto f1 = writePreset (factoryFolder().getChildFile ("f1.olpreset"), 3);
    const auto f2 = writePreset (factoryFolder().getChildFile ("f2.olpreset"), 4);
    const auto d1 = writePreset (designersFolder().getChildFile ("d1.olpreset"), 5);
    makeProcessor();
    auto current = [this] { return juce::File (manager().getCurrentPresetPath()).getFileNameWithoutExtension(); };

    // No current file: the first factory preset.
    manager().loadNextPreset();
    EXPECT_EQ (current(), "f1");

    manager().loadPresetFile (u2, nullptr);
    manager().loadNextPreset();
    EXPECT_EQ (current(), "f1");
    manager().loadPreviousPreset();
    EXPECT_EQ (current(), "u2");
    manager().loadPresetFile (f2, nullptr);
    manager().loadNextPreset();
    EXPECT_EQ (current(), "d1");
    manager().loadNextPreset();
    EXPECT_EQ (current(), "u1");
    manager().loadPreviousPreset();
    EXPECT_EQ (current(), "d1");

    // Every step is one undoable load.
    ASSERT_TRUE (processor->getUndoManager().undo());
    EXPECT_EQ (current(), "u1");
    EXPECT_DOUBLE_EQ (alphaValue(), 1.0);

    // Without designers presets, backwards from the first user preset is the last factory one.
    d1.deleteFile();
    manager().rescanDesignersPresets();
    manager().loadPresetFile (u1, nullptr);
    manager().loadPreviousPreset();
    EXPECT_EQ (current(), "f2");

    // Without factory presets, forwards from the last user preset skips to the designers list.
    writePreset (d1, 5);
    manager().rescanDesignersPresets();
    f1.deleteFile();
    f2.deleteFile();
    manager().rescanFactoryPresets();
    manager().loadPresetFile (u2, nullptr);
    manager().loadNextPreset();
    EXPECT_EQ (current(), "d1");
}

TEST_F (PresetTest, SteppingWithoutAUsablePositionFallsBackToTheAdjacentPreset)
{
    const auto outside = writePreset (root.getFile().getChildFile ("elsewhere/o.olpreset"), 9);
    makeProcessor();

    // Nothing anywhere: nothing happens.
    manager().loadNextPreset();
    EXPECT_TRUE (manager().getCurrentPresetPath().isEmpty());
    EXPECT_EQ (manager().getAdjacentPreset(), juce::File());

    writePreset (userFolder().getChildFile ("u1.olpreset"), 1);
    writePreset (designersFolder().getChildFile ("d1.olpreset"), 5);
    manager().rescanUserPresets();
    manager().rescanDesignersPresets();

    // No current file and no factory presets: the first designers preset.
    EXPECT_EQ (manager().getAdjacentPreset().getFileName(), "d1.olpreset");

    // A current file outside the three folders steps to the first user preset.
    manager().loadPresetFile (outside, nullptr);
    ASSERT_EQ (manager().getCurrentPresetPath(), outside.getFullPathName());
    manager().loadNextPreset();
    EXPECT_EQ (juce::File (manager().getCurrentPresetPath()).getFileName(), "u1.olpreset");
}

//==============================================================================
TEST_F (PresetTest, TheRecentListHoldsTenDistinctPathsMostRecentFirstAndSurvivesInThePreferences)
{
    juce::Array<juce::File> files;

    for (int i = 0; i < 12; ++i)
        files.add (writePreset (userFolder().getChildFile ("p" + juce::String (i) + ".olpreset"), i * 0.5));

    makeProcessor();

    for (auto& f : files)
        manager().loadPresetFile (f, nullptr);

    manager().loadPresetFile (files[5], nullptr);

    auto recent = manager().getRecentFiles();
    ASSERT_EQ (recent.size(), 10);
    EXPECT_EQ (recent[0], files[5].getFullPathName());
    EXPECT_EQ (recent[1], files[11].getFullPathName());
    EXPECT_FALSE (recent.contains (files[0].getFullPathName()));
    auto distinct = recent;
    distinct.removeDuplicates (false);
    EXPECT_EQ (distinct.size(), recent.size());

    // The MIDI-mapping presets keep their own list.
    EXPECT_TRUE (processor->getMidiPresetManager()->getRecentFiles().isEmpty());

    makeProcessor();
    EXPECT_EQ (manager().getRecentFiles(), recent);
    EXPECT_TRUE (processor->getMidiPresetManager()->getRecentFiles().isEmpty());

    manager().setRecentFiles ("/x/a.olpreset\n/x/b.olpreset\n/x/a.olpreset\n\n");
    EXPECT_EQ (manager().getRecentFiles().joinIntoString ("|"), "/x/a.olpreset|/x/b.olpreset");
}

TEST_F (PresetTest, TheDefaultPresetIsLoadedWhenAProcessorIsCreated)
{
    const auto a = writePreset (userFolder().getChildFile ("a.olpreset"), 2.5);
    makeProcessor();
    manager().setDefaultPreset (a);
    EXPECT_DOUBLE_EQ (alphaValue(), 0.0);

    makeProcessor();
    EXPECT_DOUBLE_EQ (alphaValue(), 2.5);
    EXPECT_EQ (manager().getCurrentPresetPath(), a.getFullPathName());
    EXPECT_FALSE (manager().isDirty());
}

//==============================================================================
TEST_F (PresetTest, SavingWritesTheFileFormatAndMakesANewFileCurrent)
{
    makeProcessor();
    setAlpha (1.25);
    manager().setAuthor ("Ann");
    EXPECT_TRUE (manager().isDirty());

    const auto file = userFolder().getChildFile ("Bank/new.olpreset");
    ASSERT_TRUE (manager().createBank (file.getParentDirectory()));
    ASSERT_TRUE (manager().savePresetFile (file));

    const auto text = file.loadFileAsString();
    EXPECT_TRUE (text.startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<Movra company=\"Ondrel\" version=\"1.2.5\" author=\"Ann\">\r\n"));
    EXPECT_FALSE (text.contains ("description"));
    EXPECT_FALSE (text.containsIgnoreCase ("lastPreset"));
    EXPECT_TRUE (text.contains ("<PARAMS alpha=\"1.25\""));
    EXPECT_FALSE (text.replace ("\r\n", "").containsChar ('\n'));

    EXPECT_EQ (manager().getCurrentPresetPath(), file.getFullPathName());
    EXPECT_FALSE (manager().isDirty());
    EXPECT_EQ (manager().getRecentFiles()[0], file.getFullPathName());
    EXPECT_TRUE (manager().getUserPresets().contains (file.getFullPathName()));
    EXPECT_EQ (manager().getAuthor(), "Ann");

    // Exactly the framework writer's default form (declaration, wrapping at 60 columns, CR LF).
    auto parsed = juce::parseXML (text);
    ASSERT_NE (parsed, nullptr);
    EXPECT_EQ (parsed->toString(), text);
}

TEST_F (PresetTest, SavingOverTheCleanCurrentFileOnlyRescansAndReports)
{
    const auto a = writePreset (userFolder().getChildFile ("a.olpreset"), 3);
    const auto b = writePreset (userFolder().getChildFile ("b.olpreset"), 4);
    makeProcessor();
    manager().loadPresetFile (b, nullptr);
    manager().loadPresetFile (a, nullptr);
    const auto recentBefore = manager().getRecentFiles();

    Recorder recorder;
    manager().addListener (&recorder);
    recorder.events.clear();

    ASSERT_TRUE (manager().savePresetFile (a));
    EXPECT_EQ (recorder.events.joinIntoString ("|"), "userPresetsChanged|saved a a.olpreset");
    EXPECT_EQ (manager().getRecentFiles(), recentBefore);
    manager().removeListener (&recorder);
}

TEST_F (PresetTest, AFailedSaveReturnsFalseAndLeavesTheOldFileIntact)
{
    const auto a = writePreset (userFolder().getChildFile ("a.olpreset"), 3);
    const auto before = a.loadFileAsString();
    makeProcessor();
    setAlpha (9.0);

    // A write that runs out of space half-way (a file size limit stands in for a full disk).
    auto* previousHandler = std::signal (SIGXFSZ, SIG_IGN);
    struct rlimit old;
    ::getrlimit (RLIMIT_FSIZE, &old);
    struct rlimit limited = old;
    limited.rlim_cur = 40;
    ::setrlimit (RLIMIT_FSIZE, &limited);

    const auto saved = manager().savePresetFile (a);

    ::setrlimit (RLIMIT_FSIZE, &old);
    std::signal (SIGXFSZ, previousHandler);

    EXPECT_FALSE (saved);
    EXPECT_EQ (a.loadFileAsString(), before);
    EXPECT_EQ (userFolder().findChildFiles (juce::File::findFiles, false, "*"), juce::Array<juce::File> { a });

    // Folders that are not there, and a folder in the file's place.
    EXPECT_FALSE (manager().savePresetFile (userFolder().getChildFile ("missing bank/x.olpreset")));
    userFolder().getChildFile ("dir.olpreset").createDirectory();
    EXPECT_FALSE (manager().savePresetFile (userFolder().getChildFile ("dir.olpreset")));
    EXPECT_TRUE (userFolder().getChildFile ("dir.olpreset").isDirectory());
}

//==============================================================================
TEST_F (PresetTest, RenamingTheCurrentPresetKeepsItCurrentAndClean)
{
    const auto a = writePreset (userFolder().getChildFile ("Bank/a.olpreset"), 3);
    makeProcessor();
    manager().loadPresetFile (a, nullptr);
    setAlpha (5.0);

    ASSERT_TRUE (manager().renamePreset (a, "Pad v1.2"));
    const auto renamed = userFolder().getChildFile ("Bank/Pad v1.2.olpreset");
    EXPECT_TRUE (renamed.existsAsFile());
    EXPECT_FALSE (a.exists());
    EXPECT_EQ (manager().getCurrentPresetPath(), renamed.getFullPathName());
    EXPECT_FALSE (manager().isDirty());
    EXPECT_EQ (manager().getRecentFiles().joinIntoString ("|"), renamed.getFullPathName());
    EXPECT_TRUE (manager().getUserPresets().contains (renamed.getFullPathName()));

    // A name that already carries the extension, in any case, keeps it.
    ASSERT_TRUE (manager().renamePreset (renamed, "Lead.OLPRESET"));
    EXPECT_TRUE (userFolder().getChildFile ("Bank/Lead.OLPRESET").existsAsFile());
}

TEST_F (PresetTest, RenamingAnotherPresetLeavesTheCurrentOneAlone)
{
    const auto a = writePreset (userFolder().getChildFile ("a.olpreset"), 3);
    const auto b = writePreset (userFolder().getChildFile ("b.olpreset"), 4);
    makeProcessor();
    manager().loadPresetFile (b, nullptr);
    manager().loadPresetFile (a, nullptr);
    setAlpha (5.0);

    Recorder recorder;
    manager().addListener (&recorder);
    recorder.events.clear();

    ASSERT_TRUE (manager().renamePreset (b, "c"));
    EXPECT_EQ (manager().getCurrentPresetPath(), a.getFullPathName());
    EXPECT_TRUE (manager().isDirty());
    EXPECT_DOUBLE_EQ (alphaValue(), 5.0);
    EXPECT_EQ (manager().getRecentFiles().joinIntoString ("|"), a.getFullPathName());
    EXPECT_EQ (recorder.events.joinIntoString ("|"), "userPresetsChanged|renamed b.olpreset c.olpreset|recent 1");
    manager().removeListener (&recorder);
}

TEST_F (PresetTest, RenamingRefusesNamesThatDestroyOrEscapeAndReadOnlyRoots)
{
    const auto a = writePreset (userFolder().getChildFile ("Bank/a.olpreset"), 3);
    const auto b = writePreset (userFolder().getChildFile ("Bank/b.olpreset"), 4);
    const auto f = writePreset (factoryFolder().getChildFile ("f.olpreset"), 5);
    const auto d = writePreset (designersFolder().getChildFile ("d.olpreset"), 5);
    makeProcessor();
    const auto bText = b.loadFileAsString();

    for (auto* name : { "b", "b.olpreset", "../a2", "sub/a2", "..\\a2", ".", "..", ".hidden", "", "  " })
    {
        EXPECT_FALSE (manager().renamePreset (a, name)) << name;
        EXPECT_TRUE (a.existsAsFile()) << name;
    }

    EXPECT_EQ (b.loadFileAsString(), bText);
    EXPECT_EQ (userFolder().findChildFiles (juce::File::findFiles, true, "*").size(), 2);

    EXPECT_FALSE (manager().renamePreset (f, "g"));
    EXPECT_FALSE (manager().renamePreset (d, "g"));
    EXPECT_TRUE (f.existsAsFile());
    EXPECT_TRUE (d.existsAsFile());
    EXPECT_FALSE (manager().renamePreset (userFolder().getChildFile ("missing.olpreset"), "m"));
}

//==============================================================================
TEST_F (PresetTest, DeletingTheCurrentPresetMovesItToTheTrashAndLeavesNoCurrentPreset)
{
    const auto a = writePreset (userFolder().getChildFile ("a.olpreset"), 3);
    const auto f = writePreset (factoryFolder().getChildFile ("f.olpreset"), 5);
    makeProcessor();
    manager().loadPresetFile (a, nullptr);

    Recorder recorder;
    manager().addListener (&recorder);
    recorder.events.clear();

    ASSERT_TRUE (manager().deletePreset (a));
    EXPECT_FALSE (a.exists());
    EXPECT_TRUE (trashFolder().getChildFile ("files/a.olpreset").existsAsFile());
    EXPECT_TRUE (trashFolder().getChildFile ("info/a.olpreset.trashinfo").existsAsFile());
    EXPECT_TRUE (manager().getCurrentPresetPath().isEmpty());
    EXPECT_TRUE (manager().getUserPresets().isEmpty());
    EXPECT_TRUE (manager().getRecentFiles().isEmpty());
    EXPECT_EQ (recorder.events.joinIntoString ("|"), "deleted a|recent 0");

    EXPECT_FALSE (manager().deletePreset (f));
    EXPECT_TRUE (f.existsAsFile());
    EXPECT_FALSE (manager().deletePreset (a));   // already gone
    manager().removeListener (&recorder);
}

//==============================================================================
TEST_F (PresetTest, AddingAListenerSendsTheCurrentPresetToEveryListener)
{
    const auto a = writePreset (userFolder().getChildFile ("a.olpreset"), 3);
    makeProcessor();
    Recorder first, second;

    manager().addListener (&first);
    EXPECT_TRUE (first.events.isEmpty());   // no current file yet

    manager().loadPresetFile (a, nullptr);
    setAlpha (1.0);
    first.events.clear();

    manager().addListener (&second);
    EXPECT_EQ (first.events.joinIntoString ("|"), "loaded a|dirty 1 a");
    EXPECT_EQ (second.events.joinIntoString ("|"), "loaded a|dirty 1 a");

    // Adding again changes nothing in the list; a current file that no longer exists sends nothing.
    a.deleteFile();
    first.events.clear();
    manager().addListener (&first);
    EXPECT_TRUE (first.events.isEmpty());

    manager().removeListener (&first);
    manager().removeListener (&second);
}

TEST_F (PresetTest, ClipboardTextIsOneLineAndAPasteLoadsOnlyTheSectionsItHolds)
{
    const auto a = writePreset (userFolder().getChildFile ("a.olpreset"), 3);
    makeProcessor();
    manager().loadPresetFile (a, nullptr);
    manager().setDescription ("warm");

    const auto text = manager().createClipboardText();
    EXPECT_TRUE (text.startsWith ("<Movra description=\"warm\"><PARAMS alpha=\"3.0\"")) << text;
    EXPECT_FALSE (text.contains ("company"));
    EXPECT_FALSE (text.containsAnyOf ("\r\n"));

    // Another plug-in's state: its PARAMS element is read, the rest ignored; the file stays current.
    manager().loadPresetFile (a, nullptr);
    manager().loadClipboardText ("<OtherPlugin><FOO x=\"1\"/><PARAMS alpha=\"7\" beta=\"1\" gamma=\"2\"/></OtherPlugin>");
    EXPECT_DOUBLE_EQ (alphaValue(), 7.0);
    EXPECT_EQ (manager().getCurrentPresetPath(), a.getFullPathName());
    EXPECT_TRUE (manager().isDirty());

    manager().loadClipboardText ("not xml <<<");
    manager().loadClipboardText ("<OtherPlugin><FOO/></OtherPlugin>");
    EXPECT_DOUBLE_EQ (alphaValue(), 7.0);

    manager().loadClipboardText (text);
    EXPECT_DOUBLE_EQ (alphaValue(), 3.0);
}

TEST_F (PresetTest, PastedTextNestedDeeperThanTheParsersBoundChangesNothing)
{
    makeProcessor();
    setAlpha (3.0);

    auto pasted = [] (int depth)
    {
        // Elements below the PARAMS, down to the depth (the root is level 1).
        const auto levels = juce::jmax (0, depth - 2);
        return "<Movra><PARAMS alpha=\"7\"/>" + juce::String::repeatedString ("<a>", levels) + "<b/>"
               + juce::String::repeatedString ("</a>", levels) + "</Movra>";
    };

    manager().loadClipboardText (pasted (30000));
    EXPECT_DOUBLE_EQ (alphaValue(), 3.0);

    manager().loadClipboardText (pasted (vantel::SafeXmlParser::maxDepth));
    EXPECT_DOUBLE_EQ (alphaValue(), 7.0);
}

TEST_F (PresetTest, TheSystemClipboardRoundTripsWhereADisplayExists)
{
    makeProcessor();
    setAlpha (3.0);
    manager().copyToClipboard();
    setAlpha (9.0);
    manager().pasteFromClipboard();

    // Without a display (a headless host) both calls leave everything alone.
    const auto hasDisplay = ! juce::Desktop::getInstance().getDisplays().displays.isEmpty();
    EXPECT_DOUBLE_EQ (alphaValue(), hasDisplay ? 3.0 : 9.0);
}

TEST_F (PresetTest, ASharedFolderThatCannotBeCreatedIsUsedAsItIs)
{
    // A regular file where the shared data folder should be: nothing can be created below it.
    const auto blocker = root.getFile().getChildFile ("not a folder");
    blocker.replaceWithText ("x");
    folders.common = blocker;

    writePreset (userFolder().getChildFile ("u.olpreset"), 2);
    makeProcessor();

    EXPECT_EQ (manager().getFactoryFolder(), blocker.getChildFile ("Ondrel/Movra/presets"));
    EXPECT_TRUE (manager().getFactoryPresets().isEmpty());
    EXPECT_TRUE (manager().isFactoryFolderEmpty());
    EXPECT_EQ (manager().getUserPresets().size(), 1);

    manager().loadNextPreset();
    EXPECT_DOUBLE_EQ (alphaValue(), 2.0);
}
