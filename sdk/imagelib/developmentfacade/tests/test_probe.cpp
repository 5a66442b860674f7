#include "developmentfacade/bildentwicklunginterface1.h"
#include "core/prozessprmliste2.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <unistd.h>

namespace {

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
    for (const char* zeile : {"0 IDBE_BM_RGB_INTERPOLATION_I2 1 -1\n", "64 IDBE_NO_FUNKTION 12 -1\n",
                              "14 IDBE_RGB_LUTTRANSFORMATION 2 1\n"})
        EXPECT_NE(text.find(zeile), std::string::npos) << zeile;
}

TEST(Probe, LoadDumpsTheBlock7000ThatBlock5001Selects)
{
    char ordner[] = "/tmp/devfacade_probeXXXXXX";
    ASSERT_NE(mkdtemp(ordner), nullptr);
    {
        ProzessPrmListe2 liste;
        BildEntwicklungInterface1 f;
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

}  // namespace
