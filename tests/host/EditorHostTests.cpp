#include "support/HostTestSupport.h"

#include <gtest/gtest.h>

using movra_test::PluginFormat;

// The host asks the built module for its editor twice in a row; each opens at the product's
// default size and closes without disturbing the next.
TEST (EditorHost, BuiltModulesOpenTheirEditorAtTheDefaultSize)
{
    for (auto format : { PluginFormat::vst3, PluginFormat::vst2 })
    {
        auto plugin = movra_test::loadBuiltPlugin (format);
        ASSERT_NE (plugin, nullptr) << movra_test::formatName (format);
        EXPECT_TRUE (plugin->hasEditor()) << movra_test::formatName (format);

        for (int round = 0; round < 2; ++round)
        {
            std::unique_ptr<juce::AudioProcessorEditor> editor (plugin->createEditorIfNeeded());
            ASSERT_NE (editor, nullptr) << movra_test::formatName (format);

            // A fixed ratio of 2.37 may take a pixel off the width (316 x 2.37 = 748.9).
            EXPECT_NEAR (editor->getWidth(), 750, 1) << movra_test::formatName (format);
            EXPECT_EQ (editor->getHeight(), 316) << movra_test::formatName (format);

            plugin->editorBeingDeleted (editor.get());
            editor.reset();
            ASSERT_TRUE (movra_test::waitForPostedMessages());
        }
    }
}
