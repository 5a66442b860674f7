/*
 * Drives the binning operations of the interpolation facade on small synthetic mosaics and
 * compares the planes they write with those of a BMBinning that the test configures itself.
 * Settings travel as a block numbered 5001, and defect columns are handed over by a separate call
 * before the run. The expected input is built with the same pre-filter steps the settings ask for,
 * so a mismatch points at the facade's choice of steps rather than at the arithmetic. Further
 * cases check the in-place defect correction, refused runs that must leave their outputs
 * untouched, and the plain row mean and sampling.
 */
#include "demosaicing/kastenfilterbm000.h"
#include "core/ebenenkopien.h"
#include "interpolation/tests/testbilder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace interpolation_binning {

// Block 5001: factor, pre-filter switch, box length, the two weights, column-offset mode.
void Binning(QuirmInterpolationsInterface1& f, int n, int vorfilter, int laenge, int a, int b, int versatz)
{
    // The order is fixed by position: a value moved to another slot would be read as a different
    // setting.
    int ints[6] = {n, vorfilter, laenge, a, b, versatz};
    double d[1] = {};
    f.SetzeParameter(5001, ints, d);
}

// A defect list with one column defect over all rows.
void Spalte(CBlemishPixel2& liste, int spalte, int zeilen)
{
    // The row range is inclusive, so 20 rows give the range 0 to 19.
    liste.columnDefects.Add(spalte, 0, zeilen - 1);
    // The list carries its number of columns twice; Add is followed by this copy so that both
    // counts agree before the list is handed over.
    liste.columnCount = liste.columnDefects.count;
}

// A binning object set up as the facade's.
struct Referenz {
    // With an empty vector SetzeSpalten is not called at all, so the object keeps the state it has
    // without column defects.
    BMBinning b;
    explicit Referenz(int n, std::vector<std::int32_t> spalten = {})
    {
        b.entmischungsModus = 3;
        b.SetzeBinning(n);
        if (!spalten.empty())
            b.SetzeSpalten(spalten);
    }
};

// The mosaic the binning is expected to read, by the pre-filter settings.
Ebene Eingabe(const Ebene& mosaik, int vorfilter, int laenge, int a, int b)
{
    // The copied header is pointed at the copy's own samples, so that the filter below writes
    // there and leaves the caller's mosaic as it is.
    Ebene e = mosaik;
    e.m.pixels = e.daten.data();
    if (vorfilter == 0)
        return e;
    KastenFilterBM000 filter;
    EXPECT_EQ(filter.Start(laenge, &mosaik.m, &e.m), 0);
    // With a weight of 0 the box-filtered picture stays the input by itself; with 3 and 1 it is
    // averaged with the unfiltered mosaic, and the result replaces it in e.
    if (a > 0) {
        EXPECT_EQ(GewichteteBildMittelung(a, b, mosaik.m, e.m), 0);
    }
    return e;
}

struct VorfilterFall {
    const char* name;
    int vorfilter, laenge, a, b;
};

class BinningVorfilter : public ::testing::TestWithParam<VorfilterFall> {};

// Runs the facade and the reference on equal input with the same last argument, 1, and demands
// equal planes. The mosaic must come back unchanged, because the filtered picture belongs in the
// facade's own buffer.
TEST_P(BinningVorfilter, BinsTheMosaicTheSwitchAndWeightsSelect)
{
    const VorfilterFall& p = GetParam();
    auto f = Neu();
    Binning(*f, 3, p.vorfilter, p.laenge, p.a, p.b, 0);
    const Ebene mosaik = Mosaik(20, 60);
    const Ebene vorher = mosaik;
    // Factor 3 turns 60 mosaic columns into 20 output columns, while the 20 rows are kept.
    Drei aus(20, 20), erwartet(20, 20);
    ASSERT_EQ(f->FuehreBinningInterpolationAus(5001, 1, const_cast<I2Matrix*>(&mosaik.m), &aus.r.m, &aus.g.m,
                                               &aus.b.m),
              0);
    Referenz ref(3);
    const Ebene ein = Eingabe(mosaik, p.vorfilter, p.laenge, p.a, p.b);
    ASSERT_EQ(ref.b.BinningRGB(ein.m, erwartet.r.m, erwartet.g.m, erwartet.b.m, 1), 0);
    EXPECT_TRUE(aus == erwartet);
    EXPECT_EQ(mosaik.daten, vorher.daten);
    // Borrowed samples are forgotten after the run; own ones kept for the next frame.
    EXPECT_EQ(f->kastenPuffer.bild.pixels != nullptr, p.vorfilter != 0);
    EXPECT_EQ(f->kastenPuffer.eigen, p.vorfilter != 0);
}

