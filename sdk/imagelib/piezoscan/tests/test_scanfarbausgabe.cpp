// Green fusion, green-guided corrections and the scan output versions.
#include "piezoscan/quirmpiezoscankalibrierungsinterface1.h"
#include "piezoscan/scanfarbausgabe.h"
#include "scanszene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

namespace piezoscan_scanfarbausgabe {

using scan::Ebene;

// A smooth textured plane of values around 2000.
Ebene Textur(int n, int phase)
{
    // Values stay within 1400 to 2600, well inside 16 bits. The phase shifts the wave along the
    // columns, so planes with different phases differ in content but share the same range.
    Ebene e(n, n);
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c)
            e(r, c) = static_cast<std::uint16_t>(2000 + 600 * std::sin(0.4 * c + phase) * std::cos(0.3 * r));
    return e;
}

std::unique_ptr<QuirmPiezoScanKalibrierungsInterface1> Neu()
{
    // The unique_ptr takes over the object made by the factory, so each test works on its own
    // facade and releases it at the end.
    return std::unique_ptr<QuirmPiezoScanKalibrierungsInterface1>(ErzeugeQuirmPiezoScanKalibrierungsInterface1(nullptr));
}

TEST(ScanFarbe, GleicheGrueneFusionierenZuSich)
{
    const Ebene g = Textur(20, 0);
    // The bounds are inclusive: 0 to 19 covers all 20 rows and columns.
    const CBereich b = scan::Bereich(0, 0, 19, 19);
    // The curvature fusion writes its result into its first plane, so it gets a copy and g stays
    // available for the comparison.
    Ebene g1 = g;
    ASSERT_EQ(FusioniereGruenNachKruemmung(&b, &g1.m, &g.m), 0);
    EXPECT_EQ(g1.daten, g.daten);
    Ebene fused(20, 20), mean(20, 20);
    ASSERT_EQ(FusioniereGruenNachGlaettung(&b, &g.m, &g.m, &fused.m, &mean.m), 0);
    EXPECT_EQ(fused.daten, g.daten);
    EXPECT_EQ(mean.daten, g.daten);
}

// Runs one correction kind on colour c with reference g over the whole plane; the result plane.
enum class Art { InPlace, Schwelle, Ausgabe, Farbdifferenz };

// Gives the four corrections one calling form. InPlace changes a copy of the colour, the others
// fill a separate plane; s reaches InPlace and Schwelle, while the other two take no such
// argument. The checks are EXPECT because ASSERT can't be used in a function that returns a value.
Ebene Korrigiere(Art art, const Ebene& c, const Ebene& g, int maximum, int s)
{
    const CBereich b = scan::Bereich(0, 0, c.m.rows - 1, c.m.columns - 1);
    // The fill value 1 lies far from the colour values used in the tests, so a pixel the
    // correction never writes stands out.
    Ebene aus(c.m.rows, c.m.columns, 1);
    Ebene farbe = c;
    switch (art) {
    case Art::InPlace:
        EXPECT_EQ(KorrigiereMitGruenReferenz(&b, maximum, s, &farbe.m, &g.m), 0);
        return farbe;
    case Art::Schwelle:
        EXPECT_EQ(KorrigiereMitGruenReferenzSchwelle(&b, maximum, s, &c.m, &g.m, &aus.m), 0);
        break;
    case Art::Ausgabe:
        EXPECT_EQ(KorrigiereMitGruenReferenzAusgabe(&b, maximum, &c.m, &g.m, &aus.m), 0);
        break;
    case Art::Farbdifferenz:
        EXPECT_EQ(KorrigiereMitFarbdifferenz(&b, maximum, &c.m, &g.m, &aus.m), 0);
        break;
    }
    return aus;
}

std::string ArtName(Art a)
{
    // The order must match the enumerators of Art, because the enum value is used as the index.
    const char* namen[] = {"InPlace", "Schwelle", "Ausgabe", "Farbdifferenz"};
    return namen[static_cast<int>(a)];
}

class Korrektur : public ::testing::TestWithParam<Art> {};

