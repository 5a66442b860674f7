/*
 * Lets each selected pixel vote, at every angle, for the line through it, one accumulator row per
 * angle. A Start method first calls Vorbereiten, which binds and clears the caller's accumulator,
 * fits the tables to its row count and sets the centre; then pixels vote, and weighted runs end
 * with Normiere. akku points into the caller's matrix, which must therefore outlive any voting.
 * Direct calls to the voting methods depend on the state the last preparation left behind.
 */
#include "houghtransformation000.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <new>

HoughTransformation000::~HoughTransformation000()
{
    delete[] ueberlaeufe;
    delete[] kosinus;
    delete[] sinus;
}

int HoughTransformation000::Init(int n, int s)
{
    // Checked before anything is released, so rejected parameters leave the old tables usable.
    if (n < 1 || s < 0 || s > 24)
        return 1;
    Freigabe();
    kosinus = new (std::nothrow) std::int32_t[static_cast<std::size_t>(n)];
    sinus = new (std::nothrow) std::int32_t[static_cast<std::size_t>(n)];
    if (!kosinus || !sinus)
    {
        Freigabe();
        return 1;
    }
    winkel = n;
    shift = s;
    // Half a unit in fixed point, 32768 for s = 16 and 0 for s = 0; it turns the later floor shift
    // into rounding.
    halb = (1 << s) >> 1;
    const double skala = static_cast<double>(1 << s);
    for (int i = 0; i < n; ++i)
    {
        // The constant is 5 pi / 4, so n = 225 gives steps of one degree; the end angle itself is
        // not reached.
        const double theta = i * 3.9269908169872414 / n;
        kosinus[i] = static_cast<std::int32_t>(std::trunc(std::cos(theta) * skala + 0.5));
        sinus[i] = static_cast<std::int32_t>(std::trunc(std::sin(theta) * skala + 0.5));
    }
    return 0;
}

int HoughTransformation000::Freigabe()
{
    delete[] kosinus;
    delete[] sinus;
    kosinus = sinus = nullptr;
    // With no angles the voting loops do nothing, and the next non-empty accumulator forces new
    // tables. The overflow counts are not released here.
    winkel = 0;
    return 0;
}

int HoughTransformation000::SetzeParameter(const int* prm)
{
    if (prm[0] != winkel || prm[1] != shift)
        Init(prm[0], prm[1]);
    return 0;
}

int HoughTransformation000::HoleParameter(int* prm) const
{
    prm[0] = winkel;
    prm[1] = shift;
    return 0;
}

int HoughTransformation000::SetzeAkkumulator(I2Matrix& a)
{
    akku = a.pixels;
    breite = std::max(a.columns, 0);
    hoehe = std::max(a.rows, 0);
    // Clears the caller's pixels, so earlier contents are lost even if Init fails afterwards.
    std::fill(akku, akku + static_cast<std::size_t>(breite) * hoehe, std::uint16_t{0});
    // Tables are rebuilt only when the row count changes; repeated runs of one size reuse them and
    // keep the shift.
    if (hoehe != winkel && Init(hoehe, shift))
        return 1;
    return hoehe == winkel ? 0 : 1;
}

int HoughTransformation000::SetzeAkkumulatorMitUeberlauf(I2Matrix& a)
{
    if (SetzeAkkumulator(a))
        return 1;
    delete[] ueberlaeufe;
    // One spare element avoids a zero-length array, and the parentheses start all counts at 0.
    ueberlaeufe = new (std::nothrow) std::uint16_t[static_cast<std::size_t>(breite) * hoehe + 1]();
    return ueberlaeufe ? 0 : 1;
}

// Signed distance from the centre times 2^shift, plus the rounding half. The products are formed
// in 64 bits, as coordinate times table value can exceed 32.
std::int64_t HoughTransformation000::Abstand(int x, int y, int i) const
{
    return static_cast<std::int64_t>(x - mitteX) * kosinus[i] + static_cast<std::int64_t>(y - mitteY) * sinus[i] + halb;
}

int HoughTransformation000::TrageEin(int x, int y)
{
    for (int i = 0; i < winkel; ++i)
    {
        // Relies on an arithmetic shift, which floors negatives too: at shift 16 the distance -1.2
        // gives (-78643 + 32768) >> 16 = -1. Bins beyond the accumulator are dropped.
        const std::int64_t bin = (Abstand(x, y, i) >> shift) + abstandsVersatz;
        if (bin >= 0 && bin < breite)
            ++akku[static_cast<std::size_t>(i) * breite + bin];
    }
    return 0;
}