INSTANTIATE_TEST_SUITE_P(Faelle, BinningVorfilter,
                         ::testing::Values(VorfilterFall{"Aus", 0, 1, 0, 0}, VorfilterFall{"KastenOhneMittel", 1, 1, 0, 1},
                                           VorfilterFall{"KastenMitMittel", 1, 2, 3, 1}),
                         [](const auto& i) { return std::string(i.param.name); });

struct VarianteFall {
    const char* name;
    int version;
    bool defekte;
};

class BinningVariante : public ::testing::TestWithParam<VarianteFall> {};

// The expected planes come from the one operation that version and defect switch should select. A
// second reference runs the counterpart with the opposite column handling.
TEST_P(BinningVariante, VersionAndDefectSwitchPickTheObjectsOperation)
{
    const VarianteFall& p = GetParam();
    auto f = Neu();
    Binning(*f, 3, 0, 1, 0, 1, 0);
    CBlemishPixel2 liste(10);
    Spalte(liste, 12, 20);
    // The list is always built but handed over only in the defect cases; otherwise the facade runs
    // without one.
    if (p.defekte)
        f->SetzeBinningDefekte(&liste, 20, 60);
    const Ebene mosaik = Mosaik(20, 60);
    // 16 output columns need 48 of the 60 mosaic columns at factor 3, which leaves 12 spare for
    // steps that grow around a defect.
    Drei aus(20, 16), erwartet(20, 16), anders(20, 16);
    ASSERT_EQ(f->FuehreBinningInterpolationAus(p.version, 0, const_cast<I2Matrix*>(&mosaik.m), &aus.r.m, &aus.g.m,
                                               &aus.b.m),
              0);
    // Exactly one of the two references knows column 12, and which one depends on the case.
    Referenz ref(3, p.defekte ? std::vector<std::int32_t>{12} : std::vector<std::int32_t>{});
    Referenz andere(3, p.defekte ? std::vector<std::int32_t>{} : std::vector<std::int32_t>{12});
    const I2Matrix& m = mosaik.m;
    // Only 5003 leads to the block operations. Other numbers, including the unknown 4711, are
    // expected to give the pixel operation.
    if (p.version == 5003) {
        if (p.defekte) {
            ref.b.BinningRGBBlockMitSpalten(m, erwartet.r.m, erwartet.g.m, erwartet.b.m, 0);
            andere.b.BinningRGBBlock(m, anders.r.m, anders.g.m, anders.b.m, 0);
        } else {
            ref.b.BinningRGBBlock(m, erwartet.r.m, erwartet.g.m, erwartet.b.m, 0);
            andere.b.BinningRGBBlockMitSpalten(m, anders.r.m, anders.g.m, anders.b.m, 0);
        }
    } else if (p.defekte) {
        ref.b.BinningRGBMitSpalten(m, erwartet.r.m, erwartet.g.m, erwartet.b.m, 0);
        andere.b.BinningRGB(m, anders.r.m, anders.g.m, anders.b.m, 0);
    } else {
        ref.b.BinningRGB(m, erwartet.r.m, erwartet.g.m, erwartet.b.m, 0);
        andere.b.BinningRGBMitSpalten(m, anders.r.m, anders.g.m, anders.b.m, 0);
    }
    EXPECT_TRUE(aus == erwartet);
    // Without this check the case would also pass if both operations gave the same picture and the
    // switch had no effect.
    EXPECT_FALSE(aus == anders);
}

INSTANTIATE_TEST_SUITE_P(Faelle, BinningVariante,
                         ::testing::Values(VarianteFall{"Block5003", 5003, false},
                                           VarianteFall{"Block5003MitSpalten", 5003, true},
                                           VarianteFall{"Pixel5001", 5001, false},
                                           VarianteFall{"Pixel5001MitSpalten", 5001, true},
                                           VarianteFall{"PixelUnbekannt", 4711, false}),
                         [](const auto& i) { return std::string(i.param.name); });

