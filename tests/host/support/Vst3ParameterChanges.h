#pragma once

// The host's side of the parameter changes that go with a VST3 process call, in both directions.
#include <pluginterfaces/vst/ivstparameterchanges.h>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace movra_test
{

/** The points of one parameter within a block. */
class Vst3ParamQueue : public Steinberg::Vst::IParamValueQueue
{
public:
    explicit Vst3ParamQueue (Steinberg::Vst::ParamID paramID) : id (paramID) {}
    virtual ~Vst3ParamQueue() = default;

    Steinberg::tresult PLUGIN_API queryInterface (const Steinberg::TUID, void** object) override
    {
        *object = nullptr;
        return Steinberg::kNoInterface;
    }

    Steinberg::uint32 PLUGIN_API addRef() override      { return 1; }
    Steinberg::uint32 PLUGIN_API release() override     { return 1; }

    Steinberg::Vst::ParamID PLUGIN_API getParameterId() override    { return id; }
    Steinberg::int32 PLUGIN_API getPointCount() override            { return (Steinberg::int32) points.size(); }

    Steinberg::tresult PLUGIN_API getPoint (Steinberg::int32 index, Steinberg::int32& offset,
                                            Steinberg::Vst::ParamValue& value) override
    {
        if (index < 0 || index >= getPointCount())
            return Steinberg::kResultFalse;

        offset = points[(size_t) index].first;
        value = points[(size_t) index].second;
        return Steinberg::kResultTrue;
    }

    Steinberg::tresult PLUGIN_API addPoint (Steinberg::int32 offset, Steinberg::Vst::ParamValue value,
                                            Steinberg::int32& index) override
    {
        index = getPointCount();
        points.emplace_back (offset, value);
        return Steinberg::kResultTrue;
    }

    const Steinberg::Vst::ParamID id;
    std::vector<std::pair<Steinberg::int32, Steinberg::Vst::ParamValue>> points;
};

/** The changes of a block: filled by the host before the call (reading them allocates nothing),
    or by the plug-in with its output. */
class Vst3ParamChanges : public Steinberg::Vst::IParameterChanges
{
public:
    virtual ~Vst3ParamChanges() = default;

    Steinberg::tresult PLUGIN_API queryInterface (const Steinberg::TUID, void** object) override
    {
        *object = nullptr;
        return Steinberg::kNoInterface;
    }

    Steinberg::uint32 PLUGIN_API addRef() override      { return 1; }
    Steinberg::uint32 PLUGIN_API release() override     { return 1; }

    Steinberg::int32 PLUGIN_API getParameterCount() override  { return (Steinberg::int32) queues.size(); }

    Steinberg::Vst::IParamValueQueue* PLUGIN_API getParameterData (Steinberg::int32 index) override
    {
        return index >= 0 && index < getParameterCount() ? queues[(size_t) index].get() : nullptr;
    }

    Steinberg::Vst::IParamValueQueue* PLUGIN_API addParameterData (const Steinberg::Vst::ParamID& paramID,
                                                                  Steinberg::int32& index) override
    {
        index = getParameterCount();
        queues.push_back (std::make_unique<Vst3ParamQueue> (paramID));
        return queues.back().get();
    }

    /** Adds one point for a parameter, in a queue of its own. */
    void add (Steinberg::Vst::ParamID paramID, Steinberg::int32 offset, Steinberg::Vst::ParamValue value)
    {
        Steinberg::int32 queueIndex = 0, pointIndex = 0;
        addParameterData (paramID, queueIndex)->addPoint (offset, value, pointIndex);
    }

    /** The last value sent for a parameter in this block. */
    std::optional<float> lastValueOf (Steinberg::Vst::ParamID paramID) const
    {
        std::optional<float> value;

        for (auto& q : queues)
            if (q->id == paramID && ! q->points.empty())
                value = (float) q->points.back().second;

        return value;
    }

    std::vector<std::unique_ptr<Vst3ParamQueue>> queues;
};

} // namespace movra_test
