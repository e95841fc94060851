/*
 * Clears the process-wide translation mappings whenever a test ends.
 */
#include "TranslationReset.h"

#include <juce_core/juce_core.h>

namespace movra_test
{

void TranslationReset::OnTestEnd (const ::testing::TestInfo&)
{
    juce::LocalisedStrings::setCurrentMappings (nullptr);
}

} // namespace movra_test
