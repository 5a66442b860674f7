#pragma once

#include <vector>

class ProzessPrmListe2;

// ISO and development-strength table of a processing function: rows by ISO value,
// columns by strength, cells hold algorithm versions.
class ISOundEntwStaerkeToFktPrm
{
public:
    static constexpr int kNameLaenge = 256;
    static constexpr int kMaxZellen = 65536;

    ISOundEntwStaerkeToFktPrm() = default;
    virtual ~ISOundEntwStaerkeToFktPrm() = default;

    virtual int Speichere(ProzessPrmListe2* liste, int satz);
    // A stored entry of a wrong shape leaves the table unchanged.
    virtual int Lade(ProzessPrmListe2* liste, int satz);
    virtual int Loesche(ProzessPrmListe2* liste, int satz);
    virtual int SatzListe(int kapazitaet, int* anzahl, int* saetze, ProzessPrmListe2* liste);
    // Int-array form: rows, columns, the ISO values, the cells row by row. laenge < 0: not known.
    virtual int Setze(const int* werte, int laenge = -1);
    virtual int Hole(int* werte) const;
    virtual int Groesse(int* ints, int* doubles) const;
    virtual int FuegeSpalteHinzu();
    // -1 with fewer than two columns or a column outside the table.
    virtual int EntferneSpalte(int c);
    // 0 written first; no cell, no further write.
    virtual int Maximum(int* ergebnis) const;

    void Leere();
    int ZeileVonIso(int s) const;
    void Waehle(int c, int gesperrt);
    void Nachschlagen(int s, int* version) const;
    int HoleZelle(int r, int c, int* v) const;
    int SetzeZelle(int r, int c, int v);
    void Initialisiere(int id, const char* name, const int* isoWert);
    // True when an int-array form with these rows and columns may be taken from laenge ints.
    static bool FormPasst(int zeilen, int spalten, long long laenge);

    char name[kNameLaenge] = {};
    int id = 0;
    int zeilen = 0;
    int spalten = 0;
    std::vector<int> iso;
    std::vector<int> zellen;
    int aktuelleSpalte = 0;
    int gesperrt = 1;
    int tag = 4;
};
