/*
 * Tests how long the shared product look-and-feel and the transparent-button look-and-feel live.
 * ProductLikeEditor holds a SharedMovraLookAndFeel member, so opening an editor raises its use
 * count and closing one lowers it. The first two tests check that while any editor or holder
 * exists the global default is the one shared instance, and that afterwards the default that was
 * in force returns. The later tests use a look-and-feel that reports through a flag when it is
 * deleted with users left, to check member declaration order in owners. The last test checks how
 * makeIconButton builds and draws a button.
 */
#include "framework/editor/EditorTestSupport.h"
#include "framework/editor/SharedDefaultLookAndFeel.h"
#include "product/editor/LookAndFeelReferences.h"
#include "product/editor/MovraLookAndFeel.h"
#include "product/editor/MovraTransparentButtonLookAndFeel.h"
#include "product/editor/SharedMovraLookAndFeel.h"

#include <gtest/gtest.h>

namespace
{
    /** An editor that takes the shared product look-and-feel as the effect's editor does: after
        the framework's shared default, and releasing it first. */
    class ProductLikeEditor : public vantel::test::LimitedEditor
    {
    public:
        // Members are built before the constructor body runs, so the shared instance is already
        // the global default when setSize and initialise run.
        explicit ProductLikeEditor (vantel::PluginProcessor& p) : LimitedEditor (p, { 300, 150, 1000, 500 }, 2.37)
        {
            setSize (750, 316);
            initialise();
        }

        // Declared in the derived class, so the language destroys it before the base editor is
        // torn down: the product instance is released before anything the base holds.
        SharedMovraLookAndFeel lookAndFeel;
    };

    struct SharedLookAndFeelFixture : public ::testing::Test
    {
        // Gives every editor built in the fixture the same fixed 1920 x 1050 display area for as
        // long as the fixture lives.
        vantel::test::FixedDisplay display { { 0, 0, 1920, 1050 } };
        std::unique_ptr<movra_test::TestProcessor> processor = movra_test::makeTestProcessor();
    };
}

TEST_F (SharedLookAndFeelFixture, OneInstanceWhileAnyEditorIsOpenInEitherClosingOrder)
{
    // Captured before any editor opens, so the end of each pass can check that this exact object
    // comes back.
    auto* original = &juce::LookAndFeel::getDefaultLookAndFeel();
    // Precondition: the starting default is not a framework look-and-feel, so seeing it again at
    // the end shows that both the product and framework defaults were taken away.
    ASSERT_EQ (dynamic_cast<vantel::VantelLookAndFeel*> (original), nullptr);

    // Both closing orders run in turn. Each pass ends with every use count back at zero, so the
    // second pass starts from the same state as the first.
    for (const bool firstClosesFirst : { true, false })
    {
        auto first = std::make_unique<ProductLikeEditor> (*processor);
        auto* shared = &first->lookAndFeel.get();
        EXPECT_EQ (&juce::LookAndFeel::getDefaultLookAndFeel(), shared);
        EXPECT_EQ (SharedMovraLookAndFeel::getUseCount(), 1);

        // Components without a look-and-feel of their own are drawn by it.
        juce::Label label;
        EXPECT_EQ (&label.getLookAndFeel(), shared);

        // A second editor reuses the existing instance rather than making its own, and raises the
        // count to 2.
        auto second = std::make_unique<ProductLikeEditor> (*processor);
        EXPECT_EQ (&second->lookAndFeel.get(), shared);
        EXPECT_EQ (SharedMovraLookAndFeel::getUseCount(), 2);

        (firstClosesFirst ? first : second).reset();
        EXPECT_EQ (&juce::LookAndFeel::getDefaultLookAndFeel(), shared);
        EXPECT_EQ (SharedMovraLookAndFeel::getUseCount(), 1);

        // Only the application framework's default refers to it now: deleting it is sound.
        EXPECT_FALSE (movra_test::wouldAssertOnDeletion (*shared));
        // Taken while the instance is still alive, so the test can learn that it was deleted
        // without touching a freed pointer.
        const juce::WeakReference<juce::LookAndFeel> watch (shared);

        (firstClosesFirst ? second : first).reset();
        // Releasing the last user deletes the instance. It also releases the framework's shared
        // default, whose count falls to zero along with it.
        EXPECT_TRUE (watch.wasObjectDeleted());
        EXPECT_EQ (SharedMovraLookAndFeel::getUseCount(), 0);
        EXPECT_EQ (vantel::SharedDefaultLookAndFeel::getUseCount(), 0);
        EXPECT_EQ (&juce::LookAndFeel::getDefaultLookAndFeel(), original);
        // The label made while the shared instance was default now resolves to the original, so it
        // keeps no reference to the deleted one.
        EXPECT_EQ (&label.getLookAndFeel(), original);
    }
}

