/*
 * Labels interior pixels by the basin they drain into, walking downhill over a 3 x 3 minimum
 * image. Start raises a wall around the input, filters it into arbeit, then scans the interior and
 * hands pixels still labelled 0 to TropfenVerfolgen. That walk records its path in besucht and
 * either meets a labelled pixel, whose number the path takes over, or runs dry and founds a new
 * basin. The wall must stand before the filter runs, because the walk relies on it to stay inside
 * the image.
 */
#include "tropfenclusterung000.h"

#include "maximumfilter000.h"

#include <algorithm>
#include <cstdlib>

TropfenClusterung000::~TropfenClusterung000()
{
    Freigabe();
}

int TropfenClusterung000::Freigabe()
{
    besucht.Freigabe();
    warteschlange.Freigabe();
    std::free(arbeit.pixels);
    arbeit = I2Matrix{};
    return 0;
}

int TropfenClusterung000::RandSetzen(I2Matrix& bild)
{
    const std::size_t flaeche = static_cast<std::size_t>(bild.rows) * static_cast<std::size_t>(bild.columns);
    // The wall ends one above both the caller's level and the brightest pixel, so no interior
    // pixel can equal it: level 0 and a maximum of 100 give a frame of 101.
    if (mitMaximum)
        for (std::size_t i = 0; i < flaeche; ++i)
            wand = std::max<int>(wand, bild.pixels[i]);
    // Tested before the first write; a maximum of 65535 leaves no higher 16-bit level.
    if (wand + 1 > 0xffff)
        return 1;
    const auto rand = static_cast<std::uint16_t>(wand + 1);
    const int z = bild.rows, s = bild.columns;
    std::fill(bild.pixels, bild.pixels + s, rand);
    std::fill(bild.pixels + static_cast<std::size_t>(z - 1) * s, bild.pixels + static_cast<std::size_t>(z) * s, rand);
    for (int r = 1; r < z - 1; ++r)
    {
        bild.pixels[static_cast<std::size_t>(r) * s] = rand;
        bild.pixels[static_cast<std::size_t>(r) * s + s - 1] = rand;
    }
    return 0;
}

// The start must be an interior pixel. From a 9 whose neighbourhood minimum l is 4, only
// neighbours of value 4 are entered; at a pixel that is its own minimum, l is its own value, so
// the walk spreads over the plateau. Neighbours need no bounds test because the frame lies above
// l.
int TropfenClusterung000::TropfenVerfolgen(int x, int y, int& gefunden)
{
    static const int dx[8] = {-1, 0, 1, -1, 1, -1, 0, 1};
    static const int dy[8] = {-1, -1, -1, 0, 0, 1, 1, 1};
    const int s = eingabe->columns;
    gefunden = -1;
    besucht.Setze(x, y);
    warteschlange.Setze(x, y);
    while (warteschlange.Anzahl() > 0 && gefunden < 0)
    {
        int px, py;
        warteschlange.Hole(px, py);
        const int l = arbeit.pixels[static_cast<std::size_t>(py) * s + px];
        for (int i = 0; i < 8; ++i)
        {
            const int nx = px + dx[i], ny = py + dy[i];
            const std::size_t stelle = static_cast<std::size_t>(ny) * s + nx;
            if (besucht.IstGesetzt(nx, ny) || eingabe->pixels[stelle] != l)
                continue;
            if (ausgabe->pixels[stelle] != 0)
            {
                gefunden = ausgabe->pixels[stelle];
                return 0;
            }
            besucht.Setze(nx, ny);
            warteschlange.Setze(nx, ny);
            // This neighbour sees something lower than l, so the descent continues from it and the
            // popped pixel's remaining neighbours are not queued.
            if (arbeit.pixels[stelle] < l)
                break;
        }
    }
    return 0;
}

int TropfenClusterung000::Start(int wert, I2Matrix& ein, I2Matrix& aus)
{
    const int abweichung = (aus.columns != ein.columns ? 1 : 0) + (aus.rows != ein.rows ? 2 : 0);
    if (abweichung)
        return abweichung;
    // The 3 x 3 minimum filter's smallest image.
    if (ein.rows < 5 || ein.columns < 5)
        return 7;
    eingabe = &ein;
    ausgabe = &aus;
    Freigabe();
    int code = arbeit.Create(ein.rows, ein.columns) ? 1 : 0;
    code += besucht.Erzeuge(ein.columns, ein.rows);
    code += warteschlange.Erzeuge(ein.columns, ein.rows);
    if (code)
    {
        Freigabe();
        return code;
    }
    wand = wert;
    if (RandSetzen(ein))
    {
        Freigabe();
        return 1;
    }
    try
    {
        MaximumFilter000 minimum;
        minimum.StartMinimum(1, ein, arbeit);
    }
    catch (int)
    {
        // The frame is already overwritten here, so unlike the failure above this one leaves the
        // input changed.
        Freigabe();
        return 1;
    }
    const int z = ein.rows, s = ein.columns;
    // 0 marks a pixel without a basin, hence numbering from 1; old output values would be taken
    // for labels.
    std::fill(aus.pixels, aus.pixels + static_cast<std::size_t>(z) * s, std::uint16_t{0});
    int naechstes = 1;
    for (int y = 1; y < z - 1; ++y)
        for (int x = 1; x < s - 1; ++x)
        {
            if (aus.pixels[static_cast<std::size_t>(y) * s + x] != 0)
                continue;
            int gefunden = -1;
            TropfenVerfolgen(x, y, gefunden);
            besucht.Uebertrage(aus.pixels, static_cast<std::uint16_t>(gefunden >= 0 ? gefunden : naechstes));
            // A walk that met a label stops early and leaves entries queued, which the next walk
            // would otherwise follow as its own.
            while (warteschlange.Anzahl() > 0)
            {
                int px, py;
                warteschlange.Hole(px, py);
            }
            if (gefunden < 0 && naechstes < 0xffff)
                ++naechstes;
        }
    Freigabe();
    return 0;
}
