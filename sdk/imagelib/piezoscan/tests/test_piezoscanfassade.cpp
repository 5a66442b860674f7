// The piezo-scan facade: blocks, names, parameter lists, ownership, the frame of its algorithm
// operations and the step log of a position correction.
#include "piezoscan/quirmpiezoscankalibrierungsinterface1.h"
#include "piezoscan/pixelposkalibrierung.h"
#include "core/arbeitsspeicher.h"
#include "core/ctimetable.h"
#include "core/prozessprm.h"
#include "core/prozessprmliste2.h"
#include "interpolation/quirminterpolationsinterface1.h"
#include "scanszene.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace piezoscan_piezoscanfassade {

using scan::Aufnahme;
using scan::Ebene;

using Fassade = std::unique_ptr<QuirmPiezoScanKalibrierungsInterface1>;

// Checks the facade through its public calls: parameter blocks are set, read back and moved
// through lists, then measuring, correcting and assembling run on small generated shots. Algorithm
// calls report by return value: 0 for success, -1 for refused input, 2 for failed memory, 5 for an
// abort by the callback and 9 for too few usable edges. A parameter block stays in force until it
// is set again, so the order of setting and measuring matters. An interpolation facade passed to
// Neu stays the caller's property, and its progress callback is switched off during a position
// correction and put back afterwards.
Fassade Neu(QuirmInterpolationsInterface1* i = nullptr)
{
    return Fassade(ErzeugeQuirmPiezoScanKalibrierungsInterface1(i));
}

void WenigeKanten(QuirmPiezoScanKalibrierungsInterface1& f, int kanten = 400, int minimum = 0)
{
    // The default of 10000 edge pixels cannot be met by a 64 x 64 shot with its 4096 pixels; 400
    // can.
    int ints[7] = {100, kanten, minimum, 80, 0, 1, 0};
    double doubles[4] = {0.0, 255.0, 0.0, 255.0};
    f.SetzeParameter(11001, ints, doubles);
}

std::string Name(QuirmPiezoScanKalibrierungsInterface1& f, int block)
{
    // Larger than the longest name the facade keeps, 255 characters and the terminator.
    char name[300] = {};
    f.HoleParameterName(block, name);
    return name;
}

TEST(PiezoFassade, VersionGroessenUndIds)
{
    auto f = Neu();
    int v[3] = {};
    f->HoleVersion(&v[0], &v[1], &v[2]);
    EXPECT_EQ(std::vector<int>(v, v + 3), (std::vector<int>{1, 16, 9}));
    struct Fall { int kapazitaet, anzahl, ergebnis; };
    // The result is 1 as long as the given array was filled to its end, so 2 ids in 2 places still
    // give 1; only spare room gives 0.
    for (Fall fa : {Fall{1, 1, 1}, Fall{2, 2, 1}, Fall{3, 2, 0}}) {
        int ids[3] = {}, n = -1;
        EXPECT_EQ(f->HoleParameterIds(fa.kapazitaet, &n, ids), fa.ergebnis);
        EXPECT_EQ(n, fa.anzahl);
        EXPECT_EQ(ids[0], 11001);
        EXPECT_EQ(ids[1], fa.anzahl > 1 ? 15001 : 0);
    }
    struct Groesse { int block, ints, doubles; };
    // An unknown block such as 4711 answers with 7 and 4 like block 1003.
    for (Groesse g : {Groesse{1999, 3, 3}, Groesse{15001, 2, 0}, Groesse{1003, 7, 4}, Groesse{4711, 7, 4}}) {
        int n = 0, m = 0;
        f->HoleParameterGroesse(g.block, &n, &m);
        EXPECT_EQ(n, g.ints) << g.block;
        EXPECT_EQ(m, g.doubles) << g.block;
    }
}

