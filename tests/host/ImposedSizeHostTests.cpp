// The built modules' editors embedded as Ardour embeds them, in a host window whose user drags it
// to a size of another shape than the editor's: the VST3 editor, which the host tells its new
// size, keeps its proportions whatever the size, as large as the window lets it be and centred
// in it; the VST2 editor, which the host tells nothing, stays as it was in the window's corner;
// and a reopened editor asks for a size of its own shape.
#include <gtest/gtest.h>

#include "host/support/EmbeddingHost.h"

#include <vector>

using movra_test::EmbeddingHost;
using movra_test::PluginFormat;
using juce::Rectangle;

namespace imposed_size_test
{
    // The bars' colour: a shade darker than the panels' (0x151515).
    constexpr juce::uint32 barColour = 0x121212;

    bool isBarPixel (juce::Colour c)    { return (c.getARGB() & 0xffffff) == barColour; }

    /** The red of the controls' values: the drive, crush and downsample knobs, the filter
        section, the faders and their switches (not the gold of the modulation rings). */
    bool isRedPixel (juce::Colour c)
    {
        return c.getRed() >= 100 && c.getRed() - c.getGreen() >= 60 && c.getRed() - c.getBlue() >= 60;
    }

    /** From the first to the last index whose count reaches the threshold. */
    juce::Range<int> spanOf (const std::vector<int>& counts, int threshold, int start = 0, int end = -1)
    {
        end = end < 0 ? (int) counts.size() : end;
        int first = -1, last = -1;

        for (int i = juce::jmax (0, start); i < juce::jmin (end, (int) counts.size()); ++i)
            if (counts[(size_t) i] >= threshold)
            {
                first = first < 0 ? i : first;
                last = i;
            }

        return first < 0 ? juce::Range<int>() : juce::Range<int> (first, last + 1);
    }

    /** What the image shows of the editor: the area its header and footer bars span (the whole
        editor as drawn), and in the band between them the extents of the red of the filter
        section and of the dry and wet faders. */
    struct DrawnEditor
    {
        Rectangle<int> whole, filter, faders;

        /** A part's place as fractions of the whole's width and height. */
        juce::Rectangle<double> relative (Rectangle<int> part) const
        {
            return { (part.getX() - whole.getX()) / (double) whole.getWidth(), (part.getY() - whole.getY()) / (double) whole.getHeight(),
                     part.getWidth() / (double) whole.getWidth(), part.getHeight() / (double) whole.getHeight() };
        }

        juce::String describe() const
        {
            return "whole " + whole.toString() + ", filter " + filter.toString() + ", faders " + faders.toString();
        }
    };

    Rectangle<int> findRed (const juce::Image& image, Rectangle<int> area)
    {
        area = area.getIntersection (image.getBounds());
        int left = area.getRight(), right = area.getX(), top = area.getBottom(), bottom = area.getY();

        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
                if (isRedPixel (image.getPixelAt (x, y)))
                {
                    left = juce::jmin (left, x);
                    right = juce::jmax (right, x + 1);
                    top = juce::jmin (top, y);
                    bottom = juce::jmax (bottom, y + 1);
                }

        return right > left ? Rectangle<int>::leftTopRightBottom (left, top, right, bottom) : Rectangle<int>();
    }

    DrawnEditor findDrawnEditor (const juce::Image& image)
    {
        const int w = image.getWidth(), h = image.getHeight();
        std::vector<int> rows ((size_t) h);

        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                rows[(size_t) y] += isBarPixel (image.getPixelAt (x, y)) ? 1 : 0;

        // The bars are the rows mostly of their colour: the header's first and the footer's last.
        const auto barRows = spanOf (rows, w / 4);

        if (barRows.getLength() < 10)
            return {};

        // Their columns: those of the header's rows mostly of the bars' colour.
        const auto headerRows = juce::Range<int>::withStartAndLength (barRows.getStart(), barRows.getLength() / 10);
        std::vector<int> columns ((size_t) w);

        for (int y = headerRows.getStart(); y < headerRows.getEnd(); ++y)
            for (int x = 0; x < w; ++x)
                columns[(size_t) x] += isBarPixel (image.getPixelAt (x, y)) ? 1 : 0;

        const auto barColumns = spanOf (columns, juce::jmax (1, headerRows.getLength() / 3));
        DrawnEditor drawn;
        drawn.whole = { barColumns.getStart(), barRows.getStart(), barColumns.getLength(), barRows.getLength() };

        // The band between the bars: the header takes 14 % of the height, the footer 9 %.
        const auto& whole = drawn.whole;
        const auto at = [&whole] (double fx, double fy)
        {
            return juce::Point<int> (whole.getX() + juce::roundToInt (fx * whole.getWidth()),
                                     whole.getY() + juce::roundToInt (fy * whole.getHeight()));
        };

        // The filter section lies right of the three knobs, the faders right of 76 % of the width.
        drawn.filter = findRed (image, Rectangle<int> (at (0.475, 0.15), at (0.76, 0.60)));
        drawn.faders = findRed (image, Rectangle<int> (at (0.76, 0.15), at (1.0, 0.90)));
        return drawn;
    }

