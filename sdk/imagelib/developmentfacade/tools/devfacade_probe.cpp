// Test tool: prints the function table, a block after loading a parameter-list file, or
// the call log and time table of one pipeline block run on a 16-bit PGM.
//   devfacade_probe --functions
//   devfacade_probe --load <list file> --dump <block id>
//   devfacade_probe [--load <list file>] --run-block <block id> --image <16-bit PGM>
//   devfacade_probe develop ... (devfacade_probe_develop.h)
#include "core/ctimetable.h"
#include "core/prozessprmliste2.h"
#include "devfacade_probe_develop.h"
#include "developmentfacade/bildentwicklunginterface1.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Prints one line for each number 0 to 117: number, name, class and ISO-table flag. The name
// buffer and both ints are cleared on every pass, so nothing carries over from the previous
// function.
int Funktionen()
{
    BildEntwicklungInterface1 f;
    for (int n = 0; n < 118; ++n) {
        char name[64] = {};
        int klasse = 0, iso = 0;
        f.HoleFunktionsName(n, name);
        f.HoleFunktionsKlasse(n, &klasse);
        f.HatIsoTabelle(n, &iso);
        std::printf("%d %s %d %d\n", n, name, klasse, iso);
    }
    return 0;
}

// Splits the path at its last slash, because LeseDatei takes folder and name separately:
// "sets/a.txt" gives "sets" and "a.txt", a bare "a.txt" gives "." as the folder. Any nonzero
// answer is reported on stderr and becomes false.
bool Lade(const std::string& datei, ProzessPrmListe2& liste)
{
    const auto schnitt = datei.find_last_of('/');
    const std::string ordner = schnitt == std::string::npos ? "." : datei.substr(0, schnitt);
    const std::string name = schnitt == std::string::npos ? datei : datei.substr(schnitt + 1);
    if (liste.LeseDatei(ordner, name) != 0) {
        std::fprintf(stderr, "cannot read %s\n", datei.c_str());
        return false;
    }
    return true;
}

int LadeUndZeige(const std::string& datei, int id)
{
    // Declared before the facade, which is handed its address, so the list is destroyed after it.
    ProzessPrmListe2 liste;
    if (!Lade(datei, liste))
        return 1;
    BildEntwicklungInterface1 f;
    f.SetzeProzessPrmListe(&liste);
    int n = 0, m = 0;
    f.HoleParameterGroesse(id, &n, &m);
    // One element more than needed, so that data() points at real storage even when a block has no
    // ints or no doubles.
    std::vector<int> ints(n + 1);
    std::vector<double> doubles(m + 1);
    f.HoleParameter(id, ints.data(), doubles.data());
    for (int i = 0; i < n; ++i)
        std::printf(i ? " %d" : "%d", ints[i]);
    for (int i = 0; i < m; ++i)
        std::printf(" %g", doubles[i]);
    std::printf("\n");
    return 0;
}

// A binary PGM (P5) with a maximum above 255: big-endian 16-bit samples.
bool LesePgm16(const std::string& datei, std::vector<std::uint16_t>& pixel, int* rows, int* columns)
{
    std::ifstream ein(datei, std::ios::binary);
    std::string art;
    int maximum = 0;
    ein >> art >> *columns >> *rows >> maximum;
    // A maximum below 256 would mean one-byte samples, which the two-byte read below cannot take.
    // The product is formed in 64 bits, so large header values cannot overflow before the limit of
    // 2^28 samples is applied.
    if (!ein || art != "P5" || maximum < 256 || maximum > 65535 || *rows < 1 || *columns < 1 ||
        std::int64_t{*rows} * *columns > (1 << 28))
        return false;
    // Exactly one whitespace byte separates the header from the samples; skipping more could
    // swallow sample bytes that look like whitespace.
    ein.get();
    std::vector<unsigned char> bytes(std::size_t(*rows) * *columns * 2);
    ein.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(bytes.size()));
    if (!ein)
        return false;
    pixel.resize(bytes.size() / 2);
    for (std::size_t i = 0; i < pixel.size(); ++i)
        pixel[i] = static_cast<std::uint16_t>(bytes[2 * i] << 8 | bytes[2 * i + 1]);
    return true;
}

