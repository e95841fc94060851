// The built AAX module restores the current preset from a state block, and takes parameter
// defaults from the user's default preset, with real files under the test's own folders.
#include "platform/aax/MovraAaxModule.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <gtest/gtest.h>
#include <dlfcn.h>
#include <cmath>
#include <cstdlib>

namespace
{
    /** The module, loaded once per test, with the entry points the tests call. */
    struct StateAaxModule
    {
        // Opens the module named by MOVRA_AAX_BINARY and looks up its six entry points; when
        // dlopen fails every pointer stays null, so isLoaded is false and the test prints
        // dlerror's message.
        StateAaxModule()
        {
            handle = dlopen (MOVRA_AAX_BINARY, RTLD_NOW | RTLD_LOCAL);

            if (handle == nullptr)
                return;

            // Each lookup can come back null on its own, so callers must check isLoaded before
            // calling any of these pointers.
            create = (decltype (create)) dlsym (handle, "movra_aax_create");
            destroy = (decltype (destroy)) dlsym (handle, "movra_aax_destroy");
            getState = (decltype (getState)) dlsym (handle, "movra_aax_get_state");
            setState = (decltype (setState)) dlsym (handle, "movra_aax_set_state");
            getDefault = (decltype (getDefault)) dlsym (handle, "movra_aax_get_parameter_default");
            getParameter = (decltype (getParameter)) dlsym (handle, "movra_aax_get_parameter");
        }

        ~StateAaxModule()
        {
            if (handle != nullptr)
                dlclose (handle);
        }

        bool isLoaded() const
        {
            // The handle and all six entry points must be present, so a module lacking one fails
            // the test up front instead of crashing on a null call.
            return handle != nullptr && create != nullptr && destroy != nullptr && getState != nullptr
                && setState != nullptr && getDefault != nullptr && getParameter != nullptr;
        }

        /** The host index of the "drive" parameter: the one a state setting only drive moves. */
        int findDriveIndex() const
        {
            // A state that sets only drive, to 37.25, so the one parameter that moves is drive;
            // its host value is expected as 0.3725, the value over 100.
            juce::XmlElement state ("Movra");
            state.createNewChildElement ("PARAMS")->setAttribute ("drive", 37.25);
            juce::MemoryBlock block;
            juce::AudioProcessor::copyXmlToBinary (state, block);

            auto* probe = create();
            setState (probe, block.getData(), (int) block.getSize());
            int found = -1;

            // Scans at most 64 host indices and stops at the first within 1e-6 of 0.3725; -1 means
            // none matched, which the tests reject with ASSERT_GE.
            for (int i = 0; i < 64 && found < 0; ++i)
                if (std::abs (getParameter (probe, i) - 0.3725f) < 1.0e-6f)
                    found = i;

            // The probe instance serves only the search and is destroyed before the index is
            // returned.
            destroy (probe);
            return found;
        }

        std::unique_ptr<juce::XmlElement> stateOf (MovraAaxInstance* instance) const
        {
            // The first call, with a null buffer and size 0, gives the state's size; the second
            // fills a block of exactly that size, which is then decoded as the binary XML form
            // copyXmlToBinary writes.
            juce::MemoryBlock block ((size_t) getState (instance, nullptr, 0));
            getState (instance, block.getData(), (int) block.getSize());
            return juce::AudioProcessor::getXmlFromBinary (block.getData(), (int) block.getSize());
        }

        // Closed in the destructor, so every instance made through create must be destroyed while
        // the module is still loaded, as each test does.
        void* handle = nullptr;
        MovraAaxInstance* (*create)() = nullptr;
        void (*destroy) (MovraAaxInstance*) = nullptr;
        int (*getState) (MovraAaxInstance*, void*, int) = nullptr;
        void (*setState) (MovraAaxInstance*, const void*, int) = nullptr;
        float (*getDefault) (MovraAaxInstance*, int) = nullptr;
        float (*getParameter) (MovraAaxInstance*, int) = nullptr;
    };

    juce::File stateConfigFolder()
    {
        return juce::File (juce::String::fromUTF8 (std::getenv ("XDG_CONFIG_HOME")));
    }

    juce::File stateUserPresetsFolder()
    {
        // User presets sit under the same config folder as the settings file the second test
        // writes.
        return stateConfigFolder().getChildFile ("Ondrel/Movra/presets");
    }