    void saveImage (const juce::Image& image, const juce::String& what)
    {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        const auto file = juce::File::getSpecialLocation (juce::File::currentExecutableFile).getParentDirectory()
                              .getParentDirectory().getChildFile ("screenshots")
                              .getChildFile ("imposed-" + what + "-" + juce::String (test->name()).replaceCharacter ('/', '-') + ".png");
        file.getParentDirectory().createDirectory();
        file.deleteFile();
        juce::FileOutputStream out (file);
        juce::PNGImageFormat().writeImageToStream (image, out);
        std::cerr << "what the editor showed: " << file.getFullPathName() << "\n";
    }

    /** The largest area of the shape of the editor at its own size inside the host's area,
        centred in it; the whole area when its shape is within 3 % of that one (the layout
        stretches no more than that). */
    Rectangle<int> fitOwnShape (const DrawnEditor& own, int areaWidth, int areaHeight)
    {
        const auto ratio = own.whole.getWidth() / (double) own.whole.getHeight();

        if (std::abs (areaWidth / (areaHeight * ratio) - 1.0) <= 0.03)
            return { areaWidth, areaHeight };

        if (areaWidth > areaHeight * ratio)
            return Rectangle<int> (areaWidth, areaHeight).withSizeKeepingCentre (juce::roundToInt (areaHeight * ratio), areaHeight);

        return Rectangle<int> (areaWidth, areaHeight).withSizeKeepingCentre (areaWidth, juce::roundToInt (areaWidth / ratio));
    }

    /** Whether the editor is drawn whole where expected (each edge within 2 pixels), with the
        filter section's and the faders' places in it as at its own size, within 2 % of each
        side and 2 pixels, and the filter section ending left of the faders. */
    bool keepsItsProportions (const DrawnEditor& own, const DrawnEditor& drawn, Rectangle<int> expected, juce::String& why)
    {
        if (drawn.whole.isEmpty() || drawn.filter.isEmpty() || drawn.faders.isEmpty())
        {
            why = "parts not found: " + drawn.describe();
            return false;
        }

        const auto& whole = drawn.whole;

        if (std::abs (whole.getX() - expected.getX()) > 2 || std::abs (whole.getRight() - expected.getRight()) > 2
             || std::abs (whole.getY() - expected.getY()) > 2 || std::abs (whole.getBottom() - expected.getBottom()) > 2)
        {
            why = "drawn at " + whole.toString() + " instead of " + expected.toString() + ": " + drawn.describe();
            return false;
        }

        const auto near = [&drawn] (juce::Rectangle<double> a, juce::Rectangle<double> b)
        {
            const auto dx = 0.02 + 2.0 / drawn.whole.getWidth(), dy = 0.02 + 2.0 / drawn.whole.getHeight();
            return std::abs (a.getX() - b.getX()) <= dx && std::abs (a.getRight() - b.getRight()) <= dx
                && std::abs (a.getY() - b.getY()) <= dy && std::abs (a.getBottom() - b.getBottom()) <= dy;
        };

        if (! near (own.relative (own.filter), drawn.relative (drawn.filter))
             || ! near (own.relative (own.faders), drawn.relative (drawn.faders)))
        {
            why = "parts out of place: " + drawn.describe() + " (at its own size: " + own.describe() + ")";
            return false;
        }

        if (drawn.filter.getRight() > drawn.faders.getX())
        {
            why = "the filter section overlaps the faders: " + drawn.describe();
            return false;
        }

        return true;
    }

    struct ImposedSize
    {
        const char* name;
        int width, height;
    };

    // Taller than the editor's shape (Ardour keeps the width and takes the height of the user's
    // drag), a few pixels taller, larger on both sides, narrow and tall, the product's minimum
    // and one below it, wider.
    const ImposedSize imposedSizes[] = { { "taller", 750, 488 },
                                         { "a few pixels taller", 750, 322 },
                                         { "larger", 1200, 900 },
                                         { "narrow and tall", 400, 600 },
                                         { "minimum", 300, 150 },
                                         { "below the minimum", 200, 100 },
                                         { "wider", 1100, 316 } };

