/*
 * Turns scale and proportion into whole pixel sizes: at scale 1 and proportion 1.25, 156 / 1.25 =
 * 124.8 gives height 125 when adding, 124 when adapting.
 */
#include "mvstripgeometry.h"

MvStripGeometry MvStripGeometry::forAdding(double scale, double proportion)
{
    MvStripGeometry g;
    g.width = int(156 * scale);
    g.thumbHeight = int(g.width / proportion + 0.5);
    g.pitch = g.thumbHeight + int(28 * scale);
    return g;
}

MvStripGeometry MvStripGeometry::forAdapting(double scale, double proportion)
{
    MvStripGeometry g;
    g.width = int(156 * scale);
    g.thumbHeight = int(g.width / proportion);
    g.pitch = int(28 * scale + g.thumbHeight);
    return g;
}
