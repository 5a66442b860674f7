/*
 * Derives a gain and an offset for each column and row of the sensor image and uses them to
 * correct images. For each frame, AddiereKalibrierBild stores the image, MittleKalibrierBild may
 * average further exposures into it, and the profile steps reduce it to green means before the
 * next frame replaces it. Once the frames are in, smoothing, regression, gain normalisation and
 * table encoding follow in that order, each working on what the step before left in the Richtung.
 * The correction, image and gain code methods read those results. A return of 0 means success, and
 * 1 mostly means that data from an earlier step is absent.
 */
#include "vexkamerainbetriebnahmeinterface1.h"

#include "filters/bildinfo.h"
#include "general/bildalgorithmeninterface1.h"
#include "vektormatrixalgorithmeninterface1.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

// FPN block values.
namespace {

// Positions in m_fpn, so the order must match the default list in the class. The first three
// entries are exponents of two: a kGainShift of 20 means a factor of 1048576, a kOffsetSkala of 1
// a factor of 2.
enum Fpn
{
    kGainShift = 0,
    kOffsetSkala = 1,
    kOffsetBias = 2,
    kMedianFenster = 3,
    kAusgabeOffset = 4,
    kGainZeile = 5,
    kZeilenUntenFrei = 6,
    kGainGrenze = 7,
    kErsteGainZeile = 8,
};

// Clamps before the cast, because converting an out-of-range double to uint16_t is undefined. The
// cast truncates, so callers that want rounding add 0.5 and take the floor first.
uint16_t Begrenzt16(double wert)
{
    return uint16_t(std::min(std::max(wert, 0.0), 65535.0));
}

bool GleicheGroesse(const I2Matrix& a, const I2Matrix& b)
{
    return a.rows == b.rows && a.columns == b.columns;
}

// Greens sit at (even, odd) and (odd, even) for flags 0 and 3, else at (even, even) and
// (odd, odd): the parity of the rows (columns) that hold greens in column (row) k.
int GruenParitaet(int bayer, int k)
{
    // With flag 0, column 0 gives 1, so its greens lie in the odd rows, and column 1 gives 0. With
    // flag 1 the two results swap.
    return (bayer == 0 || bayer == 3) ? ((k + 1) & 1) : (k & 1);
}

// Integer mean along the other axis over positions of the given parity: of column k when
// spalten, else of row k.
int GruenMittel(const I2Matrix& bild, bool spalten, int k, int paritaet)
{
    const int laenge = spalten ? bild.rows : bild.columns;
    // A 32-bit sum could overflow: 33000 samples of 65535 already exceed the int range.
    long long summe = 0;
    int n = 0;
    for (int q = paritaet; q < laenge; q += 2, ++n)
        summe += spalten ? bild.pixels[size_t(q) * size_t(bild.columns) + size_t(k)]
                         : bild.pixels[size_t(k) * size_t(bild.columns) + size_t(q)];
    // The division drops the fraction. n stays 0 when the line has no position of that parity,
    // such as parity 1 with a length of 1.
    return n ? int(summe / n) : 0;
}

} // namespace

void VexKameraInbetriebnahmeInterface1::EigenesBild::Erzeuge(int zeilen, int spalten)
{
    // Also zeroes the pixels, so slots not yet written read as 0. The header pointer is set after
    // this call because assign may move the buffer.
    pixel.assign(size_t(std::max(zeilen, 0)) * size_t(std::max(spalten, 0)), 0);
    kopf.rows = zeilen;
    kopf.columns = spalten;
    kopf.pixels = pixel.data();
}

void VexKameraInbetriebnahmeInterface1::EigenesBild::Freigeben()
{
    pixel.clear();
    // clear alone keeps the capacity, so this asks for the memory to be given back as well.
    pixel.shrink_to_fit();
    kopf = I2Matrix();
}

void VexKameraInbetriebnahmeInterface1::Richtung::Freigeben()
{
    profil.Freigeben();
    glatt.Freigeben();
    gain.clear();
    offset.clear();
}

// Drops all earlier results, gains included, so corrections return 1 until new frames arrive. The
// images are not allocated here, as the frame size is still unknown.
int VexKameraInbetriebnahmeInterface1::StarteFpnKalibrierung(int n)
{
    m_zielAnzahl = n;
    m_bildAnzahl = 0;
    m_mittelungsIndex = 0;
    m_bild.Freigeben();
    m_spalten.Freigeben();
    m_zeilen.Freigeben();
    return 0;
}

