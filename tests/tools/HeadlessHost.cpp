// A host that never uses X, as a render or batch host is: it loads the built VST3 or VST2 module
// (movra_headless_host VST3|VST2 <module> [editor]), processes stereo audio block after block as
// an audio thread does, and reports on file descriptor 3, a line at a time:
//   "blocks <processed> audible <blocks with sound out> x <X server connections of this process>"
// every 25 blocks, and "editor <opened: 0 or 1>" after asking the plug-in for its editor (with
// "editor": on a parent window no server knows, as a host without a display would). On the way it
// asks what hosts ask first and reports the answers: VST2 "hasEditor <flag at load> <flag after
// effOpen>" and "rect <width>x<height>" or "rect none" for effEditGetRect (asked whatever the
// flag says); VST3 "view 0" without a view, else "platform <X11 embedding supported: 0 or 1>"
// and "rect ..." for the view's getSize. An editor that did not open is not closed, and a view
// refused is kept, until the plug-in is unloaded, as hosts do. SIGTERM ends it: the plug-in is stopped and unloaded,
// "unloaded x <X server connections left>" reported, and the exit code is 0.
#include "host/support/Vst3Module.h"
#include "host/support/Vst3StereoBlock.h"

#include <pluginterfaces/gui/iplugview.h>
#include <pluginterfaces/vst/ivstaudioprocessor.h>
#include <pluginterfaces/vst2.x/aeffectx.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <thread>

#include <dirent.h>
#include <dlfcn.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace
{
    constexpr int blockSize = 128;
    constexpr double sampleRate = 48000.0;
    constexpr int reportEvery = 25;

    std::atomic<bool> ending { false };

    /** A window number no X server hands out to a client's windows (it has no client bits). */
    void* const unknownParentWindow = reinterpret_cast<void*> (std::uintptr_t { 0x1f });

    void report (const std::string& line)
    {
        const auto text = line + "\n";
        [[maybe_unused]] const auto written = write (3, text.data(), text.size());
    }

    std::string rectReport (int width, int height)
    {
        return "rect " + std::to_string (width) + "x" + std::to_string (height);
    }

    /** This process's sockets connected to an X server's (their peer is bound to an X display's
        socket name, in the file system or the abstract namespace). */
    int countXConnections()
    {
        int count = 0;

        if (auto* folder = opendir ("/proc/self/fd"))
        {
            while (auto* entry = readdir (folder))
            {
                sockaddr_un address {};
                socklen_t length = sizeof (address);
                const auto fd = std::atoi (entry->d_name);

                if (entry->d_name[0] == '.' || getpeername (fd, reinterpret_cast<sockaddr*> (&address), &length) != 0
                     || address.sun_family != AF_UNIX || length <= offsetof (sockaddr_un, sun_path))
                    continue;

                const std::string name (address.sun_path, length - offsetof (sockaddr_un, sun_path));

                if (name.find (".X11-unix/X") != std::string::npos)
                    ++count;
            }

            closedir (folder);
        }

        return count;
    }

    /** One format's plug-in, loaded, prepared and processing. */
    struct LoadedPlugin
    {
        virtual ~LoadedPlugin() = default;
        virtual bool isLoaded() const = 0;
        virtual void process (const float* const* input, float* const* output) = 0;
        virtual bool openEditor() = 0;
    };

    struct Vst3Plugin final : LoadedPlugin
    {
        explicit Vst3Plugin (const char* bundle) : module (juce::File (bundle))
        {
            using namespace Steinberg;

            if (! module.isLoaded())
                return;

            module.getComponent()->queryInterface (Vst::IAudioProcessor::iid, (void**) &processor);

            if (processor == nullptr)
                return;

            Vst::ProcessSetup setup { Vst::kRealtime, Vst::kSample32, blockSize, sampleRate };
            processor->setupProcessing (setup);
            module.getComponent()->setActive (true);
            processor->setProcessing (true);
        }

        ~Vst3Plugin() override
        {
            if (refusedView != nullptr)
                refusedView->release();

            if (processor == nullptr)
                return;

            processor->setProcessing (false);
            module.getComponent()->setActive (false);
            processor->release();
        }

        bool isLoaded() const override    { return processor != nullptr; }

        void process (const float* const* input, float* const* output) override
        {
            movra_test::Vst3StereoBlock block (input, output, blockSize);
            processor->process (block.data);
        }

        bool openEditor() override
        {
            using namespace Steinberg;
            auto* view = module.getController()->createView (Vst::ViewType::kEditor);
            report (view != nullptr ? "view 1" : "view 0");

            if (view == nullptr)
                return false;

            report (std::string ("platform ") + (view->isPlatformTypeSupported (kPlatformTypeX11EmbedWindowID) == kResultTrue ? "1" : "0"));

            ViewRect size;
            report (view->getSize (&size) == kResultTrue ? rectReport (size.getWidth(), size.getHeight()) : "rect none");

            const auto attached = view->attached (unknownParentWindow, kPlatformTypeX11EmbedWindowID) == kResultOk;

            if (! attached)
            {
                // Kept as a host keeps what it was given, until the plug-in goes.
                refusedView = view;
                return false;
            }

            view->removed();
            view->release();
            return true;
        }

        movra_test::Vst3Module module;
        Steinberg::Vst::IAudioProcessor* processor = nullptr;
        Steinberg::IPlugView* refusedView = nullptr;
    };

    struct Vst2Plugin final : LoadedPlugin
    {
        explicit Vst2Plugin (const char* binary)
        {
            library = dlopen (binary, RTLD_NOW | RTLD_LOCAL);

            using EntryPoint = AEffect* (*) (audioMasterCallback);
            auto entry = library != nullptr ? reinterpret_cast<EntryPoint> (dlsym (library, "VSTPluginMain")) : nullptr;
            effect = entry != nullptr ? entry (answerPlugin) : nullptr;

            if (effect == nullptr)
                return;

            hasEditorAtLoad = (effect->flags & effFlagsHasEditor) != 0;
            dispatch (effOpen);
            dispatch (effSetSampleRate, 0, nullptr, (float) sampleRate);
            dispatch (effSetBlockSize, blockSize);
            dispatch (effMainsChanged, 1);
            dispatch (effStartProcess);
        }

        ~Vst2Plugin() override
        {
            if (effect != nullptr)
            {
                dispatch (effStopProcess);
                dispatch (effMainsChanged, 0);
                dispatch (effClose);
            }

            if (library != nullptr)
                dlclose (library);
        }

        bool isLoaded() const override    { return effect != nullptr; }

        void process (const float* const* input, float* const* output) override
        {
            effect->processReplacing (effect, const_cast<float**> (input), const_cast<float**> (output), blockSize);
        }

        bool openEditor() override
        {
            const auto hasEditor = (effect->flags & effFlagsHasEditor) != 0;
            report (std::string ("hasEditor ") + (hasEditorAtLoad ? "1 " : "0 ") + (hasEditor ? "1" : "0"));

            // A host may ask for the size whatever the flag says, and before it opens the editor.
            ERect* rect = nullptr;
            const auto answered = dispatch (effEditGetRect, 0, &rect) != 0;
            report (answered && rect != nullptr ? rectReport (rect->right - rect->left, rect->bottom - rect->top) : "rect none");

            if (! hasEditor)
                return false;

            // A host closes only an editor that opened; whatever the plug-in made for the size
            // lives on until the plug-in goes.
            if (dispatch (effEditOpen, 0, unknownParentWindow) == 0)
                return false;

            dispatch (effEditIdle);
            dispatch (effEditClose);
            return true;
        }

        t_fstPtrInt dispatch (int opcode, t_fstPtrInt value = 0, void* pointer = nullptr, float option = 0.0f)
        {
            return effect->dispatcher (effect, opcode, 0, value, pointer, option);
        }

        static t_fstPtrInt answerPlugin (AEffect*, int opcode, int, t_fstPtrInt, void*, float)
        {
            return opcode == audioMasterVersion ? kVstVersion : 0;
        }

        void* library = nullptr;
        AEffect* effect = nullptr;
        bool hasEditorAtLoad = false;
    };

    std::unique_ptr<LoadedPlugin> load (const std::string& format, const char* module)
    {
        if (format == "VST3")
            return std::make_unique<Vst3Plugin> (module);

        if (format == "VST2")
            return std::make_unique<Vst2Plugin> (module);

        return {};
    }
}

