// The built VST3, loaded by a host, against the chain written out once more in double precision
// (tests/product/engine/MovraReferenceChain.h): for a table of patches at 44.1, 48 and 96 kHz,
// every output sample stays within 1e-5 of the reference (1e-4 at full resonance and with the
// cutoff near the Nyquist frequency, where the filter amplifies every rounding).
#include "support/HostTestSupport.h"
#include "support/MovraHostParameters.h"
#include "product/engine/MovraReferenceChain.h"

#include <gtest/gtest.h>

using namespace movra_test;

namespace
{
    struct Setting { const char* id; double value; };
    struct Change { int block; Setting setting; };

    struct Patch
    {
        std::string name;
        std::vector<Setting> settings;
        std::vector<Change> changes = {};
        bool playing = false;
        int blockSize = 512;
    };

    constexpr int numBlocks = 48;
    constexpr double bpm = 137.0;

    // The stage on its own: dry muted, wet at unity, the filter bypassed.
    std::vector<Setting> alone (std::initializer_list<Setting> settings)
    {
        std::vector<Setting> s { { "bypassDrySignal", 1.0 }, { "wet", 0.0 }, { "bypassFilter", 1.0 } };
        s.insert (s.end(), settings);
        return s;
    }

    std::vector<Setting> everyDepth (std::initializer_list<Setting> settings)
    {
        std::vector<Setting> s { { "drive", 50.0 }, { "crush", 50.0 }, { "downsamp", 30.0 }, { "lowpassRes", 0.5 },
                                 { "driveModDepth", 100.0 }, { "crushModDepth", 100.0 }, { "downsampModDepth", 100.0 },
                                 { "filterFreqModDepth", 100.0 }, { "filterResModDepth", 100.0 } };
        s.insert (s.end(), settings);
        return s;
    }

    enum class Group { stages, filters, modulation };

    void addStagePatches (std::vector<Patch>& list)
    {
        list.push_back ({ "defaults", {} });

        for (double amount : { 20.0, 50.0, 100.0 })
        {
            const auto a = juce::String (amount).toStdString();
            list.push_back ({ "drive " + a, alone ({ { "drive", amount } }) });
            list.push_back ({ "crush " + a, alone ({ { "crush", amount } }) });
            list.push_back ({ "downsample " + a, alone ({ { "downsamp", amount } }) });
        }

        list.push_back ({ "drive 70 modulated", alone ({ { "drive", 70.0 }, { "driveModDepth", 100.0 }, { "lfoFreeRate", 3.0 } }) });
        list.push_back ({ "crush 60 modulated", alone ({ { "crush", 60.0 }, { "crushModDepth", 80.0 }, { "lfoFreeRate", 3.0 } }) });
        list.push_back ({ "downsample 40 modulated", alone ({ { "downsamp", 40.0 }, { "downsampModDepth", 100.0 }, { "lfoFreeRate", 3.0 } }) });

        // Over the limiter's threshold, then under it for its holds and release steps.
        list.push_back ({ "loud, then quiet (limiter)", { { "dry", 18.0 }, { "wet", 18.0 } },
                          { { 16, { "dry", -3.0 } }, { 16, { "wet", -3.0 } } } });
    }

    void addFilterPatches (std::vector<Patch>& list)
    {
        for (int type : { 0, 1 })
        {
            for (double frequency : { 20.0, 1000.0, 8000.0, 20000.0 })
            {
                for (double resonance : { 0.0, 0.5, 0.9, 1.0 })
                {
                    const auto name = std::string (type == 0 ? "low-pass " : "high-pass ") + juce::String (frequency).toStdString()
                                    + " Hz, resonance " + juce::String (resonance).toStdString();
                    list.push_back ({ name, { { "bypassDrySignal", 1.0 }, { "wet", 0.0 }, { "filterType", (double) type },
                                              { type == 0 ? "lowpassFreq" : "hipassFreq", frequency },
                                              { type == 0 ? "lowpassRes" : "hipassRes", resonance } } });
                }
            }
        }

        list.push_back ({ "filter type switched", { { "lowpassFreq", 3000.0 }, { "hipassFreq", 500.0 }, { "hipassRes", 0.7 } },
                          { { 16, { "filterType", 1.0 } }, { 32, { "filterType", 0.0 } } } });
        list.push_back ({ "filter bypassed and back", { { "lowpassFreq", 600.0 }, { "lowpassRes", 0.8 } },
                          { { 12, { "bypassFilter", 1.0 } }, { 24, { "lowpassFreq", 3000.0 } }, { 30, { "bypassFilter", 0.0 } } } });
    }

