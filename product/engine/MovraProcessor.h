#pragma once

#include "MovraHiPassFilter.h"
#include "MovraLocalisedStringsManager.h"
#include "MovraLowPassFilter.h"
#include "SampleAndHoldDownsampler.h"
#include "SoftClipShaper.h"
#include "StereoLadder.h"
#include "TempoSyncDivision.h"

#include "framework/core/DryWetProcessor.h"
#include "framework/core/GainRamp.h"
#include "framework/core/LfoModulator.h"
#include "framework/core/LinearSmoother.h"
#include "framework/core/PluginProcessor.h"
#include "framework/core/SwitchableFilter.h"

#include <array>

/** The effect's processor: drive, bit crushing, downsampling and a ladder filter, each amount
    modulated by one LFO, followed by the framework's dry/wet stage.

    Parameter changes arrive on any thread through paramValueChanged, which only exchanges the
    atomics that processAudio reads (and, for the LFO's free/sync switch, writes the rate
    parameters back). The chain keeps state for at most two channels, so only mono and stereo
    main buses are accepted.
*/
class MovraProcessor : public vantel::PluginProcessor
{
public:
    MovraProcessor();
    ~MovraProcessor() override;

    //==============================================================================
    void prepareToPlay (double sampleRate, int maximumBlockSize) override;
    void releaseResources() override {}
    double getTailLengthSeconds() const override                { return 0.0; }
    bool isBusesLayoutSupported (const BusesLayout& layouts) const override;
    juce::int32 getAAXPluginIDForMainBusConfig (const juce::AudioChannelSet& mainInputLayout,
                                                const juce::AudioChannelSet& mainOutputLayout,
                                                bool idForAudioSuite) const override;