// Starts a new frame by copying the image into m_bild. Returns 1 for an unusable image or when no
// calibration was started, 2 for a different bayer flag and 3 for a different size. A refused
// image leaves the state unchanged.
int VexKameraInbetriebnahmeInterface1::AddiereKalibrierBild(int bayer, const I2Matrix* bild)
{
    if (!bild || !bild->pixels || bild->rows <= 0 || bild->columns <= 0 || m_zielAnzahl < 1)
        return 1;
    if (m_bildAnzahl == 0) {
        m_bayer = bayer;
        const int n = m_zielAnzahl;
        // Two slots more than frames, for the gain and offset codes that Kodierung writes. A
        // target of 5 makes 7 rows here and 7 columns in the row images.
        m_spalten.profil.Erzeuge(n + 2, bild->columns);
        m_spalten.glatt.Erzeuge(n + 2, bild->columns);
        m_zeilen.profil.Erzeuge(bild->rows, n + 2);
        m_zeilen.glatt.Erzeuge(bild->rows, n + 2);
        m_spalten.gain.assign(size_t(bild->columns), 0.0);
        m_spalten.offset.assign(size_t(bild->columns), 0.0);
        m_zeilen.gain.assign(size_t(bild->rows), 0.0);
        m_zeilen.offset.assign(size_t(bild->rows), 0.0);
    } else if (bayer != m_bayer) {
        return 2;
    } else if (bild->columns != m_spalten.profil.kopf.columns || bild->rows != m_zeilen.profil.kopf.rows) {
        // The profile images were made for the first frame's size.
        return 3;
    }
    // Frames beyond the target reuse the last frame slot, so they never run into the two code
    // slots.
    m_bildAnzahl = std::min(m_bildAnzahl + 1, m_zielAnzahl);
    m_mittelungsIndex = 1;
    m_bild.Erzeuge(bild->rows, bild->columns);
    std::copy(bild->pixels, bild->pixels + m_bild.pixel.size(), m_bild.pixel.begin());
    return 0;
}

// Merges another exposure of the current frame into m_bild. Without a current frame it returns 1,
// and for a null or differently sized image 3.
int VexKameraInbetriebnahmeInterface1::MittleKalibrierBild(const I2Matrix* bild)
{
    if (m_bild.leer() || !bild || !GleicheGroesse(*bild, m_bild.kopf))
        return m_bild.leer() ? 1 : 3;
    // The index tells the averaging how many exposures m_bild already holds, so it may only rise
    // after the call.
    m_bildAlgorithmen->BildMittelung(1, m_mittelungsIndex, bild, &m_bild.kopf);
    ++m_mittelungsIndex;
    return 0;
}

// Fills the current frame's slot with the green mean of each column or row. It has to run before
// the next AddiereKalibrierBild overwrites m_bild; running it again after more averaging simply
// replaces the slot.
int VexKameraInbetriebnahmeInterface1::Profil(Richtung& r)
{
    if (m_bildAnzahl == 0 || m_bild.leer())
        return 1;
    const int laenge = r.spalten ? m_bild.kopf.columns : m_bild.kopf.rows;
    for (int k = 0; k < laenge; ++k)
        r.profilWert(m_bildAnzahl - 1, k) = uint16_t(GruenMittel(m_bild.kopf, r.spalten, k, GruenParitaet(m_bayer, k)));
    return 0;
}

int VexKameraInbetriebnahmeInterface1::SpaltenProfil()
{
    return Profil(m_spalten);
}

int VexKameraInbetriebnahmeInterface1::ZeilenProfil()
{
    return Profil(m_zeilen);
}

// Median-filters each stored profile into the smoothed image, which then serves as the expected
// level without stripes. It covers all frames so far, so one call after the last profile is
// enough.
int VexKameraInbetriebnahmeInterface1::Glaettung(Richtung& r)
{
    if (m_bildAnzahl == 0 || r.profil.leer())
        return 1;
    const int laenge = int(r.gain.size());
    const int haelfte = laenge / 2;
    std::vector<int> ein(size_t(haelfte) * 2);
    std::vector<int> aus(size_t(haelfte) * 2);
    for (int j = 0; j < m_bildAnzahl; ++j) {
        // Even and odd positions are smoothed apart: they belong to different colour phases.
        for (int phase = 0; phase < 2; ++phase) {
            for (int i = 0; i < haelfte; ++i) {
                // Phase 1 with i = 3 reads position 7; the results go back to the same positions.
                ein[size_t(i)] = r.profilWert(j, 2 * i + phase);
                aus[size_t(i)] = ein[size_t(i)];
            }
            m_vektor->MedianFilter(m_fpn[kMedianFenster], haelfte, ein.data(), aus.data(), 0);
            for (int i = 0; i < haelfte; ++i)
                r.glattWert(j, 2 * i + phase) = uint16_t(aus[size_t(i)]);
        }
    }
    return 0;
}

