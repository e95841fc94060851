#include "support/BrowserTestSupport.h"

#include "framework/editor/FileTreeFileSelector.h"
#include "framework/editor/PresetsBanksTreeComponent.h"

using movra_test::waitUntil;
using vantel::PresetsBanksTreeComponent;
using vantel::test::DesktopHost;

namespace
{
    struct BankRecorder : PresetsBanksTreeComponent::Listener
    {
        BankRecorder (juce::StringArray& logToUse, juce::String tagToUse) : log (logToUse), tag (tagToUse) {}

        void presetsBankSelected (PresetsBanksTreeComponent* tree) override
        {
            log.add (tag + " " + tree->getSelectedFolder().getFileName());
        }

        juce::StringArray& log;
        juce::String tag;
    };

    // The tree reads its folders on its own thread, hence the suite's name.
    class BanksTreeConcurrency : public vantel::test::BrowserTest
    {
    protected:
        BanksTreeConcurrency()
        {
            for (int i = 0; i < 30; ++i)
                root().getChildFile ("bank " + juce::String (i).paddedLeft ('0', 2)).createDirectory();

            root().getChildFile ("zz/a/b/c").createDirectory();
            root().getChildFile (".hidden/x").createDirectory();
        }

        juce::File root() const     { return userFolder(); }

        /** The tree item of a folder, once the tree shows it. */
        static juce::TreeViewItem* itemOf (juce::FileTreeComponent& tree, const juce::File& folder)
        {
            std::function<juce::TreeViewItem* (juce::TreeViewItem*)> find = [&] (juce::TreeViewItem* item) -> juce::TreeViewItem*
            {
                if (item == nullptr)
                    return nullptr;

                if (juce::File (item->getUniqueName()) == folder)
                    return item;

                for (int i = 0; i < item->getNumSubItems(); ++i)
                    if (auto* found = find (item->getSubItem (i)))
                        return found;

                return nullptr;
            };

            return find (tree.getRootItem());
        }
    };
}

TEST_F (BanksTreeConcurrency, AFolderFourLevelsDownSettlesSelectedAndScrolledIntoView)
{
    PresetsBanksTreeComponent tree (root(), 2);
    DesktopHost host (tree, lf, 200, 120);
    juce::StringArray log;
    BankRecorder recorder (log, "bank");
    tree.addListener (&recorder);

    EXPECT_EQ (tree.getThread().getThreadName(), "Presets Navigator thread");
    EXPECT_TRUE (tree.getThread().isThreadRunning());

    const auto deep = root().getChildFile ("zz/a/b/c");
    ASSERT_TRUE (tree.selectFolder (deep));
    ASSERT_TRUE (waitUntil ([&] { return tree.getSelectedFolder() == deep && ! tree.isSelectingFolder(); }));

    auto& fileTree = tree.getFileTree();
    auto* item = fileTree.getSelectedItem (0);
    ASSERT_NE (item, nullptr);

    const auto area = item->getItemPosition (true);
    EXPECT_GT (fileTree.getViewport()->getViewPositionY(), 0);
    EXPECT_GE (area.getY(), 0);
    EXPECT_LE (area.getY() + fileTree.getItemHeight(), fileTree.getViewport()->getViewHeight());
    EXPECT_EQ (log, juce::StringArray ("bank c"));
    EXPECT_EQ ((int) fileTree.getProperties()["iconFolderStyle"], 2);

    tree.removeListener (&recorder);
}

TEST_F (BanksTreeConcurrency, SelectingTheRootAFolderOutsideItOrNothingChangesNothing)
{
    PresetsBanksTreeComponent tree (root(), 2);
    juce::StringArray log;
    BankRecorder recorder (log, "bank");
    tree.addListener (&recorder);

    for (const auto& folder : { root(), folders.common, root().getChildFile ("missing"), juce::File(),
                                root().getChildFile ("zz/not-a-folder.txt") })
    {
        EXPECT_FALSE (tree.selectFolder (folder)) << folder.getFullPathName();
        EXPECT_FALSE (tree.isSelectingFolder());
    }

    EXPECT_EQ (tree.getSelectedFolder(), juce::File());
    EXPECT_TRUE (log.isEmpty());

    // A root that does not exist is ignored too.
    tree.setRootFolder (root().getChildFile ("missing"));
    EXPECT_EQ (tree.getRootFolder(), root());
    tree.removeListener (&recorder);
}

