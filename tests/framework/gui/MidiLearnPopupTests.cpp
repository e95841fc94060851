/*
 * Tests the MIDI learn pop-up that a learnable fader opens: the label that shows the mapped
 * controller, how the pop-up starts and ends the processor's learn, the corner marks the fader
 * paints in learn mode, and a label that follows mappings restored on another thread. Most tests
 * use a fixture that puts the fader in an editor inside a desktop window holding the foreground,
 * since the pop-up's box closes whenever the process loses it. The learn content is reached as the
 * first child of the fader's box. The box is deleted asynchronously, so tests wait on posted
 * messages and on the modal manager before checking results.
 */
#include <gtest/gtest.h>

#include "framework/gui/Fader.h"
#include "framework/gui/MidiCCLearnComponent.h"
#include "framework/gui/VantelLookAndFeel.h"
#include "framework/gui/support/DesktopMouse.h"
#include "framework/gui/support/GuiTestSupport.h"
#include "framework/gui/support/WidgetTestProcessor.h"
#include "framework/editor/EditorTestSupport.h"

#include "support/WaitUntil.h"

#include <atomic>
#include <functional>
#include <thread>
#include <vector>

using vantel::test::WidgetTestProcessor;

namespace
{
    using SafeContent = juce::Component::SafePointer<vantel::MidiCCLearnComponent>;

    juce::MouseEvent clickOn (juce::Component& c)
    {
        // Builds a single click at the component's origin from the main mouse source, so tests can
        // call mouseDown directly without a trip through the window.
        return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), {}, {}, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f,
                                 &c, &c, juce::Time::getCurrentTime(), {}, juce::Time::getCurrentTime(), 1, false);
    }

    // Keeps only learn start and stop notifications, in order, so a test can assert that a learn
    // began and ended exactly once.
    struct LearnRecorder : vantel::PluginProcessor::Listener
    {
        void midiEnabledChanged (vantel::PluginProcessor*, bool) override {}
        void midiProgramChangeEnabledChanged (vantel::PluginProcessor*, bool) override {}
        void midiChannelChanged (vantel::PluginProcessor*, int) override {}
        void midiLearnStateChanged (vantel::PluginProcessor*, bool learning) override   { states.push_back (learning); }
        std::vector<bool> states;
    };

    /** A processor, a 1000 x 300 editor with the framework look-and-feel and a learnable fader,
        in a window with the keyboard focus: a call-out box closes itself whenever the process
        is not in the foreground, as when the user has gone to another application. */
    struct LearnFixture : public ::testing::Test
    {
        LearnFixture()
        {
            // The listener is added before the recorder is cleared, so each test starts with no
            // recorded states; waiting for the foreground keeps a new box from closing at once.
            editor.setLookAndFeel (&lf);
            fader = std::make_unique<vantel::Fader> (processor, "drive");
            fader->setBounds (10, 10, 60, 120);
            editor.addAndMakeVisible (*fader);
            processor.addListener (&recorder);
            recorder.states.clear();

            window = std::make_unique<vantel::test::OnDesktop> (editor);
            editor.toFront (true);
            EXPECT_TRUE (movra_test::waitUntil ([] { return juce::Process::isForegroundProcess(); }));
        }

        ~LearnFixture() override
        {
            // The fader goes first, and the teardown it posts runs while the processor and the
            // recorder still exist; only then is the listener removed and the window closed.
            fader.reset();
            movra_test::waitForPostedMessages();
            processor.removeListener (&recorder);
            window.reset();
            editor.setLookAndFeel (nullptr);
        }

        vantel::MidiCCLearnComponent* open()
        {
            // Turns learn mode on and presses the fader, which should open the box; returns the
            // learn content, or null after recording a failure.
            fader->setMidiLearnMode (true);
            fader->mouseDown (clickOn (*fader));

            auto* box = fader->getLearnPopup();
            EXPECT_NE (box, nullptr);
            return box != nullptr ? dynamic_cast<vantel::MidiCCLearnComponent*> (box->getChildComponent (0)) : nullptr;
        }

        /** Runs the step, once, on the open pop-up and waits until its label reads the text
            (false when the pop-up has gone meanwhile). */
        bool stepShows (const std::function<void (vantel::MidiCCLearnComponent&)>& step, const juce::String& text)
        {
            // The SafePointer becomes null if the pop-up is deleted during the step or the wait,
            // so the check never reads a deleted component.
            SafeContent content (currentContent());

            if (content == nullptr)
                return false;

            step (*content);
            // The wait ends as soon as the text matches or the content is gone, and the final test
            // turns the second case into false.
            return movra_test::waitUntil ([&] { return content == nullptr || content->getLabel().getText() == text; })
                    && content != nullptr;
        }

        vantel::MidiCCLearnComponent* currentContent() const
        {
            // The same lookup as open(), without opening anything.
            auto* box = fader->getLearnPopup();
            return box != nullptr ? dynamic_cast<vantel::MidiCCLearnComponent*> (box->getChildComponent (0)) : nullptr;
        }

        // The editor's own check of the desktop's foreground window counts the test's as the host's.
        vantel::test::FakeForegroundOwner foreground;
        // Members are destroyed in reverse order, so window and fader would go before editor and
        // processor even without the destructor's explicit resets.
        WidgetTestProcessor processor;
        vantel::VantelLookAndFeel lf;
        vantel::test::SizedEditor editor { processor, 1000, 300 };
        std::unique_ptr<vantel::Fader> fader;
        LearnRecorder recorder;
        std::unique_ptr<vantel::test::OnDesktop> window;
    };
}