TEST(PiezoFassade, VorgabenUndNamen)
{
    auto f = Neu();
    int ints[7] = {};
    double doubles[4] = {};
    f->HoleParameter(11001, ints, doubles);
    EXPECT_EQ(std::vector<int>(ints, ints + 7), (std::vector<int>{100, 10000, 0, 80, 0, 1, 0}));
    EXPECT_EQ(std::vector<double>(doubles, doubles + 4), (std::vector<double>{0, 255, 0, 255}));
    int aus[2] = {};
    f->HoleParameter(15001, aus, nullptr);
    EXPECT_EQ(aus[0], 1);
    EXPECT_EQ(aus[1], 1);
    EXPECT_EQ(Name(*f, 11001), "ID_PIEZO_SCAN_KALIB_PRM");
    EXPECT_EQ(Name(*f, 15001), "ID_SCAN_ASSEMBLE_PRM");
    // Block 1999 has parameters but no name of its own.
    EXPECT_EQ(Name(*f, 1999), "ID_UNBEKANNT_PRM");
    int id = 0;
    f->HoleParameterId("ID_SCAN_ASSEMBLE_PRM", &id);
    EXPECT_EQ(id, 15001);
    f->HoleParameterId("ID_PIEZO_SCAN_KALIB_PRM", &id);
    EXPECT_EQ(id, 11001);
    f->HoleParameterId("ID_NOISEFILTER_PRM", &id);
    EXPECT_EQ(id, -1);
    const std::string lang(300, 'x');
    f->SetzeParameterName(11001, lang.c_str());
    EXPECT_EQ(Name(*f, 11001), std::string(255, 'x'));
    f->SetzeParameterName(11001, nullptr);
    EXPECT_EQ(Name(*f, 11001), "ID_PIEZO_SCAN_KALIB_PRM");
}

TEST(PiezoFassade, IntervallUndMaximum)
{
    auto f = Neu();
    for (int wert : {0, -5}) {
        int ints[7] = {wert};
        f->SetzeParameter(1003, ints, nullptr);
        int aus[7] = {};
        f->HoleParameter(1003, aus, nullptr);
        EXPECT_EQ(aus[0], 1);
    }
    // The 11003 object's mask shows its maximum (x) and half of it (y).
    WenigeKanten(*f);
    const Ebene shot = Aufnahme(64, 64, 0, 0);
    const CBereich b = scan::Bereich(2, 2, 61, 61);
    // The highest mask value reveals which maximum the object really uses, which reading the block
    // back cannot. The region 2..61 gives the 60 x 60 size of both output planes.
    auto hoechsterMaskenwert = [&] {
        Ebene g(60, 60), m(60, 60);
        f->MarkiereMesspixel(11003, &b, &shot.m, &g.m, &m.m);
        int h = 0;
        for (auto v : m.daten)
            h = std::max<int>(h, v);
        return h;
    };
    struct Fall { int maximum, gelesen, maske; };
    // 0 is stored and read back as 0, yet the object then works with the 14-bit maximum 0x3fff =
    // 16383; 4095 is used as it stands.
    for (Fall fa : {Fall{0, 0, 0x3fff}, Fall{4095, 4095, 4095}}) {
        int ints[3] = {fa.maximum};
        f->SetzeParameter(1999, ints, nullptr);
        int aus[3] = {-1};
        f->HoleParameter(1999, aus, nullptr);
        EXPECT_EQ(aus[0], fa.gelesen);
        EXPECT_EQ(hoechsterMaskenwert(), fa.maske);
    }
}

TEST(PiezoFassade, Block11001ErreichtAlleObjekte)
{
    auto f = Neu();
    const Ebene a = Aufnahme(64, 64, 0, 0);
    const CBereich b = scan::Bereich(2, 2, 61, 61);
    double x, y;
    for (int version : {11002, 11003, 11004}) {
        // Also undoes the minimum of 100000 left by the previous version, which would turn this
        // success into 9.
        WenigeKanten(*f, 400);
        EXPECT_EQ(f->MesseScanVerschiebung(version, &b, &a.m, &a.m, &x, &y), 0) << version;
        // More edge pixels than the 4096 of the shot; a 9 from each version shows that the one
        // block reaches all three objects.
        WenigeKanten(*f, 100000000);
        EXPECT_EQ(f->MesseScanVerschiebung(version, &b, &a.m, &a.m, &x, &y), 9) << version;
        // More counted pixels per direction (per bin for 11004) needed than the shot has.
        WenigeKanten(*f, 400, 100000);
        EXPECT_EQ(f->MesseScanVerschiebung(version, &b, &a.m, &a.m, &x, &y), 9) << version;
    }
}

