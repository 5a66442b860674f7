#include "defaultsetbau.h"

#include "core/prozessprmliste2.h"
#include "developmentfacade/bildentwicklunginterface1.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

struct Stufe
{
    int funktion;
    int version;
    int argument;
    int aus;  // skip flag: the SDK's filters switch these stages on
};
using Kette = std::vector<Stufe>;

// Set indices of the two standard chains; the pipelines every number shares use set 0.
constexpr int kSchnappschuss = 0;
constexpr int kLive = 1;

// Live chain: white balance, offset and colour matrix on the mosaic (116, -1: the facade's
// colour-transformation mode picks the operation), interpolation, output LUT into 8 bits. The
// colour matrix is applied there once: the RGB colour stage (115) reads the same light source's
// matrix, so a second stage would apply it twice. The snapshot chain adds flickering-pixel
// correction (-1: the search and correction its own parameters name) and defect correction on
// the mosaic, and the noise filter and sharpening on RGB.
// Both start with the shading that block 4000 int 7 chooses (28: none, black, white or both;
// none leaves the frame untouched). Frames of 8 bits reach it after their widening (1002, 1001,
// 1000), so the 8-bit pipeline holds no shading stage of its own, which would shade them twice.
const Kette kBayerLive = {{28, 0, 0, 0}, {116, 0, -1, 0}};
const Kette kBayerSchnappschuss = {{28, 0, 0, 0}, {5, 0, -1, 0}, {4, 509, 509, 0}, {116, 0, -1, 0}};
const Kette kRgbLive = {};
const Kette kRgbSchnappschuss = {{6, 6021, 6021, 0}, {7, 11013, 11013, 0}};
// Interpolation 2018, live and snapshot: its border of 6 lets frames down to 64 x 48 develop,
// also in strips (the wider borders of 2133 and 22xx refuse them or their strips). On the
// demosaicing benchmark's 1920 x 1200 chart on one thread (15-core AMD EPYC with AVX2, load
// average 28) it takes 2.0 ms at a colour PSNR of 31.7 dB; 2133 takes 54 ms at 29.5 dB, 26 times
// as long for 2.2 dB less and more than three frame times of a 60 fps camera; 2305 40 ms at
// 32.9 dB; LibRaw's AHD interpolation about 200 ms at 30.6 dB. The live chain keeps a 60 fps
// camera at its rate on four cores: the facade benchmark's USB colour set (pipeline 1: shading,
// colour stage on the mosaic, 2018, output LUT into 8 bits) develops the 1920 x 1200 frame on four
// threads in 2.9 ms, 340 frames per second, 5.7 times the camera's rate (same machine, load
// average 13 from other builds); beside one busy thread per core 6.8 ms, 147 frames per second,
// 2.4 times.
const Kette kUmwandlung = {{0, 2018, 2018, 0}};
const Kette kNachAchtBit = {{57, 0, 0, 0}};
// The synthetic camera's RGB chain applies the output LUT itself (stage 14), on the 16-bit road as
// on the 8-bit one: its 8-bit conversion only narrows, where 57 would apply the LUT a second time
// and show the tone curve squared beside the 16-bit picture.
const Kette kSynthNachAchtBit = {{52, 0, 0, 0}};
const Kette kAchtNachSechzehn = {{93, 0, 0, 0}};
const Kette kSechzehnNachAcht = {{73, 0, 0, 0}};
const Kette kLeer = {};
// Scan shots: assemble into four planes, complete, balance, develop into RGB.
const Kette kScan = {{32, 15002, 15002, 0}, {33, 15002, 15002, 0}, {34, 15002, 15002, 0}, {35, 15002, 15002, 0}};
// The synthetic camera: the stages its filters and HDR step switch (line noise 107, LLIDA 22,
// HDR 76, sharpening 7) stand switched off; the LUTs 14 (the output LUT: identity image curves
// around the development's gamma) and 72 stay on. Its effective colour matrix is the identity
// (below), so the colour stages on the mosaic (116) and on RGB (115) both leave every colour where
// it is.
const Kette kSynthBayer = {{28, 0, 0, 0}, {107, 23002, 23002, 1}, {22, 0, 0, 1}, {76, 20002, 20002, 1}, {116, 0, -1, 0}};
const Kette kSynthRgb = {{115, 0, -1, 0}, {14, 0, 0, 0}, {72, 0, 0, 0}, {7, 11013, 11013, 1}};