    void addModulationPatches (std::vector<Patch>& list)
    {
        const char* shapes[] = { "sine", "square", "triangle" };

        for (int shape = 0; shape < 3; ++shape)
        {
            list.push_back ({ std::string (shapes[shape]) + " LFO, free", everyDepth ({ { "lfoWaveform", (double) shape }, { "lfoFreeRate", 7.0 } }) });
            list.push_back ({ std::string (shapes[shape]) + " LFO, synchronised", everyDepth ({ { "lfoWaveform", (double) shape }, { "lfoSyncOrFree", 1.0 },
                                                                                                 { "lfoSyncedPeriod", 25.0 } }), {}, true });
        }

        list.push_back ({ "everything modulated", everyDepth ({ { "lfoFreeRate", 5.0 } }) });
        list.push_back ({ "everything modulated, blocks of 100", everyDepth ({ { "lfoFreeRate", 5.0 } }), {}, false, 100 });
        list.push_back ({ "everything modulated, high-pass, blocks of 7", everyDepth ({ { "lfoFreeRate", 9.0 }, { "filterType", 1.0 },
                                                                                          { "hipassFreq", 2000.0 } }), {}, false, 7 });
    }

    std::vector<Patch> patches (Group group)
    {
        std::vector<Patch> list;

        if (group == Group::stages)
            addStagePatches (list);
        else if (group == Group::filters)
            addFilterPatches (list);
        else
            addModulationPatches (list);

        return list;
    }

    double toleranceFor (const ReferencePatch& p, double sampleRate)
    {
        const bool highPass = p.filterType == 1;
        const auto resonance = highPass ? p.hipassRes : p.lowpassRes;
        const auto cutoff = highPass ? p.hipassFreq : p.lowpassFreq;
        return (resonance >= 1.0 || cutoff >= 0.4 * sampleRate) ? 1.0e-4 : 1.0e-5;
    }

    void apply (ReferencePatch& p, const juce::String& id, double v)
    {
        if (id == "dry") p.dry = v;
        else if (id == "wet") p.wet = v;
        else if (id == "bypassDrySignal") p.bypassDrySignal = v > 0.5;
        else if (id == "bypassWetSignal") p.bypassWetSignal = v > 0.5;
        else if (id == "drive") p.drive = v;
        else if (id == "driveModDepth") p.driveModDepth = v;
        else if (id == "crush") p.crush = v;
        else if (id == "crushModDepth") p.crushModDepth = v;
        else if (id == "downsamp") p.downsamp = v;
        else if (id == "downsampModDepth") p.downsampModDepth = v;
        else if (id == "bypassFilter") p.bypassFilter = v > 0.5;
        else if (id == "filterType") p.filterType = (int) v;
        else if (id == "lowpassFreq") p.lowpassFreq = v;
        else if (id == "lowpassRes") p.lowpassRes = v;
        else if (id == "hipassFreq") p.hipassFreq = v;
        else if (id == "hipassRes") p.hipassRes = v;
        else if (id == "filterFreqModDepth") p.filterFreqModDepth = v;
        else if (id == "filterResModDepth") p.filterResModDepth = v;
        else if (id == "lfoSyncOrFree") p.sync = v > 0.5;
        else if (id == "lfoFreeRate") p.lfoFreeRate = v;
        else if (id == "lfoSyncedPeriod") p.lfoSyncedPeriod = (int) v;
        else if (id == "lfoWaveform") p.lfoWaveform = (int) v;
        else ADD_FAILURE() << "no such parameter in the reference: " << id;
    }

    struct MovingPlayHead : juce::AudioPlayHead
    {
        juce::Optional<PositionInfo> getPosition() const override   { return info; }
        PositionInfo info;
    };

    struct Result { bool matched = true; double largestError = 0.0; size_t mostCopies = 1; };