    void processAudio (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;
    int getReleaseYear() override                               { return 2016; }
    juce::String getVersionText() override;
    void paramValueChanged (vantel::Param* param, double value, double normalisedValue, int source) override;
    vantel::PluginEditor* createPluginEditor() override;

    //==============================================================================
    /** Recomputes the LFO rate from the selected division and the host's tempo and time
        signature; does nothing in free mode. Without forced, only a change of tempo or time
        signature recomputes it. */
    void updateLfoTempoSync (bool forced);

    /** The LFO rate in Hz, free or derived from the selected division. */
    float getLfoRate() const noexcept                           { return lfoTempoSync.rate.load(); }

    /** The host detected at construction decides how transport jumps are treated; a wrapper or
        test that knows better may replace it before processing starts. */
    void setHostType (juce::PluginHostType::HostType newType) noexcept { hostType.type = newType; }

    //==============================================================================
    // What paramValueChanged handed to the audio thread.
    bool isFilterActive() const noexcept                        { return filterActive.load(); }
    int getFilterType() const noexcept                          { return filterTypeIndex.load(); }
    bool isLfoSynchronised() const noexcept                     { return lfoTempoSync.syncMode.load(); }
    int getLfoShape() const noexcept                            { return waveformCode.load(); }

    MovraLocalisedStringsManager& getLocalisedStrings() noexcept { return localisedStrings; }

private:
    // The chain keeps its state for this many channels.
    static constexpr int maxChannels = 2;

    //==============================================================================
    struct SmoothedFilterParameter
    {
        SmoothedFilterParameter (float tolerance, float initialValue)
            : smoother (128, tolerance), latest (initialValue) {}

        vantel::Param* param = nullptr;
        vantel::LinearSmoother smoother;
        std::atomic<float> latest;
    };

    /** The amounts one block uses, read once at its start. */
    struct BlockSettings
    {
        float drive, driveModDepth, crush, crushModDepth, downsamp, downsampModDepth;
        float filterFreqModDepth, filterResModDepth;
        bool filterActive;
        int filterType;

        bool isAnyModulationActive() const noexcept;
    };

    struct LfoTempoSync
    {
        explicit LfoTempoSync (MovraProcessor& p) : owner (&p) {}

        MovraProcessor* owner;
        juce::AudioPlayHead::CurrentPositionInfo position;   // audio thread only
        std::atomic<bool> syncMode { false };
        std::atomic<int> numerator { 1 }, denominator { 1 };
        std::atomic<double> bpm { 120.0 };
        std::atomic<int> timeSigNumerator { 4 }, timeSigDenominator { 4 };
        std::atomic<float> rate { 0.0f };

        // The host's tempo and time signature as last read from the play head.
        std::atomic<double> hostBpm { 120.0 };
        std::atomic<int> hostTimeSigNumerator { 4 }, hostTimeSigDenominator { 4 };
    };

    //==============================================================================
    void createParameters();
    void addFilters();
    void subscribeToParameters();
    void handleSyncOrFreeChange (double normalisedValue, int source);
    float getDivisionPeriod() const noexcept;

    void ensureWorkBuffers (int numSamples);
    void resetDsp();

    BlockSettings readBlockSettings() const noexcept;
    void readHostPosition();
    bool isTransportJump (juce::int64 delta) const noexcept;
    bool processSteadyBlock (juce::AudioBuffer<float>& buffer, int numSamples, int numChannels, const BlockSettings&);
    float* prepareSecondLane (juce::AudioBuffer<float>& buffer, int numSamples, int numChannels,
                              bool highPassSelected, float (&states)[2][4]);
    void storeFilterStates (int numChannels, bool highPassSelected, const float (&states)[2][4], float cutoff, float res);
    void startOutputOnlyChannels (juce::AudioBuffer<float>& buffer, int numChannels, int numSamples);
    void copyDrySignal (const juce::AudioBuffer<float>& buffer, int numChannels, int numSamples);
    void computeLfo (int numSamples);
    void processDrive (juce::AudioBuffer<float>& buffer, int numSamples, int numChannels, const BlockSettings&);
    void processDriveBlock (juce::AudioBuffer<float>& buffer, int numSamples, int numChannels, float amount);
    void processDrivePerSample (juce::AudioBuffer<float>& buffer, int numSamples, int numChannels, float amount, float depth);
    void processCrush (juce::AudioBuffer<float>& buffer, int numSamples, int numChannels, const BlockSettings&);
    void updateCrushLevels (float amount) noexcept;
    void processDownsample (juce::AudioBuffer<float>& buffer, int numSamples, int numChannels, const BlockSettings&);
    void processFilter (juce::AudioBuffer<float>& buffer, int numSamples, int numChannels, const BlockSettings&);
    void processActiveFilter (juce::AudioBuffer<float>& buffer, int numSamples, int numChannels, const BlockSettings&);
    bool isFilterSteady (int numChannels) const noexcept;
    void processSteadyFilter (juce::AudioBuffer<float>& buffer, int numSamples, int numChannels,
                              bool highPassSelected, bool constant);
    void updateSteadyWeights (StereoLadder::Type type, float cutoff, float resonance);

    //==============================================================================
    juce::PluginHostType hostType;   // detected at construction
    juce::AudioPlayHead::CurrentPositionInfo position;
    juce::int64 previousTime = 0, lastTime = 0;
    double previousBpm = 0.0, lastBpm = 0.0;

    MovraLocalisedStringsManager localisedStrings;

    float sampleRate = 0.0f;
    int numInputChannels = 0, numOutputChannels = 0;
    int workCapacity = 0;
    juce::AudioBuffer<float> dryBuffer { 2, 512 };
    juce::AudioBuffer<float> lfoBuffer, modulationBuffer;

    vantel::Param* drive = nullptr;
    vantel::Param* driveModDepth = nullptr;
    vantel::Param* crush = nullptr;
    vantel::Param* crushModDepth = nullptr;
    vantel::Param* downsamp = nullptr;
    vantel::Param* downsampModDepth = nullptr;
    std::atomic<float> driveAmount { 0.0f }, driveModDepthAmount { 0.0f };
    std::atomic<float> crushAmount { 0.0f }, crushModDepthAmount { 0.0f };
    std::atomic<float> downsampAmount { 0.0f }, downsampModDepthAmount { 0.0f };

    vantel::Param* filterType = nullptr;
    std::atomic<int> filterTypeIndex { 1 };
    SmoothedFilterParameter lowpassFreq { 1.0f, 10000.0f }, lowpassRes { 0.01f, 0.0f };
    SmoothedFilterParameter hipassFreq { 1.0f, 10000.0f }, hipassRes { 0.01f, 0.0f };
    vantel::Param* filterFreqModDepth = nullptr;
    vantel::Param* filterResModDepth = nullptr;
    std::atomic<float> filterFreqModDepthAmount { 0.0f }, filterResModDepthAmount { 0.0f };
    vantel::Param* bypassFilter = nullptr;
    std::atomic<bool> filterActive { true };

    std::unique_ptr<vantel::DryWetProcessor> dryWet;

    vantel::Param* lfoSyncOrFree = nullptr;
    vantel::Param* lfoFreeRate = nullptr;
    vantel::Param* lfoSyncedPeriod = nullptr;
    std::atomic<bool> syncMode { false };
    vantel::Param* lfoWaveform = nullptr;
    std::atomic<int> waveformCode { 0 };

    std::array<vantel::SwitchableFilter, 2> filters;
    std::array<MovraLowPassFilter*, 2> lowPass {};
    std::array<MovraHiPassFilter*, 2> highPass {};

    // The weights of the steady filter: for unchanging coefficients, and per chunk of frames.
    std::unique_ptr<StereoLadder::Weights> steadyWeights { std::make_unique<StereoLadder::Weights>() };
    std::unique_ptr<StereoLadder::ChunkWeights> chunkWeights { std::make_unique<StereoLadder::ChunkWeights>() };
    bool steadyWeightsValid = false;
    float steadyCutoff = 0.0f, steadyResonance = 0.0f;
    StereoLadder::Type steadyType = StereoLadder::Type::lowPass;

    SoftClipShaper shaper;
    vantel::GainRamp inputRamp, dryRamp, wetRamp;
    juce::AudioBuffer<float> driveBuffer;   // as long as the work buffers
    float cachedDrive = 0.0f, dryFactor = 1.0f, inputGain = 1.0f;
    float crushBits = 24.0f, crushLevels = 8388608.0f;
    SampleAndHoldDownsampler downsampler;
    vantel::LfoModulator lfo;
    float lastLfoRate = 0.0f;
    juce::IIRCoefficients lfoSmoothingCoefficients;
    juce::SingleThreadedIIRFilter lfoSmoothing;   // audio thread only: no lock per block

    LfoTempoSync lfoTempoSync { *this };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MovraProcessor)
};