int VexKameraInbetriebnahmeInterface1::SpaltenProfilGlaettung()
{
    return Glaettung(m_spalten);
}

int VexKameraInbetriebnahmeInterface1::ZeilenProfilGlaettung()
{
    return Glaettung(m_zeilen);
}

// Fits, per position, the deviation from the smoothed profile against the smoothed level over all
// frames. Profile values of 1010 and 2020 over levels of 1000 and 2000 give deviations of 10 and
// 20, which is a gain of 0.01 and an offset of 0. The new values replace any normalised gains, so
// normalisation has to follow again.
int VexKameraInbetriebnahmeInterface1::Regression(Richtung& r, int mitOffset)
{
    if (m_bildAnzahl == 0 || r.gain.empty())
        return 1;
    std::vector<int> x(static_cast<size_t>(m_bildAnzahl));
    std::vector<int> y(static_cast<size_t>(m_bildAnzahl));
    for (size_t k = 0; k < r.gain.size(); ++k) {
        for (int j = 0; j < m_bildAnzahl; ++j) {
            x[size_t(j)] = r.glattWert(j, int(k));
            y[size_t(j)] = r.profilWert(j, int(k)) - r.glattWert(j, int(k));
        }
        // The last argument has the opposite sense of mitOffset: 1 asks for a fit without offset.
        m_vektor->Ausgleichsgerade(m_bildAnzahl, x.data(), y.data(), &r.gain[k], &r.offset[k], mitOffset ? 0 : 1);
    }
    return 0;
}

int VexKameraInbetriebnahmeInterface1::SpaltenRegression(int mitOffset)
{
    return Regression(m_spalten, mitOffset);
}

int VexKameraInbetriebnahmeInterface1::ZeilenRegression(int mitOffset)
{
    return Regression(m_zeilen, mitOffset);
}

// Shifts the gains so that the largest one between von and bis, both inclusive, becomes 0. With a
// maximum of 0.02, a gain of -0.01 becomes -0.03 / 0.98, about -0.0306. The fixed-point correction
// and the gain codes need this, as they treat positive gains as 0.
int VexKameraInbetriebnahmeInterface1::Normierung(Richtung& r, int von, int bis)
{
    if (r.gain.empty() || von > bis)
        return 1;
    const double m = *std::max_element(r.gain.begin() + von, r.gain.begin() + bis + 1);
    // With a maximum of 0 or less, no gain in the range is positive and nothing has to move.
    // Otherwise every gain is rescaled, including those outside the range.
    if (m > 0) {
        for (double& g : r.gain)
            g = (g - m) / (1 - m);
    }
    return 0;
}

int VexKameraInbetriebnahmeInterface1::SpaltenGainNormierung()
{
    return Normierung(m_spalten, 0, int(m_spalten.gain.size()) - 1);
}

int VexKameraInbetriebnahmeInterface1::ZeilenGainNormierung()
{
    const int hoehe = int(m_zeilen.gain.size());
    // Makes sure that at least one row remains for the maximum. With the defaults, 9 rows leave
    // just row 4, and 100 rows leave rows 4 to 95.
    if (hoehe < m_fpn[kErsteGainZeile] + 1 + m_fpn[kZeilenUntenFrei] || m_fpn[kErsteGainZeile] < 0)
        return 1;
    return Normierung(m_zeilen, m_fpn[kErsteGainZeile], hoehe - m_fpn[kZeilenUntenFrei] - 1);
}