TEST_F (BanksTreeConcurrency, AClickReportsOnceToEveryListenerNewestFirstAndAVanishedFolderReportsNothing)
{
    PresetsBanksTreeComponent tree (root(), 3);
    DesktopHost host (tree, lf, 200, 300);
    juce::StringArray log;
    BankRecorder first (log, "first"), second (log, "second");
    tree.addListener (&first);
    tree.addListener (&second);
    tree.addListener (&first);
    tree.addListener (nullptr);

    auto& fileTree = tree.getFileTree();
    const auto bank3 = root().getChildFile ("bank 03"), bank5 = root().getChildFile ("bank 05");
    // The navigator thread lists the folders a few at a time, in the order the file system gives
    // them, and the tree lays its rows out on a later message: wait for all 31 folders (30
    // banks and "zz"), then for that layout.
    ASSERT_TRUE (waitUntil ([&]
    {
        auto* rootItem = fileTree.getRootItem();
        return rootItem != nullptr && rootItem->getNumSubItems() == 31
            && itemOf (fileTree, bank3) != nullptr && itemOf (fileTree, bank5) != nullptr;
    }));
    ASSERT_TRUE (movra_test::waitForPostedMessages());

    host.click (fileTree, itemOf (fileTree, bank3)->getItemPosition (true).getCentre());
    EXPECT_EQ (log, juce::StringArray ({ "second bank 03", "first bank 03" }));
    EXPECT_EQ (tree.getSelectedFolder(), bank3);

    ASSERT_TRUE (bank5.deleteRecursively());
    log.clear();
    host.pause();
    auto* vanished = itemOf (fileTree, bank5);
    ASSERT_NE (vanished, nullptr);
    host.click (fileTree, vanished->getItemPosition (true).getCentre());
    EXPECT_TRUE (log.isEmpty());

    tree.removeListener (&first);
    tree.removeListener (&second);
}

TEST_F (BanksTreeConcurrency, OnlyAnOpaqueTreeDrawsTheHalfPixelCorrectionOverItsOutline)
{
    lf.setHiResUI (true);
    lf.setColour (juce::TextEditor::outlineColourId, juce::Colour (0xff202020));

    struct Case { juce::uint32 background; bool opaque; };

    for (auto c : { Case { 0xffe0e0e0, true }, Case { 0x80e0e0e0, false } })
    {
        lf.setColour (juce::TreeView::backgroundColourId, juce::Colour (c.background));
        PresetsBanksTreeComponent tree (root(), 2);
        tree.setLookAndFeel (&lf);
        tree.setBounds (0, 0, 100, 80);
        EXPECT_EQ (tree.isOpaque(), c.opaque);

        juce::Image image (juce::Image::ARGB, 100, 80, true);
        {
            juce::Graphics g (image);
            tree.paint (g);
        }

        const auto edge = image.getPixelAt (0, 40);

        if (c.opaque)
            EXPECT_GT (edge.getRed(), 0x20) << "the background's half pixel lies over the outline";
        else
            EXPECT_EQ (edge.getARGB(), 0xff202020u);

        tree.setLookAndFeel (nullptr);
    }
}

TEST_F (BanksTreeConcurrency, TheSelectorGivesUpOnAFolderTheTreeNeverShows)
{
    EXPECT_EQ (vantel::FileTreeFileSelector::SelectDeeplyNestedFile::countPathParts (juce::File ("/a/b/c")), 3);

    PresetsBanksTreeComponent tree (root(), 2);
    const auto hidden = root().getChildFile (".hidden/x");

    // Hidden folders are not listed, so this one never shows up.
    vantel::FileTreeFileSelector::SelectDeeplyNestedFile selector (&tree.getFileTree(), hidden);
    ASSERT_TRUE (waitUntil ([&] { return ! selector.isSelecting(); }));
    EXPECT_EQ (selector.getStepsLeft(), 0);
    EXPECT_NE (tree.getSelectedFolder(), hidden);
}

TEST_F (BanksTreeConcurrency, ASelectorStopsWhenItsTreeIsGoneAndATreeCanGoWhileItScans)
{
    auto tree = std::make_unique<PresetsBanksTreeComponent> (root(), 2);
    vantel::FileTreeFileSelector::SelectDeeplyNestedFile selector (&tree->getFileTree(), root().getChildFile ("zz/a/b/c"));

    // The tree goes while its thread is still reading and its own selector is pending.
    tree->selectFolder (root().getChildFile ("zz/a"));
    tree.reset();

    EXPECT_TRUE (waitUntil ([&] { return ! selector.isSelecting(); }));
}

// A step of the tree's thread held up when the tree goes (a folder on a busy disk, a thread the
// machine has not run for a while), as when a host closes the editor on a busy machine: the tree
// waits for the step to end. It gave its thread a second and then killed it, which left the
// thread's locks held and crashed the host (a validator's editor test did so beside other work).
TEST_F (BanksTreeConcurrency, ClosingWaitsForAStepHeldUpAndNeverKillsTheThread)
{
    struct HeldUpStep : juce::TimeSliceClient
    {
        int useTimeSlice() override
        {
            started = true;
            juce::Thread::sleep (1500);
            finished = true;
            return -1;
        }

        std::atomic<bool> started { false }, finished { false };
    };

    HeldUpStep step;
    auto tree = std::make_unique<PresetsBanksTreeComponent> (root(), 2);
    tree->getThread().addTimeSliceClient (&step);
    ASSERT_TRUE (movra_test::waitUntilOffMessageThread ([&] { return step.started.load(); }));

    tree.reset();
    EXPECT_TRUE (step.finished) << "the tree's thread was killed in the middle of a step";
}
