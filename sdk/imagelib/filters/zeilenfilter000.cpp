/*
 * Slides a box window along rows or columns and writes its mean. The Start methods store their
 * arguments, let Init check them, then call the virtual FilterZeile or FilterSpalte once per line
 * and advance the line starts themselves, so a derived class can replace the output rule alone. A
 * column is treated as a line whose samples lie one row width apart.
 */
#include "zeilenfilter000.h"

#include "core/teiler.h"

int ZeilenFilter000::StartZeilen(int laenge, const I2Matrix* ein, I2Matrix* aus)
{
    n = laenge;
    eingabe = ein;
    ausgabe = aus;
    Init();
    for (int y = 0; y < zeilen; ++y)
    {
        FilterZeile();
        zeileEin += spalten;
        zeileAus += spalten;
    }
    return 1;
}

int ZeilenFilter000::StartSpalten(int laenge, const I2Matrix* ein, I2Matrix* aus)
{
    n = laenge;
    eingabe = ein;
    ausgabe = aus;
    Init();
    // Init sets the row starts but not the column starts.
    spalteEin = eingabe->pixels;
    spalteAus = ausgabe->pixels;
    for (int x = 0; x < spalten; ++x)
    {
        FilterSpalte();
        ++spalteEin;
        ++spalteAus;
    }
    return 1;
}

int ZeilenFilter000::Init()
{
    // The running sum subtracts samples the output has already passed, so filtering in place would
    // feed results back into the window.
    if (eingabe->rows != ausgabe->rows || eingabe->columns != ausgabe->columns ||
        (eingabe->pixels == ausgabe->pixels && eingabe->pixels))
        throw 8;
    // Computed in 64 bits so that a huge n cannot wrap. With n = 2 the window is 5, and both
    // dimensions must be at least 7 whichever direction is filtered.
    const std::int64_t fenster = 2 * std::int64_t{n} + 1;
    if (n < 1 || fenster > std::int64_t{eingabe->columns} - 2 || fenster > std::int64_t{eingabe->rows} - 2)
        throw 7;
    zeilen = eingabe->rows;
    spalten = eingabe->columns;
    fensterLaenge = static_cast<std::int32_t>(fenster);
    zeileEin = eingabe->pixels;
    zeileAus = ausgabe->pixels;
    return 1;
}

int ZeilenFilter000::Freigabe()
{
    return 1;
}

// With n = 1 a line starting 10, 20 has the mirrored first window 20, 10, 20, and the mean 50 / 3
// is stored as 16.
void ZeilenFilter000::MittelLinie(const std::uint16_t* ein, std::uint16_t* aus, std::int64_t schritt, int laenge) const
{
    const std::int32_t teiler = fensterLaenge;
    // Window sums of 16-bit samples stay below 2^31 up to n = 16383: divide by multiplying.
    if (n < 16384)
    {
        // The second argument is the largest possible sum; at n = 16383 it is 65535 x 32767 =
        // 2147385345.
        const FesterTeiler schnell(static_cast<std::uint64_t>(teiler), 65535ull * static_cast<std::uint64_t>(teiler));
        EinfacheLinie(ein, aus, schritt, laenge, [schnell](std::int32_t summe) {
            return static_cast<std::uint16_t>(schnell(static_cast<std::uint32_t>(summe)));
        });
    }
    else
        EinfacheLinie(ein, aus, schritt, laenge,
                      [teiler](std::int32_t summe) { return static_cast<std::uint16_t>(summe / teiler); });
}

int ZeilenFilter000::FilterZeile()
{
    MittelLinie(zeileEin, zeileAus, 1, spalten);
    return 1;
}

int ZeilenFilter000::FilterSpalte()
{
    MittelLinie(spalteEin, spalteAus, spalten, zeilen);
    return 1;
}