// Writes the gains and offsets as 16-bit codes into the two slots behind the frames. Both images
// get the same codes, so those slots show just the output offset in the difference image.
int VexKameraInbetriebnahmeInterface1::Kodierung(Richtung& r)
{
    if (r.gain.empty() || m_zielAnzahl < 1)
        return 1;
    const double gainSkala = std::ldexp(1.0, m_fpn[kGainShift]);
    const double offsetSkala = std::ldexp(1.0, m_fpn[kOffsetSkala]);
    const int bias = int(std::ldexp(1.0, m_fpn[kOffsetBias]));
    const int n = m_zielAnzahl;
    for (size_t k = 0; k < r.gain.size(); ++k) {
        const uint16_t gainCode = uint16_t(std::abs(int(gainSkala * r.gain[k])));
        // With the default bias of 1048576, a multiple of 65536, the cast leaves the low 16 bits
        // of the scaled offset. An offset of -3.5 scales to -7 and is stored as 65529.
        const uint16_t offsetCode = uint16_t(std::max(0, bias + int(offsetSkala * r.offset[k])));
        r.profilWert(n, int(k)) = gainCode;
        r.glattWert(n, int(k)) = gainCode;
        r.profilWert(n + 1, int(k)) = offsetCode;
        r.glattWert(n + 1, int(k)) = offsetCode;
    }
    return 0;
}

int VexKameraInbetriebnahmeInterface1::SpaltenTabellenKodierung()
{
    return Kodierung(m_spalten);
}

int VexKameraInbetriebnahmeInterface1::ZeilenTabellenKodierung()
{
    return Kodierung(m_zeilen);
}

int VexKameraInbetriebnahmeInterface1::BildGroesse(int* zeilen, int* spalten)
{
    if (zeilen)
        *zeilen = m_bild.kopf.rows;
    if (spalten)
        *spalten = m_bild.kopf.columns;
    return 0;
}

// Copies an owned image into a buffer the caller provides. The caller has to size it beforehand
// with the matching size query, as any other size returns 3.
int VexKameraInbetriebnahmeInterface1::HoleProfilBild(EigenesBild& quelle, I2Matrix* ziel)
{
    if (quelle.leer())
        return 1;
    if (!ziel || !ziel->pixels || !GleicheGroesse(*ziel, quelle.kopf))
        return 3;
    std::copy(quelle.pixel.begin(), quelle.pixel.end(), ziel->pixels);
    return 0;
}

int VexKameraInbetriebnahmeInterface1::HoleBild(I2Matrix* ziel)
{
    return HoleProfilBild(m_bild, ziel);
}

int VexKameraInbetriebnahmeInterface1::SpaltenBildGroesse(int* zeilen, int* spalten)
{
    if (zeilen)
        *zeilen = m_spalten.profil.kopf.rows;
    if (spalten)
        *spalten = m_spalten.profil.kopf.columns;
    return 0;
}

int VexKameraInbetriebnahmeInterface1::ZeilenBildGroesse(int* zeilen, int* spalten)
{
    if (zeilen)
        *zeilen = m_zeilen.profil.kopf.rows;
    if (spalten)
        *spalten = m_zeilen.profil.kopf.columns;
    return 0;
}

int VexKameraInbetriebnahmeInterface1::HoleSpaltenBild(I2Matrix* ziel)
{
    return HoleProfilBild(m_spalten.profil, ziel);
}

int VexKameraInbetriebnahmeInterface1::HoleSpaltenGlattBild(I2Matrix* ziel)
{
    return HoleProfilBild(m_spalten.glatt, ziel);
}

int VexKameraInbetriebnahmeInterface1::HoleZeilenBild(I2Matrix* ziel)
{
    return HoleProfilBild(m_zeilen.profil, ziel);
}

int VexKameraInbetriebnahmeInterface1::HoleZeilenGlattBild(I2Matrix* ziel)
{
    return HoleProfilBild(m_zeilen.glatt, ziel);
}

// Shows profile minus smoothed profile, raised by the output offset so that negative deviations
// stay visible: 1003 against 1000 gives 4099, and 997 gives 4093.
int VexKameraInbetriebnahmeInterface1::DifferenzBild(Richtung& r, I2Matrix* aus)
{
    if (r.profil.leer())
        return 1;
    if (!aus || !aus->pixels || !GleicheGroesse(*aus, r.profil.kopf))
        return 3;
    for (size_t i = 0; i < r.profil.pixel.size(); ++i)
        aus->pixels[i] = Begrenzt16(double(r.profil.pixel[i]) + m_fpn[kAusgabeOffset] - r.glatt.pixel[i]);
    return 0;
}

int VexKameraInbetriebnahmeInterface1::SpaltenDifferenzBild(I2Matrix* aus)
{
    return DifferenzBild(m_spalten, aus);
}