// Colour matrices (rows sum to 1, so a neutral raw frame stays neutral): one per light source,
// then the custom matrix (the plug-in's default user matrix). Stored through KernelTreu.
const double kTageslicht[9] = {1.62, -0.46, -0.16, -0.28, 1.52, -0.24, -0.04, -0.52, 1.56};
const double kKunstlicht[9] = {1.38, -0.26, -0.12, -0.36, 1.62, -0.26, -0.12, -0.88, 2.00};
const double kEigene[9] = {1.796, -0.7, -0.096, -0.784, 1.784, 0.0, 0.0, -0.2, 1.2};
const double kEinheit[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
// The synthetic camera's sensor sees the monitor's own primaries: its colour matrix takes linear
// sRGB to XYZ and the monitor matrix XYZ back to sRGB, both for the set's white point (D50), so
// the development keeps every colour and the luminance weights the monitor matrix gives (its
// inverse's Y row) are sRGB's. Stored as they stand: the product, not each, reaches the kernels.
const double kSrgbNachXyz[9] = {0.4360747, 0.3850649, 0.1430804, 0.2225045, 0.7168786,
                                0.0606169, 0.0139322, 0.0971045, 0.7141733};
const double kXyzNachSrgb[9] = {3.1338561, -1.6168667, -0.4906146, -0.9787684, 1.9161415,
                                0.0334540, 0.0719453,  -0.2289914, 1.4052427};

// The integer colour kernels take trunc(1024 m + 0.5) per entry, one step too high for every
// negative entry, so a row summing to 1 would lift grey by up to 2/1024 per matrix stage. Stored
// instead: the entries whose kernel coefficients are the nearest 1024ths of the matrix, the
// remainder on the diagonal, so each row's coefficients sum to 1024 times the row's sum.
void KernelTreu(const double* m, double* aus)
{
    for (int r = 0; r < 3; ++r) {
        long c[3];
        long summe = 0;
        double soll = 0.0;
        for (int k = 0; k < 3; ++k) {
            c[k] = std::lround(m[3 * r + k] * 1024.0);
            summe += c[k];
            soll += m[3 * r + k];
        }
        c[r] += std::lround(soll * 1024.0) - summe;
        // c - 1 is the middle of the values the kernel rounds to a negative c.
        for (int k = 0; k < 3; ++k)
            aus[3 * r + k] = static_cast<double>(c[k] < 0 ? c[k] - 1 : c[k]) / 1024.0;
    }
}

// The functions whose strength tables choose a colour matrix by light-source column.
const int kFarbFunktionen[] = {89, 10, 11, 12, 13, 115};

class Bau
{
public:
    Bau(const DefaultSetEintrag& e, ProzessPrmListe2* l) : eintrag(e), liste(l)
    {
        facade.SetzeProzessPrmListe(liste);
    }

    int Baue()
    {
        const bool synthetisch = eintrag.kette == "synthetic";
        const bool scan = !eintrag.scan.empty();
        if (synthetisch) {
            Pipeline(1000, 0, kSynthBayer);
            Pipeline(2000, 0, kSynthRgb);
        } else {
            Pipeline(1000, kSchnappschuss, kBayerSchnappschuss);
            Pipeline(1000, kLive, kBayerLive);
            Pipeline(2000, kSchnappschuss, kRgbSchnappschuss);
            Pipeline(2000, kLive, kRgbLive);
        }
        Pipeline(3000, 0, kUmwandlung);
        Pipeline(14000, 0, synthetisch ? kSynthNachAchtBit : kNachAchtBit);
        Pipeline(1001, 0, kAchtNachSechzehn);
        Pipeline(1003, 0, kSechzehnNachAcht);
        Pipeline(1002, 0, kLeer);
        Pipeline(2001, 0, kLeer);
        if (scan)
            Pipeline(10000, 0, kScan);
        FarbParameter();

        for (int n : eintrag.nummern) {
            const int kette = synthetisch ? 0 : (n % 2 ? kLive : kSchnappschuss);
            // Value 5 (scan) and the two fast conversions (6, 7) stay unused: -1.
            const int auswahl[14] = {kette, kette, 0, 0, 0, eintrag.IstScan(n) ? 0 : -1, -1, -1, 0, 0, 0, 0, 0, 0};
            Block(5000, n, auswahl);
        }
        const int auswahl2[7] = {eintrag.nummern.front(), 0, 0, 0, 0, 0, 0};
        Block(5001, 0, auswahl2);
        const int leer[5] = {};
        Block(5002, 0, leer);
        // Strip settings by the SDK's parallel set: serial, three strips, eight strips.
        const int parallel[3][3] = {{0, 1, 0}, {1, 3, 0}, {1, 8, 0}};
        for (int s = 0; s < 3; ++s)
            Block(7000, 2 * s, parallel[s]);
        facade.SetzeParameter(7000, parallel[0], nullptr);  // back to one strip
        for (int id : {4000, 6001, 6002}) {
            int ints[64] = {};
            double doubles[64] = {};
            facade.HoleParameter(id, ints, doubles);
            facade.SetzeParameter(id, ints, doubles);
            facade.SpeichereParameterInListe(id, 0, liste);
        }
        return Pruefe();
    }

private:
    void Pipeline(int id, int satz, const Kette& kette)
    {
        std::vector<int> werte{static_cast<int>(kette.size())};
        for (const Stufe& s : kette) {
            werte.insert(werte.end(), {s.funktion, s.version, s.argument, s.aus});
            FunktionsSatz(s.funktion, s.version, nullptr);
        }
        facade.SetzeParameter(id, werte.data(), nullptr);
        facade.SpeichereParameterInListe(id, satz, liste);
        gespeichert.push_back({id, satz});
    }

    void Block(int id, int satz, const int* ints)
    {
        facade.SetzeParameter(id, ints, nullptr);
        facade.SpeichereParameterInListe(id, satz, liste);
        gespeichert.push_back({id, satz});
    }

    // Stores the owner's parameters of (n, v) once, with a 3 x 3 matrix when one is given; a
    // matrix the integer kernels apply as it stands goes through KernelTreu.
    void FunktionsSatz(int n, int v, const double* matrix, bool kernelTreu = true)
    {
        if (!matrix && !funktionen.insert({n, v}).second)
            return;
        int ni = 0, nd = 0;
        facade.HoleFunktionsParameterGroesse(n, &ni, &nd);
        if (ni <= 0 && nd <= 0)
            return;  // no owner, or only the version is kept
        std::vector<int> ints(static_cast<size_t>(ni) + 1);
        std::vector<double> doubles(static_cast<size_t>(nd) + 9);
        facade.HoleFunktionsParameter(n, v, ints.data(), doubles.data());
        if (matrix) {
            ints[0] = ints[1] = 3;
            if (kernelTreu)
                KernelTreu(matrix, doubles.data());
            else
                std::copy(matrix, matrix + 9, doubles.begin());
        }
        facade.SetzeFunktionsParameter(n, v, ints.data(), doubles.data());
    }

    // Colour matrices by light source (the versions of function 10), their strength tables and
    // the strength list that selects them; a monochrome-only set keeps the identity. The monitor
    // matrix (function 9) stays the identity but for the synthetic camera.
    void FarbParameter()
    {
        const bool synthetisch = eintrag.kette == "synthetic";
        FunktionsSatz(9, 0, synthetisch ? kXyzNachSrgb : nullptr, false);
        for (int n : {86, 87})
            FunktionsSatz(n, 0, nullptr);
        std::vector<const double*> matrizen;
        if (eintrag.HatArt("colour")) {
            for (const std::string& licht : eintrag.lichter)
                matrizen.push_back(synthetisch ? kSrgbNachXyz : licht == "tungsten" ? kKunstlicht : kTageslicht);
            matrizen.push_back(synthetisch ? kSrgbNachXyz : kEigene);
        } else {
            matrizen.push_back(kEinheit);
        }
        for (size_t v = 0; v < matrizen.size(); ++v)
            FunktionsSatz(10, static_cast<int>(v), matrizen[v], !synthetisch);

        std::vector<int> staerken{0};
        if (matrizen.size() >= 2) {
            const int spalten = static_cast<int>(matrizen.size());
            for (int n : kFarbFunktionen) {
                if (n != 10)
                    FunktionsSatz(n, 0, nullptr);
                std::vector<int> tabelle{1, spalten, 100};
                for (int c = 0; c < spalten; ++c)
                    tabelle.push_back(n == 10 ? c : 0);
                facade.SetzeStaerkeTabelle(n, tabelle.data(), nullptr);
                facade.SpeichereStaerkeTabelleInListe(n, 0);
                staerken.insert(staerken.end(), {n, 0, 0, 0});
                ++staerken[0];
            }
        }
        Block(8000, 0, staerken.data());
    }

    // Every stored block must read back from the list under its key.
    int Pruefe()
    {
        BildEntwicklungInterface1 leser;
        for (const auto& [id, satz] : gespeichert)
            if (leser.LadeParameterAusListe(id, satz, liste) != 0) {
                std::fprintf(stderr, "%s: block %d set %d does not read back\n", eintrag.pfad.c_str(), id, satz);
                return 1;
            }
        return 0;
    }

    const DefaultSetEintrag& eintrag;
    ProzessPrmListe2* liste;
    BildEntwicklungInterface1 facade;
    std::set<std::pair<int, int>> funktionen;
    std::vector<std::pair<int, int>> gespeichert;
};

}  // namespace

int BaueDefaultSet(const DefaultSetEintrag& eintrag, ProzessPrmListe2* liste)
{
    return Bau(eintrag, liste).Baue();
}

bool DefaultSetText(ProzessPrmListe2* liste, std::string* text)
{
    char ordner[] = "/tmp/defaultsetXXXXXX";
    if (!mkdtemp(ordner))
        return false;
    const std::string datei = std::string(ordner) + "/set.txt";
    const bool geschrieben = liste->SchreibeDatei(ordner, "set.txt") == 0;
    std::ifstream ein(datei, std::ios::binary);
    std::string alles((std::istreambuf_iterator<char>(ein)), std::istreambuf_iterator<char>());
    ein.close();
    std::remove(datei.c_str());
    rmdir(ordner);
    // The second line is the writer's time stamp.
    const size_t erste = alles.find("\r\n");
    const size_t zweite = erste == std::string::npos ? erste : alles.find("\r\n", erste + 2);
    if (!geschrieben || zweite == std::string::npos)
        return false;
    *text = alles.substr(0, erste + 2) + kDefaultSetZeitZeile + alles.substr(zweite);
    return true;
}
