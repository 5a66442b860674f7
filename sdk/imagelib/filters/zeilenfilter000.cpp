#include "zeilenfilter000.h"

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
    if (eingabe->rows != ausgabe->rows || eingabe->columns != ausgabe->columns ||
        (eingabe->pixels == ausgabe->pixels && eingabe->pixels))
        throw 8;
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

int ZeilenFilter000::FilterZeile()
{
    const std::int32_t teiler = fensterLaenge;
    EinfacheLinie(zeileEin, zeileAus, 1, spalten,
                  [teiler](std::int32_t summe) { return static_cast<std::uint16_t>(summe / teiler); });
    return 1;
}

int ZeilenFilter000::FilterSpalte()
{
    const std::int32_t teiler = fensterLaenge;
    EinfacheLinie(spalteEin, spalteAus, spalten, zeilen,
                  [teiler](std::int32_t summe) { return static_cast<std::uint16_t>(summe / teiler); });
    return 1;
}