TEST_F (LearnFixture, PopupShowsTheMappedControllerAndFollowsTheMapper)
{
    // Mapped before opening, so the first label already shows controller 7.
    processor.getMidiMapper()->mapParam (7, "drive");

    SafeContent content (open());
    ASSERT_NE (content, nullptr);
    EXPECT_EQ (content->getWidth(), 100);
    EXPECT_EQ (content->getHeight(), 25);
    EXPECT_EQ (content->getLabel().getText(), "CC : 7");
    // Opening the pop-up makes drive the processor's learn target.
    EXPECT_EQ (processor.getMidiLearnTarget(), processor.getParamById ("drive"));
    EXPECT_TRUE (fader->isLearnPopupOpen());
    EXPECT_EQ (fader->getLearnPopup()->getParentComponent(), &editor);

    // The label follows the mapper at the pop-up's next tick, not at once.
    processor.getMidiMapper()->mapParam (21, "drive");
    // The label still shows the old number right after the remap, because a timer refreshes it.
    EXPECT_EQ (content->getLabel().getText(), "CC : 7");
    // An empty step simply waits for that tick.
    EXPECT_TRUE (stepShows ([] (vantel::MidiCCLearnComponent&) {}, "CC : 21"));

    // The cross clears the mapping.
    EXPECT_TRUE (stepShows ([] (vantel::MidiCCLearnComponent& c) { c.getClearButton().triggerClick(); }, "CC :  --"));
    EXPECT_EQ (processor.getMidiMapper()->getCCForParam ("drive"), -1);

    // A second click while the pop-up is open opens nothing more.
    auto* box = fader->getLearnPopup();
    ASSERT_NE (box, nullptr);
    // A second press while the box is open keeps the same box.
    fader->mouseDown (clickOn (*fader));
    EXPECT_EQ (fader->getLearnPopup(), box);
}

TEST_F (LearnFixture, EveryWayOfClosingEndsTheLearnExactlyOnce)
{
    enum class Close { boxDismissed, editorClosesPopups, widgetDestroyed };

    for (auto way : { Close::boxDismissed, Close::editorClosesPopups, Close::widgetDestroyed })
    {
        // A fader destroyed by an earlier way is rebuilt before the next open.
        if (fader == nullptr)
        {
            fader = std::make_unique<vantel::Fader> (processor, "drive");
            editor.addAndMakeVisible (*fader);
        }

        recorder.states.clear();
        ASSERT_NE (open(), nullptr);

        switch (way)
        {
            case Close::boxDismissed:       fader->getLearnPopup()->dismiss(); break;
            case Close::editorClosesPopups: fader->closeLearnPopup(); break;
            case Close::widgetDestroyed:    fader.reset(); break;
        }

        // The box goes away asynchronously; then nothing more is reported.
        EXPECT_TRUE (movra_test::waitUntil ([&] { return processor.getMidiLearnTarget() == nullptr; })) << (int) way;
        EXPECT_TRUE (movra_test::waitUntil ([] { return juce::ModalComponentManager::getInstance()->getNumModalComponents() == 0; }));
        EXPECT_TRUE (movra_test::waitForPostedMessages());
        // One true from opening and one false from closing, nothing more.
        EXPECT_EQ (recorder.states, (std::vector<bool> { true, false })) << (int) way;

        if (fader != nullptr)
        {
            EXPECT_FALSE (fader->isLearnPopupOpen());
            EXPECT_EQ (fader->getLearnPopup(), nullptr);
        }

        // Later controllers no longer remap the parameter.
        processor.getMidiMapper()->unmapParam ("drive");
        juce::MidiBuffer midi;
        // Controller 12 on channel 1 would map drive if the learn were still running.
        midi.addEvent (juce::MidiMessage::controllerEvent (1, 12, 64), 0);
        juce::AudioBuffer<float> buffer (2, 32);
        processor.processBlock (buffer, midi);
        // The processor hands MIDI over after processBlock, so the check waits for that hand-over
        // to finish.
        EXPECT_TRUE (movra_test::waitUntil ([&] { return ! processor.hasPendingMidiHandOver(); }));
        EXPECT_EQ (processor.getMidiMapper()->getCCForParam ("drive"), -1) << (int) way;
    }
}

