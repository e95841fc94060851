#pragma once

// The host's side of the VST3 interfaces (the plug-in's component takes the state from them).
#include <pluginterfaces/base/ibstream.h>
#include <pluginterfaces/vst/ivstcomponent.h>

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <cstring>
#include <thread>
#include <vector>

namespace movra_test
{

/** A host's read-only stream over one block, as a host hands a component its saved state. */
class Vst3BlockStream : public Steinberg::IBStream
{
public:
    explicit Vst3BlockStream (const juce::MemoryBlock& blockToRead) : block (blockToRead) {}
    virtual ~Vst3BlockStream() = default;

    Steinberg::tresult PLUGIN_API queryInterface (const Steinberg::TUID, void** object) override
    {
        *object = nullptr;
        return Steinberg::kNoInterface;
    }

    Steinberg::uint32 PLUGIN_API addRef() override    { return (Steinberg::uint32) ++references; }
    Steinberg::uint32 PLUGIN_API release() override   { return (Steinberg::uint32) --references; }

    Steinberg::tresult PLUGIN_API read (void* buffer, Steinberg::int32 numBytes, Steinberg::int32* numBytesRead) override
    {
        const auto n = (Steinberg::int32) juce::jmin ((juce::int64) numBytes, (juce::int64) block.getSize() - position);
        std::memcpy (buffer, static_cast<const char*> (block.getData()) + position, (size_t) juce::jmax (0, n));
        position += juce::jmax (0, n);

        if (numBytesRead != nullptr)
            *numBytesRead = juce::jmax (0, n);

        return Steinberg::kResultTrue;
    }

    Steinberg::tresult PLUGIN_API write (void*, Steinberg::int32, Steinberg::int32*) override
    {
        return Steinberg::kResultFalse;
    }

    Steinberg::tresult PLUGIN_API seek (Steinberg::int64 pos, Steinberg::int32 mode, Steinberg::int64* result) override
    {
        const auto base = mode == kIBSeekSet ? 0 : (mode == kIBSeekCur ? position : (juce::int64) block.getSize());
        position = juce::jlimit ((juce::int64) 0, (juce::int64) block.getSize(), base + pos);

        if (result != nullptr)
            *result = position;

        return Steinberg::kResultTrue;
    }

    Steinberg::tresult PLUGIN_API tell (Steinberg::int64* pos) override
    {
        if (pos != nullptr)
            *pos = position;

        return Steinberg::kResultTrue;
    }

private:
    const juce::MemoryBlock& block;
    juce::int64 position = 0;
    std::atomic<int> references { 1 };
};

/** The VST3 component of a hosted instance of the built module, as the host holds it. */
inline Steinberg::Vst::IComponent* vst3ComponentOf (juce::AudioPluginInstance& instance)
{
    struct ComponentOf : juce::ExtensionsVisitor
    {
        void visitVST3Client (const VST3Client& client) override    { component = client.getIComponentPtr(); }
        Steinberg::Vst::IComponent* component = nullptr;
    } visitor;

    instance.getExtensions (visitor);
    return visitor.component;
}

/** A host thread that restores the given states through the component's setState, one after
    another and round again, until it has made the number of restores asked for. */
class BackToBackRestores
{
public:
    BackToBackRestores (Steinberg::Vst::IComponent& component, const std::vector<juce::MemoryBlock>& states, int numRestores)
        : returnTimes ((size_t) numRestores),
          thread ([this, &component, &states, numRestores]
          {
              for (int i = 0; i < numRestores; ++i)
              {
                  Vst3BlockStream stream (states[(size_t) i % states.size()]);
                  component.setState (&stream);
                  returnTimes[(size_t) i] = juce::Time::getMillisecondCounter();
                  restored.store (i + 1);
              }
          })
    {
    }

    ~BackToBackRestores()   { join(); }

    /** How many restores have returned so far. */
    int getNumRestored() const noexcept     { return restored.load(); }

    void join()
    {
        if (thread.joinable())
            thread.join();
    }

    /** After join(): how often the restores paused for at least this long between two returns
        (a busy machine holds the restoring thread up now and then). */
    int countPauses (juce::uint32 atLeastMs) const
    {
        int pauses = 0;

        for (size_t i = 1; i < returnTimes.size(); ++i)
            if (returnTimes[i] - returnTimes[i - 1] >= atLeastMs)
                ++pauses;

        return pauses;
    }

private:
    std::atomic<int> restored { 0 };
    std::vector<juce::uint32> returnTimes;
    std::thread thread;
};

} // namespace movra_test
