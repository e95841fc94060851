#include "FuzzSupport.h"

#include "framework/core/SafeText.h"
#include "plugin/PluginFactory.h"

#include <cstdio>
#include <cstdlib>

namespace movra_fuzz
{

void initialiseOnce()
{
    static bool done = false;

    if (done)
        return;

    done = true;

    auto base = juce::File::getSpecialLocation (juce::File::tempDirectory)
                    .getNonexistentChildFile ("movra-fuzz", {}, false);

    for (auto* sub : { "home", "config", "data", "shared" })
        base.getChildFile (sub).createDirectory();

    ::setenv ("HOME", base.getChildFile ("home").getFullPathName().toRawUTF8(), 1);
    ::setenv ("XDG_CONFIG_HOME", base.getChildFile ("config").getFullPathName().toRawUTF8(), 1);
    ::setenv ("XDG_DATA_HOME", base.getChildFile ("data").getFullPathName().toRawUTF8(), 1);
    ::setenv ("XDG_DATA_DIRS", base.getChildFile ("shared").getFullPathName().toRawUTF8(), 1);

    juce::initialiseJuce_GUI();
}

std::unique_ptr<vantel::PluginProcessor> createProcessor()
{
    std::unique_ptr<juce::AudioProcessor> p (createPluginFilter());
    auto* typed = dynamic_cast<vantel::PluginProcessor*> (p.get());

    if (typed == nullptr)
        fail ("the factory made no framework processor");

    p.release();
    return std::unique_ptr<vantel::PluginProcessor> (typed);
}

void checkParamsInRange (vantel::PluginProcessor& processor)
{
    auto& set = processor.getParamSet();

    for (int i = 0; i < set.size(); ++i)
    {
        auto* p = set.getParam (i);
        const auto v = p->getValue();

        if (! (v >= juce::jmin (p->getMinimum(), p->getMaximum()) && v <= juce::jmax (p->getMinimum(), p->getMaximum())))
        {
            std::fprintf (stderr, "parameter %s out of range: %f\n", p->getID().toRawUTF8(), v);
            fail ("parameter out of range");
        }
    }
}

juce::String stateText (vantel::PluginProcessor& processor)
{
    juce::MemoryBlock block;
    processor.getStateInformation (block);
    return block.toBase64Encoding();
}

juce::String textFrom (const void* data, size_t size)
{
    return vantel::SafeText::fromBytes (data, size);
}

void fail (const char* what)
{
    std::fprintf (stderr, "invariant broken: %s\n", what);
    std::abort();
}

} // namespace movra_fuzz
