// Mean and noise of every patch of a photographed colour chart.
#include "colour/farbtafelsuche.h"

#include "colour/histogramme.h"
#include "core/i2matrix.h"
#include "core/sensor_rgbvektor.h"

#include <cmath>
#include <cstring>
#include <vector>

namespace {

// Measures the mean and deviation of three channels for each chart patch. The measuring methods
// reset both result lists, place one window per patch and pass it to a shared set of histogram
// buffers, from which one entry per list is appended. A refused window still appends an entry of
// zeros, so an entry's position keeps identifying its patch. The methods return 1 even then, so
// callers can't tell refused patches from the return value.
constexpr int kEintraege = 16386;
// The overflow bin (16384 and above) stays out of the statistics.
constexpr int kGezaehlt = 16385;

struct Fenster
{
    // First and last row and column, both inclusive. 64 bits hold positions far outside an image
    // until Innen has judged them; only then are they narrowed to int.
    std::int64_t r0, r1, c0, c1;
};

// Windows starting before the image are refused like those leaving it at the far side.
bool Innen(const Fenster& f, const I2Matrix& bild)
{
    return f.r0 >= 0 && f.c0 >= 0 && f.r1 >= f.r0 && f.c1 >= f.c0 && f.r1 <= bild.rows - 1 &&
           f.c1 <= bild.columns - 1 && bild.pixels;
}

// Caller-sized histograms, allocated once per measurement.
struct Histogramme
{
    // The parentheses set the length; braces around kEintraege would create a vector with a single
    // element. The label buffer is shared by the three channels.
    std::vector<int> label = std::vector<int>(kEintraege);
    std::vector<int> h[3] = {std::vector<int>(kEintraege), std::vector<int>(kEintraege),
                             std::vector<int>(kEintraege)};

    // Statistics of the three channels; n = 0 counts nothing.
    void Anhaengen(int n, Sensor_RGBVektor& mittel, Sensor_RGBVektor& abweichungen)
    {
        // With n = 0 the buffers may still hold the previous patch's counts, so they are not read
        // and the zeros set here are appended.
        double m[3] = {}, a[3] = {};
        if (n > 0)
            for (int k = 0; k < 3; ++k)
                HistogrammStatistik(kGezaehlt, label.data(), h[k].data(), &m[k], &a[k]);
        mittel.Add(m[0], m[1], m[2]);
        abweichungen.Add(a[0], a[1], a[2]);
    }

    void Bayer(const I2Matrix& bild, const Fenster& f, int phase, Sensor_RGBVektor& mittel,
               Sensor_RGBVektor& abweichungen)
    {
        int n = 0;
        if (bild.columns >= 1 && Innen(f, bild))
            n = bild.HistogrammBayer(static_cast<int>(f.r0), static_cast<int>(f.r1), static_cast<int>(f.c0),
                                     static_cast<int>(f.c1), label.data(), h[0].data(), h[1].data(), h[2].data(),
                                     phase);
        Anhaengen(n, mittel, abweichungen);
    }
};

// Truncated toward zero; a bound no int holds is pushed out of every image.
std::int64_t Ganz(double v)
{
    // The negated test also catches NaN, which ends up on the negative side. Converting such
    // values directly would be undefined. Within the range 3.9 becomes 3 and -0.5 becomes 0, so a
    // window starting less than one pixel before the image is still accepted.
    if (!(v > -2.0e9 && v < 2.0e9))
        return v > 0.0 ? INT64_C(1) << 40 : -(INT64_C(1) << 40);
    return static_cast<std::int64_t>(v);
}

// The patch windows of a corner-interpolated grid in measuring order.
template <class Messe>
void FuerJedesFeld(const ColorTableSearch_Prm& p, const Messe& messe)
{
    const int n = p.anzahl1;
    const int m = p.anzahl2;
    // A count of 1 steps by 0: the patches lie on the first corner's line.
    const double teilerN = n > 1 ? n - 1 : 1.0;
    const double teilerM = m > 1 ? m - 1 : 1.0;
    for (int i = 0; i < n; ++i) {
        // Point i on the edge from corner 1 to corner 2; bzr and bsp are its counterpart between
        // corners 3 and 4. With rows 100 and 400 and a count of 4, i = 1 gives 100 + 300 / 3 =
        // 200.
        const double azr = p.ecke1Zeile + i * (p.ecke2Zeile - p.ecke1Zeile) / teilerN;
        const double asp = p.ecke1Spalte + i * (p.ecke2Spalte - p.ecke1Spalte) / teilerN;
        const double bzr = p.ecke3Zeile + i * (p.ecke4Zeile - p.ecke3Zeile) / teilerN;
        const double bsp = p.ecke3Spalte + i * (p.ecke4Spalte - p.ecke3Spalte) / teilerN;
        for (int j = 0; j < m; ++j) {
            // The second index moves from the first edge to the opposite one and varies fastest,
            // which fixes the order of the result entries.
            const double zr = azr + j * (bzr - azr) / teilerM;
            const double sp = asp + j * (bsp - asp) / teilerM;
            messe(Fenster{Ganz(zr - p.halbeHoehe), Ganz(zr + p.halbeHoehe), Ganz(sp - p.halbeBreite),
                          Ganz(sp + p.halbeBreite)});
        }
    }
}

void Leeren(Sensor_RGBVektor& mittel, Sensor_RGBVektor& abweichungen)
{
    mittel.SetzeKapazitaet(mittel.capacity);
    abweichungen.SetzeKapazitaet(abweichungen.capacity);
}

} // namespace