    class ImposedSizeHost : public ::testing::TestWithParam<PluginFormat>
    {
    protected:
        void SetUp() override
        {
            host = std::make_unique<EmbeddingHost> (GetParam());
            ASSERT_TRUE (host->isReady()) << host->describeMissing();
            ASSERT_TRUE (host->openEditor());
        }

        /** Where the editor is to show in the host's area: a VST3 editor, which the host tells
            its size, as large as the area lets it be at its own shape, centred; a VST2 editor,
            which the host tells nothing, at its own size in the top-left corner. */
        Rectangle<int> expectedPlace (const DrawnEditor& own)
        {
            if (GetParam() == PluginFormat::vst2)
                return own.whole;

            return fitOwnShape (own, host->getWidth(), host->getHeight());
        }

        /** Waits until the editor, drawn in the host's area, keeps its proportions there. */
        ::testing::AssertionResult showsItsOwnProportions (const DrawnEditor& own, const juce::String& what)
        {
            juce::String why;
            juce::Image last;
            const auto expected = expectedPlace (own);

            if (host->waitForEditor ([&] (const juce::Image& image)
                {
                    last = image;
                    return keepsItsProportions (own, findDrawnEditor (image), expected, why);
                }))
                return ::testing::AssertionSuccess();

            saveImage (last, what);
            return ::testing::AssertionFailure() << what << ": " << why;
        }

        /** The editor at the size it asked for, once drawn whole: its parts' places there. */
        DrawnEditor waitForOwnSize()
        {
            DrawnEditor own;
            host->waitForEditor ([&] (const juce::Image& image)
            {
                own = findDrawnEditor (image);
                return ! own.filter.isEmpty() && ! own.faders.isEmpty();
            });
            return own;
        }

        std::unique_ptr<EmbeddingHost> host;
    };
}

using imposed_size_test::ImposedSizeHost;
using imposed_size_test::DrawnEditor;
using imposed_size_test::imposedSizes;

// The editor opens at 750 x 316 in both formats, and its bars fill the host's area to its edges:
// no strip of another colour under the footer or beside the header.
TEST_P (ImposedSizeHost, OpensAtItsOwnSizeFilledToTheEdges)
{
    EXPECT_NEAR (host->getWidth(), 750, 1);
    EXPECT_EQ (host->getHeight(), 316);

    const auto own = waitForOwnSize();
    EXPECT_EQ (own.whole, Rectangle<int> (0, 0, host->getWidth(), host->getHeight())) << own.describe();
    EXPECT_FALSE (own.filter.isEmpty()) << own.describe();
    EXPECT_FALSE (own.faders.isEmpty()) << own.describe();
}

// The host's user drags its window to a size of another shape, or a few pixels off the editor's;
// the editor keeps its proportions inside whatever area it has, at each size in turn, and fills
// an area within a few percent of its shape.
TEST_P (ImposedSizeHost, KeepsItsProportionsAtEverySizeTheHostImposes)
{
    const auto own = waitForOwnSize();
    ASSERT_FALSE (own.whole.isEmpty()) << own.describe();

    for (const auto& size : imposedSizes)
    {
        // A VST2 host cannot tell the editor a size: a window smaller than the editor shows a
        // part of it.
        if (GetParam() == PluginFormat::vst2 && (size.width < own.whole.getWidth() || size.height < own.whole.getHeight()))
            continue;

        host->imposeSize (size.width, size.height);
        EXPECT_TRUE (showsItsOwnProportions (own, juce::String (size.width) + "x" + juce::String (size.height)))
            << size.name;
    }
}

// Closed at a size the host imposed and opened again: the editor asks for a size of its own shape,
// and at the size the host then gives it again (its window's last size) keeps its proportions.
TEST_P (ImposedSizeHost, ReopensInItsOwnShapeAfterAnImposedSize)
{
    const auto own = waitForOwnSize();
    ASSERT_FALSE (own.whole.isEmpty()) << own.describe();

    host->imposeSize (750, 488);
    ASSERT_TRUE (showsItsOwnProportions (own, "750x488"));

    host->closeEditor();
    ASSERT_TRUE (host->openEditor());

    const auto asked = host->askEditorSize();
    EXPECT_NEAR (asked.x / (double) asked.y, own.whole.getWidth() / (double) own.whole.getHeight(), 0.01)
        << "asked for " << asked.toString();
    EXPECT_TRUE (showsItsOwnProportions (own, "reopened"));

    host->imposeSize (750, 488);
    EXPECT_TRUE (showsItsOwnProportions (own, "reopened-750x488"));
}

INSTANTIATE_TEST_SUITE_P (Formats, ImposedSizeHost, ::testing::Values (PluginFormat::vst3, PluginFormat::vst2),
                          [] (const auto& info) { return std::string (movra_test::formatName (info.param)); });