    juce::File writeStatePreset (const juce::String& relativePath, double drive)
    {
        const auto file = stateUserPresetsFolder().getChildFile (relativePath);
        file.getParentDirectory().createDirectory();
        // A minimal preset whose PARAMS sets only drive; the parent folder is made first so nested
        // banks such as "Host Bank" exist.
        file.replaceWithText ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<Movra company=\"Ondrel\" version=\"1.2.5\">\r\n"
                              "  <PARAMS drive=\"" + juce::String (drive) + "\"/>\r\n</Movra>\r\n");
        return file;
    }
}

TEST (PresetStateHost, AStateNamingAPresetMakesItCurrentInANewInstance)
{
    StateAaxModule module;
    ASSERT_TRUE (module.isLoaded()) << dlerror();

    const auto drive = module.findDriveIndex();
    ASSERT_GE (drive, 0);

    // The preset sets drive to 42 and the state to 10, so the drive read back shows which source
    // won.
    writeStatePreset ("Host Bank/Warm.olpreset", 42.0);

    juce::XmlElement state ("Movra");
    state.createNewChildElement ("PARAMS")->setAttribute ("drive", 10.0);
    auto* reference = state.createNewChildElement ("lastPreset");
    reference->setAttribute ("root", "USER");
    reference->setAttribute ("path", "Host Bank/Warm.olpreset");
    reference->setAttribute ("dirty", "1");

    juce::MemoryBlock block;
    juce::AudioProcessor::copyXmlToBinary (state, block);

    auto* instance = module.create();
    ASSERT_NE (instance, nullptr);

    {
        auto before = module.stateOf (instance);
        ASSERT_NE (before, nullptr);
        // A fresh instance reports no current preset, so any lastPreset seen after setState comes
        // from the restored block.
        EXPECT_EQ (before->getChildByName ("lastPreset"), nullptr);
    }

    module.setState (instance, block.getData(), (int) block.getSize());

    auto after = module.stateOf (instance);
    ASSERT_NE (after, nullptr);
    auto* restored = after->getChildByName ("lastPreset");
    ASSERT_NE (restored, nullptr);
    EXPECT_EQ (restored->getStringAttribute ("root"), "USER");
    EXPECT_EQ (restored->getStringAttribute ("path"), "Host Bank/Warm.olpreset");
    EXPECT_EQ (restored->getStringAttribute ("dirty"), "1");

    // The state's own values win over the preset's.
    EXPECT_NEAR (module.getParameter (instance, drive), 0.10f, 1.0e-6f);
    // Drive 10 reads back as 0.10 on the host side, the same scale findDriveIndex relies on.
    EXPECT_DOUBLE_EQ (after->getChildByName ("PARAMS")->getDoubleAttribute ("drive"), 10.0);

    module.destroy (instance);
}

TEST (PresetStateHost, TheAaxModuleTakesDefaultsFromTheUsersDefaultPreset)
{
    StateAaxModule module;
    ASSERT_TRUE (module.isLoaded()) << dlerror();

    const auto drive = module.findDriveIndex();
    ASSERT_GE (drive, 0);

    // The default preset sets drive to 25, expected as 0.25 both as the default and as a new
    // instance's current value.
    const auto preset = writeStatePreset ("Default.olpreset", 25.0);

    {
        // Writes the settings file at the path the module reads, with PARAMS stored as XML naming
        // the preset's full path; the scope ends, saving and releasing the file, before the
        // instance is created.
        juce::PropertiesFile::Options options;
        options.applicationName = "Movra";
        options.filenameSuffix = "settings";
        options.storageFormat = juce::PropertiesFile::storeAsXML;
        juce::PropertiesFile settings (stateConfigFolder().getChildFile ("Ondrel/Movra/Movra.settings"), options);

        juce::XmlElement kind ("PARAMS");
        kind.createNewChildElement ("DEFAULT")->setAttribute ("defaultPreset", preset.getFullPathName());
        settings.setValue ("PARAMS", &kind);
        ASSERT_TRUE (settings.saveIfNeeded());
    }

    auto* instance = module.create();
    ASSERT_NE (instance, nullptr);
    // Both the default and the current value of drive follow the user's default preset.
    EXPECT_NEAR (module.getDefault (instance, drive), 0.25f, 1.0e-6f);
    EXPECT_NEAR (module.getParameter (instance, drive), 0.25f, 1.0e-6f);
    module.destroy (instance);

    // Deleting the settings file keeps later instances in this run from taking this default
    // preset.
    stateConfigFolder().getChildFile ("Ondrel/Movra/Movra.settings").deleteFile();
}
