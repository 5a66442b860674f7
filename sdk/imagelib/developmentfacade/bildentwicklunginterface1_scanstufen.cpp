// Scan stages: the shots of a scan series assembled into the four-plane scan image and
// finished by the piezo-scan facade.
#include "developmentfacade/bildentwicklunginterface1.h"

#include "core/cbereich.h"
#include "core/ctimetable.h"
#include "developmentfacade/piezoscanzugang.h"

#include <algorithm>

using B = BildEntwicklungInterface1;

namespace {

// Builds the four scan planes from the single shots and turns them into the RGB result through
// piezoScan. All stages work in place on scanEbenen, which ProcessingScan lays out beforehand.
// Assembly clears the planes and therefore has to precede the other stages. Without piezoScan each
// stage returns 1 and adds no time entry.
constexpr const char* kAssemble = "ProcessingBMV_RGGB_ScanAssemble";

}  // namespace

int B::ProcessingBMV_RGGB_ScanAssemble(int a)
{
    if (!piezoScan)
        return 1;
    for (I2Matrix& e : scanEbenen)
        std::fill(e.pixels, e.pixels + static_cast<std::ptrdiff_t>(e.rows) * e.columns, std::uint16_t{0});
    // Backwards, both the shot order and the divisor change. With b11000 starting 2, 3 and six
    // shots, shot 4 forwards lies at 4 % 3 = 1, 4 / 3 = 1; shot 0 backwards becomes 5 and lies at
    // 5 % 2 = 1, 5 / 2 = 2. A divisor of 0 gives position 0, 0 instead of a division by zero.
    const bool rueckwaerts = bloecke.b11000[2] != 0;
    int ergebnis = 0;
    for (int i = 0; i < scanAnzahl; ++i) {
        const int f = rueckwaerts ? scanAnzahl - 1 - i : i;
        const int g = rueckwaerts ? bloecke.b11000[0] : bloecke.b11000[1];
        const int position[4] = {g ? f % g : 0, g ? f / g : 0, bloecke.b11000[1], bloecke.b11000[0]};
        // A failed shot marks the result, but the remaining shots are still placed.
        if (piezoScan->SetzeScanBildEin(a, bloecke.b6000[3], position, scanBilder[i], &scanEbenen[0], &scanEbenen[1],
                                        &scanEbenen[2], &scanEbenen[3]))
            ergebnis = 1;
        timeTable->AddEntry(i + 1, kAssemble);
    }
    return ergebnis;
}

int B::ProcessingRGGB_ScanComplete(int a)
{
    if (!piezoScan)
        return 1;
    const int raster[4] = {0, 0, bloecke.b11000[1], bloecke.b11000[0]};
    const int r = piezoScan->VervollstaendigeScan(a, bloecke.b6000[3], raster, &scanEbenen[0], &scanEbenen[1],
                                                  &scanEbenen[2], &scanEbenen[3]);
    timeTable->AddEntry(1, "ProcessingRGGB_ScanComplete");
    return r ? 1 : 0;
}

int B::ProcessingRGGB_ScanBalance(int a)
{
    if (!piezoScan)
        return 1;
    const int raster[4] = {0, 0, bloecke.b11000[1], bloecke.b11000[0]};
    const int r = piezoScan->GleicheScanAus(a, raster, bloecke.b6000[0], bloecke.b6000[2], &scanEbenen[0],
                                            &scanEbenen[1], &scanEbenen[2], &scanEbenen[3]);
    timeTable->AddEntry(1, "ProcessingRGGB_ScanBalance");
    return r ? 1 : 0;
}

int B::ProcessingRGGB_RGB_ScanOut(int a)
{
    if (!piezoScan)
        return 1;
    CBereich bereich;
    // The corners are last indices, not sizes: 100 columns and 80 rows give 99 and 79.
    bereich.Set(0, 0, scanEbenen[0].columns - 1, scanEbenen[0].rows - 1);
    const int r = piezoScan->ErzeugeScanRGB(a, &bereich, bloecke.b6000[2], &scanEbenen[0], &scanEbenen[1],
                                            &scanEbenen[2], &scanEbenen[3]);
    timeTable->AddEntry(1, "ProcessingRGGB_RGB_ScanOut");
    return r ? 1 : 0;
}
