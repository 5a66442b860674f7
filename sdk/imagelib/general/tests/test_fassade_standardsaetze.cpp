// The default parameter sets shipped with the cameras hold the facade's blocks at their
// defaults: loaded into a facade they build identity tables and initialise the low-pass.
#include "general/algorithmenprm.h"
#include "general/bildalgorithmeninterface1.h"

#include "core/prozessprmliste2.h"

#include "testbilder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>
#include <ostream>
#include <string>
#include <vector>

namespace general_fassade_standardsaetze
{

struct Satz
{
    std::string verzeichnis;
    std::string datei;
    // GoogleTest finds this function through the argument type and prints the file name for a
    // failing parameter instead of its raw bytes.
    friend void PrintTo(const Satz& satz, std::ostream* aus) { *aus << satz.datei; }
};

std::vector<Satz> AlleSaetze()
{
    // The source directory comes in as a macro from the build, so the test reads the files from
    // the source tree and needs it at run time.
    const std::string quellen = KESTRIX_QUELLEN;
    std::vector<Satz> saetze;
    // Yields set01.txt to set14.txt; the padding zero is needed only below 10. No file is opened
    // here, so a missing one shows up in its own test.
    for (int n = 1; n <= 14; ++n)
        saetze.push_back({quellen + "/sdk/cameras/uusb/addon_fx3/defaultsets",
                          std::string("set") + (n < 10 ? "0" : "") + std::to_string(n) + ".txt"});
    for (const char* name : {"brisklane3.txt", "brisklane5.txt", "j4wusb.txt"})
        saetze.push_back({quellen + "/sdk/cameras/lumidorusbabs/common/defaultsets", name});
    return saetze;
}

class FassadeStandardsatz : public testing::TestWithParam<Satz>
{
};

TEST_P(FassadeStandardsatz, HoldsTheDefaultsAndBuildsIdentityAndLowPass)
{
    ProzessPrmListe2 liste;
    ASSERT_EQ(liste.LeseDatei(GetParam().verzeichnis, GetParam().datei), 0);
    BildAlgorithmenInterface1 geladen, frisch;
    geladen.LadeAllePrm(&liste, 0);
    const AlgorithmenPrmVorgabe* tabelle = AlgorithmenPrmTabelle();
    for (int b = 0; b < kAnzahlAlgorithmenPrm; ++b)
    {
        // All buffers have the greatest block size and start at zero. Shorter blocks leave the
        // rest at 0 on both sides, so whole arrays can be compared. For the doubles, 5e-7 is half
        // a unit of the sixth decimal place, and the relative part covers rounding of large
        // values.
        int a[kGroessteIntAnzahl] = {}, e[kGroessteIntAnzahl] = {};
        double x[kGroessteDoubleAnzahl] = {}, y[kGroessteDoubleAnzahl] = {};
        geladen.HolePrm(tabelle[b].id, a, x);
        frisch.HolePrm(tabelle[b].id, e, y);
        EXPECT_EQ(std::vector<int>(a, a + kGroessteIntAnzahl), std::vector<int>(e, e + kGroessteIntAnzahl))
            << tabelle[b].id;
        // The text files keep six decimal places.
        for (int i = 0; i < kGroessteDoubleAnzahl; ++i)
            EXPECT_NEAR(x[i], y[i], 5e-7 + 1e-12 * std::fabs(y[i])) << tabelle[b].id << " " << i;
    }
    const int m = 16383;
    std::vector<std::uint16_t> identitaet(m + 1);
    std::iota(identitaet.begin(), identitaet.end(), std::uint16_t{0});
    for (int auswahl = 0; auswahl < 4; ++auswahl)
    {
        // Filled with 7 so that an entry the call fails to write stands out against the identity.
        // The table has m + 1 entries because the maximum 16383 is itself an index.
        std::vector<std::uint16_t> lut(m + 1, 7);
        EXPECT_EQ(geladen.ErzeugeLutAusPrm(m, lut.data(), auswahl), 0) << auswahl;
        EXPECT_EQ(lut, identitaet) << auswahl;
    }
    TestBild bild(4, 4, 1000);
    EXPECT_EQ(geladen.InitRekursivenTiefpassReferenz(&bild.bild, 0), 0);
}

INSTANTIATE_TEST_SUITE_P(Kameras, FassadeStandardsatz, testing::ValuesIn(AlleSaetze()),
                         [](const testing::TestParamInfo<Satz>& info) {
                             // Cuts off ".txt", since a dot is not allowed in a GoogleTest
                             // parameter name. The names must stay unique without it.
                             return info.param.datei.substr(0, info.param.datei.size() - 4);
                         });

} // namespace
