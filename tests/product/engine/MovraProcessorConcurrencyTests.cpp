// Host automation on one thread while the audio thread processes: everything the chain reads
// crosses through atomics (run under ThreadSanitizer by the test script).
#include "MovraProcessorTestSupport.h"

#include <gtest/gtest.h>
#include <atomic>
#include <thread>

using namespace movra_test;

TEST (MovraProcessorConcurrency, AutomationOfEveryParameterWhileProcessing)
{
    auto processor = createProcessor();
    prepare (*processor, 48000.0, 128);

    TestPlayHead playHead;
    playHead.info.setIsPlaying (true);
    processor->setPlayHead (&playHead);

    std::atomic<bool> done { false };
    std::atomic<int> blocksProcessed { 0 };

    std::thread automation ([&]
    {
        juce::Random random (3);
        auto& params = processor->getParamSet();

        for (int i = 0; i < 3000 || blocksProcessed.load() < 300; ++i)
        {
            auto* p = params.getParam (random.nextInt (params.size()));
            p->setFromHost (random.nextFloat(), vantel::paramSourceHost, nullptr);
        }

        done = true;
    });

    auto buffer = makeNoise (2, 128, 1.0f);
    juce::int64 time = 0;
    bool allFinite = true;

    while (! done.load())
    {
        playHead.info.setTimeInSamples (time);
        playHead.info.setPpqPosition ((double) time / 24000.0);
        time += 128;
        process (*processor, buffer);
        ++blocksProcessed;

        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < 128; ++i)
                allFinite = allFinite && std::isfinite (buffer.getSample (c, i));

        buffer = makeNoise (2, 128, 1.0f, (int) (time & 0xffff) + 1);
    }

    automation.join();
    processor->setPlayHead (nullptr);
    EXPECT_TRUE (allFinite);
}
