// The deconvolution sharpening.
#include "denoise/entfaltung000.h"
#include "filters/akastenfilter000.h"
#include "core/gaussfilter000.h"
#include "core/kastenfilter000.h"

#include "testbilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace denoise_entfaltung
{

// Checks the sharpening filter on small synthetic planes, through both the three-plane Start and
// the green-only StartGruen. A test sets the parameters, hands over the addresses of the two table
// objects with Setze, runs the filter on an Ebenen and compares the planes afterwards. Tabellen
// owns those tables, so it is declared in the test and stays alive across the runs.
// DritteIteration recomputes the green result from the separate low-pass filters as a reference.
// Refused runs come back as code 7 or 8, while a cancelled run throws.
struct Tabellen
{
    DaempfungsLut000 daempfung;
    WurzelLuts000 wurzel;
    void Setze(Entfaltung000& filter)
    {
        filter.SetzeDaempfungsLut(&daempfung);
        filter.SetzeWurzelLuts(&wurzel);
    }
};

// The outputs start at 9, so a plane that a refused run left alone can be told from one it wrote.
struct Ebenen
{
    explicit Ebenen(int zeilen = 12, int spalten = 14, bool konstant = false)
        : ein{TestBild(zeilen, spalten), TestBild(zeilen, spalten), TestBild(zeilen, spalten)},
          aus{TestBild(zeilen, spalten, 9), TestBild(zeilen, spalten, 9), TestBild(zeilen, spalten, 9)}
    {
        // The planes get the bases 2000, 3000 and 4000; with konstant set nothing is added, so
        // green is 3000 everywhere.
        for (int k = 0; k < 3; ++k)
            ein[k].Fuelle([k, konstant](int r, int c) {
                return konstant ? 2000 + 1000 * k : 2000 + 1000 * k + (r * 97 + c * 31) % 900 + Muster(r, c, k) % 300;
            });
    }
    int Start(Entfaltung000& f)
    {
        return f.Start(&ein[0].bild, &ein[1].bild, &ein[2].bild, &aus[0].bild, &aus[1].bild, &aus[2].bild);
    }
    TestBild ein[3];
    TestBild aus[3];
};

// Fixes the low-pass length at 1 and the desaturation at 1/8 (numerator 1, shift 3). Fields not
// set here keep their SchaerfeParameter defaults.
SchaerfeParameter Parameter(int typ, int vz, int vs, int swl)
{
    SchaerfeParameter prm;
    prm.FilterTyp = typ, prm.FilterLen = 1;
    prm.Verstaerkung_Zaehler = vz, prm.Verstaerkung_Shift = vs;
    prm.Entsaettigung_Zaehler = 1, prm.Entsaettigung_Shift = 3;
    prm.LutDaempfungSwl = swl;
    return prm;
}

// G + d with the chain run by the given filter, clipped.
TestBild DritteIteration(const TestBild& g, int typ)
{
    const int z = g.bild.rows, s = g.bild.columns;
    TestBild a(z, s), b(z, s), c(z, s), ergebnis(z, s);
    // Types other than 0 and 2 fall through to Gauss. Each pass uses a new filter object, so the
    // passes share no state.
    auto f = [typ](const TestBild& ein, TestBild& aus) {
        if (typ == 0)
            KastenFilter000().Start(1, ein, aus);
        else if (typ == 2)
            AKastenFilter000().Start(1, ein, aus);
        else
            GaussFilter000().Start(1, ein, aus);
    };
    f(g, a);
    f(a, b);
    f(b, c);
    for (int r = 0; r < z; ++r)
        for (int x = 0; x < s; ++x)
        {
            // With B as the low pass, g + d is 4g - 6Bg + 4BBg - BBBg, the sum of (1 - B)^k g for
            // k = 0 to 3. The weights 3, 4, -6 and -1 add up to 0, so flat areas get d = 0. For g
            // = 1000 and a = b = c = 900, d = 3000 + 3600 - 5400 - 900 = 300 and the pixel becomes
            // 1300.
            const int d = 3 * g(r, x) + 4 * b(r, x) - 6 * a(r, x) - c(r, x);
            // d may be negative or lift the sum past 14 bits, so the clamp has to come before the
            // cast; a negative sum would otherwise wrap to a large value.
            ergebnis(r, x) = static_cast<std::uint16_t>(std::clamp(g(r, x) + d, 0, 0x3fff));
        }
    return ergebnis;
}

// Even with gain 3 a flat image must survive: d is 0, which leaves nothing to amplify or to
// desaturate by.
TEST(Entfaltung000, KonstantesGruenAendertNichts)
{
    Tabellen t;
    Entfaltung000 filter;
    SchaerfeParameter prm = Parameter(1, 3, 0, 256);
    filter.SetzeParameter(&prm);
    t.Setze(filter);
    Ebenen e(10, 12, true);
    ASSERT_EQ(e.Start(filter), 0);
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(e.aus[k].Werte(), TestBild(10, 12, static_cast<std::uint16_t>(2000 + 1000 * k)).Werte()) << k;
}

TEST(Entfaltung000, UngedaempftIstDieDritteIteration)
{
    // 5 and -1 are compared with the Gauss chain, so an unknown type has to behave like type 1.
    for (int typ : {0, 1, 2, 5, -1})
    {
        Tabellen t;
        Entfaltung000 filter;
        CTimeTable tabelle;
        filter.SetzeZeitTabelle(&tabelle);
        // With LutDaempfungSwl at 0 the result must equal the plain g + d, although the gain
        // numerator is 2; the reference contains no gain factor.
        SchaerfeParameter prm = Parameter(typ, 2, 0, 0);
        filter.SetzeParameter(&prm);
        t.Setze(filter);
        Ebenen e;
        // Copied before the run, so the reference does not depend on what Start does to its input
        // planes.
        const TestBild gruen = e.ein[1];
        ASSERT_EQ(e.Start(filter), 0);
        const TestBild erwartet = DritteIteration(gruen, typ == 0 || typ == 2 ? typ : 1);
        EXPECT_EQ(e.aus[1].Werte(), erwartet.Werte()) << typ;
        ASSERT_EQ(tabelle.count, 5);
        EXPECT_EQ(std::string(tabelle.labels[2]), "Filterung FilterLen = 1  : 12 12 0 0 ");
        // The 1/8 is the desaturation set in Parameter, printed as numerator and power of two.
        EXPECT_EQ(std::string(tabelle.labels[3]), "EntfaltungPlusEntsaettigung  1/8  : 12 12 0 0 ");
        // The one-plane run gives the same green.
        TestBild g = gruen, aus(12, 14);
        ASSERT_EQ(filter.StartGruen(&g.bild, &aus.bild), 0);
        EXPECT_EQ(aus.Werte(), erwartet.Werte()) << typ;
    }
}

TEST(Entfaltung000, DaempfungUndEntsaettigung)
{
    Tabellen t;
    Entfaltung000 gedaempft, offen;
    SchaerfeParameter prm = Parameter(1, 1, 0, 4096);
    gedaempft.SetzeParameter(&prm);
    t.Setze(gedaempft);
    // Damping acts on small values: at this setting 9000 passes whole while 100 is reduced.
    EXPECT_EQ(gedaempft.DaempfeWert(9000, 1024), 9000);
    EXPECT_LT(gedaempft.DaempfeWert(100, 1024), 100);
    Ebenen a, b;
    ASSERT_EQ(a.Start(gedaempft), 0);
    // Changed only after the first run has finished with 4096, because both filters are given the
    // same struct.
    prm.LutDaempfungSwl = 0;
    offen.SetzeParameter(&prm);
    // A second set of tables, so that preparing offen cannot disturb the ones gedaempft points to.
    Tabellen t2;
    t2.Setze(offen);
    ASSERT_EQ(b.Start(offen), 0);
    EXPECT_NE(a.aus[1].Werte(), b.aus[1].Werte());
    // Desaturation moves red and blue towards green where d is large; colours stay in range.
    for (int k : {0, 2})
        for (auto p : b.aus[k].Werte())
            EXPECT_LE(p, 0x3fff);
}

TEST(Entfaltung000, Parameter)
{
    Entfaltung000 filter;
    SchaerfeParameter zurueck;
    filter.HoleParameter(&zurueck);
    EXPECT_EQ(zurueck.Verstaerkung_Zaehler, 1);
    EXPECT_EQ(zurueck.Verstaerkung_Shift, 1);
    SchaerfeParameter prm = Parameter(2, 5, 3, 100);
    // A negative length is not kept; it reads back as 1.
    prm.FilterLen = -4;
    filter.SetzeParameter(&prm);
    filter.HoleParameter(&zurueck);
    EXPECT_EQ(zurueck.Verstaerkung_Shift, 3);
    EXPECT_EQ(zurueck.FilterLen, 1);
    EXPECT_EQ(zurueck.FilterTyp, 2);
    EXPECT_EQ(zurueck.LutDaempfungSwl, 100);
    // 3 was in force before, so reading back -1 shows that too small a shift is raised to a lower
    // bound and not ignored.
    prm.Verstaerkung_Shift = -5;
    filter.SetzeParameter(&prm);
    filter.HoleParameter(&zurueck);
    EXPECT_EQ(zurueck.Verstaerkung_Shift, -1);
    // Too large a shift is treated differently from too small a one: 30 leaves the -1 of the
    // previous call in place. The desaturation shift likewise still reads 3.
    prm.Verstaerkung_Shift = 30, prm.Entsaettigung_Shift = 31, prm.LutWurzelShift = 16, prm.WurzelSchwelle = 0;
    filter.SetzeParameter(&prm);
    filter.HoleParameter(&zurueck);
    EXPECT_EQ(zurueck.Verstaerkung_Shift, -1);
    EXPECT_EQ(zurueck.Entsaettigung_Shift, 3);
    EXPECT_EQ(zurueck.LutWurzelShift, 6);
    EXPECT_EQ(zurueck.WurzelSchwelle, 256);
}

TEST(Entfaltung000, VerweigerungenLassenAllesUnberuehrt)
{
    // No tables: 7, nothing changed.
    Entfaltung000 ohne;
    SchaerfeParameter prm = Parameter(1, 1, 0, 256);
    ohne.SetzeParameter(&prm);
    Ebenen e, original;
    // Here code 7 means that nothing was written, so the outputs still hold 9. The box case
    // further down returns the same code after copying the inputs, so the code alone does not tell
    // the two apart.
    EXPECT_EQ(e.Start(ohne), 7);
    for (int k = 0; k < 3; ++k)
    {
        EXPECT_EQ(e.ein[k].Werte(), original.ein[k].Werte());
        EXPECT_EQ(e.aus[k].Werte(), original.aus[k].Werte());
    }
    TestBild g(12, 14, 100), aus(12, 14, 9);
    EXPECT_EQ(ohne.StartGruen(&g.bild, &aus.bild), 7);
    EXPECT_EQ(aus.Werte(), TestBild(12, 14, 9).Werte());
    // Box of length 3 on 6 x 6: 7, outputs = inputs.
    Tabellen t;
    Entfaltung000 kasten;
    prm = Parameter(0, 1, 0, 256);
    prm.FilterLen = 3;
    kasten.SetzeParameter(&prm);
    t.Setze(kasten);
    Ebenen klein(6, 6), kleinOriginal(6, 6);
    EXPECT_EQ(klein.Start(kasten), 7);
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(klein.aus[k].Werte(), kleinOriginal.ein[k].Werte()) << k;
    TestBild g6 = kleinOriginal.ein[1], aus6(6, 6, 1);
    EXPECT_EQ(kasten.StartGruen(&g6.bild, &aus6.bild), 7);
    EXPECT_EQ(aus6.Werte(), g6.Werte());
    // Sizes.
    TestBild schmal(12, 13, 4);
    Ebenen f;
    // One missing column in a single output is enough for code 8, and that plane keeps its 4.
    EXPECT_EQ(kasten.Start(&f.ein[0].bild, &f.ein[1].bild, &f.ein[2].bild, &schmal.bild, &f.aus[1].bild,
                           &f.aus[2].bild),
              8);
    EXPECT_EQ(schmal.Werte(), TestBild(12, 13, 4).Werte());
    EXPECT_EQ(kasten.StartGruen(&f.ein[1].bild, &schmal.bild), 8);
}

TEST(Entfaltung000, AbbruchWirdWeitergereicht)
{
    Tabellen t;
    Entfaltung000 filter;
    SchaerfeParameter prm = Parameter(1, 1, 0, 256);
    filter.SetzeParameter(&prm);
    t.Setze(filter);
    AblaufUeberwachung monitor;
    monitor.id = 66;
    monitor.interval = 1;
    // Any nonzero return asks for a stop, so the run is cancelled at the first report.
    monitor.SetzeRueckruf1([](std::int32_t, std::int32_t) -> std::int32_t { return 1; });
    filter.SetzeAblaufUeberwachung(&monitor);
    Ebenen e;
    EXPECT_THROW(e.Start(filter), int);
    TestBild g(12, 14, 100), aus(12, 14);
    try
    {
        filter.StartGruen(&g.bild, &aus.bild);
        // Reached only when StartGruen returns normally, which would mean that the cancellation
        // was swallowed.
        ADD_FAILURE();
    }
    catch (int code)
    {
        // The thrown int is the monitor's id, which lets a caller see whose cancellation it was.
        EXPECT_EQ(code, 66);
    }
}

}  // namespace
