#pragma once

/** The product's own colour identifiers, beside the framework's vantel::VantelColourIds.

    The panel colours come from MovraLookAndFeel's palette; the modulation ring colour is set by
    the knobs and panels that draw a modulation ring on themselves.
*/
struct MovraColourIds
{
    enum ColourIds : int
    {
        panelBackgroundColourId = 0x0c3298da,
        panelLineColourId       = 0x0c329824,
        modulationRingColourId  = 0x0c8e630e
    };
};
