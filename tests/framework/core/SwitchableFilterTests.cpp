#include "framework/core/SwitchableFilter.h"

#include <gtest/gtest.h>

#include <vector>

using namespace vantel;

namespace
{
    /** Outputs a constant, so the output of a fade shows the weights directly. */
    struct ConstantFilter : VantelFilter
    {
        explicit ConstantFilter (float v, int* counter = nullptr) : value (v), calls (counter) {}

        void prepare (float, int) override {}
        void reset() override                   { ++resets; }

        void processBlock (float* s, int n) override
        {
            if (calls != nullptr)
                ++*calls;

            std::fill (s, s + n, value);
        }

        float processSample (float) override    { return value; }

        float value;
        int* calls;
        int resets = 0;
    };

    /** A one-pole low-pass: its output depends on everything it saw before. */
    struct ReferenceOnePole : VantelFilter
    {
        explicit ReferenceOnePole (float c) : coefficient (c) {}

        void prepare (float, int) override {}
        void reset() override                   { state = 0.0f; }
        void processBlock (float* s, int n) override { for (int i = 0; i < n; ++i) s[i] = processSample (s[i]); }
        float processSample (float x) override  { state += coefficient * (x - state); return state; }

        float coefficient, state = 0.0f;
    };

    std::vector<float> runFilter (SwitchableFilter& f, std::vector<float> input, int blockSize)
    {
        for (int start = 0; start < (int) input.size(); start += blockSize)
            f.processBlock (input.data() + start, std::min (blockSize, (int) input.size() - start));

        return input;
    }
}

TEST (SwitchableFilter, SwitchingOffFadesToTheInputThenLeavesBlocksUntouched)
{
    // Input 1, filter output 0: the output is 1 - (weight of the filtered signal).
    struct Case { int blockSize; };

    for (auto blockSize : { 64, 256, 512 })
    {
        int calls = 0;
        SwitchableFilter f;
        f.addFilter (new ConstantFilter (0.0f, &calls));
        f.prepare (48000.0f, 512);
        runFilter (f, std::vector<float> (256, 1.0f), 256);   // the quiet fade after construction

        f.setEnabled (false);
        const auto out = runFilter (f, std::vector<float> (512, 1.0f), blockSize);

        for (int i = 1; i < 256; ++i)
            ASSERT_GE (out[(size_t) i], out[(size_t) i - 1]) << blockSize;

        EXPECT_EQ (out[0], 0.0f);
        EXPECT_TRUE (f.isBypassed());

        for (size_t i = 256; i < out.size(); ++i)
            ASSERT_EQ (out[i], 1.0f) << blockSize << " " << i;

        if (blockSize >= 256)
        {
            EXPECT_GT (1.0f - out[255], 0.0f);
        }
        else
        {
            // The weight at each block start: a quarter of what remains goes per 64 samples,
            // and the rest goes at once when the fade ends.
            const float weights[] = { 1.0f, 0.75f, 0.5625f, 0.421875f };

            for (int b = 0; b < 4; ++b)
                EXPECT_FLOAT_EQ (1.0f - out[(size_t) b * 64], weights[b]);
        }

        const auto callsWhenBypassed = calls;
        std::vector<float> more (64, 0.3f);
        f.processBlock (more.data(), 64);
        EXPECT_EQ (more[0], 0.3f);
        EXPECT_EQ (calls, callsWhenBypassed);
    }
}

TEST (SwitchableFilter, SwitchingOnSampleBySampleApproachesTheFilteredSignal)
{
    SwitchableFilter f;
    f.addFilter (new ConstantFilter (0.0f));
    f.prepare (48000.0f, 64);
    runFilter (f, std::vector<float> (256, 1.0f), 256);
    f.setEnabled (false);
    runFilter (f, std::vector<float> (256, 1.0f), 64);
    ASSERT_TRUE (f.isBypassed());

    const auto start = f.getEnableWeight();
    f.setEnabled (true);
    EXPECT_FALSE (f.isBypassed());

    // Input 0, filter 1 -> the output is the filtered weight.
    static_cast<ConstantFilter*> (f.getFilter (0))->value = 1.0f;
    auto expected = start;

    for (int i = 0; i < 256; ++i)
    {
        expected += (1.0f - expected) / 256.0f;
        ASSERT_NEAR (f.processSample (0.0f), expected, 1.0e-5f) << i;
    }

    EXPECT_FALSE (f.isEnableFading());
    EXPECT_EQ (f.processSample (0.0f), 1.0f);
}

