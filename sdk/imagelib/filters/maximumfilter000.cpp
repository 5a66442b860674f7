#include "maximumfilter000.h"

#include "rangfenster.h"

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <new>

MaximumFilter000::~MaximumFilter000()
{
    Freigabe();
}

int MaximumFilter000::Init()
{
    PruefeRangfenster(*eingabe, *ausgabe, n);
    zeilen = eingabe->rows;
    spalten = eingabe->columns;
    fensterLaenge = 2 * n + 1;
    Freigabe();
    sortiert = new (std::nothrow) std::uint16_t[static_cast<std::size_t>(2 * n + 2)];
    if (!sortiert)
        throw 2;
    letzter = -1;
    return 0;
}

int MaximumFilter000::Freigabe()
{
    delete[] sortiert;
    sortiert = nullptr;
    return 1;
}

int MaximumFilter000::Einfuegen(std::uint16_t wert)
{
    int stelle;
    if (letzter < 0 || sortiert[0] >= wert)
        stelle = 0;
    else if (wert >= sortiert[letzter])
        stelle = letzter + 1;
    else
    {
        int links = 0, rechts = letzter;
        stelle = (links + rechts) / 2;
        while (links <= rechts)
        {
            stelle = (links + rechts) / 2;
            if (wert > sortiert[stelle])
                links = stelle + 1;
            else if (wert < sortiert[stelle])
                rechts = stelle - 1;
            else
                break;
        }
        if (links > rechts)
            stelle = links;
    }
    std::memmove(sortiert + stelle + 1, sortiert + stelle, static_cast<std::size_t>(letzter + 1 - stelle) * sizeof(std::uint16_t));
    sortiert[stelle] = wert;
    ++letzter;
    return 0;
}

int MaximumFilter000::Entfernen(std::uint16_t wert)
{
    int stelle;
    if (letzter < 0)
        return 1;
    if (sortiert[0] == wert)
        stelle = 0;
    else if (sortiert[letzter] == wert)
    {
        --letzter;
        return 0;
    }
    else if (letzter < 2)
        return 1;
    else
    {
        int links = 0, rechts = letzter;
        stelle = -1;
        while (links <= rechts)
        {
            const int mitte = (links + rechts) / 2;
            if (wert > sortiert[mitte])
                links = mitte + 1;
            else if (wert < sortiert[mitte])
                rechts = mitte - 1;
            else
            {
                stelle = mitte;
                break;
            }
        }
        if (stelle < 0)
            return 1;
    }
    std::memmove(sortiert + stelle, sortiert + stelle + 1, static_cast<std::size_t>(letzter - stelle) * sizeof(std::uint16_t));
    --letzter;
    return 0;
}

void MaximumFilter000::Linie(const std::uint16_t* s, std::uint16_t* o, int laenge, std::ptrdiff_t schritt, bool minimum)
{
    auto wert = [&](int x) { return s[x * schritt]; };
    auto ergebnis = [&](int x) { o[x * schritt] = minimum ? sortiert[0] : sortiert[letzter]; };
    letzter = -1;
    Einfuegen(wert(0));
    ergebnis(0);
    for (int x = 1; x <= n; ++x)
    {
        Einfuegen(wert(2 * x - 1));
        Einfuegen(wert(2 * x));
        ergebnis(x);
    }
    for (int x = n + 1; x <= laenge - n - 1; ++x)
    {
        Entfernen(wert(x - n - 1));
        Einfuegen(wert(x + n));
        ergebnis(x);
    }
    for (int x = laenge - n; x < laenge; ++x)
    {
        Entfernen(wert(2 * x - laenge - 1));
        Entfernen(wert(2 * x - laenge));
        ergebnis(x);
    }
}

int MaximumFilter000::Zweipass(int halbeLaenge, const I2Matrix& ein, I2Matrix& aus, bool minimum)
{
    eingabe = &ein;
    ausgabe = &aus;
    n = halbeLaenge;
    Init();
    auto* temp = static_cast<std::uint16_t*>(
        std::malloc(static_cast<std::size_t>(zeilen) * static_cast<std::size_t>(spalten) * sizeof(std::uint16_t)));
    if (!temp)
    {
        Freigabe();
        throw 2;
    }
    for (int y = 0; y < zeilen; ++y)
        Linie(ein.pixels + static_cast<std::size_t>(y) * spalten, temp + static_cast<std::size_t>(y) * spalten, spalten, 1,
              minimum);
    for (int x = 0; x < spalten; ++x)
        Linie(temp + x, aus.pixels + x, zeilen, spalten, minimum);
    std::free(temp);
    Freigabe();
    return 0;
}

int MaximumFilter000::StartMaximum(int n, const I2Matrix& ein, I2Matrix& aus)
{
    return Zweipass(n, ein, aus, false);
}

int MaximumFilter000::StartMinimum(int n, const I2Matrix& ein, I2Matrix& aus)
{
    return Zweipass(n, ein, aus, true);
}

int MaximumFilter000::StartMaximumZeilen(int halbeLaenge, const I2Matrix& ein, I2Matrix& aus)
{
    eingabe = &ein;
    ausgabe = &aus;
    n = halbeLaenge;
    Init();
    for (int y = 0; y < zeilen; ++y)
        Linie(ein.pixels + static_cast<std::size_t>(y) * spalten, aus.pixels + static_cast<std::size_t>(y) * spalten, spalten,
              1, false);
    Freigabe();
    return 0;
}

int MaximumFilter000::StartMaximumSpalten(int halbeLaenge, const I2Matrix& ein, I2Matrix& aus)
{
    eingabe = &ein;
    ausgabe = &aus;
    n = halbeLaenge;
    Init();
    for (int x = 0; x < spalten; ++x)
        Linie(ein.pixels + x, aus.pixels + x, zeilen, spalten, false);
    Freigabe();
    return 0;
}