TEST(PiezoFassade, ParameterlistenSpeichernUndLaden)
{
    auto f = Neu();
    ProzessPrmListe2 liste;
    ProzessPrm fremd;
    // The first key is 0 where the facade writes 7, so the entry agrees in block and set number
    // but is not the facade's own.
    const std::int32_t fremdSchluessel[3] = {0, 11001, 0};
    fremd.Setze(3, fremdSchluessel, 0, nullptr, 0, nullptr, "fremd");
    liste.FuegeVorneEin(&fremd);
    f->SpeichereParameterInListe(11001, 0, &liste);
    f->SpeichereParameterInListe(11001, 0, &liste);
    // The second store replaced the first instead of adding to it, and the foreign entry was left
    // alone: 1 + 1 = 2.
    ASSERT_EQ(liste.count, 2);
    ProzessPrm vorne;
    liste.HoleNachIndex(0, &vorne);
    EXPECT_EQ(std::vector<int>(vorne.OPrm, vorne.OPrm + 3), (std::vector<int>{7, 11001, 0}));
    int saetze[4] = {}, n = 0;
    f->HoleParameterSaetze(11001, 4, &n, saetze, &liste);
    EXPECT_EQ(n, 1);

    // An entry of two ints changes ints 0 and 1 only, and renames the block.
    ProzessPrm kurz;
    // Set number 3 keeps this entry apart from the set 0 stored above.
    const std::int32_t schluessel[3] = {7, 11001, 3};
    const std::int32_t zwei[2] = {55, 66};
    kurz.Setze(3, schluessel, 2, zwei, 0, nullptr, "KURZ");
    liste.FuegeVorneEin(&kurz);
    f->LadeParameterAusListe(11001, 3, &liste);
    int ints[7] = {};
    double doubles[4] = {};
    f->HoleParameter(11001, ints, doubles);
    EXPECT_EQ(std::vector<int>(ints, ints + 7), (std::vector<int>{55, 66, 0, 80, 0, 1, 0}));
    EXPECT_EQ(doubles[1], 255.0);
    EXPECT_EQ(Name(*f, 11001), "KURZ");

    // Store all, load all into a second facade.
    int aus[2] = {4, 9};
    f->SetzeParameter(15001, aus, nullptr);
    f->SetzeParameterName(15001, "AUSGABE");
    f->SpeichereAlleParameterInListe(&liste, 5);
    auto g = Neu();
    // The second facade starts from the defaults, so the changed values and names compared below
    // can only have come through the list.
    g->LadeAlleParameterAusListe(&liste, 5);
    int gi[7] = {}, ga[2] = {};
    g->HoleParameter(11001, gi, nullptr);
    g->HoleParameter(15001, ga, nullptr);
    EXPECT_EQ(std::vector<int>(gi, gi + 7), std::vector<int>(ints, ints + 7));
    EXPECT_EQ(ga[0], 4);
    EXPECT_EQ(ga[1], 9);
    EXPECT_EQ(Name(*g, 11001), "KURZ");
    EXPECT_EQ(Name(*g, 15001), "AUSGABE");
    f->LoescheParameterAusListe(15001, 5, &liste);
    f->HoleParameterSaetze(15001, 4, &n, saetze, &liste);
    EXPECT_EQ(n, 0);
}

TEST(PiezoFassade, ZeitTabellenUndEigentum)
{
    auto eigene = Neu();
    EXPECT_NE(eigene->HoleZeitTabelle(11002), eigene->HoleZeitTabelle(11003));
    EXPECT_NE(eigene->HoleZeitTabelle(11004), eigene->HoleZeitTabelle(15005));
    // 15005 and 0 have no table of their own and share one.
    EXPECT_EQ(eigene->HoleZeitTabelle(15005), eigene->HoleZeitTabelle(0));
    // A handed interpolation facade outlives the piezo-scan facade.
    std::unique_ptr<QuirmInterpolationsInterface1> i(ErzeugeQuirmInterpolationsInterface1(0x3fff));
    Neu(i.get()).reset();
    int v[4] = {};
    // A call after the destruction is what proves it: had the facade deleted the object, this
    // would reach into freed memory.
    EXPECT_EQ(i->HoleVersion(&v[0], &v[1], &v[2], &v[3]), 0);
}

// Callback of the facade: counts its calls, sees whether the interpolation facade's callback is
// off, and asks to stop at a given step.
struct Beobachter {
    // The callback is a plain function pointer without a context argument, so its state is static
    // and must be reset before each use.
    static inline int aufrufe = 0;
    static inline int abbruchBei = -1;
    static inline bool interpolationStill = true;
    static inline QuirmInterpolationsInterface1* interpolation = nullptr;
    static std::int32_t Rueckruf(std::int32_t done, std::int32_t)
    {
        ++aufrufe;
        ZeigerParameter z;
        interpolation->HoleZeigerParameter(1002, &z);
        // &= keeps the flag false once a single call has found the interpolation callback still
        // set.
        interpolationStill &= z.feld[0] == nullptr;
        // 1 asks for the abort; with abbruchBei = -1 no step matches and the run goes to its end.
        return done == abbruchBei ? 1 : 0;
    }
};