    Result runCase (const Patch& patch, double sampleRate)
    {
        Result result;
        auto plugin = loadBuiltPlugin (PluginFormat::vst3, sampleRate, 512);

        if (plugin == nullptr)
            return { false };

        ReferencePatch reference;

        for (const auto& s : patch.settings)
            apply (reference, s.id, setHostedParameter (*plugin, s.id, s.value));

        MovingPlayHead playHead;
        playHead.info.setIsPlaying (patch.playing);
        playHead.info.setBpm (bpm);
        playHead.info.setTimeSignature (juce::AudioPlayHead::TimeSignature { 4, 4 });
        plugin->setPlayHead (&playHead);

        ReferenceFollower follower (sampleRate, 2, reference);
        juce::Random random (3);
        juce::AudioBuffer<float> buffer (2, patch.blockSize);
        juce::MidiBuffer midi;
        const auto blocks = numBlocks * 512 / patch.blockSize;

        for (int block = 0; block < blocks; ++block)
        {
            const auto time = (juce::int64) block * patch.blockSize;
            playHead.info.setTimeInSamples (time);
            playHead.info.setPpqPosition ((double) time / sampleRate * bpm / 60.0);

            for (const auto& change : patch.changes)
            {
                if (change.block * 512 / patch.blockSize == block)
                {
                    apply (reference, change.setting.id, setHostedParameter (*plugin, change.setting.id, change.setting.value));
                    follower.setPatch (reference);
                }
            }

            for (int c = 0; c < 2; ++c)
                for (int i = 0; i < patch.blockSize; ++i)
                    buffer.setSample (c, i, 0.5f * (2.0f * random.nextFloat() - 1.0f));

            const auto input = buffer;
            plugin->processBlock (buffer, midi);

            ReferencePosition position { patch.playing, *playHead.info.getPpqPosition(), bpm, 4, 4 };
            follower.beginBlock (patch.blockSize, &position);
            const auto tolerance = toleranceFor (reference, sampleRate);

            for (int i = 0; i < patch.blockSize; ++i)
            {
                const double in[] = { input.getSample (0, i), input.getSample (1, i) };
                const double out[] = { buffer.getSample (0, i), buffer.getSample (1, i) };

                if (! follower.followFrame (in, out, tolerance))
                {
                    ADD_FAILURE() << patch.name << " at " << sampleRate << " Hz: block " << block << ", sample " << i
                                  << " misses the reference by " << follower.worstError << " (tolerance " << tolerance << ")";
                    plugin->setPlayHead (nullptr);
                    return { false, follower.worstError, follower.maxCopiesSeen };
                }

                result.largestError = std::max (result.largestError, follower.worstError);
            }
        }

        plugin->setPlayHead (nullptr);
        result.mostCopies = follower.maxCopiesSeen;
        return result;
    }

struct ReferenceMatchHost : ::testing::TestWithParam<std::tuple<double, Group>> {};

TEST_P (ReferenceMatchHost, EveryPatchStaysWithinTheToleranceOfTheReference)
{
    const auto [sampleRate, group] = GetParam();
    double largest = 0.0;
    std::string largestCase;
    size_t mostCopies = 1;

    for (const auto& patch : patches (group))
    {
        const auto result = runCase (patch, sampleRate);
        mostCopies = std::max (mostCopies, result.mostCopies);

        if (result.largestError > largest)
        {
            largest = result.largestError;
            largestCase = patch.name;
        }
    }

    std::printf ("largest difference from the reference at %g Hz: %g (%s); undecided crush roundings followed "
                 "both ways by up to %d copies\n", sampleRate, largest, largestCase.c_str(), (int) mostCopies);
}

std::string caseName (const ::testing::TestParamInfo<std::tuple<double, Group>>& info)
{
    const char* groups[] = { "Stages", "Filters", "Modulation" };
    return groups[(int) std::get<1> (info.param)] + std::to_string ((int) std::get<0> (info.param));
}

INSTANTIATE_TEST_SUITE_P (RatesAndPatches, ReferenceMatchHost,
                          ::testing::Combine (::testing::Values (44100.0, 48000.0, 96000.0),
                                              ::testing::Values (Group::stages, Group::filters, Group::modulation)),
                          caseName);

} // namespace
