#include "pixelklassifikation.h"

#include "core/pixelhilfen.h"

#include <cstring>
#include <vector>

using namespace pixelhilfen;

namespace
{

inline void Setze(std::uint16_t& pixel, int wert)
{
    if (wert >= 0)
        pixel = static_cast<std::uint16_t>(wert);
}

inline std::size_t EbenenPixel(const C3I2Matrizen& ebenen)
{
    if (ebenen.planeRows <= 0 || ebenen.planeColumns <= 0)
        return 0;
    return static_cast<std::size_t>(ebenen.planeRows) * static_cast<std::size_t>(ebenen.planeColumns);
}

// Exactly one class must be chosen: `unten` and `oben` of opposite sign (0 counts as the
// same sign as anything).
inline bool EineKlasse(int unten, int oben)
{
    return static_cast<std::int64_t>(unten) * oben < 0;
}

template <class Gewaehlt, class Wert>
void Sammle(int zeilen, int spalten, Gewaehlt gewaehlt, Wert wert, int kapazitaet, int* anzahl,
            PixelEintrag* eintraege)
{
    int n = 0;
    for (int r = 0; r < zeilen; ++r)
        for (int c = 0; c < spalten; ++c)
        {
            const std::size_t i = static_cast<std::size_t>(r) * spalten + c;
            if (n < kapazitaet && gewaehlt(i))
            {
                eintraege[n].row = r;
                eintraege[n].column = c;
                eintraege[n].value = wert(i);
                ++n;
            }
        }
    *anzahl = n;
}

} // namespace

int SchwellwertSetzenI2(int t, int unten, int oben, I2Matrix& bild)
{
    const std::size_t anzahl = PixelAnzahl(bild);
    for (std::size_t i = 0; i < anzahl; ++i)
        Setze(bild.pixels[i], bild.pixels[i] >= t ? oben : unten);
    return 0;
}

int ZweiSchwellenSetzenI2(int t1, int t2, int unten, int zwischen, int oben, I2Matrix& bild)
{
    const std::size_t anzahl = PixelAnzahl(bild);
    for (std::size_t i = 0; i < anzahl; ++i)
    {
        const int p = bild.pixels[i];
        Setze(bild.pixels[i], p < t1 ? unten : (p <= t2 ? zwischen : oben));
    }
    return 0;
}

int SchwellwertSetzenI2x3(int t, int unten, int oben, C3I2Matrizen& ebenen)
{
    const std::size_t anzahl = EbenenPixel(ebenen);
    std::uint16_t* p0 = ebenen.planes[0];
    std::uint16_t* p1 = ebenen.planes[1];
    std::uint16_t* p2 = ebenen.planes[2];
    for (std::size_t i = 0; i < anzahl; ++i)
    {
        const int wert = (p0[i] < t && p1[i] < t && p2[i] < t) ? unten : oben;
        Setze(p0[i], wert);
        Setze(p1[i], wert);
        Setze(p2[i], wert);
    }
    return 0;
}

int SchwellwertPixelListe(int t, int unten, int oben, const I2Matrix& bild, int kapazitaet, int* anzahl,
                          PixelEintrag* eintraege)
{
    if (!EineKlasse(unten, oben))
        return 1;
    const bool darunter = unten >= 0;
    const std::uint16_t* p = bild.pixels;
    Sammle(
        bild.rows > 0 ? bild.rows : 0, bild.columns > 0 ? bild.columns : 0,
        [&](std::size_t i) { return (p[i] < t) == darunter; }, [&](std::size_t i) { return int{p[i]}; }, kapazitaet,
        anzahl, eintraege);
    return 0;
}

int SchwellwertPixelListeI2x3(int t, int unten, int oben, const C3I2Matrizen& ebenen, int kapazitaet, int* anzahl,
                              PixelEintrag* eintraege)
{
    if (!EineKlasse(unten, oben))
        return 1;
    const bool darunter = unten >= 0;
    const std::uint16_t* p0 = ebenen.planes[0];
    const std::uint16_t* p1 = ebenen.planes[1];
    const std::uint16_t* p2 = ebenen.planes[2];
    const int zeilen = EbenenPixel(ebenen) > 0 ? ebenen.planeRows : 0;
    const int spalten = EbenenPixel(ebenen) > 0 ? ebenen.planeColumns : 0;
    Sammle(
        zeilen, spalten, [&](std::size_t i) { return (p0[i] < t && p1[i] < t && p2[i] < t) == darunter; },
        [&](std::size_t i) { return int{p1[i]}; }, kapazitaet, anzahl, eintraege);
    return 0;
}