std::int32_t InterpolationsRueckruf(std::int32_t, std::int32_t)
{
    return 0;
}

struct Scan32 {
    std::vector<Ebene> shots;
    std::vector<I2Matrix> bilder;
    std::vector<ScanPosition> ein, aus;
    std::vector<double> mittel;
    Scan32(int nx, int ny)
    {
        // Content moves 0.4 pixels in x per column and 0.5 in y per row of the grid; shot 4 of a 3
        // x 2 scan, for example, by (0.4, 0.5).
        for (int k = 0; k < nx * ny; ++k)
            shots.push_back(Aufnahme(72, 72, 0.4 * (k % nx), 0.5 * (k / nx)));
        // A separate loop after the last push_back: growing the vector copies the shots into new
        // pixel buffers, and views taken earlier would point to freed ones.
        for (auto& s : shots)
            bilder.push_back(s.m);
        ein.resize(shots.size());
        for (std::size_t k = 0; k < ein.size(); ++k) {
            ein[k].PositionX = 100 + static_cast<double>(k);
            ein[k].PositionY = 200;
        }
        aus = ein;
        // -7 cannot be a mean of 16-bit samples, so it marks entries that were not written.
        mittel.assign(shots.size(), -7.0);
    }
};

TEST(PiezoFassade, RahmenStelltDenInterpolationsRueckrufWiederHer)
{
    std::unique_ptr<QuirmInterpolationsInterface1> i(ErzeugeQuirmInterpolationsInterface1(0x3fff));
    ZeigerParameter z;
    z.feld[0] = reinterpret_cast<void*>(&InterpolationsRueckruf);
    i->SetzeZeigerParameter(1002, &z);
    auto f = Neu(i.get());
    WenigeKanten(*f);
    Beobachter::interpolation = i.get();
    Beobachter::aufrufe = 0;
    Beobachter::abbruchBei = -1;
    Beobachter::interpolationStill = true;
    ZeigerParameter r;
    r.feld[0] = reinterpret_cast<void*>(&Beobachter::Rueckruf);
    f->SetzeZeigerParameter(1002, &r);
    // Interval 1 makes the facade report at each step, so that step 8 below is not passed over.
    int intervall[7] = {1};
    f->SetzeParameter(1003, intervall, nullptr);
    auto zurueck = [&] {
        ZeigerParameter q;
        i->HoleZeigerParameter(1002, &q);
        return q.feld[0] == reinterpret_cast<void*>(&InterpolationsRueckruf);
    };

    // Assembly and output (total 0) never report.
    Ebene shot(8, 8, 100);
    std::vector<Ebene> p(4, Ebene(16, 16));
    const int pos[4] = {0, 0, 2, 2};
    EXPECT_EQ(f->SetzeScanBildEin(0, 0, pos, &shot.m, &p[0].m, &p[1].m, &p[2].m, &p[3].m), 0);
    EXPECT_EQ(f->VervollstaendigeScan(0, 0, pos, &p[0].m, &p[1].m, &p[2].m, &p[3].m), 0);
    EXPECT_EQ(f->GleicheScanAus(0, pos, 0, 16383, &p[0].m, &p[1].m, &p[2].m, &p[3].m), 0);
    EXPECT_EQ(f->ErzeugeScanRGB(15002, nullptr, 16383, &p[0].m, &p[1].m, &p[2].m, &p[3].m), 0);
    EXPECT_EQ(Beobachter::aufrufe, 0);
    EXPECT_TRUE(zurueck());

    // After 9.
    const Ebene flach(40, 40, 3000);
    const CBereich b = scan::Bereich(2, 2, 37, 37);
    double x, y;
    // A flat plane has no gradients, so the measurement fails with 9; the callback must be in
    // place after this path as well.
    EXPECT_EQ(f->MesseScanVerschiebung(11002, &b, &flach.m, &flach.m, &x, &y), 9);
    EXPECT_TRUE(zurueck());

    // After an abort at step 8 (shot 2 interpolated, its mean not yet stored).
    Scan32 s(3, 2);
    const CBereich r2 = scan::Bereich(4, 4, 67, 67);
    Beobachter::abbruchBei = 8;
    // Shot 0 takes steps 1 to 4 and shot 1 steps 5 to 7, so step 8 is the interpolation of shot 2.
    EXPECT_EQ(f->KorrigiereScanPositionen(11002, &r2, 3, 2, s.bilder.data(), s.ein.data(), s.aus.data(), s.mittel.data()),
              5);
    EXPECT_TRUE(zurueck());
    EXPECT_TRUE(Beobachter::interpolationStill);
    EXPECT_GT(s.mittel[0], 0.0);
    EXPECT_GT(s.mittel[1], 0.0);
    EXPECT_EQ(s.mittel[2], -7.0);
    // Shot 0 at 100 plus the measured 0.4 replaces the entered 101, while shot 2 keeps its entered
    // 102.
    EXPECT_NEAR(s.aus[1].PositionX, 100.4, 0.1);
    EXPECT_EQ(s.aus[2].PositionX, 102.0);

    // After success.
    Beobachter::abbruchBei = -1;
    EXPECT_EQ(f->KorrigiereScanPositionen(11004, &r2, 3, 2, s.bilder.data(), s.ein.data(), s.aus.data(), s.mittel.data()),
              0);
    EXPECT_TRUE(zurueck());
    EXPECT_EQ(f->Monitor().done, 20);
    f.reset();
    EXPECT_TRUE(zurueck());
}

