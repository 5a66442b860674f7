/*
 * Runs the probe program as a child process and compares the text it prints: the function table, a
 * dumped parameter block, and a call log with its time table. The tests that need input build a
 * parameter list through a facade, write it into a fresh directory under /tmp and hand its path
 * over on the command line. List and facade live in an inner block that ends before the program
 * starts, so the file is the one thing that links the two sides.
 */
#include "developmentfacade/bildentwicklunginterface1.h"
#include "core/prozessprmliste2.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <unistd.h>

namespace developmentfacade_probe {

// Collects standard output through a shell. Lines longer than the buffer arrive in pieces and are
// joined again. If the program cannot be started the result is empty, and the exit status is not
// passed on, so callers must judge by the text.
std::string Ausgabe(const std::string& befehl)
{
    std::string text;
    if (FILE* p = popen(befehl.c_str(), "r")) {
        char puffer[512];
        while (std::fgets(puffer, sizeof(puffer), p))
            text += puffer;
        pclose(p);
    }
    return text;
}

TEST(Probe, FunctionsPrints118Rows)
{
    const std::string text = Ausgabe(std::string(DEVFACADE_PROBE) + " --functions");
    int zeilen = 0;
    for (char c : text)
        zeilen += c == '\n';
    EXPECT_EQ(zeilen, 118);
    // Each pattern ends with the newline, so the last number of a row is compared in full.
    for (const char* zeile : {"0 IDBE_BM_RGB_INTERPOLATION_I2 1 -1\n", "64 IDBE_NO_FUNKTION 12 -1\n",
                              "14 IDBE_RGB_LUTTRANSFORMATION 2 1\n"})
        EXPECT_NE(text.find(zeile), std::string::npos) << zeile;
}

TEST(Probe, LoadDumpsTheBlock7000ThatBlock5001Selects)
{
    // A writable array, because mkdtemp replaces the six X characters in place.
    char ordner[] = "/tmp/devfacade_probeXXXXXX";
    ASSERT_NE(mkdtemp(ordner), nullptr);
    {
        ProzessPrmListe2 liste;
        BildEntwicklungInterface1 f;
        // Index 1 of block 5001 selects the set of block 7000, here set 3. Set 3 holds 2 4 9 and
        // set 0 holds 1 7 0, so a program that ignored the selection and took set 0 would print
        // the wrong row.
        const int auswahl2[7] = {0, 3, 0, 0, 0, 0, 0};
        const int parallel[3] = {2, 4, 9};
        const int anders[3] = {1, 7, 0};
        f.SetzeParameter(5001, auswahl2, nullptr);
        f.SpeichereParameterInListe(5001, 0, &liste);
        f.SetzeParameter(7000, parallel, nullptr);
        f.SpeichereParameterInListe(7000, 3, &liste);
        f.SetzeParameter(7000, anders, nullptr);
        f.SpeichereParameterInListe(7000, 0, &liste);
        ASSERT_EQ(liste.SchreibeDatei(ordner, "liste.txt"), 0);
    }
    const std::string datei = std::string(ordner) + "/liste.txt";
    EXPECT_EQ(Ausgabe(std::string(DEVFACADE_PROBE) + " --load " + datei + " --dump 7000"), "2 4 9\n");
    std::remove(datei.c_str());
    rmdir(ordner);
}

TEST(Probe, RunBlockPrintsTheCallLogAndTheTimeTable)
{
    char ordner[] = "/tmp/devfacade_probeXXXXXX";
    ASSERT_NE(mkdtemp(ordner), nullptr);
    const std::string liste = std::string(ordner) + "/liste.txt";
    const std::string bild = std::string(ordner) + "/ramp.pgm";
    {
        ProzessPrmListe2 l;
        BildEntwicklungInterface1 f;
        // One stage, function 44; its number is what the log lines below start with.
        const int stufen[5] = {1, 44, 0, 0, 0};
        f.SetzeParameter(1000, stufen, nullptr);
        f.SpeichereParameterInListe(1000, 0, &l);
        ASSERT_EQ(l.SchreibeDatei(ordner, "liste.txt"), 0);
        FILE* pgm = std::fopen(bild.c_str(), "wb");
        ASSERT_NE(pgm, nullptr);
        // Four columns, two rows. A maximum of 4095 means two bytes per sample, high byte first;
        // the samples 0, 30 to 210 fit into the low byte, so the high byte is 0.
        std::fprintf(pgm, "P5\n4 2\n4095\n");
        for (int i = 0; i < 8; ++i) {
            const unsigned char wert[2] = {0, static_cast<unsigned char>(i * 30)};
            std::fwrite(wert, 1, 2, pgm);
        }
        std::fclose(pgm);
    }
    const std::string text =
        Ausgabe(std::string(DEVFACADE_PROBE) + " --load " + liste + " --run-block 1000 --image " + bild);
    // The preparation entry (argument -2), then the run.
    EXPECT_EQ(text.rfind("result 0\n2\n44 0 -2 1 0 ", 0), 0u) << text;
    // Both log patterns stop before an entry's last number, its time, which differs from run to
    // run. The 2 after the result line is the number of entries.
    EXPECT_NE(text.find("\n44 0 0 0 0 "), std::string::npos) << text;
    EXPECT_NE(text.find("0 Processing Start\n"), std::string::npos) << text;
    EXPECT_NE(text.find("1 ProcessingPrm\n"), std::string::npos) << text;
    std::remove(liste.c_str());
    std::remove(bild.c_str());
    rmdir(ordner);
}

}  // namespace