int I2Matrix::LabelMinimumSuche(const I2Matrix& labels, PixelListe& liste) const
{
    if (!GleicheGroesse(*this, labels))
        return 1;
    for (int l = 0; l < liste.Kapazitaet; ++l)
        liste.Eintraege[l].value = -1;
    int groessterLabel = -1;
    for (int r = 0; r < rows; ++r)
    {
        const std::uint16_t* wert = Zeile(*this, r);
        const std::uint16_t* label = Zeile(labels, r);
        for (int c = 0; c < columns; ++c)
        {
            const int l = label[c];
            if (l >= liste.Kapazitaet)
                continue;
            PixelEintrag& eintrag = liste.Eintraege[l];
            if (eintrag.value == -1 || wert[c] < eintrag.value)
            {
                eintrag.row = r;
                eintrag.column = c;
                eintrag.value = wert[c];
            }
            if (l > groessterLabel)
                groessterLabel = l;
        }
    }
    liste.Anzahl = groessterLabel + 1;
    return 0;
}

int I2Matrix::GleichflaechenLoeschen(I2Matrix& aus) const
{
    if (!GleicheGroesse(*this, aus))
        return 1;
    const int zeilen = rows;
    const int spalten = columns;
    if (zeilen <= 0 || spalten <= 0)
        return 0;
    const std::size_t zeilenBytes = static_cast<std::size_t>(spalten) * sizeof(std::uint16_t);
    std::memcpy(Zeile(aus, 0), Zeile(*this, 0), zeilenBytes);
    std::memcpy(Zeile(aus, zeilen - 1), Zeile(*this, zeilen - 1), zeilenBytes);
    for (int r = 1; r < zeilen - 1; ++r)
    {
        const std::uint16_t* o = Zeile(*this, r - 1);
        const std::uint16_t* m = Zeile(*this, r);
        const std::uint16_t* u = Zeile(*this, r + 1);
        std::uint16_t* ziel = Zeile(aus, r);
        ziel[0] = m[0];
        ziel[spalten - 1] = m[spalten - 1];
        for (int c = 1; c < spalten - 1; ++c)
        {
            const std::uint16_t v = m[c];
            const bool flach = o[c - 1] == v && o[c] == v && o[c + 1] == v && m[c - 1] == v && m[c + 1] == v &&
                               u[c - 1] == v && u[c] == v && u[c + 1] == v;
            ziel[c] = flach ? 0 : v;
        }
    }
    return 0;
}

int ProportionaleZeilenSuche(const I2Matrix& bild, IVektor& labels)
{
    const int zeilen = bild.rows > 0 ? bild.rows : 0;
    const int spalten = bild.columns > 0 ? bild.columns : 0;
    if (labels.n != zeilen)
        labels.Create(zeilen);
    for (int r = 0; r < labels.n; ++r)
        labels.elements[r] = 0;
    if (labels.n != zeilen)
        return 0;
    std::vector<std::int64_t> summen(static_cast<std::size_t>(zeilen), 0);
    for (int r = 0; r < zeilen; ++r)
    {
        const std::uint16_t* p = Zeile(bild, r);
        std::int64_t s = 0;
        for (int c = 0; c < spalten; ++c)
            s += p[c];
        summen[static_cast<std::size_t>(r)] = s;
        if (s < static_cast<std::int64_t>(spalten) * 100)
            labels.elements[r] = -1;
    }
    const double grenze = static_cast<double>(spalten) * 10000.0;
    for (int i = 0; i < zeilen; ++i)
    {
        if (labels.elements[i] != 0)
            continue;
        const std::uint16_t* pi = Zeile(bild, i);
        for (int j = i + 1; j < zeilen; ++j)
        {
            if (labels.elements[j] != 0)
                continue;
            const std::uint16_t* pj = Zeile(bild, j);
            const double q = static_cast<double>(summen[static_cast<std::size_t>(i)]) /
                             static_cast<double>(summen[static_cast<std::size_t>(j)]);
            double e = 0.0;
            for (int c = 0; c < spalten; ++c)
            {
                const double d = static_cast<double>(pi[c]) - static_cast<double>(pj[c]) * q;
                e += d * d;
            }
            if (e < grenze)
                labels.elements[j] = i + 1;
        }
    }
    int frei = 0;
    for (int r = 0; r < zeilen; ++r)
        frei += labels.elements[r] == 0;
    return frei;
}