std::int32_t Rueckruf2(std::int32_t, std::int32_t, std::int32_t)
{
    return 0;
}

std::int32_t Rueckruf3(std::int32_t, std::int32_t, void*)
{
    return 0;
}

TEST(PiezoFassade, ZeigerParameterInDenFeldformen)
{
    auto f = Neu();
    int argument = 0;
    ZeigerParameter z;
    z.feld[0] = reinterpret_cast<void*>(&Rueckruf2);
    f->SetzeZeigerParameter(1004, &z);
    // The argument of this callback form is a number; it travels in the pointer field by way of
    // the pointer-sized intptr_t.
    z.feld[0] = reinterpret_cast<void*>(std::intptr_t{42});
    f->SetzeZeigerParameter(1005, &z);
    EXPECT_EQ(f->Monitor().mode, 2);
    z.feld[0] = reinterpret_cast<void*>(&Rueckruf3);
    z.feld[1] = &argument;
    f->SetzeZeigerParameter(1006, &z);
    EXPECT_EQ(f->Monitor().mode, 3);
    ZeigerParameter aus;
    // The first callback form can still be read after the mode has changed to 3, so the forms are
    // kept side by side.
    f->HoleZeigerParameter(1004, &aus);
    EXPECT_EQ(aus.feld[0], reinterpret_cast<void*>(&Rueckruf2));
    f->HoleZeigerParameter(1005, &aus);
    EXPECT_EQ(aus.feld[0], reinterpret_cast<void*>(std::intptr_t{42}));
    f->HoleZeigerParameter(1006, &aus);
    EXPECT_EQ(aus.feld[0], reinterpret_cast<void*>(&Rueckruf3));
    EXPECT_EQ(aus.feld[1], &argument);
    ZeigerParameter leer;
    f->HoleZeigerParameter(4711, &leer);
    EXPECT_EQ(leer.feld[0], nullptr);
}

class Protokoll : public ::testing::TestWithParam<int> {};

TEST_P(Protokoll, PositionsKorrekturSchreibtZwanzigZeilen)
{
    auto f = Neu();
    WenigeKanten(*f);
    Scan32 s(3, 2);
    // 64 rows but 63 columns, so the log text 64 63 shows that the height comes first.
    const CBereich r2 = scan::Bereich(4, 4, 67, 66);
    ASSERT_EQ(f->KorrigiereScanPositionen(GetParam(), &r2, 3, 2, s.bilder.data(), s.ein.data(), s.aus.data(),
                                          s.mittel.data()),
              0);
    const CTimeTable* t = f->HoleZeitTabelle(GetParam());
    ASSERT_EQ(t->count, 20);
    // Shot 0 has no predecessor to be compared with; its last step calibrates the threshold
    // instead. 4 + 5 * 3 + 1 = 20 lines.
    std::vector<std::string> erwartet = {"Start PositionsKorrektur", "BayermaskenInterpolationGruen", "BildMittelwert",
                                         "SchwellenKalibrierung"};
    for (int k = 1; k < 6; ++k)
        for (const char* n : {"BayermaskenInterpolationGruen", "BildMittelwert", "AchsenVerschiebung"})
            erwartet.push_back(n);
    erwartet.push_back("BerechnePosAbsolut");
    for (int k = 0; k < 20; ++k)
        EXPECT_EQ(std::string(t->labels[k]), erwartet[static_cast<std::size_t>(k)] + " : 64 63 0 0 ") << k;
    EXPECT_EQ(f->Monitor().done, 3 * 6 + 2);
    // Step tags run on across runs.
    const int letzter = t->tags[19];
    // t points to the live table: the new run writes from index 0 again, so the old last tag had
    // to be copied first.
    f->KorrigiereScanPositionen(GetParam(), &r2, 3, 2, s.bilder.data(), s.ein.data(), s.aus.data(), s.mittel.data());
    EXPECT_EQ(t->tags[0], letzter + 1);
}