// Needs the counts from SetzeAkkumulatorMitUeberlauf. A cell at 65530 plus 10 makes 65540, which
// is stored as 5 with one more count.
void HoughTransformation000::Addiere(int i, std::int64_t bin, std::int64_t wert)
{
    if (bin < 0 || bin >= breite)
        return;
    const std::size_t stelle = static_cast<std::size_t>(i) * breite + static_cast<std::size_t>(bin);
    const std::int64_t summe = akku[stelle] + wert;
    if (summe <= 0xffff)
        akku[stelle] = static_cast<std::uint16_t>(summe);
    else
    {
        akku[stelle] = static_cast<std::uint16_t>(summe + 1);
        ++ueberlaeufe[stelle];
    }
}

int HoughTransformation000::TrageEinGewichtet(int x, int y, int gewicht)
{
    for (int i = 0; i < winkel; ++i)
        Addiere(i, (Abstand(x, y, i) >> shift) + abstandsVersatz, gewicht);
    return 0;
}

int HoughTransformation000::TrageEinVerteilt(int x, int y, int gewicht)
{
    const std::int64_t eins = std::int64_t{1} << shift;
    for (int i = 0; i < winkel; ++i)
    {
        const std::int64_t g = Abstand(x, y, i);
        // g - floor(g / 2^s) 2^s, without shifting a negative value left.
        const std::int64_t l = g & (eins - 1);
        const std::int64_t bin = (g >> shift) + abstandsVersatz;
        // l is 64 bits wide, so the product with the weight does not overflow. Each share passes
        // through Addiere, so one outside the accumulator is lost without affecting the other.
        Addiere(i, bin, gewicht * l / eins);
        if (l != halb)
            Addiere(i, l < halb ? bin - 1 : bin + 1, gewicht * (eins - l) / eins);
    }
    return 0;
}

int HoughTransformation000::Normiere()
{
    const std::size_t n = static_cast<std::size_t>(breite) * hoehe;
    // The maximum is read only when cells exist. Without any overflow the sums stay exact.
    const int m = n ? *std::max_element(ueberlaeufe, ueberlaeufe + n) : 0;
    if (m == 0)
        return 0;
    int bits = 0;
    // Finds the bits the largest count needs: m = 5 gives 3.
    while ((1 << bits) <= m)
        ++bits;
    // Every cell is scaled by the same 2^bits, with or without overflow, so votes stay comparable.
    // For 3 bits, a count of 5 contributes 5 << 13 = 40960 and the cell its upper 13 bits.
    for (std::size_t i = 0; i < n; ++i)
        akku[i] = static_cast<std::uint16_t>((ueberlaeufe[i] << (16 - bits)) + (akku[i] >> bits));
    return 0;
}

int HoughTransformation000::Vorbereiten(const I2Matrix& quelle, I2Matrix& akkumulator, bool ueberlauf)
{
    if ((ueberlauf ? SetzeAkkumulatorMitUeberlauf(akkumulator) : SetzeAkkumulator(akkumulator)) != 0)
        return 1;
    mitteX = quelle.columns / 2;
    mitteY = quelle.rows / 2;
    // Puts distance 0 in the middle column, 50 of 101. breite is set by the accumulator call,
    // which therefore comes first.
    abstandsVersatz = breite / 2;
    return 0;
}

int HoughTransformation000::StartBinaer(int a, const I2Matrix& quelle, I2Matrix& akkumulator)
{
    if (Vorbereiten(quelle, akkumulator, false))
        return 1;
    for (int y = 0; y < quelle.rows; ++y)
        for (int x = 0; x < quelle.columns; ++x)
        {
            const int v = quelle.pixels[static_cast<std::size_t>(y) * quelle.columns + x];
            // Zero pixels never vote, so a = 0 selects nothing.
            if (v != 0 && (a < 0 || v == a))
                TrageEin(x, y);
        }
    return 0;
}

int HoughTransformation000::Gewichtet(int a, const I2Matrix& quelle, I2Matrix& akkumulator, bool verteilt)
{
    if (Vorbereiten(quelle, akkumulator, true))
        return 1;
    for (int y = 0; y < quelle.rows; ++y)
        for (int x = 0; x < quelle.columns; ++x)
        {
            const int v = quelle.pixels[static_cast<std::size_t>(y) * quelle.columns + x];
            // The weight is the excess over the threshold: v = 130 with a = 100 votes 30.
            if (v > a)
                verteilt ? TrageEinVerteilt(x, y, v - a) : TrageEinGewichtet(x, y, v - a);
        }
    // Runs once after the last vote, because scaled cells no longer match their counts.
    return Normiere();
}

int HoughTransformation000::StartGewichtet(int a, const I2Matrix& quelle, I2Matrix& akkumulator)
{
    return Gewichtet(a, quelle, akkumulator, false);
}

int HoughTransformation000::StartGewichtetVerteilt(int a, const I2Matrix& quelle, I2Matrix& akkumulator)
{
    return Gewichtet(a, quelle, akkumulator, true);
}
