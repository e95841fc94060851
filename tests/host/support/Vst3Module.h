#pragma once

#include <juce_core/juce_core.h>

#include <pluginterfaces/vst/ivstcomponent.h>
#include <pluginterfaces/vst/ivsteditcontroller.h>
#include <pluginterfaces/vst/ivstmessage.h>

namespace movra_test
{

/** A VST3 module loaded as a host that is not built on the application framework loads it (as
    Ardour does): the library opened and entered, its audio effect's component and edit controller
    created, initialised and connected to each other. Everything is released, terminated and the
    library left and closed again, in a host's order, when it goes. */
class Vst3Module
{
public:
    explicit Vst3Module (const juce::File& bundle);
    ~Vst3Module();

    /** Whether the component and the controller were made and connected. */
    bool isLoaded() const;

    Steinberg::Vst::IComponent* getComponent() const noexcept           { return component; }
    Steinberg::Vst::IEditController* getController() const noexcept    { return controller; }

private:
    struct HostApplication;

    void* library = nullptr;
    bool entered = false;
    Steinberg::IPluginFactory* factory = nullptr;
    Steinberg::Vst::IComponent* component = nullptr;
    Steinberg::Vst::IEditController* controller = nullptr;
    Steinberg::Vst::IConnectionPoint* componentConnection = nullptr;
    Steinberg::Vst::IConnectionPoint* controllerConnection = nullptr;
    std::unique_ptr<HostApplication> hostApplication;

    JUCE_DECLARE_NON_COPYABLE (Vst3Module)
};

} // namespace movra_test
