#include "MovraProcessor.h"

#include "framework/core/ParamBool.h"
#include "framework/core/ParamFloat.h"
#include "framework/core/ParamInt.h"

MovraProcessor::MovraProcessor()
{
    auto& set = getParamSet();

    drive = new vantel::ParamFloat ("drive", "Drive", &set, 0.0, 0.0, 100.0, 0.1, "%");

    bypassFilter = new vantel::ParamBool ("bypassFilter", "Bypass Filter", &set, 0.0, "");
    bypassFilter->setValueText (0, "active");
    bypassFilter->setValueText (1, "bypassed");

    filterType = new vantel::ParamInt ("filterType", "Filter Type", &set, 0.0, 0.0, 1.0, "");
    filterType->setValueText (0, "lowpass");
    filterType->setValueText (1, "hipass");

    lowpassFreq = new vantel::ParamFloat ("lowpassFreq", "Lowpass Freq", &set, 8000.0, 20.0, 20000.0, 1.0, "Hz");
    lowpassFreq->setSkewForCentre (1000.0);

    lfoSyncOrFree = new vantel::ParamInt ("lfoSyncOrFree", "LFO Sync Or Free", &set, 0.0, 0.0, 1.0, "");
    lfoSyncOrFree->setValueText (0, "free");
    lfoSyncOrFree->setValueText (1, "sync");
    lfoSyncOrFree->meta = true;

    for (int i = 0; i < set.size(); ++i)
        set.getParam (i)->addListener (this);
}

MovraProcessor::~MovraProcessor()
{
    auto& set = getParamSet();

    for (int i = 0; i < set.size(); ++i)
        set.getParam (i)->removeListener (this);
}

void MovraProcessor::prepareToPlay (double, int)
{
}

void MovraProcessor::processAudio (juce::AudioBuffer<float>&, juce::MidiBuffer&)
{
}

void MovraProcessor::paramValueChanged (vantel::Param* param, double, double normalisedValue, int)
{
    if (param == drive)
        driveAmount.store ((float) normalisedValue);
}
