#pragma once

#include "PreferencesTestProcessor.h"

#include "framework/core/PresetFileManager.h"
#include "platform/config/UserConfigFolder.h"
#include "platform/folders/ApplicationDataFolders.h"
#include "platform/trash/FreedesktopTrash.h"

#include <gtest/gtest.h>

/** Every test gets its own configuration, shared-data and trash folders, and a processor built
    on them the way the plug-in factory builds one. */
class PresetTest : public ::testing::Test
{
protected:
    struct Folders : vantel::ApplicationDataFolders, vantel::UserConfigFolder
    {
        juce::File user, common;
        juce::File getUserFolder() const override     { return user; }
        juce::File getCommonFolder() const override   { return common; }
        juce::File getFolder() const override         { return user; }
    };

    /** Records every callback as one line of text. */
    struct Recorder : vantel::PresetFileManagerListener
    {
        juce::StringArray events;

        void presetSaved (vantel::PresetFileManager*, const juce::File& f, const juce::String& n) override    { events.add ("saved " + n + " " + f.getFileName()); }
        void presetLoaded (vantel::PresetFileManager*, const juce::File&, const juce::String& n) override      { events.add ("loaded " + n); }
        void userPresetsChanged (vantel::PresetFileManager*) override                                          { events.add ("userPresetsChanged"); }
        void presetRenamed (vantel::PresetFileManager*, const juce::File& a, const juce::File& b) override    { events.add ("renamed " + a.getFileName() + " " + b.getFileName()); }
        void presetDeleted (vantel::PresetFileManager*, const juce::File&, const juce::String& n) override     { events.add ("deleted " + n); }
        void recentFilesChanged (vantel::PresetFileManager*, const juce::StringArray& r) override             { events.add ("recent " + juce::String (r.size())); }
        void bankCreated (vantel::PresetFileManager*, const juce::File& f) override                           { events.add ("bank " + f.getFileName()); }
        void dirtyStateChanged (vantel::PresetFileManager*, const juce::File& f, bool d) override             { events.add (juce::String ("dirty ") + (d ? "1 " : "0 ") + f.getFileNameWithoutExtension()); }
    };

    PresetTest()
    {
        folders.user = root.getFile().getChildFile ("config");
        folders.common = root.getFile().getChildFile ("shared");
        folders.user.createDirectory();
        folders.common.createDirectory();
    }

    juce::File factoryFolder() const   { return folders.common.getChildFile ("Ondrel/Movra/presets"); }
    juce::File designersFolder() const { return folders.common.getChildFile ("Ondrel/Movra/DesignersPresets"); }
    juce::File userFolder() const      { return folders.user.getChildFile ("Ondrel/Movra/presets"); }
    juce::File trashFolder() const     { return root.getFile().getChildFile ("Trash"); }

    static juce::String presetText (double alpha, const juce::String& rootTag = "Movra")
    {
        return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<" + rootTag + " company=\"Ondrel\" version=\"1.2.5\">\r\n"
               "  <PARAMS alpha=\"" + juce::String (alpha) + "\" beta=\"1\" gamma=\"2\"/>\r\n</" + rootTag + ">\r\n";
    }

    /** Writes a preset whose "alpha" is the value; creates its folders. */
    static juce::File writePreset (const juce::File& file, double alpha)
    {
        file.getParentDirectory().createDirectory();
        file.replaceWithText (presetText (alpha));
        return file;
    }

    PreferencesTestProcessor& makeProcessor()
    {
        processor.reset();
        processor = std::make_unique<PreferencesTestProcessor>();
        return *processor;
    }

    vantel::PresetFileManager& manager()     { return *processor->getPresetManager(); }
    vantel::Param& alpha()                   { return *processor->getParamById ("alpha"); }
    double alphaValue()                      { return alpha().getValue(); }
    void setAlpha (double v)                 { alpha().setValue (v, vantel::paramSourceGesture, nullptr); }

    juce::TemporaryFile root;
    Folders folders;
    vantel::ApplicationDataFolders::ScopedOverride foldersOverride { folders };
    vantel::UserConfigFolder::ScopedOverride configOverride { folders };
    vantel::FreedesktopTrash trash { trashFolder() };
    vantel::RecycleBin::ScopedOverride trashOverride { trash };
    std::unique_ptr<PreferencesTestProcessor> processor;
};
