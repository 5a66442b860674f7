/*
 * Turns an image into a map in which background is 0 and each foreground pixel carries a region
 * number. Start first gives provisional labels from the neighbours already visited, recording in
 * eltern which labels belong together, then numbers the roots in endnummer and rewrites the output
 * through them. Both tables are allocated by SetzeKapazitaet and reset on each run, so an object
 * can be reused for images of different sizes.
 */
#include "pixelclusterung000.h"

#include <algorithm>
#include <cstddef>
#include <new>

PixelClusterung000::PixelClusterung000()
{
    SetzeKapazitaet(1000);
}

PixelClusterung000::~PixelClusterung000()
{
    delete[] eltern;
    delete[] endnummer;
}

int PixelClusterung000::SetzeKapazitaet(int k)
{
    delete[] eltern;
    delete[] endnummer;
    eltern = endnummer = nullptr;
    // The capacity stays 0 unless both allocations succeed, and Start refuses to work with a
    // capacity below 2.
    kapazitaet = 0;
    if (k <= 0)
        return 0;
    eltern = new (std::nothrow) std::int32_t[static_cast<std::size_t>(k)];
    endnummer = new (std::nothrow) std::int32_t[static_cast<std::size_t>(k)];
    if (eltern && endnummer)
        kapazitaet = k;
    return 0;
}

std::int32_t PixelClusterung000::Wurzel(std::int32_t label) const
{
    // An entry of 0 marks a root. Parents are smaller than their children, so the walk cannot
    // circle.
    while (eltern[label] > 0)
        label = eltern[label];
    return label;
}

std::int32_t PixelClusterung000::NeuesLabel()
{
    // With a capacity of 1000, labels 1 to 998 are handed out singly; later requests get the root
    // of 999, which may by then have been joined to a smaller label.
    if (vergeben < kapazitaet - 2)
        return ++vergeben;
    return Wurzel(kapazitaet - 1);
}

// The larger label gets the smaller as parent, so every chain descends and ends.
void PixelClusterung000::Verbinde(std::int32_t f, std::int32_t g)
{
    // The callers make sure that f and g differ; equal labels would become their own parent and
    // Wurzel would never return.
    eltern[std::max(f, g)] = std::min(f, g);
}

int PixelClusterung000::Start(int neueSchwelle, const I2Matrix& ein, I2Matrix& aus)
{
    if (aus.rows != ein.rows || aus.columns != ein.columns)
        return 1;
    eingabe = &ein;
    ausgabe = &aus;
    schwelle = neueSchwelle;
    zeilen = ein.rows;
    spalten = ein.columns;
    if (zeilen <= 0 || spalten <= 0)
        return kapazitaet < 2 ? 1 : 0;
    const std::size_t flaeche = static_cast<std::size_t>(zeilen) * static_cast<std::size_t>(spalten);
    // Clearing comes before any pixel is read, so input and output need separate pixel memory. The
    // zeros also serve as the background mark tested in the row above.
    std::fill(aus.pixels, aus.pixels + flaeche, std::uint16_t{0});
    if (kapazitaet < 2)
        return 1;
    std::fill(eltern, eltern + kapazitaet, 0);
    std::fill(endnummer, endnummer + kapazitaet, 0);
    vergeben = 0;

    const std::uint16_t* p = ein.pixels;
    std::uint16_t* o = aus.pixels;
    // A pixel equal to the threshold counts as background.
    auto vorne = [&](std::size_t i) { return p[i] > schwelle; };
    for (int c = 0; c < spalten; ++c)
        if (vorne(c))
            o[c] = static_cast<std::uint16_t>(c > 0 && vorne(c - 1) ? o[c - 1] : NeuesLabel());
    for (int y = 1; y < zeilen; ++y)
    {
        const std::size_t zeile = static_cast<std::size_t>(y) * spalten;
        const std::uint16_t* oben = o + zeile - spalten;
        std::uint16_t* hier = o + zeile;
        for (int c = 0; c < spalten; ++c)
        {
            if (!vorne(zeile + c))
                continue;
            const int u = oben[c];
            const int ul = c > 0 ? oben[c - 1] : 0;
            const int ur = c + 1 < spalten ? oben[c + 1] : 0;
            const bool linksVorne = c > 0 && vorne(zeile + c - 1);
            std::int32_t label;
            if (c == 0)
                label = u ? Wurzel(u) : ur ? Wurzel(ur) : NeuesLabel();
            else if (c < spalten - 1)
            {
                // The left pixel has already dealt with ul and u, which were its own upper and
                // upper right neighbours, so only ur can add another region.
                if (linksVorne)
                {
                    const std::int32_t f = hier[c - 1];
                    label = f;
                    if (ur)
                    {
                        const std::int32_t g = Wurzel(ur);
                        if (g != f)
                        {
                            Verbinde(f, g);
                            label = std::min(f, g);
                        }
                    }
                }
                else if (ul)
                {
                    // Here ul and ur may belong to regions that first touch through this pixel.
                    label = Wurzel(ul);
                    if (ur)
                    {
                        const std::int32_t g = Wurzel(ur);
                        if (g != label)
                            Verbinde(label, g);
                    }
                }
                else
                    label = u ? Wurzel(u) : ur ? Wurzel(ur) : NeuesLabel();
            }
            else
                label = linksVorne ? hier[c - 1] : ul ? Wurzel(ul) : u ? Wurzel(u) : NeuesLabel();
            hier[c] = static_cast<std::uint16_t>(label);
        }
    }
    // Label 0 has no parent and takes number 0, so regions count from 1. If label 3 was joined to
    // 1, labels 1 and 2 get numbers 1 and 2, and pixels of label 3 become 1.
    std::int32_t naechste = 0;
    for (std::int32_t i = 0; i <= vergeben; ++i)
        if (eltern[i] == 0)
            endnummer[i] = naechste++;
    // The shared overflow label lies above vergeben, so the loop does not reach it; its root is
    // given the next number here.
    endnummer[Wurzel(kapazitaet - 1)] = naechste;
    for (std::size_t i = 0; i < flaeche; ++i)
        if (o[i])
            o[i] = static_cast<std::uint16_t>(endnummer[Wurzel(o[i])]);
    return 0;
}
