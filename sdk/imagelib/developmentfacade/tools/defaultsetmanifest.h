#pragma once

// Reads the manifest of the shipped default processing sets (defaultsets.manifest): one line per
// set file, "<path> key=value ...", lists separated by commas, number ranges as "a-b".
// Used by defaultset_gen and by the camera-table tests; header only, so neither links the other.

#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

struct DefaultSetEintrag
{
    std::string pfad;   // relative to the source tree
    std::string kette;  // "standard" or "synthetic"
    std::vector<std::string> arten;   // "colour", "mono"
    std::vector<std::string> bits;    // "8", "16", "compressed"
    std::vector<int> nummern;         // pipeline numbers
    std::vector<int> scan;            // numbers of multi-shot modes
    std::vector<std::string> lichter; // light-source columns before the custom one

    bool HatArt(const std::string& art) const
    {
        for (const std::string& a : arten)
            if (a == art)
                return true;
        return false;
    }
    bool IstScan(int nummer) const
    {
        for (int s : scan)
            if (s == nummer)
                return true;
        return false;
    }
};

namespace defaultsetmanifest {

inline std::vector<std::string> Teile(const std::string& text)
{
    std::vector<std::string> teile;
    std::stringstream s(text);
    std::string teil;
    while (std::getline(s, teil, ','))
        if (!teil.empty())
            teile.push_back(teil);
    return teile;
}

// "0-3,7" -> 0, 1, 2, 3, 7; false on anything that is not a number or a rising range.
inline bool Nummern(const std::string& text, std::vector<int>* nummern)
{
    for (const std::string& teil : Teile(text)) {
        char* ende = nullptr;
        const long a = std::strtol(teil.c_str(), &ende, 10);
        long b = a;
        if (*ende == '-')
            b = std::strtol(ende + 1, &ende, 10);
        if (*ende != '\0' || b < a || a < 0)
            return false;
        for (long n = a; n <= b; ++n)
            nummern->push_back(static_cast<int>(n));
    }
    return true;
}

// The entries in file order; false (with the offending line in fehler) when a line is malformed.
inline bool Lese(const std::string& datei, std::vector<DefaultSetEintrag>* eintraege, std::string* fehler)
{
    std::ifstream ein(datei);
    if (!ein) {
        *fehler = "cannot read " + datei;
        return false;
    }
    std::string zeile;
    while (std::getline(ein, zeile)) {
        if (zeile.empty() || zeile[0] == '#')
            continue;
        std::stringstream s(zeile);
        DefaultSetEintrag e;
        s >> e.pfad;
        std::map<std::string, std::string> werte;
        std::string feld;
        while (s >> feld) {
            const auto gleich = feld.find('=');
            if (gleich == std::string::npos) {
                *fehler = zeile;
                return false;
            }
            werte[feld.substr(0, gleich)] = feld.substr(gleich + 1);
        }
        e.kette = werte["chain"];
        e.arten = Teile(werte["kinds"]);
        e.bits = Teile(werte["bits"]);
        e.lichter = Teile(werte["lights"]);
        if (werte.size() != 6 || (e.kette != "standard" && e.kette != "synthetic") || e.arten.empty()
            || e.bits.empty() || !Nummern(werte["numbers"], &e.nummern) || e.nummern.empty()
            || !Nummern(werte["scan"], &e.scan)) {
            *fehler = zeile;
            return false;
        }
        eintraege->push_back(e);
    }
    return true;
}

}  // namespace defaultsetmanifest
