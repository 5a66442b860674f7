// devfacade_probe develop end to end: the synthetic camera's set on its colour-bar frame, and a
// set whose only stage is a plain interpolation on flat mosaics.
#include "core/prozessprmliste2.h"
#include "developmentfacade/bildentwicklunginterface1.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

namespace developmentfacade_probeentwicklung {

// Gives each test its own directory with fixed file names for the mosaic, the developed image and
// the parameter set.
class ProbeEntwicklung : public testing::Test
{
protected:
    void SetUp() override { ASSERT_NE(mkdtemp(ordner), nullptr); }
    void TearDown() override
    {
        // A test that writes another file must add its name here, since rmdir removes empty
        // directories only. Names that were not written do no harm: remove just fails.
        for (const char* name : {"raw.pgm", "out.ppm", "set.txt"})
            std::remove(Pfad(name).c_str());
        rmdir(ordner);
    }
    std::string Pfad(const char* name) const { return std::string(ordner) + "/" + name; }

    // A 16-bit PGM; samples row after row.
    void SchreibePgm(int breite, int hoehe, const std::vector<std::uint16_t>& werte)
    {
        // The header promises breite * hoehe samples, so werte must hold exactly that many.
        std::ofstream aus(Pfad("raw.pgm"), std::ios::binary);
        aus << "P5\n" << breite << " " << hoehe << "\n4095\n";
        // PGM stores samples above 8 bits with the high byte first: 2048 is written as 8, 0.
        for (std::uint16_t v : werte)
            aus.put(static_cast<char>(v >> 8)).put(static_cast<char>(v & 0xff));
    }

    // Develops the current raw.pgm and returns the printed report. The image goes to out.ppm,
    // replacing that of the previous call, so read it with Ausgabe before the next one.
    std::string Entwickle(const std::string& set, int pipeline, int parallel, int phase, const char* format)
    {
        const std::string befehl = std::string(DEVFACADE_PROBE) + " develop --set " + set + " --pipeline " +
                                   std::to_string(pipeline) + " --parallel-set " + std::to_string(parallel) +
                                   " --raw " + Pfad("raw.pgm") + " --bits 12 --phase " + std::to_string(phase) +
                                   " --format " + format + " --out " + Pfad("out.ppm");
        std::string text;
        if (FILE* p = popen(befehl.c_str(), "r")) {
            char puffer[512];
            while (std::fgets(puffer, sizeof puffer, p))
                text += puffer;
            pclose(p);
        }
        return text;
    }

    // The samples of the written image (16-bit big-endian for maxval 65535).
    std::vector<int> Ausgabe()
    {
        std::ifstream ein(Pfad("out.ppm"), std::ios::binary);
        std::string art;
        int b = 0, h = 0, m = 0;
        ein >> art >> b >> h >> m;
        // Takes the single whitespace character after the maximum; the samples start right behind
        // it.
        ein.get();
        // The stream buffer iterator is needed because formatted reading would skip sample bytes
        // that happen to equal a blank or a newline.
        std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(ein)), std::istreambuf_iterator<char>());
        std::vector<int> werte;
        // Two bytes per sample for a maximum above 255, otherwise one. The bytes 15 and 255 give
        // 15 << 8 | 255 = 4095.
        for (size_t i = 0; i < bytes.size(); i += m > 255 ? 2 : 1)
            werte.push_back(m > 255 ? bytes[i] << 8 | bytes[i + 1] : bytes[i]);
        return werte;
    }

    char ordner[32] = "/tmp/probe_entwicklungXXXXXX";
};

// The synthetic camera's colour bars (pattern 0): eight bars, each cell (tl, mid / mid, br)
// switched by the bar's bits, the level rising with the row pair.
std::vector<std::uint16_t> Farbbalken(int breite, int hoehe)
{
    std::vector<std::uint16_t> w(static_cast<size_t>(breite) * static_cast<size_t>(hoehe));
    // For 1920 columns a bar is 240 wide. The width must be a multiple of 8, or the remaining
    // columns would count as a ninth bar; both dimensions must be even, since the loops write
    // whole 2 x 2 cells.
    const int balken = breite / 8;
    for (int y = 0; y < hoehe; y += 2)
        for (int x = 0; x < breite; x += 2) {
            // Column 1200 lies in bar 5, binary 101: the top-left and bottom-right samples carry
            // the level, the two between them stay 0. Bar 0 is dark throughout, bar 7 has all four
            // samples lit.
            const int b = x / balken;
            // Both rows of a pair share the level: rows 0 and 1 have 0, rows 1078 and 1079 have
            // 1078.
            const std::uint16_t c = static_cast<std::uint16_t>(y % 4096);
            const size_t i = static_cast<size_t>(y) * static_cast<size_t>(breite) + static_cast<size_t>(x);
            w[i] = b & 1 ? c : 0;
            w[i + 1] = w[i + static_cast<size_t>(breite)] = b & 2 ? c : 0;
            w[i + static_cast<size_t>(breite) + 1] = b & 4 ? c : 0;
        }
    return w;
}