int main (int argc, char** argv)
{
    if (argc < 3)
    {
        std::fprintf (stderr, "usage: movra_headless_host VST3|VST2 <module> [editor]\n");
        return 2;
    }

    std::signal (SIGTERM, [] (int) { ending = true; });

    auto plugin = load (argv[1], argv[2]);

    if (plugin == nullptr || ! plugin->isLoaded())
        return 1;

    if (argc > 3 && std::string (argv[3]) == "editor")
        report ("editor " + std::to_string (plugin->openEditor() ? 1 : 0));

    float inputs[2][blockSize], outputs[2][blockSize];
    const float* input[] = { inputs[0], inputs[1] };
    float* output[] = { outputs[0], outputs[1] };
    long processed = 0, audible = 0;

    while (! ending)
    {
        for (int i = 0; i < blockSize; ++i)
            inputs[0][i] = inputs[1][i] = 0.5f * (float) std::sin (2.0 * M_PI * 440.0 * (double) (processed * blockSize + i) / sampleRate);

        plugin->process (input, output);
        ++processed;

        if (std::any_of (outputs[0], outputs[0] + blockSize, [] (float s) { return std::abs (s) > 1.0e-4f; }))
            ++audible;

        if (processed % reportEvery == 0)
            report ("blocks " + std::to_string (processed) + " audible " + std::to_string (audible)
                    + " x " + std::to_string (countXConnections()));

        // About an audio device's pace.
        std::this_thread::sleep_for (std::chrono::milliseconds (2));
    }

    plugin.reset();
    report ("unloaded x " + std::to_string (countXConnections()));
    return 0;
}