int ColorCheckerTafelsuche_Prm::MissBayer(const I2Matrix& bild, Sensor_RGBVektor& mittel,
                                          Sensor_RGBVektor& abweichungen) const
{
    Leeren(mittel, abweichungen);
    if (felderJeZeile <= 0)
        return 1;
    // Widening one operand first keeps the subtraction from overflowing in int.
    const std::int64_t h = ersteZeileUnten - static_cast<std::int64_t>(ersteZeileOben);
    const std::int64_t w = ersteSpalteRechts - static_cast<std::int64_t>(ersteSpalteLinks);
    const std::int64_t zeilenAbstand = zweiteZeileOben - static_cast<std::int64_t>(ersteZeileOben);
    const std::int64_t spaltenAbstand = zweiteSpalteLinks - static_cast<std::int64_t>(ersteSpalteLinks);
    Histogramme hist;
    // Patches are taken column by column, from top to bottom within each, so entry k *
    // felderJeSpalte + i belongs to column k, row i.
    for (std::int64_t k = 0; k < felderJeZeile; ++k) {
        const std::int64_t x = ersteSpalteLinks + k * spaltenAbstand;
        for (std::int64_t i = 0; i < felderJeSpalte; ++i) {
            const std::int64_t y = ersteZeileOben + i * zeilenAbstand;
            // Only the middle third in each direction is measured, keeping clear of the patch
            // borders. With y = 100 and h = 90 the rows run from 130 to 160.
            hist.Bayer(bild, Fenster{y + h / 3, y + 2 * h / 3, x + w / 3, x + 2 * w / 3}, bayerPhase, mittel,
                       abweichungen);
        }
    }
    return 1;
}

int ColorTableSearch_Prm::MissBayer(const I2Matrix& bild, Sensor_RGBVektor& mittel,
                                    Sensor_RGBVektor& abweichungen) const
{
    Leeren(mittel, abweichungen);
    if (anzahl1 <= 0)
        return 1;
    Histogramme hist;
    FuerJedesFeld(*this, [&](const Fenster& f) { hist.Bayer(bild, f, bayerPhase, mittel, abweichungen); });
    return 1;
}

int ColorTableSearch_Prm::MissEbenen(const ColorTableSearch_Prm& prm, const I2Matrix& p1, const I2Matrix& p2,
                                     const I2Matrix& p3, Sensor_RGBVektor& mittel, Sensor_RGBVektor& abweichungen)
{
    Leeren(mittel, abweichungen);
    if (prm.anzahl1 <= 0)
        return 1;
    Histogramme hist;
    const I2Matrix* ebenen[3] = {&p1, &p2, &p3};
    FuerJedesFeld(prm, [&](const Fenster& f) {
        int n = 0;
        if (f.c0 >= 0) {
            // Each plane is checked against its own size, and n is overwritten each time. If p3
            // refuses the window, the entry is zero in all channels, even where p1 and p2 were
            // counted. If only p1 refuses, its cleared histogram is evaluated, not the previous
            // patch's counts.
            for (int k = 0; k < 3; ++k) {
                const I2Matrix& e = *ebenen[k];
                n = Innen(f, e) ? e.Histogramm(static_cast<int>(f.r0), static_cast<int>(f.r1), static_cast<int>(f.c0),
                                               static_cast<int>(f.c1), hist.label.data(), hist.h[k].data())
                                : 0;
                // A plane that refuses the window contributes no samples.
                if (n == 0)
                    std::memset(hist.h[k].data(), 0, sizeof(int) * kEintraege);
            }
        }
        // The third plane's validity decides for all three.
        hist.Anhaengen(n, mittel, abweichungen);
    });
    return 1;
}