TEST_F(ProbeEntwicklung, SyntheticSetDevelopsItsColourBars)
{
    SchreibePgm(1920, 1080, Farbbalken(1920, 1080));
    const std::string set = std::string(KESTRIX_SOURCE_DIR) + "/sdk/cameras/synthcam/defaultsets/synthcam.txt";
    struct Fall
    {
        int pipeline, parallel;
        const char* format;
    };
    // Each output format runs with parallel set 0 and with set 4. The report is checked here, not
    // the image samples.
    for (const Fall& f : {Fall{3, 0, "rgb24"}, Fall{3, 4, "rgb24"}, Fall{1, 0, "rgb48"}, Fall{1, 4, "rgb48"}}) {
        SCOPED_TRACE(std::string(f.format) + " parallel set " + std::to_string(f.parallel));
        const std::string text = Entwickle(set, f.pipeline, f.parallel, 0, f.format);
        EXPECT_EQ(text.rfind("result 0\n", 0), 0u) << text;
        // Every logged call succeeded: the result column of each "call" line is 0.
        for (size_t p = text.find("call "); p != std::string::npos; p = text.find("call ", p + 1)) {
            const std::string zeile = text.substr(p, text.find('\n', p) - p);
            // The piece starts at the last blank, so it is compared as " 0"; a result such as 10
            // cannot pass.
            EXPECT_EQ(zeile.substr(zeile.find_last_of(' ')), " 0") << zeile;
        }
        const size_t start = text.find("label Processing Start\n");
        const size_t prm = text.find("label ProcessingPrm\n");
        EXPECT_NE(start, std::string::npos);
        EXPECT_GT(prm, start);
        if (std::string(f.format) == "rgb24") {
            EXPECT_NE(text.find("label Processing End\n", prm), std::string::npos) << text;
        }
    }
}

// A set whose only stage is the plain interpolation 0 (version 2018), optionally followed by the
// 8-bit shift 52 in block 14000.
void SchreibeFlachSet(const std::string& datei)
{
    // Writes a complete parameter list to datei, which must contain a slash because folder and
    // name are split there.
    ProzessPrmListe2 liste;
    BildEntwicklungInterface1 f;
    f.SetzeProzessPrmListe(&liste);
    // Storing takes the values the block holds at that moment, so setting must come first. The
    // vector is passed by value to give data() a writable copy.
    auto speichere = [&](int id, int satz, std::vector<int> ints) {
        f.SetzeParameter(id, ints.data(), nullptr);
        f.SpeichereParameterInListe(id, satz, &liste);
    };
    int ni = 0, nd = 0;
    f.HoleFunktionsParameterGroesse(0, &ni, &nd);
    // One element more than asked for keeps data() a valid pointer even when a count is 0.
    std::vector<int> ints(static_cast<size_t>(ni) + 1);
    std::vector<double> doubles(static_cast<size_t>(nd) + 1);
    // Reads version 2018 of function 0 and writes the same values back under the same number, so
    // no value changes.
    f.HoleFunktionsParameter(0, 2018, ints.data(), doubles.data());
    f.SetzeFunktionsParameter(0, 2018, ints.data(), doubles.data());
    // One stage each: function 0 with version 2018 in block 3000, function 52 in block 14000. The
    // blocks in the loop below get a stage count of 0 and contribute nothing.
    speichere(3000, 0, {1, 0, 2018, 2018, 0});
    speichere(14000, 0, {1, 52, 0, 0, 0});
    for (int id : {1000, 2000, 1001, 1002, 1003, 2001})
        speichere(id, 0, {0});
    // Index 2 selects set 0 of block 3000, while the -1 at indices 6 and 7 switches blocks 12000
    // and 13000 off. Just one conversion list may be in use.
    speichere(5000, 0, {0, 0, 0, 0, 0, -1, -1, -1, 0, 0, 0, 0, 0, 0});
    speichere(5001, 0, {0, 0, 0, 0, 0, 0, 0});
    speichere(7000, 0, {0, 1, 0});
    speichere(8000, 0, {0});
    for (int id : {4000, 6001, 6002}) {
        int werte[64] = {};
        double d[64] = {};
        f.HoleParameter(id, werte, d);
        f.SpeichereParameterInListe(id, 0, &liste);
    }
    const auto schnitt = datei.find_last_of('/');
    // A failed ASSERT leaves this helper only; the calling test goes on and then fails on the
    // program's answer.
    ASSERT_EQ(liste.SchreibeDatei(datei.substr(0, schnitt), datei.substr(schnitt + 1)), 0);
}

TEST_F(ProbeEntwicklung, FlatMosaicStaysFlatThroughThePlainInterpolation)
{
    SchreibeFlachSet(Pfad("set.txt"));
    for (int v : {1000, 2048, 4095}) {
        SchreibePgm(64, 48, std::vector<std::uint16_t>(64 * 48, static_cast<std::uint16_t>(v)));
        // On a mosaic where all samples are equal the position of the colours makes no difference,
        // so all four phases must return the same flat image.
        for (int phase = 0; phase < 4; ++phase) {
            SCOPED_TRACE("value " + std::to_string(v) + " phase " + std::to_string(phase));
            EXPECT_EQ(Entwickle(Pfad("set.txt"), 0, 0, phase, "rgb48").rfind("result 0\n", 0), 0u);
            const std::vector<int> aus = Ausgabe();
            // The size comes first because an empty image would satisfy the count below with 0
            // equal to 0. 64 * 48 pixels of three samples make 9216.
            ASSERT_EQ(aus.size(), 3u * 64 * 48);
            EXPECT_EQ(std::count(aus.begin(), aus.end(), v), static_cast<long>(aus.size()));
        }
        // Here the 8-bit shift takes part: 12 bits lose 4, so 1000 becomes 62, 2048 becomes 128
        // and 4095 becomes 255.
        EXPECT_EQ(Entwickle(Pfad("set.txt"), 0, 0, 0, "rgb24").rfind("result 0\n", 0), 0u);
        const std::vector<int> aus = Ausgabe();
        ASSERT_EQ(aus.size(), 3u * 64 * 48);
        EXPECT_EQ(std::count(aus.begin(), aus.end(), v >> 4), static_cast<long>(aus.size()));
    }
}

}  // namespace