TEST(BinningDefekte, DoubleColumnsFollowSingleOnesAndTheTableSeesThemInOrder)
{
    auto f = Neu();
    Binning(*f, 3, 0, 1, 0, 1, 0);
    CBlemishPixel2 liste(10);
    Spalte(liste, 30, 20);
    // One double column stands for two neighbours: 12 over rows 2 to 9 becomes the entries 12 and
    // 13 with the same rows, so 1 single and 1 double column give a count of 3.
    liste.doubleColumns.Add(12, 2, 9);
    liste.doubleColumnCount = 1;
    EXPECT_EQ(f->SetzeBinningDefekte(&liste, 20, 60), 0);
    EXPECT_TRUE(f->binningDefekte);
    const CBlemishPixel2& d = f->defektListe;
    EXPECT_EQ(d.Zeilenanzahl, 20);
    EXPECT_EQ(d.Spaltenanzahl, 60);
    ASSERT_EQ(d.columnCount, 3);
    // The double column's entries are appended after 30 and not sorted in, so the facade's list is
    // not in ascending order.
    const int erwartet[3][3] = {{30, 0, 19}, {12, 2, 9}, {13, 2, 9}};
    for (int i = 0; i < 3; ++i) {
        // In a column entry the field row holds the column number, column the first row and value
        // the last row.
        EXPECT_EQ(d.columnDefects[i].row, erwartet[i][0]);
        EXPECT_EQ(d.columnDefects[i].column, erwartet[i][1]);
        EXPECT_EQ(d.columnDefects[i].value, erwartet[i][2]);
    }
    // 5003 steps by 2n = 6: block 2 would start on the defect column 12.
    const Ebene mosaik = Mosaik(20, 60);
    Drei aus(20, 16);
    ASSERT_EQ(f->FuehreBinningInterpolationAus(5003, 0, const_cast<I2Matrix*>(&mosaik.m), &aus.r.m, &aus.g.m,
                                               &aus.b.m),
              0);
    const auto& t = f->binning.Schritttabelle();
    EXPECT_EQ(t[2], 8);
    EXPECT_EQ(t[3], 4);
    EXPECT_EQ(t[5], 8);
    // A null list is a valid call that switches the defect handling off again and reports success.
    EXPECT_EQ(f->SetzeBinningDefekte(nullptr, 0, 0), 0);
    EXPECT_FALSE(f->binningDefekte);
}

// A hot column 18 in a flat mosaic, the list's defect at 20.
struct VersatzFall {
    const char* name;
    int versatz;
    int spalte18, spalte20;
};

class BinningKorrektur : public ::testing::TestWithParam<VersatzFall> {};

// In mode 0 the listed column 20 is corrected to 3000, the mean of 5000 in column 18 and 1000 in
// column 22. In mode 1 the offset of 2 moves the defect to 20 - 2 = 18, so the hot column becomes
// 1000 and column 20 keeps its 1000.
TEST_P(BinningKorrektur, ColumnModeShiftsTheOffsetForThisCallOnly)
{
    const VersatzFall& p = GetParam();
    auto f = Neu();
    Binning(*f, 3, 0, 1, 0, 1, p.versatz);
    CBlemishPixel2 liste(10);
    Spalte(liste, 20, 20);
    f->SetzeBinningDefekte(&liste, 20, 40);
    Ebene mosaik(20, 40, 1000);
    for (int y = 0; y < 20; ++y)
        mosaik.daten[std::size_t(y) * 40 + 18] = 5000;
    Drei aus(20, 40), erwartet(20, 40);
    ASSERT_EQ(f->FuehreBinningMitKorrekturAus(-1, 0, &mosaik.m, &aus.r.m, &aus.g.m, &aus.b.m), 0);
    for (int y = 0; y < 20; ++y) {
        EXPECT_EQ(mosaik.at(y, 18), p.spalte18) << y;
        EXPECT_EQ(mosaik.at(y, 20), p.spalte20) << y;
    }
    // The shift must not outlive the call, or the next correction would start from a displaced
    // column.
    EXPECT_EQ(f->korrektur2.columnOffset, 0);
    EXPECT_EQ(f->korrektur2.rowOffset, 0);
    Referenz ref(3);
    // The reference reads the mosaic after the facade has corrected it in place, so this
    // comparison covers only the step that follows the correction.
    ref.b.EntmischungRGB(mosaik.m, erwartet.r.m, erwartet.g.m, erwartet.b.m, 0);
    EXPECT_TRUE(aus == erwartet);
}