// Runs one block on the 16-bit image as the in-place development does.
struct Sonde : BildEntwicklungInterface1
{
    // Performs the run's preparation itself and then a single block. A nonzero answer from the
    // second-image setup ends the run before the block. The image is referenced by pointer and
    // must outlive the call.
    int LaufeBlock(int id, I2Matrix* bild)
    {
        BeginneLauf("Processing Start", laufzaehler);
        ProcessingPrm();
        referenzen.bm16.eingabe = bild;
        if (const int r = RichteBayerZweitbildEin())
            return r;
        return FuehreBlockAusNach(id, bild);
    }
    int laufzaehler = 0;
};

int LaufeBlock(const std::string& listenDatei, int id, const std::string& bildDatei)
{
    ProzessPrmListe2 liste;
    if (!listenDatei.empty() && !Lade(listenDatei, liste))
        return 1;
    std::vector<std::uint16_t> pixel;
    I2Matrix bild;
    if (!LesePgm16(bildDatei, pixel, &bild.rows, &bild.columns)) {
        std::fprintf(stderr, "cannot read a 16-bit PGM from %s\n", bildDatei.c_str());
        return 1;
    }
    // Set only after reading, since the resize in LesePgm16 allocates the storage; pixel owns it
    // and must keep its size from here on.
    bild.pixels = pixel.data();
    Sonde f;
    if (!listenDatei.empty())
        f.SetzeProzessPrmListe(&liste);
    std::printf("result %d\n", f.LaufeBlock(id, &bild));
    // Block 9000 is a count followed by six ints per entry, with room for 64 entries: entry e
    // starts at 1 + 6e, so entry 2 starts at 13.
    std::vector<int> log(1 + 6 * 64);
    f.HoleParameter(9000, log.data(), nullptr);
    std::printf("%d\n", log[0]);
    for (int e = 0; e < log[0]; ++e)
        for (int i = 0; i < 6; ++i)
            std::printf(i < 5 ? "%d " : "%d\n", log[1 + 6 * e + i]);
    const CTimeTable* t = f.HoleTimeTable();
    for (int i = 0; i < t->count; ++i)
        std::printf("%d %s\n", t->tags[i], t->labels[i]);
    return 0;
}

}  // namespace

// Exit code 2 means bad usage and 1 unreadable input; the block's own result is only printed and
// does not change the code.
int main(int argc, char** argv)
{
    if (argc == 2 && std::strcmp(argv[1], "--functions") == 0)
        return Funktionen();
    if (argc == 5 && std::strcmp(argv[1], "--load") == 0 && std::strcmp(argv[3], "--dump") == 0)
        return LadeUndZeige(argv[2], std::atoi(argv[4]));
    if (argc >= 2 && std::strcmp(argv[1], "develop") == 0)
        return ProbeEntwickle(argc, argv);
    std::string liste, bild;
    int block = -1;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--load") == 0)
            liste = argv[i + 1];
        else if (std::strcmp(argv[i], "--run-block") == 0)
            block = std::atoi(argv[i + 1]);
        else if (std::strcmp(argv[i], "--image") == 0)
            bild = argv[i + 1];
    }
    // An odd argc means that every option after the program name has its value. Block -1 marks a
    // missing --run-block, while the list file may be left out.
    if (argc % 2 == 1 && block >= 0 && !bild.empty())
        return LaufeBlock(liste, block, bild);
    std::fprintf(stderr,
                 "usage: %s --functions | --load <list file> --dump <block id> | [--load <list file>] "
                 "--run-block <block id> --image <16-bit PGM> | develop ...\n",
                 argv[0]);
    return 2;
}
