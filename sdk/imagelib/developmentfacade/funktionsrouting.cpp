#include "funktionsrouting.h"

#include <initializer_list>

namespace funktionsrouting {

namespace {

bool In(int n, std::initializer_list<int> liste)
{
    for (int x : liste)
        if (x == n)
            return true;
    return false;
}

constexpr int kFarbGruppe[] = {10, 18, 38, 40, 53, 54, 55, 92, 112};
constexpr int kFarbWeitere[] = {18, 38, 40, 53, 54, 55, 85, 92, 112, 114, 116, 117};

struct Reihe
{
    int funktionen[10];
    int anzahl;
};

// Functions that always share their version.
constexpr Reihe kReihen[] = {
    {{0, 36, 37, 97, 98}, 5},
    {{7, 79, 81, 95, 96}, 5},
    {{9, 69, 70}, 3},
    {{10, 18, 38, 40, 53, 54, 55, 92, 112}, 9},
    {{11, 85}, 2},
    {{12, 114}, 2},
    {{13, 117}, 2},
    {{14, 39, 45}, 3},
    {{20, 21, 23, 24, 25, 26, 58, 59, 90, 91}, 10},
    {{29, 87}, 2},
    {{30, 86}, 2},
    {{46, 47, 48}, 3},
    {{72, 82}, 2},
    {{74, 75, 76, 77, 78}, 5},
    {{99, 100, 101, 102, 103}, 5},
    {{104, 105}, 2},
    {{106, 107}, 2},
    {{108, 109, 113}, 3},
    {{115, 116}, 2},
};

void Schreibe(Geschwister& g, const int* f, int anzahl)
{
    for (int i = 0; i < anzahl; ++i)
        g.schreiben[g.schreibenAnzahl++] = f[i];
}

void Leere(Geschwister& g, const int* f, int anzahl)
{
    for (int i = 0; i < anzahl; ++i)
        g.leeren[g.leerenAnzahl++] = f[i];
}

}  // namespace

Route RouteVon(int n, Vorgang v)
{
    using B = Besitzer;
    if (In(n, {0, 36, 37, 97, 98}))
        return {B::Interpolation, 2000};
    if (In(n, {2, 3, 28}))
        return {B::Algorithmen, 1500};
    if (In(n, {61, 62, 63}))
        return v == Vorgang::Waehlen || v == Vorgang::Speichern ? Route{B::Algorithmen, 1500} : Route{B::Keiner, 0};
    if (n == 4)
        return {B::Interpolation, 501};
    if (n == 5)
        return {B::Interpolation, 251};
    if (In(n, {6, 84}))
        return {B::Interpolation, 6001};
    if (In(n, {7, 79, 81, 95, 96}))
        return {B::Interpolation, 11001};
    if (n == 8)
        return {B::Interpolation, 14001};
    if (In(n, {9, 69, 70}))
        return {B::Farbtransformation, 1000};
    if (In(n, {10, 18, 38, 40, 53, 54, 55, 92, 112, 115, 116}))
        return {B::Farbtransformation, 2000};
    if (In(n, {11, 85}))
        return {B::Farbtransformation, 3000};
    if (In(n, {12, 114}))
        return {B::Farbtransformation, 4000};
    if (In(n, {13, 117}))
        return {B::Farbtransformation, 5000};
    if (In(n, {14, 39, 45}))
        return {B::Algorithmen, 1400};
    if (n == 19)
        return {B::Interpolation, 5001};
    if (In(n, {20, 21, 23, 24, 25, 26, 58, 59, 90, 91}))
        return {B::Interpolation, 3001};
    if (n == 22)
        return {B::Algorithmen, 1100};
    if (In(n, {29, 87}))
        return {B::Farbtransformation, 7000};
    if (In(n, {30, 86}))
        return {B::Farbtransformation, 6000};
    if (n == 35)
        return {B::PiezoScan, 15001};
    if (n == 43)
        return {B::Algorithmen, 1401};
    if (In(n, {46, 47, 48}))
        return v == Vorgang::Setzen || v == Vorgang::Holen ? Route{B::Keiner, 0} : Route{B::Interpolation, 18001};
    if (n == 49)
        return {B::Selbst, 6001};
    if (In(n, {72, 82}))
        return {B::Algorithmen, 1402};
    if (n >= 74 && n <= 78)
        return {B::Interpolation, 20001};
    if (n == 89)
        return {B::Farbtransformation, 10000};
    if (n >= 99 && n <= 103)
        return {B::NurVersion, 0};
    if (In(n, {104, 105}))
        return {B::Algorithmen, 2100};
    if (In(n, {106, 107}))
        return {B::Interpolation, 23001};
    if (In(n, {108, 109, 113}))
        return {B::Algorithmen, 1403};
    return {B::Keiner, 0};
}

Geschwister GeschwisterVon(int n, Vorgang v)
{
    Geschwister g{};
    const bool waehlen = v == Vorgang::Waehlen;
    if (In(n, {2, 3, 28, 61, 62, 63})) {
        static constexpr int kSechs[] = {2, 3, 28, 61, 62, 63};
        if (waehlen)
            Schreibe(g, kSechs, 6);
        else if (n < 61)
            Schreibe(g, kSechs, 3);
        else
            Schreibe(g, &n, 1);
        return g;
    }
    if (In(n, {6, 84})) {
        static constexpr int kPaar[] = {6, 84};
        waehlen ? Schreibe(g, &n, 1) : Schreibe(g, kPaar, 2);
        return g;
    }
    bool gefunden = false;
    for (const Reihe& r : kReihen)
        for (int i = 0; i < r.anzahl && !gefunden; ++i)
            if (r.funktionen[i] == n) {
                Schreibe(g, r.funktionen, r.anzahl);
                gefunden = true;
            }
    if (!gefunden)
        Schreibe(g, &n, 1);
    if (In(n, {9, 69, 70})) {
        static constexpr int kFarbe[] = {10, 11, 12, 13, 115};
        Leere(g, kFarbe, 5);
        if (v == Vorgang::Setzen)
            Leere(g, kFarbWeitere, 12);
    } else if (In(n, {10, 18, 38, 40, 53, 54, 55, 92, 112})) {
        static constexpr int kPlus[] = {115, 116};
        if (waehlen)
            Leere(g, kPlus, 2);
    } else if (In(n, {115, 116})) {
        Leere(g, kFarbGruppe, 9);
    }
    return g;
}

const TabellenArt kTabellenArten[kTabellen] = {
    {6001, 4, 6001},  {11001, 4, 11001}, {11000, 4, 11001}, {1400, 5, 1400}, {1401, 5, 1401}, {1402, 5, 1402},
    {1403, 5, 1403},  {2000, 6, 2000},   {1000, 6, 1000},   {3000, 6, 3000}, {4000, 6, 4000}, {5000, 6, 5000},
    {2001, 6, 2000},  {10000, 6, 10000}, {1100, 5, 1100},   {251, 4, 251},   {2100, 5, 2100},
};

int TabellenIndex(int n, TabellenZugriff zugriff)
{
    if (zugriff == TabellenZugriff::Wert && In(n, {105, 108, 113}))
        return -1;
    if (zugriff == TabellenZugriff::Andere
        && !In(n, {5, 6, 7, 9, 10, 11, 12, 13, 14, 22, 39, 43, 45, 72, 79, 89, 104, 109, 115}))
        return -1;
    if (n == 6)
        return 0;
    if (In(n, {7, 81, 95, 96}))
        return 1;
    if (n == 79)
        return 2;
    if (In(n, {14, 39, 45}))
        return 3;
    if (n == 43)
        return 4;
    if (In(n, {72, 82}))
        return 5;
    if (In(n, {108, 109, 113}))
        return 6;
    if (In(n, {10, 18, 38, 40, 53, 54, 55, 92, 112}))
        return 7;
    if (In(n, {9, 69, 70}))
        return 8;
    if (In(n, {11, 85}))
        return 9;
    if (In(n, {12, 114}))
        return 10;
    if (In(n, {13, 117}))
        return 11;
    if (In(n, {115, 116}))
        return 12;
    if (n == 89)
        return 13;
    if (n == 22)
        return 14;
    if (n == 5)
        return 15;
    if (In(n, {104, 105}))
        return 16;
    return -1;
}

int Gruppe(int n, const int** funktionen)
{
    struct G
    {
        int n[9];
        int nAnzahl;
        int antwort[8];
        int anzahl;
    };
    static constexpr G kGruppen[] = {
        {{7}, 1, {81, 96, 95}, 3},
        {{81}, 1, {7, 96, 95}, 3},
        {{95}, 1, {7, 81, 96}, 3},
        {{96}, 1, {7, 81, 95}, 3},
        {{9}, 1, {70, 69}, 2},
        {{10, 18, 38, 40, 53, 54, 55, 92, 112}, 9, {55, 92, 54, 112, 53, 40, 38, 18}, 8},
        {{11, 85}, 2, {85, 11}, 2},
        {{12, 114}, 2, {114, 12}, 2},
        {{13, 117}, 2, {117, 13}, 2},
        {{14}, 1, {39, 45}, 2},
        {{72}, 1, {82}, 1},
        {{104, 105}, 2, {104, 105}, 2},
        {{108}, 1, {109, 113}, 2},
        {{109}, 1, {108, 113}, 2},
        {{113}, 1, {109, 108}, 2},
        {{115, 116}, 2, {116, 115}, 2},
    };
    for (const G& g : kGruppen)
        for (int i = 0; i < g.nAnzahl; ++i)
            if (g.n[i] == n) {
                *funktionen = g.antwort;
                return g.anzahl;
            }
    *funktionen = nullptr;
    return 0;
}

}  // namespace funktionsrouting
