#pragma once

// Constant routing of the processing functions: which sub-facade family owns a
// function's parameters, which functions share its version, which strength table it uses.
namespace funktionsrouting {

enum class Besitzer { Keiner, Interpolation, Algorithmen, Farbtransformation, PiezoScan, Selbst, NurVersion };

// The operation asking: siblings and owners differ between them.
enum class Vorgang { Waehlen, Setzen, Holen, Speichern, Loeschen, Auflisten };

struct Route
{
    Besitzer besitzer;
    int familie;
};

Route RouteVon(int n, Vorgang vorgang);

// Functions that receive the version with n (n included) and those set to -1.
struct Geschwister
{
    int schreiben[12];
    int schreibenAnzahl;
    int leeren[21];
    int leerenAnzahl;
};
Geschwister GeschwisterVon(int n, Vorgang vorgang);

constexpr int kTabellen = 17;

// Which of the 17 strength tables each access reaches, -1 for none.
enum class TabellenZugriff { Stufe, Wert, Andere };
int TabellenIndex(int n, TabellenZugriff zugriff);

struct TabellenArt
{
    int id;
    int tag;
    int namensFamilie;  // family or block whose current name the table takes
};
extern const TabellenArt kTabellenArten[kTabellen];

// Functions listed with n by the group query (at most 8), count 0 for others.
int Gruppe(int n, const int** funktionen);

}  // namespace funktionsrouting
