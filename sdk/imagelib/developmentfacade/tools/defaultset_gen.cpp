// Builds the shipped default processing sets from their manifest, or checks the shipped files.
//   defaultset_gen <manifest> <source tree>           writes every set file
//   defaultset_gen --check <manifest> <source tree>   1 when a shipped file differs from its build
#include "core/prozessprmliste2.h"
#include "defaultsetbau.h"
#include "defaultsetmanifest.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// A file that cannot be opened yields an empty string, so a missing shipped file counts as
// different under --check.
std::string LeseDatei(const std::string& datei)
{
    // Binary mode keeps the \r\n line ends, which the comparison needs byte for byte.
    std::ifstream ein(datei, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(ein)), std::istreambuf_iterator<char>());
}

}  // namespace

int main(int argc, char** argv)
{
    const bool pruefen = argc == 4 && std::strcmp(argv[1], "--check") == 0;
    if (argc != 3 && !pruefen) {
        std::fprintf(stderr, "usage: %s [--check] <manifest> <source tree>\n", argv[0]);
        // Exit code 2 stands for usage, manifest, build and write errors, which keeps 1 free for
        // differing files.
        return 2;
    }
    const std::string manifest = argv[pruefen ? 2 : 1];
    const std::string wurzel = std::string(argv[pruefen ? 3 : 2]) + "/";
    std::vector<DefaultSetEintrag> eintraege;
    std::string fehler;
    if (!defaultsetmanifest::Lese(manifest, &eintraege, &fehler)) {
        std::fprintf(stderr, "bad manifest line: %s\n", fehler.c_str());
        return 2;
    }
    int abweichend = 0;
    for (const DefaultSetEintrag& e : eintraege) {
        // A new list for each entry, so that no blocks carry over from the set before.
        ProzessPrmListe2 liste;
        std::string text;
        if (BaueDefaultSet(e, &liste) != 0 || !DefaultSetText(&liste, &text)) {
            std::fprintf(stderr, "%s: cannot build\n", e.pfad.c_str());
            return 2;
        }
        const std::string datei = wurzel + e.pfad;
        if (pruefen) {
            // Comparable across runs because DefaultSetText replaces the writer's time stamp with
            // a fixed line.
            if (LeseDatei(datei) != text) {
                std::printf("differs: %s\n", e.pfad.c_str());
                ++abweichend;
            }
            // Keeps the check from writing, and goes on so that one run reports every differing
            // file.
            continue;
        }
        std::ofstream aus(datei, std::ios::binary | std::ios::trunc);
        aus.write(text.data(), static_cast<std::streamsize>(text.size()));
        if (!aus) {
            std::fprintf(stderr, "%s: cannot write\n", datei.c_str());
            // Stops at the first failure; sets written earlier in the loop stay on disk.
            return 2;
        }
        std::printf("%s: %d blocks, %zu bytes\n", e.pfad.c_str(), liste.count, text.size());
    }
    return abweichend ? 1 : 0;
}