int VexKameraInbetriebnahmeInterface1::ZeilenDifferenzBild(I2Matrix* aus)
{
    return DifferenzBild(m_zeilen, aus);
}

// Draws the correction the fitted line predicts at each smoothed level, in the layout of the
// profile images. A level of 1000 with gain -0.01, offset 2 and the base of 4096 gives 4088. With
// mitOffset false, only the gain part is drawn.
int VexKameraInbetriebnahmeInterface1::KorrekturBild(Richtung& r, I2Matrix* aus, bool mitOffset)
{
    if (r.profil.leer())
        return 1;
    if (!aus || !aus->pixels || !GleicheGroesse(*aus, r.profil.kopf))
        return 3;
    const int basis = m_fpn[kAusgabeOffset];
    // Slots without a frame keep this neutral value.
    std::fill(aus->pixels, aus->pixels + r.profil.pixel.size(), Begrenzt16(basis));
    const auto at = [&](int bild, int k) -> uint16_t& {
        return r.spalten ? aus->pixels[size_t(bild) * size_t(aus->columns) + size_t(k)]
                         : aus->pixels[size_t(k) * size_t(aus->columns) + size_t(bild)];
    };
    for (size_t k = 0; k < r.gain.size(); ++k) {
        const double offset = mitOffset ? r.offset[k] : 0.0;
        for (int j = 0; j < m_bildAnzahl; ++j)
            at(j, int(k)) = Begrenzt16(std::floor(r.glattWert(j, int(k)) * r.gain[k] + offset + basis + 0.5));
        // Optional extra line behind the last frame, showing the gain at full scale 65535. It
        // always fits, since the frame count never exceeds the target and two more slots exist.
        if (m_fpn[kGainZeile])
            at(m_bildAnzahl, int(k)) = Begrenzt16(std::floor(r.gain[k] * 65535 + offset + basis + 0.5));
    }
    return 0;
}

int VexKameraInbetriebnahmeInterface1::SpaltenKorrekturBild(I2Matrix* aus)
{
    return KorrekturBild(m_spalten, aus, true);
}

int VexKameraInbetriebnahmeInterface1::SpaltenGainBild(I2Matrix* aus)
{
    return KorrekturBild(m_spalten, aus, false);
}

int VexKameraInbetriebnahmeInterface1::ZeilenKorrekturBild(I2Matrix* aus)
{
    return KorrekturBild(m_zeilen, aus, true);
}

// Subtracts the predicted deviation from each pixel in place, so a second call would correct the
// image twice. Only the size along the corrected axis has to match; a column correction accepts
// any number of rows.
int VexKameraInbetriebnahmeInterface1::Korrektur(Richtung& r, I2Matrix* bild, bool fix)
{
    if (r.gain.empty())
        return 1;
    if (!bild || !bild->pixels || (r.spalten ? bild->columns : bild->rows) != int(r.gain.size()))
        return 3;
    const int s = m_fpn[kGainShift];
    const int grenze = m_fpn[kGainGrenze];
    const double skala = std::ldexp(1.0, s);
    for (int z = 0; z < bild->rows; ++z) {
        uint16_t* zeile = bild->pixels + size_t(z) * size_t(bild->columns);
        for (int c = 0; c < bild->columns; ++c) {
            const size_t k = size_t(r.spalten ? c : z);
            const int p = zeile[c];
            int wert;
            if (fix) {
                // Limits the integer gain to between -kGainGrenze and 0. With the default scale,
                // -0.0001 becomes -104, while -0.001 would be -1048 and is held at -255.
                const int g = std::min(std::max(int(skala * r.gain[k]), -grenze), 0);
                // The 64-bit product leaves room for a larger gain limit. For g = -104 and p =
                // 10000 the product is -1040000, and the shift by 20 rounds it down to -1, which
                // raises the pixel by 1.
                wert = p - int((int64_t(g) * p) >> s) - int(r.offset[k] + 0.5);
            } else {
                wert = p - int(p * r.gain[k] + r.offset[k] + 0.5);
            }
            zeile[c] = uint16_t(wert);
        }
    }
    return 0;
}

int VexKameraInbetriebnahmeInterface1::SpaltenKorrektur(I2Matrix* bild)
{
    return Korrektur(m_spalten, bild, false);
}

int VexKameraInbetriebnahmeInterface1::SpaltenKorrekturFix(I2Matrix* bild)
{
    return Korrektur(m_spalten, bild, true);
}

