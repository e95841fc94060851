// The AAX module's stand-in entry layer, loaded as a host would load the module.
#include "platform/aax/MovraAaxModule.h"

#include <gtest/gtest.h>

#include <juce_core/juce_core.h>
#include <dlfcn.h>

namespace
{
    struct AaxModule
    {
        AaxModule()   { handle = dlopen (MOVRA_AAX_BINARY, RTLD_NOW | RTLD_LOCAL); }
        ~AaxModule()  { if (handle != nullptr) dlclose (handle); }

        template <typename Fn>
        Fn get (const char* name) const   { return reinterpret_cast<Fn> (dlsym (handle, name)); }

        void* handle = nullptr;
    };

    std::string text (int (*fn) (MovraAaxInstance*, char*, int), MovraAaxInstance* instance)
    {
        char buffer[512] = {};
        fn (instance, buffer, (int) sizeof (buffer));
        return buffer;
    }
}

TEST (AaxModule, ExportsTheSevenEntryPoints)
{
    AaxModule module;
    ASSERT_NE (module.handle, nullptr) << dlerror();

    for (auto* name : { "ACFCanUnloadNow", "ACFGetClassFactory", "ACFGetSDKVersion", "ACFRegisterComponent",
                        "ACFRegisterPlugin", "ACFShutdown", "ACFStartup" })
        EXPECT_NE (dlsym (module.handle, name), nullptr) << name;

    auto startup = module.get<decltype (&ACFStartup)> ("ACFStartup");
    auto shutdown = module.get<decltype (&ACFShutdown)> ("ACFShutdown");
    auto version = module.get<decltype (&ACFGetSDKVersion)> ("ACFGetSDKVersion");
    auto canUnload = module.get<decltype (&ACFCanUnloadNow)> ("ACFCanUnloadNow");
    auto factory = module.get<decltype (&ACFGetClassFactory)> ("ACFGetClassFactory");

    EXPECT_EQ (startup (nullptr), 0);
    uint64_t sdkVersion = 0;
    EXPECT_EQ (version (&sdkVersion), 0);
    EXPECT_NE (sdkVersion, 0u);

    void* out = &sdkVersion;
    EXPECT_NE (factory (nullptr, nullptr, nullptr, &out), 0);   // no AAX host behind it
    EXPECT_EQ (out, nullptr);
    EXPECT_EQ (canUnload (nullptr), 0);
    EXPECT_EQ (shutdown (nullptr), 0);
}

TEST (AaxModule, CreatesTheProcessorWithTheAaxWrapperType)
{
    AaxModule module;
    ASSERT_NE (module.handle, nullptr) << dlerror();

    auto create = module.get<decltype (&movra_aax_create)> ("movra_aax_create");
    auto destroy = module.get<decltype (&movra_aax_destroy)> ("movra_aax_destroy");
    auto wrapperName = module.get<decltype (&movra_aax_get_wrapper_type_name)> ("movra_aax_get_wrapper_type_name");
    auto versionText = module.get<decltype (&movra_aax_get_version_text)> ("movra_aax_get_version_text");
    auto canUnload = module.get<decltype (&ACFCanUnloadNow)> ("ACFCanUnloadNow");
    ASSERT_NE (create, nullptr);

    auto* instance = create();
    ASSERT_NE (instance, nullptr);
    EXPECT_EQ (text (wrapperName, instance), "AAX");
    EXPECT_NE (text (versionText, instance).find ("AAX"), std::string::npos);
    EXPECT_NE (canUnload (nullptr), 0);

    destroy (instance);
    EXPECT_EQ (canUnload (nullptr), 0);
}

TEST (AaxModule, ProcessesAndRestoresState)
{
    AaxModule module;
    ASSERT_NE (module.handle, nullptr) << dlerror();

    auto create = module.get<decltype (&movra_aax_create)> ("movra_aax_create");
    auto destroy = module.get<decltype (&movra_aax_destroy)> ("movra_aax_destroy");
    auto prepare = module.get<decltype (&movra_aax_prepare)> ("movra_aax_prepare");
    auto process = module.get<decltype (&movra_aax_process)> ("movra_aax_process");
    auto getState = module.get<decltype (&movra_aax_get_state)> ("movra_aax_get_state");
    auto setState = module.get<decltype (&movra_aax_set_state)> ("movra_aax_set_state");
    auto numParams = module.get<decltype (&movra_aax_get_num_parameters)> ("movra_aax_get_num_parameters");
    auto getParam = module.get<decltype (&movra_aax_get_parameter)> ("movra_aax_get_parameter");
    auto setParam = module.get<decltype (&movra_aax_set_parameter)> ("movra_aax_set_parameter");

    auto* a = create();
    prepare (a, 48000.0, 256, 2);
    ASSERT_GT (numParams (a), 0);

    std::vector<float> left (256, 0.25f), right (256, -0.25f);
    float* channels[] = { left.data(), right.data() };
    process (a, channels, 2, 256);

    for (auto v : left)
        ASSERT_TRUE (std::isfinite (v));

    setParam (a, 0, 1.0f);
    const auto size = getState (a, nullptr, 0);
    ASSERT_GT (size, 9);
    std::vector<char> block ((size_t) size);
    EXPECT_EQ (getState (a, block.data(), size), size);
    EXPECT_EQ (std::string (block.data(), 4), "VC2!");

    auto* b = create();
    EXPECT_NE (getParam (b, 0), 1.0f);
    setState (b, block.data(), size);
    EXPECT_EQ (getParam (b, 0), 1.0f);

    // Garbage is ignored.
    setState (b, "VC2!garbage", 11);
    EXPECT_EQ (getParam (b, 0), 1.0f);

    destroy (a);
    destroy (b);
}