TEST_P(Korrektur, FlacheFarbeBleibtUndRahmenBleibt)
{
    // A flat colour has no curvature of its own, so even a textured green reference must not
    // change it, frame included.
    const Ebene flach(16, 16, 1234);
    const Ebene g = Textur(16, 1);
    EXPECT_EQ(Korrigiere(GetParam(), flach, g, 16383, 1).daten, flach.daten);
    // A textured colour: the two-pixel frame keeps (in place) or copies the colour plane.
    const Ebene c = Textur(16, 2);
    const Ebene aus = Korrigiere(GetParam(), c, g, 16383, 0);
    bool geaendert = false;
    for (int r = 0; r < 16; ++r)
        for (int x = 0; x < 16; ++x) {
            // For 16 pixels the frame is 0, 1, 14 and 15 on each axis, leaving 12 x 12 pixels that
            // may change.
            const bool rahmen = r < 2 || r >= 14 || x < 2 || x >= 14;
            if (rahmen) {
                ASSERT_EQ(aus(r, x), c(r, x)) << r << " " << x;
            } else {
                // Single inner pixels may keep their value by chance, so one difference anywhere
                // is enough.
                geaendert |= aus(r, x) != c(r, x);
            }
        }
    EXPECT_TRUE(geaendert);
}

TEST_P(Korrektur, WerteWerdenAufDasMaximumBegrenzt)
{
    // Values reach 2600: every corrected one is limited to 1900.
    const Ebene c = Textur(16, 2), g = Textur(16, 1);
    const Ebene aus = Korrigiere(GetParam(), c, g, 1900, 0);
    // The frame is left out because it keeps the colour values, which may lie above 1900.
    for (int r = 2; r < 14; ++r)
        for (int x = 2; x < 14; ++x)
            ASSERT_LE(aus(r, x), 1900);
}

INSTANTIATE_TEST_SUITE_P(Arten, Korrektur,
                         ::testing::Values(Art::InPlace, Art::Schwelle, Art::Ausgabe, Art::Farbdifferenz),
                         [](const auto& info) { return ArtName(info.param); });

TEST(ScanFarbe, GruenkruemmungEinsSperrtBisZweiHochS)
{
    // 5 x 5: only the centre is corrected. Colour curvature Ch = 100 across, Cv = v along;
    // green curvature Gv = 1.
    for (int s = 0; s <= 3; ++s)
        for (int cv : {1 << s, (1 << s) + 1}) {
            Ebene c(5, 5, 1000), g(5, 5, 500);
            // Across, 2 * 1000 - 950 - 950 gives 100. Along, 2 * 1000 - 1000 - (1000 - cv) leaves
            // cv, and the green step from 500 to 501 gives a curvature of 1.
            c(2, 0) = c(2, 4) = 950;
            c(4, 2) = static_cast<std::uint16_t>(1000 - cv);
            g(4, 2) = 501;
            // These are the two kinds that take the shift s.
            for (Art art : {Art::InPlace, Art::Schwelle}) {
                const Ebene aus = Korrigiere(art, c, g, 16383, s);
                EXPECT_EQ(aus(2, 2) != 1000, cv > (1 << s)) << s << " " << cv;
            }
        }
}

TEST(ScanFarbe, GruenmittelAendertNurGr)
{
    auto f = Neu();
    Ebene r = Textur(12, 0), gr = Textur(12, 1), gb = Textur(12, 2), b = Textur(12, 3);
    const Ebene r0 = r, gr0 = gr, gb0 = gb, b0 = b;
    const CBereich bereich = scan::Bereich(0, 0, 11, 11);
    // The region spans the whole 12 x 12 plane, so the mean can be checked on each pixel of Gr.
    // The shift rounds down: 2001 and 2002 give 2001.
    ASSERT_EQ(f->ErzeugeScanRGB(15002, &bereich, 16383, &r.m, &gr.m, &gb.m, &b.m), 0);
    EXPECT_EQ(r.daten, r0.daten);
    EXPECT_EQ(gb.daten, gb0.daten);
    EXPECT_EQ(b.daten, b0.daten);
    for (std::size_t i = 0; i < gr.daten.size(); ++i)
        ASSERT_EQ(gr.daten[i], (gr0.daten[i] + gb0.daten[i]) >> 1);
    Ebene klein = Textur(10, 2);
    // Gr already holds the mean from the first call, so a new copy is needed to show that the
    // failed call left it untouched.
    const Ebene gr1 = gr;
    EXPECT_EQ(f->ErzeugeScanRGB(15002, &bereich, 16383, &r.m, &gr.m, &klein.m, &b.m), -1);
    EXPECT_EQ(gr.daten, gr1.daten);
}

