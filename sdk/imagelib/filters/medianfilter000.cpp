#include "medianfilter000.h"

#include "rangfenster.h"

#include <cstddef>
#include <cstring>
#include <new>

MedianFilter000::~MedianFilter000()
{
    Freigabe();
}

int MedianFilter000::Init()
{
    PruefeRangfenster(*eingabe, *ausgabe, n);
    zeilen = eingabe->rows;
    spalten = eingabe->columns;
    fensterLaenge = 2 * n + 1;
    fensterGroesse = fensterLaenge * fensterLaenge;
    medianRang = (2 * n + 2) * n;
    const std::size_t anzahl = static_cast<std::size_t>(fensterGroesse);
    fenster = new (std::nothrow) std::uint16_t[anzahl];
    rangVonSlot = new (std::nothrow) std::int32_t[anzahl];
    slotAufRang = new (std::nothrow) std::int32_t[anzahl];
    if (!fenster || !rangVonSlot || !slotAufRang)
    {
        Freigabe();
        throw 2;
    }
    return 1;
}

int MedianFilter000::Freigabe()
{
    delete[] fenster;
    delete[] rangVonSlot;
    delete[] slotAufRang;
    fenster = nullptr;
    rangVonSlot = nullptr;
    slotAufRang = nullptr;
    return 1;
}

int MedianFilter000::FensterLaden()
{
    const std::uint16_t* ecke = lesen - static_cast<std::ptrdiff_t>(n) * (spalten + 1);
    for (int j = 0; j < fensterLaenge; ++j)
        for (int k = 0; k < fensterLaenge; ++k)
            fenster[j * fensterLaenge + k] = ecke[static_cast<std::ptrdiff_t>(k) * spalten + j];
    ersatzSlot = 0;
    return 0;
}

// Bubble sort of `ordnung` by window value; equal values keep their order.
static void SortiereIndizes(std::int32_t* ordnung, const std::uint16_t* fenster, int anzahl)
{
    for (int i = 0; i < anzahl; ++i)
        ordnung[i] = i;
    bool getauscht = true;
    while (getauscht)
    {
        getauscht = false;
        for (int i = 1; i < anzahl; ++i)
            if (fenster[ordnung[i]] < fenster[ordnung[i - 1]])
            {
                const std::int32_t t = ordnung[i];
                ordnung[i] = ordnung[i - 1];
                ordnung[i - 1] = t;
                getauscht = true;
            }
    }
}

int MedianFilter000::SortiereFenster()
{
    SortiereIndizes(slotAufRang, fenster, fensterGroesse);
    return 0;
}

int MedianFilter000::SortiereNachRangAlternativ()
{
    SortiereIndizes(rangVonSlot, fenster, fensterGroesse);
    return 0;
}

int MedianFilter000::RaengeAusPositionen()
{
    for (int i = 0; i < fensterGroesse; ++i)
        rangVonSlot[slotAufRang[i]] = i;
    return 0;
}

int MedianFilter000::RaengeAlternativ()
{
    for (int i = 0; i < fensterGroesse; ++i)
        slotAufRang[rangVonSlot[i]] = i;
    return 0;
}

int MedianFilter000::ErsetzeWert(int slot, std::uint16_t wert)
{
    const std::uint16_t alt = fenster[slot];
    std::int32_t rang = rangVonSlot[slot];
    if (alt < wert)
    {
        while (rang < fensterGroesse - 1 && fenster[slotAufRang[rang + 1]] < wert)
        {
            const std::int32_t anderer = slotAufRang[rang + 1];
            slotAufRang[rang] = anderer;
            rangVonSlot[anderer] = rang;
            ++rang;
        }
    }
    else if (wert < alt)
    {
        while (rang > 0 && fenster[slotAufRang[rang - 1]] > wert)
        {
            const std::int32_t anderer = slotAufRang[rang - 1];
            slotAufRang[rang] = anderer;
            rangVonSlot[anderer] = rang;
            --rang;
        }
    }
    slotAufRang[rang] = slot;
    rangVonSlot[slot] = rang;
    fenster[slot] = wert;
    return 0;
}

int MedianFilter000::Start(int halbeLaenge, const I2Matrix& ein, I2Matrix& aus)
{
    eingabe = &ein;
    ausgabe = &aus;
    n = halbeLaenge;
    Init();
    const std::size_t zeilenBytes = static_cast<std::size_t>(spalten) * sizeof(std::uint16_t);
    for (int y = 0; y < n; ++y)
        std::memmove(aus.pixels + static_cast<std::size_t>(y) * spalten, ein.pixels + static_cast<std::size_t>(y) * spalten,
                     zeilenBytes);
    for (int y = n; y < zeilen - n; ++y)
    {
        eingabeZeile = ein.pixels + static_cast<std::size_t>(y) * spalten;
        ausgabeZeile = aus.pixels + static_cast<std::size_t>(y) * spalten;
        for (int x = 0; x < n; ++x)
            ausgabeZeile[x] = eingabeZeile[x];
        lesen = eingabeZeile + n;
        schreiben = ausgabeZeile + n;
        FensterLaden();
        SortiereFenster();
        RaengeAusPositionen();
        for (int x = n;; ++x)
        {
            *schreiben = fenster[slotAufRang[medianRang]];
            if (x + 1 >= spalten - n)
                break;
            const std::uint16_t* neu = lesen - static_cast<std::ptrdiff_t>(n) * spalten + n + 1;
            for (int k = 0; k < fensterLaenge; ++k)
            {
                ErsetzeWert(ersatzSlot, neu[static_cast<std::ptrdiff_t>(k) * spalten]);
                ersatzSlot = ersatzSlot + 1 == fensterGroesse ? 0 : ersatzSlot + 1;
            }
            ++lesen;
            ++schreiben;
        }
        for (int x = spalten - n; x < spalten; ++x)
            ausgabeZeile[x] = eingabeZeile[x];
    }
    for (int y = zeilen - n; y < zeilen; ++y)
        std::memmove(aus.pixels + static_cast<std::size_t>(y) * spalten, ein.pixels + static_cast<std::size_t>(y) * spalten,
                     zeilenBytes);
    Freigabe();
    return 1;
}