TEST (SwitchableFilter, FilterChangeCrossfadesOverExactly256Samples)
{
    for (auto firstBlock : { 512, 100, 1 })
    {
        SwitchableFilter f;
        auto* a = new ConstantFilter (0.0f);
        auto* b = new ConstantFilter (1.0f);
        f.addFilter (a);
        f.addFilter (b);
        f.prepare (48000.0f, 512);

        const auto resetsBefore = b->resets;
        f.setActiveFilter (1);
        EXPECT_EQ (b->resets, resetsBefore + 1);

        std::vector<float> out (1024, 0.5f);
        f.processBlock (out.data(), firstBlock);
        f.processBlock (out.data() + firstBlock, 512);

        for (int i = 0; i < 256; ++i)
            ASSERT_FLOAT_EQ (out[(size_t) i], (float) i / 256.0f) << firstBlock << " " << i;

        for (int i = 256; i < firstBlock + 512; ++i)
            ASSERT_EQ (out[(size_t) i], 1.0f) << firstBlock << " " << i;

        EXPECT_FALSE (f.isSwitching());
    }

    // The same weights sample by sample, and an unknown index changes nothing.
    SwitchableFilter f;
    f.addFilter (new ConstantFilter (0.0f));
    f.addFilter (new ConstantFilter (1.0f));
    f.setActiveFilter (7);
    f.setActiveFilter (-1);
    EXPECT_EQ (f.getActiveIndex(), 0);

    f.setActiveFilter (1);
    float highest = 0.0f;

    for (int i = 0; i < 256; ++i)
        highest = std::max (highest, f.processSample (0.0f));

    EXPECT_FLOAT_EQ (highest, 255.0f / 256.0f);
    EXPECT_EQ (f.processSample (0.0f), 1.0f);
}

TEST (SwitchableFilter, ABlockLongerThanTheScratchGivesTheSameOutputAsShortBlocks)
{
    juce::Random random (42);
    std::vector<float> input (5000);

    for (auto& x : input)
        x = random.nextFloat() * 2.0f - 1.0f;

    auto makeFilter = [] (int preparedBlockSize)
    {
        auto f = std::make_unique<SwitchableFilter>();
        f->addFilter (new ReferenceOnePole (0.05f));
        f->addFilter (new ReferenceOnePole (0.5f));
        f->prepare (48000.0f, preparedBlockSize);
        std::vector<float> warm (300, 0.0f);
        f->processBlock (warm.data(), 300);
        f->setActiveFilter (1);
        f->setEnabled (false);
        return f;
    };

    // Both fades run during the block.
    auto shortScratch = makeFilter (64);
    auto longScratch = makeFilter ((int) input.size());
    const auto capacity = shortScratch->getCapacity();
    ASSERT_LT (capacity, (int) input.size());

    const auto a = runFilter (*shortScratch, input, (int) input.size());
    const auto b = runFilter (*longScratch, input, (int) input.size());

    EXPECT_EQ (a, b);
    EXPECT_EQ (shortScratch->getCapacity(), capacity);
    EXPECT_TRUE (shortScratch->isBypassed());
}

TEST (SwitchableFilter, WithoutFiltersOrBeforePrepareNothingBreaks)
{
    SwitchableFilter empty;
    std::vector<float> block (600, 0.25f);
    empty.processBlock (block.data(), 600);
    EXPECT_EQ (block[599], 0.25f);
    EXPECT_EQ (empty.processSample (0.5f), 0.5f);

    SwitchableFilter unprepared;
    unprepared.addFilter (new ConstantFilter (0.0f));
    unprepared.processBlock (block.data(), 600);
    EXPECT_EQ (block[0], 0.0f);
}