INSTANTIATE_TEST_SUITE_P(Versionen, Protokoll, ::testing::Values(11002, 11003),
                         [](const auto& info) { return "V" + std::to_string(info.param); });

TEST(PiezoFassade, UnbekannteVersionRechnetMitDemObjekt11002)
{
    auto f = Neu();
    WenigeKanten(*f);
    Scan32 s(2, 1);
    const CBereich r2 = scan::Bereich(4, 4, 67, 67);
    ASSERT_EQ(f->KorrigiereScanPositionen(12345, &r2, 2, 1, s.bilder.data(), s.ein.data(), s.aus.data(), s.mittel.data()),
              0);
    // The filled log is the evidence: the object that did the work leaves lines in its table, the
    // others stay at 0.
    EXPECT_GT(f->HoleZeitTabelle(11002)->count, 0);
    EXPECT_EQ(f->HoleZeitTabelle(11003)->count, 0);
    EXPECT_EQ(f->HoleZeitTabelle(11004)->count, 0);
}

TEST(PiezoFassade, FehlenderSpeicherGibtZwei)
{
    auto f = Neu();
    WenigeKanten(*f);
    Scan32 s(2, 1);
    const CBereich b = scan::Bereich(4, 4, 67, 67);
    double x = 0, y = 0;
    for (int version : {11002, 11003, 11004}) {
        // From here on the first allocation fails; the setting lies outside the facade and has to
        // be taken back with 0 before the next regular call.
        ArbeitsspeicherFehlschlagAb(1);
        EXPECT_EQ(f->MesseScanVerschiebung(version, &b, &s.bilder[0], &s.bilder[1], &x, &y), 2) << version;
        ArbeitsspeicherFehlschlagAb(0);
        // The same call succeeding afterwards shows that the failed one left the object usable.
        EXPECT_EQ(f->MesseScanVerschiebung(version, &b, &s.bilder[0], &s.bilder[1], &x, &y), 0) << version;
    }
    std::vector<Ebene> p(4, Ebene(20, 20, 300)), aus(3, Ebene(20, 20));
    const CBereich ganz = scan::Bereich(0, 0, 19, 19);
    ArbeitsspeicherFehlschlagAb(1);
    EXPECT_EQ(f->ErzeugeScanRGBVersioniert(15003, &ganz, 16383, &p[0].m, &p[1].m, &p[2].m, &p[3].m, &aus[0].m,
                                           &aus[1].m, &aus[2].m),
              2);
    ArbeitsspeicherFehlschlagAb(0);
}

TEST(PiezoFassade, KalibrierEingabenWerdenAbgelehnt)
{
    auto f = Neu();
    Scan32 s(2, 1);
    // The shots have rows 0 to 71, so row 72 is just one too far.
    const CBereich innen = scan::Bereich(4, 4, 67, 67), draussen = scan::Bereich(4, 4, 72, 67);
    double x, y;
    EXPECT_EQ(f->KorrigiereScanPositionen(11002, &innen, 1, 2, s.bilder.data(), s.ein.data(), s.aus.data(), s.mittel.data()), -1);
    EXPECT_EQ(f->KorrigiereScanPositionen(11002, &draussen, 2, 1, s.bilder.data(), s.ein.data(), s.aus.data(), s.mittel.data()), -1);
    EXPECT_EQ(f->KorrigiereScanPositionen(11002, &innen, 2, 1, nullptr, s.ein.data(), s.aus.data(), s.mittel.data()), -1);
    EXPECT_EQ(f->MesseScanVerschiebung(11004, &draussen, &s.bilder[0], &s.bilder[1], &x, &y), -1);
    Ebene g(10, 10), m(10, 10);
    // The region covers 64 x 64 cells, the output planes only 10 x 10.
    EXPECT_EQ(f->MarkiereMesspixel(11003, &innen, &s.bilder[0], &g.m, &m.m), -1);
    // The marker is still there, so the refused corrections ended before the first mean was
    // written.
    EXPECT_EQ(s.mittel[0], -7.0);
}

} // namespace
