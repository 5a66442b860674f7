// Abortable Bayer filters.
#include "general/glaettung.h"
#include "general/schnellefilterbmmitabbruch.h"

#include "testbilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace general_schnellefilter
{

// Step monitor that records the divisor and every Weiter call and can abort.
class ProtokollUeberwachung : public AblaufUeberwachung
{
public:
    // The divisor is kept so that a test can tell whether a filter set it, even when the filter
    // then refuses its arguments.
    int SetzeTeiler(std::int32_t t) override
    {
        teiler = t;
        return 1;
    }
    int Weiter(std::int32_t n) override
    {
        schritte.push_back(n);
        // The call is recorded before this check, so the aborting call is itself part of the log.
        // With 0 there is no abort; otherwise each further call throws too until the log is
        // cleared or the limit changed.
        if (abbruchNach > 0 && static_cast<int>(schritte.size()) >= abbruchNach)
            throw id;
        return 1;
    }
    int teiler = 0;
    std::vector<int> schritte;
    int abbruchNach = 0;
};

// Mirror without repeating the end sample.
int Spiegel(int k, int laenge)
{
    // For length 5, index -1 maps to 1 and index 5 to 2 * 4 - 5 = 3. The index is reflected once,
    // so the half width must stay below the length.
    return k < 0 ? -k : (k >= laenge ? 2 * (laenge - 1) - k : k);
}

// Trimmed mean of one sequence, computed directly from the rules.
std::vector<int> GestutztReferenz(const std::vector<int>& s, int n)
{
    // This reference favours plain rules over speed: it builds each window of 2 * n + 1 samples
    // afresh, so the filter can be compared with it value by value.
    const int laenge = static_cast<int>(s.size());
    std::vector<int> aus;
    for (int k = 0; k < laenge; ++k)
    {
        std::vector<int> fenster;
        for (int j = k - n; j <= k + n; ++j)
            fenster.push_back(s[static_cast<std::size_t>(Spiegel(j, laenge))]);
        long long summe = 0;
        for (int v : fenster)
            summe += v;
        const int mn = *std::min_element(fenster.begin(), fenster.end());
        const int mx = *std::max_element(fenster.begin(), fenster.end());
        // The end rule is not symmetric: it covers n + 1 positions at the start (0 to n) but n at
        // the end. Position n already has a full window without mirroring and still follows it.
        if (k <= n || k >= laenge - n)
        {
            // The divisor starts at the window size less one minimum and one maximum, and falls by
            // one for each extreme that is removed twice. Mirroring repeats samples, so doubled
            // extremes are common here.
            long long teiler = 2 * n - 1;
            long long abzug = 0;
            for (int extrem : {mn, mx})
            {
                if (std::count(fenster.begin(), fenster.end(), extrem) >= 2)
                {
                    abzug += 2 * extrem;
                    --teiler;
                }
                else
                {
                    abzug += extrem;
                }
            }
            // With n = 1 the divisor can reach 0 or less, and then the untrimmed mean is taken.
            // The window 1, 1, 505 loses two copies of 1, leaving divisor 0, so the result is 507
            // / 3 = 169.
            aus.push_back(static_cast<int>(teiler > 0 ? (summe - abzug) / teiler : summe / (2 * n + 1)));
        }
        else
        {
            // Inside the sequence one copy of each extreme goes, however often it occurs, so the
            // divisor is fixed and stays positive for n of at least 1.
            aus.push_back(static_cast<int>((summe - mn - mx) / (2 * n - 1)));
        }
    }
    return aus;
}


TEST(SchnelleFilterBMmitAbbruch, SetsTheMonitorDivisorBeforeAnyCheck)
{
    ProtokollUeberwachung ueberwachung;
    SchnelleFilterBMmitAbbruch filter(&ueberwachung);
    // 4002 rows are exactly the 4 * n + 2 that the binomial filter needs for n = 1000.
    TestBild ein(4002, 2, 300);
    TestBild aus(4002, 2, 0);
    EXPECT_EQ(filter.BinomialFilterBMSenkrecht(1000, ein, aus), 0);
    EXPECT_EQ(ueberwachung.teiler, 10000);
    EXPECT_EQ(aus.Werte(), ein.Werte());
    // Clearing the recorded divisor keeps the value of the previous run from satisfying the next
    // check.
    ueberwachung.teiler = 0;
    // 1001 is refused as out of range with -2. The image would also be too short for it, which
    // gives -4, so the range check comes first.
    EXPECT_EQ(filter.BinomialFilterBMSenkrecht(1001, ein, aus), -2);
    EXPECT_EQ(ueberwachung.teiler, 10000);
    ueberwachung.teiler = 0;
    EXPECT_EQ(filter.KastenFilterBMSenkrecht(0, ein, aus), -2);
    EXPECT_EQ(ueberwachung.teiler, 20000);
    // Both step counts equal the product of the arguments over the divisor of that filter: 1000 *
    // 1000 / 10000 = 100 and 1000 * 1000 / 20000 = 50.
    EXPECT_EQ(filter.SchritteBinomial(1000, 1000), 100);
    EXPECT_EQ(filter.SchritteKasten(1000, 1000), 50);
}

TEST(SchnelleFilterBMmitAbbruch, ChecksTheLinesOfEachFilter)
{
    ProtokollUeberwachung ueberwachung;
    SchnelleFilterBMmitAbbruch filter(&ueberwachung);
    struct Fall
    {
        const char* name;
        int zeilen;
        int spalten;
        int n;
        int erwartet;
    };
    // Codes: -3 means too few columns, -4 too few rows. The binomial filters need 4 * n + 2 lines
    // (10 for n = 2), the two-way box filter 2 * n + 2 (8 for n = 3). The vertical box filter and
    // the trimmed mean ask for more rows: 32 are enough for n = 4 but not for n = 5. The vertical
    // filters accept 3 columns, as they have no row pass.
    const Fall faelle[] = {
        {"binomial", 10, 9, 2, -3},       {"binomial", 9, 10, 2, -4},     {"binomial", 10, 10, 2, 0},
        {"senkrecht", 9, 3, 2, -4},       {"senkrecht", 10, 3, 2, 0},     {"kasten", 8, 7, 3, -3},
        {"kasten", 7, 8, 3, -4},          {"kasten", 8, 8, 3, 0},         {"kastenSenkrecht", 32, 3, 4, 0},
        {"kastenSenkrecht", 32, 3, 5, -4}, {"gestutzt", 32, 3, 5, -4},    {"gestutzt", 32, 3, 4, 0},
    };
    for (const Fall& fall : faelle)
    {
        TestBild ein(fall.zeilen, fall.spalten, 40);
        TestBild aus(fall.zeilen, fall.spalten, 0);
        // As a std::string the name is compared by its characters; comparing the raw pointers
        // would compare addresses.
        const std::string name = fall.name;
        int ergebnis;
        if (name == "binomial")
            ergebnis = filter.BinomialFilterBM(fall.n, ein, aus);
        else if (name == "senkrecht")
            ergebnis = filter.BinomialFilterBMSenkrecht(fall.n, ein, aus);
        else if (name == "kasten")
            ergebnis = filter.KastenFilterBM(fall.n, ein, aus);
        else if (name == "kastenSenkrecht")
            ergebnis = filter.KastenFilterBMSenkrecht(fall.n, ein, aus);
        else
            ergebnis = filter.GestutzterMittelwertBMSenkrecht(fall.n, ein, aus);
        EXPECT_EQ(ergebnis, fall.erwartet) << name << " " << fall.zeilen << "x" << fall.spalten << " n=" << fall.n;
        // A refusal must come before the first write, so the output still holds its zeros.
        if (ergebnis != 0)
        {
            EXPECT_EQ(aus.Werte(), TestBild(fall.zeilen, fall.spalten, 0).Werte()) << name;
        }
    }
    TestBild ein(32, 4);
    TestBild aus(32, 5);
    // Input and output differ in their column count, which gives -1 before anything is filtered.
    EXPECT_EQ(filter.KastenFilterBMSenkrecht(1, ein, aus), -1);
    EXPECT_EQ(filter.GestutzterMittelwertBMSenkrecht(1, ein, aus), -1);
}

TEST(SchnelleFilterBMmitAbbruch, BoxRowPassMirrorsWithoutRepeatingTheEndSample)
{
    SchnelleFilterBMmitAbbruch filter(nullptr);
    // Even samples 10, 20, 40; odd samples constant 7. Rows all alike, so the column pass
    // keeps the row results.
    TestBild ein(6, 6);
    ein.Fuelle([](int, int c) { return c % 2 ? 7 : (c == 0 ? 10 : (c == 2 ? 20 : 40)); });
    TestBild aus(6, 6);
    ASSERT_EQ(filter.KastenFilterBM(1, ein, aus), 0);
    for (int r = 0; r < 6; ++r)
    {
        // Each phase is filtered on its own with truncating division. At column 0 the mirrored
        // window is 20, 10, 20, so 50 / 3 = 16; repeating the end sample would give 40 / 3 = 13.
        // Column 2 gives 70 / 3 = 23 and column 4 gives 80 / 3 = 26. The constant 7 in the odd
        // columns shows that the phases do not mix.
        EXPECT_EQ(aus(r, 0), 16);
        EXPECT_EQ(aus(r, 2), 23);
        EXPECT_EQ(aus(r, 4), 26);
        EXPECT_EQ(aus(r, 1), 7);
    }
}

TEST(SchnelleFilterBMmitAbbruch, AllFiveFiltersLeaveAConstantMosaicUnchanged)
{
    ProtokollUeberwachung ueberwachung;
    SchnelleFilterBMmitAbbruch filter(&ueberwachung);
    // Odd sizes too: the last row and column, in no sequence, pass on from the input and
    // never keep what the output held.
    for (auto [zeilen, spalten] : {std::pair{40, 24}, std::pair{41, 25}})
    {
        TestBild ein(zeilen, spalten);
        // Four phases with the constants 100, 1100, 2100 and 3100: a filter that mixed
        // neighbouring phases would change values at once.
        ein.Fuelle([](int r, int c) { return 100 + 1000 * ((r % 2) * 2 + (c % 2)); });
        for (int variante = 0; variante < 5; ++variante)
        {
            // 50000 occurs nowhere in the input, so a pixel the filter never wrote stands out.
            TestBild aus(zeilen, spalten, 50000);
            int ergebnis = -99;
            switch (variante)
            {
            case 0: ergebnis = filter.BinomialFilterBM(3, ein, aus); break;
            case 1: ergebnis = filter.BinomialFilterBMSenkrecht(3, ein, aus); break;
            case 2: ergebnis = filter.KastenFilterBM(3, ein, aus); break;
            case 3: ergebnis = filter.KastenFilterBMSenkrecht(3, ein, aus); break;
            default: ergebnis = filter.GestutzterMittelwertBMSenkrecht(3, ein, aus); break;
            }
            ASSERT_EQ(ergebnis, 0) << "filter " << variante;
            EXPECT_EQ(aus.Werte(), ein.Werte()) << "filter " << variante << ", " << zeilen << " x " << spalten;
        }
    }
    TestBild konstant(11, 11, 1000), aus(11, 11, 50000);
    ASSERT_EQ(filter.BinomialFilterBM(1, konstant, aus), 0);
    EXPECT_EQ(aus.Werte(), konstant.Werte());
}

TEST(SchnelleFilterBMmitAbbruch, BinomialMatchesThePlainBayerFilter)
{
    ProtokollUeberwachung ueberwachung;
    SchnelleFilterBMmitAbbruch filter(&ueberwachung);
    TestBild ein(22, 18);
    ein.Fuelle([](int r, int c) { return Muster(r, c, 7); });
    TestBild aus(22, 18);
    TestBild plain(22, 18);
    ASSERT_EQ(filter.BinomialFilterBM(2, ein, aus), 0);
    ASSERT_EQ(BinomialFilterI4(2, ein, plain), 0);
    EXPECT_EQ(aus.Werte(), plain.Werte());
    // Weiter(columns) after every row, then Weiter(rows) after every column.
    std::vector<int> erwartet(22, 18);
    erwartet.insert(erwartet.end(), 18, 22);
    EXPECT_EQ(ueberwachung.schritte, erwartet);
}

TEST(SchnelleFilterBMmitAbbruch, TrimmedMeanDropsOneCopyOfEachExtremeInsideAndTwoNearTheEnds)
{
    SchnelleFilterBMmitAbbruch filter(nullptr);
    const int zeilen = 48;
    TestBild ein(zeilen, 1);
    // Neighbours within one sequence are two rows apart, and 37 and 11 have no common factor, so
    // up to 11 successive samples differ. Repeated extremes inside a window therefore come from
    // the planted values or from mirroring.
    ein.Fuelle([](int r, int) { return 500 + (r * 37) % 11; });
    // Doubled extremes in the middle of the even sequence and near its start.
    ein(20, 0) = 5000;
    ein(22, 0) = 5000;
    ein(0, 0) = 1;
    ein(2, 0) = 1;
    TestBild aus(zeilen, 1);
    // n = 1 reaches the fallback to the plain mean near the start, while the larger windows keep a
    // positive divisor there.
    for (int n : {1, 2, 4})
    {
        ASSERT_EQ(filter.GestutzterMittelwertBMSenkrecht(n, ein, aus), 0);
        // Even and odd rows form separate sequences of 24 samples; sample i of a sequence lies in
        // output row folge + 2 * i.
        for (int folge = 0; folge < 2; ++folge)
        {
            std::vector<int> s;
            for (int r = folge; r < zeilen; r += 2)
                s.push_back(ein(r, 0));
            const std::vector<int> erwartet = GestutztReferenz(s, n);
            for (int i = 0; i < static_cast<int>(s.size()); ++i)
                EXPECT_EQ(aus(folge + 2 * i, 0), erwartet[static_cast<std::size_t>(i)]) << "n=" << n << " i=" << i;
        }
    }
    // Centre 11 (row 22) with n = 1: window 5000, 5000, 500 + ...: one 5000 and the minimum go.
    ASSERT_EQ(filter.GestutzterMittelwertBMSenkrecht(1, ein, aus), 0);
    EXPECT_EQ(aus(22, 0), 5000);
}

TEST(SchnelleFilterBMmitAbbruch, AnAbortLeavesExactlyTheFinishedColumnsFiltered)
{
    ProtokollUeberwachung ueberwachung;
    // The monitor throws its id as an int, so a distinctive number proves that the exception
    // caught is this abort.
    ueberwachung.id = 77;
    ueberwachung.abbruchNach = 3;
    SchnelleFilterBMmitAbbruch filter(&ueberwachung);
    TestBild ein(32, 6);
    ein.Fuelle([](int r, int c) { return Muster(r, c, 9); });
    TestBild aus(32, 6, 0);
    try
    {
        filter.KastenFilterBMSenkrecht(2, ein, aus);
        FAIL() << "no abort";
    }
    catch (int id)
    {
        EXPECT_EQ(id, 77);
    }
    // The filter reports a column after writing it. The third report throws, so columns 0 to 2 are
    // complete and 3 to 5 still hold the zeros from the start.
    for (int c = 0; c < 6; ++c)
    {
        bool gefiltert = false;
        for (int r = 0; r < 32; ++r)
            gefiltert = gefiltert || aus(r, c) != 0;
        EXPECT_EQ(gefiltert, c < 3) << "column " << c;
    }
    // The box filter frees its temporary image and passes the abort on.
    ueberwachung.schritte.clear();
    ueberwachung.abbruchNach = 5;
    EXPECT_THROW(filter.KastenFilterBM(1, ein, aus), int);
}

} // namespace general_schnellefilter