TEST (SharedMovraLookAndFeel, PutsBackTheDefaultThatWasInForce)
{
    auto* original = &juce::LookAndFeel::getDefaultLookAndFeel();

    {
        juce::LookAndFeel_V4 hostDefault;
        // This stands in for a default that something else installed before the product instance
        // was made.
        juce::LookAndFeel::setDefaultLookAndFeel (&hostDefault);
        {
            SharedMovraLookAndFeel shared;
            EXPECT_EQ (&juce::LookAndFeel::getDefaultLookAndFeel(), &shared.get());
        }
        EXPECT_EQ (&juce::LookAndFeel::getDefaultLookAndFeel(), &hostDefault);
        // Cleared before hostDefault goes out of scope, so the global default never points at a
        // destroyed object.
        juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
    }

    // A previous default deleted in the meantime leaves the application framework's own.
    {
        SharedMovraLookAndFeel* shared = nullptr;
        {
            juce::LookAndFeel_V4 shortLived;
            juce::LookAndFeel::setDefaultLookAndFeel (&shortLived);
            // Made on the heap so it outlives shortLived, whose destruction clears the default it
            // was meant to restore.
            shared = new SharedMovraLookAndFeel();
        }
        delete shared;
        EXPECT_EQ (&juce::LookAndFeel::getDefaultLookAndFeel(), original);
    }

    // A default installed after it stays in force.
    {
        juce::LookAndFeel_V4 later;
        {
            SharedMovraLookAndFeel shared;
            // Installed while the shared instance is alive, so the destructor must see that it is
            // no longer the default and leave this one alone.
            juce::LookAndFeel::setDefaultLookAndFeel (&later);
        }
        EXPECT_EQ (&juce::LookAndFeel::getDefaultLookAndFeel(), &later);
        juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
    }

    // Each of the three blocks has released its instance and reset the default, so nothing of them
    // remains.
    EXPECT_EQ (SharedMovraLookAndFeel::getUseCount(), 0);
    EXPECT_EQ (&juce::LookAndFeel::getDefaultLookAndFeel(), original);
}

//==============================================================================
namespace
{
    using CheckedTransparentLookAndFeel = movra_test::CheckedLookAndFeel<MovraTransparentButtonLookAndFeel>;

    // A 10 x 10 square path, used as the icon shape.
    juce::Path makeSquare()
    {
        juce::Path p;
        p.addRectangle (0.0f, 0.0f, 10.0f, 10.0f);
        return p;
    }

    /** Declares its look-and-feel before the buttons that use it, so the buttons go first. */
    struct SoundOwner
    {
        explicit SoundOwner (bool& asserted) : lookAndFeel (asserted) {}

        CheckedTransparentLookAndFeel lookAndFeel;
        // Built after lookAndFeel because members are initialised in declaration order. Since it
        // comes later it is destroyed first, together with menuButton below it.
        std::unique_ptr<vantel::AnimatedComponent<vantel::FilledPathButton>> icon = makeIconButton (lookAndFeel, makeSquare(), 2);
        juce::TextButton menuButton { "Sine" };
    };

    /** The buttons declared first outlive the look-and-feel. */
    struct UnsoundOwner
    {
        explicit UnsoundOwner (bool& asserted) : lookAndFeel (asserted) {}

        // Declared before the look-and-feel, so it is destroyed after it and still refers to it at
        // that moment.
        juce::TextButton menuButton { "Sine" };
        CheckedTransparentLookAndFeel lookAndFeel;
    };
}

TEST (MovraTransparentButtonLookAndFeel, OutlivesTheButtonsOfAnOwnerThatDeclaresItFirst)
{
    // Starts true, so the EXPECT_FALSE below can pass only if the probe wrote false.
    bool asserted = true;
    {
        SoundOwner owner (asserted);
        owner.menuButton.setLookAndFeel (&owner.lookAndFeel);
        // Two users: the icon button built with it and the menu button given it on the line above.
        EXPECT_EQ (movra_test::countWeakReferences (owner.lookAndFeel), 2);
    }
    EXPECT_FALSE (asserted);

    // The probe sees the fault it guards against.
    asserted = false;
    {
        UnsoundOwner owner (asserted);
        owner.menuButton.setLookAndFeel (&owner.lookAndFeel);
    }
    // The menu button outlived its look-and-feel, and the probe must have noticed it.
    EXPECT_TRUE (asserted);
}

TEST (MovraTransparentButtonLookAndFeel, IconButtonsAreUnnamedAnimatedAndInset)
{
    MovraTransparentButtonLookAndFeel lookAndFeel;
    const auto path = makeSquare();
    auto button = makeIconButton (lookAndFeel, path, 3);

    EXPECT_TRUE (button->getName().isEmpty());
    EXPECT_EQ (&button->getLookAndFeel(), &lookAndFeel);
    // The margin argument 3 becomes an equal border of 3 on every side.
    EXPECT_EQ (button->getMargins(), juce::BorderSize<int> (3));
    EXPECT_EQ (button->getNormalPath().getBounds(), path.getBounds());
    EXPECT_EQ (button->animator.getComponent(), button.get());
    EXPECT_EQ (button->animator.enterDuration, 120);

    // Drawn without a background: the path alone, inside the margins.
    button->setSize (40, 40);
    // Cleared to transparent, so any pixel that differs was drawn by the button.
    juce::Image image (juce::Image::ARGB, 40, 40, true);
    {
        juce::Graphics g (image);
        button->paintEntireComponent (g, true);
    }
    // With a margin of 3 in a 40 px button, all ink must lie between x = 3 and x = 37. A filled
    // background would reach from 0 to 40.
    const auto drawn = vantel::test::boundsOfPixelsDifferentFrom (image, juce::Colours::transparentBlack);
    EXPECT_FALSE (drawn.isEmpty());
    EXPECT_GE (drawn.getX(), 3);
    EXPECT_LE (drawn.getRight(), 37);
}
