/*
 * Loads a VST3 bundle's Linux binary the way a plain host does, then creates the plug-in's
 * component and edit controller. The constructor opens the library and calls ModuleEntry, then
 * asks the factory for the first audio-effect class. It initialises that component and its
 * controller with the HostApplication object and connects their connection points in both
 * directions. It returns at the first failure and leaves every later pointer null, so the
 * destructor checks each pointer and undoes only what was done: it disconnects, releases,
 * terminates, calls ModuleExit and closes the library, in that order.
 */
#include "host/support/Vst3Module.h"

#include <pluginterfaces/base/ipluginbase.h>
#include <pluginterfaces/vst/ivstaudioprocessor.h>
#include <pluginterfaces/vst/ivsthostapplication.h>

#include <cstring>

#include <dlfcn.h>

namespace movra_test
{

/** The host's application object: it lives as long as the module, and its reference count is
    not used. */
struct Vst3Module::HostApplication : public Steinberg::Vst::IHostApplication
{
    virtual ~HostApplication() = default;

    Steinberg::tresult PLUGIN_API getName (Steinberg::Vst::String128 name) override
    {
        const char* text = "Movra test host";

        // Widens the text one character at a time into the 128-unit buffer and stops right after
        // copying the terminating zero.
        for (int i = 0; i < 128; ++i)
            if ((name[i] = (Steinberg::char16) text[i]) == 0)
                break;

        return Steinberg::kResultOk;
    }

    Steinberg::tresult PLUGIN_API createInstance (Steinberg::TUID, Steinberg::TUID, void** object) override
    {
        // This host lends the plug-in no objects of its own (messages, attribute lists), as a
        // host may: the wrappers work without them.
        *object = nullptr;
        return Steinberg::kNotImplemented;
    }

    Steinberg::tresult PLUGIN_API queryInterface (const Steinberg::TUID iid, void** object) override
    {
        using namespace Steinberg;
        QUERY_INTERFACE (iid, object, FUnknown::iid, Vst::IHostApplication)
        QUERY_INTERFACE (iid, object, Vst::IHostApplication::iid, Vst::IHostApplication)
        *object = nullptr;
        return kNoInterface;
    }

    // The count stays fixed at 1 because the module's unique_ptr owns this object. It is destroyed
    // after the destructor body has terminated the component and controller that hold it.
    Steinberg::uint32 PLUGIN_API addRef() override     { return 1; }
    Steinberg::uint32 PLUGIN_API release() override    { return 1; }
};

Vst3Module::Vst3Module (const juce::File& bundle)
    : hostApplication (std::make_unique<HostApplication>())
{
    using namespace Steinberg;

    // For example, the bundle "/x/Foo.vst3" gives "/x/Foo.vst3/Contents/x86_64-linux/Foo.so".
    const auto binary = bundle.getChildFile ("Contents/x86_64-linux")
                              .getChildFile (bundle.getFileNameWithoutExtension() + ".so");
    library = dlopen (binary.getFullPathName().toRawUTF8(), RTLD_NOW | RTLD_LOCAL);

    if (library == nullptr)
        return;

    auto moduleEntry = reinterpret_cast<bool (*) (void*)> (dlsym (library, "ModuleEntry"));
    auto getFactory = reinterpret_cast<IPluginFactory* (*)()> (dlsym (library, "GetPluginFactory"));

    // ModuleEntry must succeed before the factory is used. If it fails, entered stays false and
    // ModuleExit is never called.
    if (moduleEntry == nullptr || getFactory == nullptr || ! moduleEntry (library))
        return;

    entered = true;
    factory = getFactory();

    if (factory == nullptr)
        return;

    // The loop stops at the first audio-effect class whose instance is created. A failed
    // createInstance leaves component null, so the search goes on.
    for (int32 i = 0; i < factory->countClasses() && component == nullptr; ++i)
    {
        PClassInfo info;

        if (factory->getClassInfo (i, &info) == kResultOk && std::strcmp (info.category, kVstAudioEffectClass) == 0)
            factory->createInstance (info.cid, Vst::IComponent::iid, reinterpret_cast<void**> (&component));
    }

    if (component == nullptr || component->initialize (hostApplication.get()) != kResultOk)
        return;

    TUID controllerId;

    // The checks short-circuit. A controller that was created but failed to initialise is still
    // non-null, so the destructor terminates and releases it.
    if (component->getControllerClassId (controllerId) != kResultOk
         || factory->createInstance (controllerId, Vst::IEditController::iid, reinterpret_cast<void**> (&controller)) != kResultOk
         || controller == nullptr
         || controller->initialize (hostApplication.get()) != kResultOk)
        return;

    // Each interface obtained here holds a reference that the destructor releases.
    component->queryInterface (Vst::IConnectionPoint::iid, reinterpret_cast<void**> (&componentConnection));
    controller->queryInterface (Vst::IConnectionPoint::iid, reinterpret_cast<void**> (&controllerConnection));

    if (componentConnection != nullptr && controllerConnection != nullptr)
    {
        componentConnection->connect (controllerConnection);
        controllerConnection->connect (componentConnection);
    }
}

Vst3Module::~Vst3Module()
{
    using namespace Steinberg;

    // Disconnects both sides before releasing either, while both objects still exist.
    if (componentConnection != nullptr && controllerConnection != nullptr)
    {
        componentConnection->disconnect (controllerConnection);
        controllerConnection->disconnect (componentConnection);
    }

    for (auto* connection : { componentConnection, controllerConnection })
        if (connection != nullptr)
            connection->release();

    // Terminates the controller before the component, the reverse of the order they were made in.
    if (controller != nullptr)
    {
        controller->terminate();
        controller->release();
    }

    if (component != nullptr)
    {
        component->terminate();
        component->release();
    }

    if (factory != nullptr)
        factory->release();

    // Calls ModuleExit only when ModuleEntry succeeded, and before dlclose, because the function's
    // code lives in the library.
    if (entered)
        if (auto moduleExit = reinterpret_cast<bool (*)()> (dlsym (library, "ModuleExit")))
            moduleExit();

    if (library != nullptr)
        dlclose (library);
}

bool Vst3Module::isLoaded() const
{
    return controllerConnection != nullptr && componentConnection != nullptr;
}

} // namespace movra_test