INSTANTIATE_TEST_SUITE_P(Faelle, BinningKorrektur,
                         ::testing::Values(VersatzFall{"OhneVersatz", 0, 5000, 3000},
                                           VersatzFall{"FaktorDreiVersatzZwei", 1, 1000, 1000}),
                         [](const auto& i) { return std::string(i.param.name); });

TEST(BinningGrenzen, RefusedRunsWriteNothing)
{
    auto f = Neu();
    Binning(*f, 3, 0, 1, 0, 1, 0);
    CBlemishPixel2 liste(10);
    Spalte(liste, 20, 20);
    f->SetzeBinningDefekte(&liste, 20, 60);
    Ebene mosaik = Mosaik(20, 60);
    const Ebene vorher = mosaik;
    // The fill value 7 makes a stray write visible. 21 output columns would need 63 mosaic columns
    // at factor 3, and 21 by 61 exceeds the mosaic itself.
    Drei breit(20, 21, 7), gross(21, 61, 7), leer(20, 21, 7), leerGross(21, 61, 7);
    EXPECT_EQ(f->FuehreBinningInterpolationAus(5001, 0, &mosaik.m, &breit.r.m, &breit.g.m, &breit.b.m), 8);
    EXPECT_EQ(f->FuehreBinningMitKorrekturAus(0, 0, &mosaik.m, &gross.r.m, &gross.g.m, &gross.b.m), 8);
    EXPECT_EQ(f->FuehreBinningInterpolationAus(5001, 4, &mosaik.m, &breit.r.m, &breit.g.m, &breit.b.m), 8);
    EXPECT_TRUE(breit == leer);
    EXPECT_TRUE(gross == leerGross);
    // A refusal has to come before the in-place correction, otherwise the mosaic would already be
    // altered.
    EXPECT_EQ(mosaik.daten, vorher.daten);
    Ebene bm(20, 21, 7);
    EXPECT_EQ(f->FuehreBinningBMAus(0, 0, &mosaik.m, &bm.m), 8);
    EXPECT_EQ(bm.daten, Ebene(20, 21, 7).daten);
    EXPECT_EQ(f->kastenPuffer.bild.pixels, nullptr);
    // A box filter that refuses its length stops the run with its code.
    Binning(*f, 3, 1, 0, 0, 1, 0);
    // These planes fit the mosaic, so the size is no reason to refuse and the code -2 comes from
    // the filter length 0.
    Drei aus(20, 16, 7);
    EXPECT_EQ(f->FuehreBinningInterpolationAus(5001, 0, &mosaik.m, &aus.r.m, &aus.g.m, &aus.b.m), -2);
    EXPECT_TRUE(aus == Drei(20, 16, 7));
}

TEST(BinningZeilen, RowMeanAndSamplingUseTheFactor)
{
    auto f = Neu();
    Binning(*f, 3, 0, 1, 0, 1, 0);
    Ebene ein(3, 6);
    for (int x = 0; x < 6; ++x) {
        ein.daten[x] = static_cast<std::uint16_t>(10 + x);
        ein.daten[6 + x] = 20;
        ein.daten[12 + x] = 31;
    }
    // Three rows shrink to one: column 0 gives (10 + 20 + 31) / 3 = 20 in integers, column 5 gives
    // (15 + 20 + 31) / 3 = 22. Sampling keeps the rows and takes columns 0 and 3, hence 10 and 13
    // from the first row.
    Ebene mittel(1, 6), abgetastet(3, 2);
    EXPECT_EQ(f->FuehreBinningAus(0, &ein.m, &mittel.m), 0);
    EXPECT_EQ(mittel.at(0, 0), 20);
    EXPECT_EQ(mittel.at(0, 5), 22);
    EXPECT_EQ(f->FuehreAbtastungAus(0, &ein.m, &abgetastet.m), 0);
    EXPECT_EQ(abgetastet.daten, (std::vector<std::uint16_t>{10, 13, 20, 20, 31, 31}));
    Binning(*f, 4, 0, 1, 0, 1, 0);
    // Factor 4 needs four rows for one mean, but the input has only three, so the run is refused.
    EXPECT_EQ(f->FuehreBinningAus(0, &ein.m, &mittel.m), 8);
}

} // namespace
