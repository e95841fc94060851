// The VST3 module's class IDs follow the VST2-compatible scheme, so a host can load it in place of
// the VST2 module in a saved project.
#include <gtest/gtest.h>

#include <juce_core/juce_core.h>
#include <dlfcn.h>

#include <pluginterfaces/base/ipluginbase.h>

namespace
{
    // 'V' 'S' then 'T' (component) or 'E' (controller), the four characters of the plug-in code,
    // then the first nine characters of the lower-cased name, zero-padded.
    std::array<unsigned char, 16> vst2CompatibleId (char kind, const char* code, const char* name)
    {
        std::array<unsigned char, 16> id {};
        id[0] = 'V';
        id[1] = 'S';
        id[2] = (unsigned char) kind;

        for (int i = 0; i < 4; ++i)
            id[(size_t) (3 + i)] = (unsigned char) code[i];

        for (size_t i = 0; i < 9 && name[i] != 0; ++i)
            id[7 + i] = (unsigned char) std::tolower (name[i]);

        return id;
    }

    std::string hex (const unsigned char* bytes)
    {
        std::string s;
        for (int i = 0; i < 16; ++i)
            s += juce::String::toHexString ((int) bytes[i]).paddedLeft ('0', 2).toStdString();
        return s;
    }
}

TEST (Vst3ClassIds, ComponentAndControllerIdsAreVst2Compatible)
{
    auto* module = dlopen (MOVRA_VST3_BINARY, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE (module, nullptr) << dlerror();

    using EntryFn = bool (*) (void*);
    using ExitFn = bool (*)();
    using FactoryFn = Steinberg::IPluginFactory* (*)();

    auto entry = reinterpret_cast<EntryFn> (dlsym (module, "ModuleEntry"));
    auto exitFn = reinterpret_cast<ExitFn> (dlsym (module, "ModuleExit"));
    auto getFactory = reinterpret_cast<FactoryFn> (dlsym (module, "GetPluginFactory"));
    ASSERT_NE (entry, nullptr);
    ASSERT_NE (exitFn, nullptr);
    ASSERT_NE (getFactory, nullptr);
    ASSERT_TRUE (entry (module));

    auto* factory = getFactory();
    ASSERT_NE (factory, nullptr);

    Steinberg::PFactoryInfo info;
    ASSERT_EQ (factory->getFactoryInfo (&info), Steinberg::kResultOk);
    EXPECT_STREQ (info.vendor, "Ondrel");

    std::map<std::string, std::string> idsByCategory;

    for (Steinberg::int32 i = 0; i < factory->countClasses(); ++i)
    {
        Steinberg::PClassInfo classInfo;
        ASSERT_EQ (factory->getClassInfo (i, &classInfo), Steinberg::kResultOk);
        EXPECT_STREQ (classInfo.name, "Movra");
        idsByCategory[classInfo.category] = hex (reinterpret_cast<const unsigned char*> (classInfo.cid));
    }

    EXPECT_EQ (idsByCategory["Audio Module Class"], hex (vst2CompatibleId ('T', "olMo", "Movra").data()));
    EXPECT_EQ (idsByCategory["Component Controller Class"], hex (vst2CompatibleId ('E', "olMo", "Movra").data()));

    factory->release();
    exitFn();
    dlclose (module);
}