TEST_F (LearnFixture, ALearnAlreadyUnderWayForTheParameterIsNotEndedByThePopup)
{
    processor.beginMidiLearn ("drive");
    // The learn was started outside the pop-up; clearing now means any state recorded later comes
    // from the pop-up.
    recorder.states.clear();

    open();
    fader->closeLearnPopup();
    // Closing the pop-up leaves the earlier learn running and reports nothing.
    EXPECT_EQ (processor.getMidiLearnTarget(), processor.getParamById ("drive"));
    EXPECT_TRUE (recorder.states.empty());
    // Ends the learn, so the fixture tears down with none running.
    processor.endMidiLearn();
}

TEST_F (LearnFixture, ParametersThatCannotLearnOpenNothingButAreDisabled)
{
    vantel::Fader locked (processor, "locked");
    editor.addAndMakeVisible (locked);
    locked.setBounds (0, 0, 50, 50);
    locked.setMidiLearnMode (true);
    // In learn mode the fader on "locked" is disabled and does not enter learn mode.
    EXPECT_FALSE (locked.isEnabled());
    EXPECT_FALSE (locked.isInMidiLearnMode());

    locked.mouseDown (clickOn (locked));
    EXPECT_EQ (locked.getLearnPopup(), nullptr);
    EXPECT_EQ (processor.getMidiLearnTarget(), nullptr);

    juce::Image image (juce::Image::ARGB, 50, 50, true);
    juce::Graphics g (image);
    locked.paint (g);
    // Painting leaves the transparent image untouched.
    EXPECT_EQ (vantel::test::countPixelsDifferentFrom (image, juce::Colours::transparentBlack), 0);
    // Removed while the editor still exists, before locked goes out of scope.
    editor.removeChildComponent (&locked);
}

TEST_F (LearnFixture, OverlayDrawsEightMarksInTheColourOfItsState)
{
    // At 100 x 50 the marks below sit near the four corners.
    fader->setBounds (0, 0, 100, 50);

    auto render = [&]
    {
        juce::Image image (juce::Image::ARGB, 100, 50, true);
        juce::Graphics g (image);
        fader->paint (g);
        return image;
    };

    fader->setMidiLearnMode (true);
    const auto idle = render();
    const auto idleColour = lf.findColour (vantel::VantelColourIds::midiLearnOverlayColourId);

    // One point on each of the eight marks: the two arms of every corner.
    const juce::Point<int> marks[] = { { 5, 0 }, { 0, 3 }, { 94, 0 }, { 99, 3 }, { 0, 46 }, { 5, 49 }, { 99, 46 }, { 94, 49 } };

    // Each mark pixel is drawn in the idle overlay colour.
    for (auto p : marks)
        EXPECT_EQ (idle.getPixelAt (p.x, p.y).getARGB(), idleColour.getARGB()) << p.toString();

    // The centre and the middles of two edges stay transparent, so the marks stay near the
    // corners.
    EXPECT_EQ (idle.getPixelAt (50, 25).getAlpha(), 0);
    EXPECT_EQ (idle.getPixelAt (50, 0).getAlpha(), 0);
    EXPECT_EQ (idle.getPixelAt (0, 25).getAlpha(), 0);

    // An open pop-up switches the marks to the active colour.
    open();
    const auto active = render();
    const auto activeColour = lf.findColour (vantel::VantelColourIds::midiLearnOverlayActiveColourId);
    EXPECT_NE (activeColour, idleColour);

    for (auto p : marks)
        EXPECT_EQ (active.getPixelAt (p.x, p.y).getARGB(), activeColour.getARGB()) << p.toString();

    fader->closeLearnPopup();
    fader->setMidiLearnMode (false);
    // With the pop-up closed and learn mode off, the fader paints nothing into this image.
    EXPECT_EQ (vantel::test::countPixelsDifferentFrom (render(), juce::Colours::transparentBlack), 0);
}

