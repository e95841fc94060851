#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace vantel
{

/** Helpers that select a file in a juce::FileTreeComponent whose folders are still being read. */
struct FileTreeFileSelector
{
    /** Opens a file tree step by step, on a 10 ms timer, until a folder several levels down is
        shown and selected, then scrolls it into view.

        The tree reads its folders on another thread, so the target may not be listed yet: every
        tick asks the tree to select it (the tree opens the folders on the way as far as they
        have been read) and opens the selected item. A tick that gets no nearer to the target
        uses up one of as many steps as the target's path has parts; when they run out, the
        selected item is scrolled into view and the selector stops. It stops at once when the
        tree is deleted.
    */
    class SelectDeeplyNestedFile : private juce::Timer
    {
    public:
        SelectDeeplyNestedFile (juce::FileTreeComponent* tree, const juce::File& target);
        ~SelectDeeplyNestedFile() override;

        const juce::File& getTarget() const noexcept    { return target; }
        bool isSelecting() const noexcept               { return isTimerRunning(); }
        int getStepsLeft() const noexcept               { return stepsLeft; }

        /** The number of parts of a path, split at the platform's separator. */
        static int countPathParts (const juce::File& file);

    private:
        void timerCallback() override;
        int getDepthShown() const;

        juce::Component::SafePointer<juce::FileTreeComponent> tree;
        const juce::File target;
        int stepsLeft;
        int depthShown = -1;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SelectDeeplyNestedFile)
    };
};

} // namespace vantel
