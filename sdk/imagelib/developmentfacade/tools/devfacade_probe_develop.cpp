// devfacade_probe develop: loads a set as the SDK does, writes the blocks as it writes them before
// a frame, develops a raw PGM through the entry the SDK would call, prints the result, the call
// log (block 9000) and the time-table labels, and writes the image.
#include "devfacade_probe_develop.h"

#include "core/ctimetable.h"
#include "core/prozessprmliste2.h"
#include "developmentfacade/bildentwicklunginterface1.h"
#include "sdklauf.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {

// Accepts both sample widths of a binary PGM. The maximum only selects the width, 255 giving one
// byte and 256 two; samples are neither scaled nor compared with it.
bool LesePgm(const std::string& datei, std::vector<std::uint16_t>* werte, int* zeilen, int* spalten)
{
    std::ifstream ein(datei, std::ios::binary);
    std::string art;
    int maximum = 0;
    ein >> art >> *spalten >> *zeilen >> maximum;
    // Consumes the single separator before the samples. The check comes afterwards, so a file that
    // ends with its header is rejected too.
    ein.get();
    if (!ein || art != "P5" || *spalten < 1 || *zeilen < 1 || maximum < 1 || maximum > 65535)
        return false;
    const size_t n = static_cast<size_t>(*zeilen) * static_cast<size_t>(*spalten);
    const size_t breite = maximum > 255 ? 2 : 1;
    std::vector<unsigned char> bytes(n * breite);
    // A file with fewer bytes than the header promises fails here, before werte is touched.
    if (!ein.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size())))
        return false;
    werte->resize(n);
    for (size_t i = 0; i < n; ++i)
        (*werte)[i] = breite == 2 ? static_cast<std::uint16_t>(bytes[2 * i] << 8 | bytes[2 * i + 1]) : bytes[i];
    return true;
}

// PGM or PPM, 16-bit samples big-endian; 16-bit colour arrives plane after plane.
bool SchreibeBild(const std::string& datei, const SdkBild& bild)
{
    std::ofstream aus(datei, std::ios::binary | std::ios::trunc);
    // The depth follows from which buffer is filled, so EntwickleWieSdk must leave the unused one
    // empty.
    const bool sechzehn = !bild.sechzehn.empty();
    aus << (bild.kanaele == 3 ? "P6" : "P5") << "\n" << bild.spalten << " " << bild.zeilen << "\n"
        << (sechzehn ? 65535 : 255) << "\n";
    const size_t n = static_cast<size_t>(bild.zeilen) * static_cast<size_t>(bild.spalten);
    std::vector<unsigned char> bytes;
    for (size_t i = 0; i < n; ++i)
        for (int k = 0; k < bild.kanaele; ++k) {
            if (!sechzehn) {
                bytes.push_back(bild.acht[i * static_cast<size_t>(bild.kanaele) + static_cast<size_t>(k)]);
                continue;
            }
            // Turns planes into the pixel order PPM wants: channel k of pixel i lies at k * n + i.
            // In a 2 x 2 image, channel 2 of pixel 1 is sample 2 * 4 + 1 = 9.
            const std::uint16_t v = bild.sechzehn[static_cast<size_t>(k) * n + i];
            bytes.push_back(static_cast<unsigned char>(v >> 8));
            bytes.push_back(static_cast<unsigned char>(v & 0xff));
        }
    aus.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Also false when the file could not be opened, since writes to a failed stream do nothing and
    // leave it failed.
    return static_cast<bool>(aus);
}

}  // namespace

// Returns 2 for bad arguments and 1 for a file that cannot be read or written. A nonzero
// development result is printed, but the log, labels and image still follow and the code stays 0.
int ProbeEntwickle(int argc, char** argv)
{
    std::map<std::string, std::string> opt;
    // Options start after the program name and the word "develop" and are taken in pairs; a
    // repeated option keeps its last value.
    for (int i = 2; i + 1 < argc; i += 2)
        opt[argv[i]] = argv[i + 1];
    static const std::map<std::string, SdkAusgabe> kFormate = {
        {"rgb24", SdkAusgabe::Rgb24}, {"rgb48", SdkAusgabe::Rgb48}, {"grey8", SdkAusgabe::Grey8},
        {"grey16", SdkAusgabe::Grey16}};
    // Runs before any opt[...] lookup of these names, because operator[] would insert an empty
    // value and make a missing option count as present.
    for (const char* noetig : {"--set", "--pipeline", "--raw", "--bits", "--format", "--out"})
        if (!opt.count(noetig)) {
            std::fprintf(stderr, "develop: %s missing\n", noetig);
            return 2;
        }
    // With two leading words and complete pairs argc is even, so an odd one means an option
    // without a value. Checking the format here also keeps kFormate.at from throwing later.
    if (argc % 2 || !kFormate.count(opt["--format"])) {
        std::fprintf(stderr, "develop: bad arguments\n");
        return 2;
    }
    ProzessPrmListe2 liste;
    const std::string set = opt["--set"];
    const auto schnitt = set.find_last_of('/');
    if (liste.LeseDatei(schnitt == std::string::npos ? "." : set.substr(0, schnitt),
                        schnitt == std::string::npos ? set : set.substr(schnitt + 1)) != 0) {
        std::fprintf(stderr, "cannot read %s\n", set.c_str());
        return 1;
    }
    std::vector<std::uint16_t> roh;
    int zeilen = 0, spalten = 0;
    if (!LesePgm(opt["--raw"], &roh, &zeilen, &spalten)) {
        std::fprintf(stderr, "cannot read %s\n", opt["--raw"].c_str());
        return 1;
    }

    BildEntwicklungInterface1 f;
    f.SetzeProzessPrmListe(&liste);
    // matrixWahl and komprimiert have no option and keep their defaults, -2 and false.
    SdkLauf lauf;
    lauf.nummer = std::atoi(opt["--pipeline"].c_str());
    lauf.parallelSatz = opt.count("--parallel-set") ? std::atoi(opt["--parallel-set"].c_str()) : 0;
    lauf.bits = std::atoi(opt["--bits"].c_str());
    lauf.phase = opt.count("--phase") ? std::atoi(opt["--phase"].c_str()) : 0;
    // Must come before the development, which relies on the pipeline and value range set here; the
    // same lauf.bits goes to both calls.
    SchreibeSdkBloecke(&f, lauf);
    SdkBild bild;
    const int r = EntwickleWieSdk(&f, roh, zeilen, spalten, lauf.bits, kFormate.at(opt["--format"]), &bild);
    std::printf("result %d\n", r);

    int protokoll[1 + 6 * 64] = {};
    f.HoleParameter(9000, protokoll, nullptr);
    std::printf("block9000 %d\n", protokoll[0]);
    for (int i = 0; i < protokoll[0]; ++i) {
        const int* e = protokoll + 1 + 6 * i;
        // Entries are six ints apart, but only the first five are printed.
        std::printf("call %d %d %d %d %d\n", e[0], e[1], e[2], e[3], e[4]);
    }
    const CTimeTable* tabelle = f.HoleTimeTable();
    for (int i = 0; i < tabelle->count; ++i)
        std::printf("label %s\n", tabelle->labels[i]);
    if (!SchreibeBild(opt["--out"], bild)) {
        std::fprintf(stderr, "cannot write %s\n", opt["--out"].c_str());
        return 1;
    }
    return 0;
}