TEST (MidiLearnPopup, ContentOutlivingTheProcessorLeavesTheMapperAlone)
{
    // No fixture and no window: the box still opens, and its deletion is left to the modal
    // manager.
    auto processor = std::make_unique<WidgetTestProcessor>();
    vantel::VantelLookAndFeel lf;
    auto editor = std::make_unique<vantel::test::SizedEditor> (*processor, 800, 300);
    editor->setLookAndFeel (&lf);

    auto fader = std::make_unique<vantel::Fader> (*processor, "drive");
    editor->addAndMakeVisible (*fader);
    fader->setMidiLearnMode (true);
    fader->mouseDown (clickOn (*fader));
    ASSERT_NE (fader->getLearnPopup(), nullptr);

    // The box is deleted only later, by the modal manager, after everything else has gone.
    fader.reset();
    editor->setLookAndFeel (nullptr);
    editor.reset();
    // The processor and its mapper are gone before the box; its later deletion must run without
    // them.
    processor.reset();
    EXPECT_TRUE (movra_test::waitUntil ([] { return juce::ModalComponentManager::getInstance()->getNumModalComponents() == 0; }));
    EXPECT_TRUE (movra_test::waitForPostedMessages());
}

TEST (MidiLearnPopup, LabelWithoutAMapper)
{
    vantel::MidiCCLearnComponent component;
    // A component built without a mapper starts with no controller.
    EXPECT_EQ (component.getLabel().getText(), "CC :  --");
    component.setCC (64);
    EXPECT_EQ (component.getLabel().getText(), "CC : 64");
    // -1 goes back to the no-controller text.
    component.setCC (-1);
    EXPECT_EQ (component.getLabel().getText(), "CC :  --");
    // With no mapper the clear button leaves the label as it is.
    component.getClearButton().triggerClick();
    EXPECT_TRUE (movra_test::waitForPostedMessages());
    EXPECT_EQ (component.getLabel().getText(), "CC :  --");

    const auto bounds = vantel::MidiCCLearnComponent::createCrossIcon().getBounds();
    // The cross icon's bounds are about 12.7 square.
    EXPECT_NEAR (bounds.getWidth(), 12.7f, 0.2f);
    EXPECT_NEAR (bounds.getHeight(), 12.7f, 0.2f);
}

// A host may restore a state, and with it the mapping, on a thread of its own while the label's
// timer reads the mapping on the message thread: the label follows, and ends with the last one.
TEST (MidiCCLearnComponentConcurrency, MappingsRestoredOnAHostThreadReachTheLabel)
{
    // Set up as the plug-in factory sets a processor up: its state then reaches the mapper.
    WidgetTestProcessor processor;
    processor.initialise();
    vantel::MidiCCLearnComponent component (processor.getMidiMapper(), "drive");

    // Builds a state holding a MIDIMAPPING element that maps drive to the controller, and restores
    // it through setStateInformation, as a host would.
    auto restoreMapping = [&] (int controller)
    {
        juce::XmlElement state (processor.getStateTagName());
        state.createNewChildElement ("MIDIMAPPING")->setAttribute ("drive", controller);

        juce::MemoryBlock block;
        juce::AudioProcessor::copyXmlToBinary (state, block);
        processor.setStateInformation (block.getData(), (int) block.getSize());
    };

    // The host goes on until the label has followed it a few times meanwhile.
    std::atomic<bool> stop { false };
    // Written after each restore, so once the thread is joined it holds the last mapping set.
    std::atomic<int> lastRestored { -1 };

    std::thread host ([&]
    {
        for (int i = 0; ! stop.load(); ++i)
        {
            // Controllers cycle through 0 to 127.
            restoreMapping (i % 128);
            lastRestored.store (i % 128);
        }
    });

    auto shown = component.getLabel().getText();
    int changesSeen = 0;

    // Counts label changes; five of them show that the label tracked the restores while the host
    // thread was still running.
    const auto followed = movra_test::waitUntil ([&]
    {
        if (component.getLabel().getText() != shown)
        {
            shown = component.getLabel().getText();
            ++changesSeen;
        }

        return changesSeen >= 5;
    });

    // Stopped and joined before lastRestored is read, so no restore can follow it.
    stop.store (true);
    host.join();
    EXPECT_TRUE (followed) << changesSeen;

    const auto last = lastRestored.load();
    // The label's timer catches up with the final restore.
    EXPECT_TRUE (movra_test::waitUntil ([&] { return component.getShownCC() == last; })) << component.getShownCC() << " " << last;
    EXPECT_EQ (component.getLabel().getText(), "CC : " + juce::String (last));
}