int VexKameraInbetriebnahmeInterface1::ZeilenKorrektur(I2Matrix* bild)
{
    return Korrektur(m_zeilen, bild, false);
}

int VexKameraInbetriebnahmeInterface1::ZeilenKorrekturFix(I2Matrix* bild)
{
    return Korrektur(m_zeilen, bild, true);
}

// Returns the gains as positive codes with the scale and limit of the fixed-point correction:
// -0.0001 gives 104, -0.001 gives 255 and a positive gain 0. If the array is null or too small it
// returns 2 and leaves anzahl untouched.
int VexKameraInbetriebnahmeInterface1::GainCodes(Richtung& r, int kapazitaet, int* anzahl, int* werte)
{
    if (r.gain.empty())
        return 1;
    if (kapazitaet < int(r.gain.size()) || !werte)
        return 2;
    const double skala = std::ldexp(1.0, m_fpn[kGainShift]);
    for (size_t k = 0; k < r.gain.size(); ++k)
        werte[k] = std::min(std::max(-int(skala * r.gain[k]), 0), m_fpn[kGainGrenze]);
    if (anzahl)
        *anzahl = int(r.gain.size());
    return 0;
}

int VexKameraInbetriebnahmeInterface1::HoleSpaltenGainCodes(int kapazitaet, int* anzahl, int* werte)
{
    return GainCodes(m_spalten, kapazitaet, anzahl, werte);
}

int VexKameraInbetriebnahmeInterface1::HoleZeilenGainCodes(int kapazitaet, int* anzahl, int* werte)
{
    return GainCodes(m_zeilen, kapazitaet, anzahl, werte);
}

// Builds two green profiles from a single image, one per green phase, and hands them to
// ProfilStatistik. It needs no gains, but takes the bayer flag from the calibration state, which
// is 0 before any frame was added.
int VexKameraInbetriebnahmeInterface1::RauschStatistik(bool spalten, const I2Matrix* bild, CBildInfo* info)
{
    if (!bild || !bild->pixels || !info)
        return 1;
    const int paare = (spalten ? bild->columns : bild->rows) / 2;
    if (paare < 1)
        return 1;
    // Per pair of columns (rows): the green one of the even rows (columns), then that of the odd.
    const int gerade = GruenParitaet(m_bayer, 0) == 0 ? 0 : 1;
    std::vector<int> a(static_cast<size_t>(paare));
    std::vector<int> b(static_cast<size_t>(paare));
    for (int i = 0; i < paare; ++i) {
        // With flag 0, gerade is 1, so pair 0 takes column 1 over the even rows here and column 0
        // over the odd rows below.
        a[size_t(i)] = GruenMittel(*bild, spalten, 2 * i + gerade, 0);
        b[size_t(i)] = GruenMittel(*bild, spalten, 2 * i + 1 - gerade, 1);
    }
    return ProfilStatistik(paare, a.data(), b.data(), info);
}

int VexKameraInbetriebnahmeInterface1::SpaltenRauschStatistik(const I2Matrix* bild, CBildInfo* info)
{
    return RauschStatistik(true, bild, info);
}

int VexKameraInbetriebnahmeInterface1::ZeilenRauschStatistik(const I2Matrix* bild, CBildInfo* info)
{
    return RauschStatistik(false, bild, info);
}

// Overwrites both input arrays with their high pass, so callers must pass buffers they no longer
// need.
int VexKameraInbetriebnahmeInterface1::ProfilStatistik(int anzahl, int* profilA, int* profilB, CBildInfo* info)
{
    if (!info || anzahl < 1 || !profilA || !profilB)
        return 1;
    std::vector<int> glatt(size_t(anzahl), 0);
    CBildInfo teil;
    // Clears the record first, since the loop merges each profile's part into it and old values
    // would otherwise remain.
    info->Reset();
    for (int* profil : {profilA, profilB}) {
        // Too short a profile for the window stays unsmoothed: its high pass is 0.
        std::copy(profil, profil + anzahl, glatt.begin());
        m_vektor->MedianFilter(m_fpn[kMedianFenster], anzahl, profil, glatt.data(), 0);
        for (int i = 0; i < anzahl; ++i)
            profil[i] -= glatt[size_t(i)];
        m_vektor->Statistik(anzahl, profil, &teil);
        info->Vereinige(teil);
    }
    return 0;
}
