// Test tool: prints the function table, or a block after loading a parameter-list file.
//   devfacade_probe --functions
//   devfacade_probe --load <list file> --dump <block id>
//   devfacade_probe develop ... (devfacade_probe_develop.h)
#include "core/prozessprmliste2.h"
#include "devfacade_probe_develop.h"
#include "developmentfacade/bildentwicklunginterface1.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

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

int LadeUndZeige(const std::string& datei, int id)
{
    ProzessPrmListe2 liste;
    const auto schnitt = datei.find_last_of('/');
    const std::string ordner = schnitt == std::string::npos ? "." : datei.substr(0, schnitt);
    const std::string name = schnitt == std::string::npos ? datei : datei.substr(schnitt + 1);
    if (liste.LeseDatei(ordner, name) != 0) {
        std::fprintf(stderr, "cannot read %s\n", datei.c_str());
        return 1;
    }
    BildEntwicklungInterface1 f;
    f.SetzeProzessPrmListe(&liste);
    int n = 0, m = 0;
    f.HoleParameterGroesse(id, &n, &m);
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

}  // namespace

int main(int argc, char** argv)
{
    if (argc == 2 && std::strcmp(argv[1], "--functions") == 0)
        return Funktionen();
    if (argc == 5 && std::strcmp(argv[1], "--load") == 0 && std::strcmp(argv[3], "--dump") == 0)
        return LadeUndZeige(argv[2], std::atoi(argv[4]));
    if (argc >= 2 && std::strcmp(argv[1], "develop") == 0)
        return ProbeEntwickle(argc, argv);
    std::fprintf(stderr, "usage: %s --functions | --load <list file> --dump <block id> | develop ...\n", argv[0]);
    return 2;
}