TEST(ScanFarbe, UebersprungeneSchritteWerdenGemeldet)
{
    // Greens of different sizes: no mean, but the copies are made and -1 is returned.
    const CBereich b = scan::Bereich(0, 0, 9, 9);
    // Gr is 11 x 11 against 12 x 12 for Gb, which rules out the mean; the green output must then
    // equal the original Gb.
    Ebene r = Textur(12, 0), gr = Textur(11, 1), gb = Textur(12, 2), bl = Textur(12, 3);
    const Ebene gb0 = gb;
    Ebene ro(10, 10), go(10, 10), bo(10, 10);
    EXPECT_EQ(MittleGruenUndKopiere(&b, &r.m, &gr.m, &gb.m, &bl.m, &ro.m, &go.m, &bo.m), -1);
    EXPECT_EQ(gb.daten, gb0.daten);
    EXPECT_EQ(go(3, 4), gb0(3, 4));
    EXPECT_EQ(ro(9, 9), r(9, 9));
    // A colour plane larger than the scratch plane Gb is not copied into it: reported.
    Ebene gross = Textur(14, 0), g1 = Textur(12, 1), g2 = Textur(12, 1), blau = Textur(12, 3);
    EXPECT_EQ(GlaetteScanFarbebenen(&b, 16383, 1, 1, &gross.m, &g1.m, &g2.m, &blau.m), -1);
}

// The parameter is the version number handed to the three output functions.
class Ausgabe : public ::testing::TestWithParam<int> {};

TEST_P(Ausgabe, AlleVersionenLaufenAufDerSzene)
{
    auto f = Neu();
    const int n = 24;
    // Columns and rows 2 to 21 make 20 x 20 pixels, exactly the n - 4 size of the output planes.
    const CBereich bereich = scan::Bereich(2, 2, n - 3, n - 3);
    for (int welche = 0; welche < 3; ++welche) {
        // The planes are built anew for each call because the functions may change their inputs,
        // as version 15002 does with Gr.
        Ebene r = Textur(n, 0), gr = Textur(n, 1), gb = Textur(n, 1), b = Textur(n, 3);
        Ebene ro(n - 4, n - 4), go(n - 4, n - 4), bo(n - 4, n - 4);
        int e = 0;
        if (welche == 0)
            e = f->ErzeugeScanRGBVersioniert(GetParam(), &bereich, 16383, &r.m, &gr.m, &gb.m, &b.m, &ro.m, &go.m, &bo.m);
        else if (welche == 1)
            e = f->ErzeugeScanRGBUngeglaettet(GetParam(), &bereich, 16383, &r.m, &gr.m, &gb.m, &b.m, &ro.m, &go.m, &bo.m);
        else
            e = f->ErzeugeScanRGB(GetParam(), &bereich, 16383, &r.m, &gr.m, &gb.m, &b.m);
        ASSERT_EQ(e, 0) << welche;
        // This call has no output planes, so its return code is all that is checked.
        if (welche == 2)
            continue;
        // Equal greens: the green output is a smoothed or plain copy of them, never empty.
        for (int y = 2; y < n - 6; ++y)
            for (int x = 2; x < n - 6; ++x) {
                // Output pixel (y, x) belongs to input pixel (y + 2, x + 2), since the region
                // starts at 2. The loops skip two pixels at each edge of the output.
                ASSERT_NEAR(go(y, x), gr(y + 2, x + 2), 400) << welche;
                ASSERT_GT(ro(y, x), 0) << welche;
                ASSERT_GT(bo(y, x), 0) << welche;
            }
    }
}

INSTANTIATE_TEST_SUITE_P(Versionen, Ausgabe, ::testing::Values(15002, 15003, 15004, 15005, 15006),
                         [](const auto& info) { return "V" + std::to_string(info.param); });

TEST(ScanFarbe, AusgabenFalscherGroesseWerdenAbgelehnt)
{
    auto f = Neu();
    Ebene r = Textur(12, 0), gr = Textur(12, 1), gb = Textur(12, 2), b = Textur(12, 3);
    // The region needs 12 x 12 outputs, so 5 x 5 planes must be refused by both functions.
    Ebene ro(5, 5), go(5, 5), bo(5, 5);
    const CBereich bereich = scan::Bereich(0, 0, 11, 11);
    for (int v : {15002, 15003, 15005, 15006}) {
        EXPECT_EQ(f->ErzeugeScanRGBVersioniert(v, &bereich, 16383, &r.m, &gr.m, &gb.m, &b.m, &ro.m, &go.m, &bo.m), -1);
        EXPECT_EQ(f->ErzeugeScanRGBUngeglaettet(v, &bereich, 16383, &r.m, &gr.m, &gb.m, &b.m, &ro.m, &go.m, &bo.m), -1);
    }
    // The red output still holds its initial zeros, so none of the refused calls wrote to it.
    for (auto v : ro.daten)
        ASSERT_EQ(v, 0);
}

} // namespace
