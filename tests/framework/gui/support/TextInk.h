#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <string>
#include <vector>

namespace vantel::test
{

/** Where drawn text left ink in an image: its runs of inked rows (one per line of text) and
    its runs of inked columns (glyphs, or glyphs that touch), read back pixel by pixel. */
struct TextInk
{
    struct Cluster
    {
        int left, right, top, bottom;   // inclusive pixel bounds of one run of inked columns
    };

    using InkTest = std::function<bool (juce::Colour)>;

    static bool opaqueEnough (juce::Colour c)      { return c.getAlpha() > 64; }

    explicit TextInk (const juce::Image& imageToRead, InkTest isInk = opaqueEnough)
        : image (imageToRead)
    {
        for (int x = 0; x < image.getWidth(); ++x)
        {
            int top = -1, bottom = -1;

            for (int y = 0; y < image.getHeight(); ++y)
            {
                if (isInk (image.getPixelAt (x, y)))
                {
                    top = top < 0 ? y : top;
                    bottom = y;
                    rowHasInk.setBit (y);
                }
            }

            if (top < 0)
                continue;

            if (! clusters.empty() && clusters.back().right == x - 1)
            {
                auto& c = clusters.back();
                c.right = x;
                c.top = juce::jmin (c.top, top);
                c.bottom = juce::jmax (c.bottom, bottom);
            }
            else
            {
                clusters.push_back ({ x, x, top, bottom });
            }
        }
    }

    /** Draws a text button's text (not its background) as its look-and-feel does, on a clear
        image of the button's size. */
    static juce::Image drawnText (juce::TextButton& button)
    {
        juce::Image image (juce::Image::ARGB, button.getWidth(), button.getHeight(), true);
        juce::Graphics g (image);
        button.getLookAndFeel().drawButtonText (g, button, false, false);
        return image;
    }

    /** The runs of inked rows: one per line of text. */
    std::vector<juce::Range<int>> lines() const
    {
        std::vector<juce::Range<int>> result;

        for (int y = 0; y < image.getHeight(); ++y)
        {
            if (! rowHasInk[y])
                continue;

            if (! result.empty() && result.back().getEnd() == y)
                result.back().setEnd (y + 1);
            else
                result.push_back ({ y, y + 1 });
        }

        return result;
    }

    /** A cluster whose ink lies in the upper part of the line, as a raised asterisk's does. */
    static bool isRaised (const Cluster& c, juce::Range<int> line)
    {
        return c.bottom < line.getStart() + (int) (0.65f * (float) line.getLength());
    }

    /** A cluster that lies in the lower part of the line: dots on the baseline. */
    static bool isLow (const Cluster& c, juce::Range<int> line)
    {
        return c.top > line.getStart() + (int) (0.6f * (float) line.getLength());
    }

    /** Do the clusters just before index end form an ellipsis: dots on the baseline, wider
        than one full stop (at small sizes the three dots may touch)? */
    bool ellipsisEndsAt (size_t end, juce::Range<int> line) const
    {
        auto first = end;

        while (first > 0 && isLow (clusters[first - 1], line))
            --first;

        return first < end
            && clusters[end - 1].right - clusters[first].left + 1 >= (int) (0.6f * (float) line.getLength());
    }

    /** The lines and clusters, for a failure message. */
    std::string describe() const
    {
        juce::String text;

        for (auto& l : lines())
            text << "line " << l.getStart() << ".." << l.getEnd() << "; ";

        for (auto& c : clusters)
            text << "[" << c.left << "-" << c.right << " " << c.top << "-" << c.bottom << "] ";

        return text.toStdString();
    }

    juce::Image image;
    juce::BigInteger rowHasInk;
    std::vector<Cluster> clusters;
};

} // namespace vantel::test
