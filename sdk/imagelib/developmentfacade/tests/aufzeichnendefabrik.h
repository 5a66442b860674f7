/*
 * Lets tests watch how a development facade creates, uses and deletes its sub-facades. The factory
 * passes one Aufzeichnung pointer to each sub-facade it makes; construction appends a name,
 * destruction raises that kind's counter, and the overridden load and set calls log their numbers
 * before running the real base code. The piezo scan has no such base and answers by itself behind
 * the PiezoScanAdapter. The record is borrowed everywhere and written to by destructors, so it
 * must outlive the facade.
 */
#pragma once
// A factory whose sub-facades are the real ones, counting constructions, deletions and
// the list loads each receives.
#include "colour/quirmfarbmanagementinterface1.h"
#include "colour/quirmfarbtransformationsinterface1.h"
#include "developmentfacade/bildentwicklunginterface1.h"
#include "developmentfacade/piezoscanzugang.h"
#include "general/bildalgorithmeninterface1.h"
#include "interpolation/quirminterpolationsinterface1.h"

#include <string>
#include <utility>
#include <vector>

struct Aufzeichnung
{
    // One entry per construction in order of creation, so the list shows both the sequence and any
    // sub-facade made twice.
    std::vector<std::string> erzeugt;
    // algorithm, interpolation, colour transformation, colour management, piezo scan
    int geloescht[5] = {};
    // Stays -1 until an interpolation facade is requested, then holds the value of the latest
    // request.
    int maximalwert = -1;
    // Kept to compare identity with the facade's own interpolation object; not owned, and not to
    // be followed once that object is deleted.
    QuirmInterpolationsInterface1* scanInterpolation = nullptr;
    // Parameter-block calls only, such as "Lade 15001 2"; the image operations go to scanStufen.
    std::vector<std::string> scanAufrufe;
    // Scan operations: name and position or grid record; the shot index that fails (-1: none).
    std::vector<std::string> scanStufen;
    // Zero-based position in scanStufen: with 2, the third scan operation returns 1 and the others
    // return 0.
    int scanFehlschuss = -1;
    std::vector<std::pair<int, int>> interpolationsLadungen;  // {family, set}
    std::vector<std::pair<int, int>> algorithmenLadungen;
    // Set calls carry no set number, so the second value of these pairs is always 0.
    std::vector<std::pair<int, int>> interpolationsSetzungen;
    std::vector<std::pair<int, int>> algorithmenSetzungen;
    int Erzeugt(const std::string& art) const
    {
        int n = 0;
        for (const auto& e : erzeugt)
            n += e == art;
        return n;
    }
};

struct AufzAlgorithmen : BildAlgorithmenInterface1
{
    explicit AufzAlgorithmen(Aufzeichnung* a) : a(a) { a->erzeugt.push_back("algorithmen"); }
    // The factory returns these objects as base pointers, so the count relies on a virtual base
    // destructor; override makes the compiler insist on one.
    ~AufzAlgorithmen() override { ++a->geloescht[0]; }
    int LadePrm(int id, int satz, ProzessPrmListe2* liste) override
    {
        // Logged before the real call, so a load that fails is recorded as well.
        a->algorithmenLadungen.push_back({id, satz});
        return BildAlgorithmenInterface1::LadePrm(id, satz, liste);
    }
    int SetzePrm(int id, const int* i, const double* d) override
    {
        a->algorithmenSetzungen.push_back({id, 0});
        return BildAlgorithmenInterface1::SetzePrm(id, i, d);
    }
    Aufzeichnung* a;
};

struct AufzInterpolation : QuirmInterpolationsInterface1
{
    explicit AufzInterpolation(Aufzeichnung* a) : a(a) { a->erzeugt.push_back("interpolation"); }
    ~AufzInterpolation() override { ++a->geloescht[1]; }
    int LadeParameterAusListe(int nummer, int satz, ProzessPrmListe2* liste) override
    {
        a->interpolationsLadungen.push_back({nummer, satz});
        return QuirmInterpolationsInterface1::LadeParameterAusListe(nummer, satz, liste);
    }
    int SetzeParameter(int nummer, int* i, double* d) override
    {
        a->interpolationsSetzungen.push_back({nummer, 0});
        return QuirmInterpolationsInterface1::SetzeParameter(nummer, i, d);
    }
    Aufzeichnung* a;
};

struct AufzFarbtransformation : QuirmFarbtransformationsInterface1
{
    explicit AufzFarbtransformation(Aufzeichnung* a) : a(a) { a->erzeugt.push_back("farbtransformation"); }
    ~AufzFarbtransformation() override { ++a->geloescht[2]; }
    Aufzeichnung* a;
};

struct AufzFarbmanagement : QuirmFarbmanagementInterface1
{
    explicit AufzFarbmanagement(Aufzeichnung* a) : a(a) { a->erzeugt.push_back("farbmanagement"); }
    ~AufzFarbmanagement() override { ++a->geloescht[3]; }
    Aufzeichnung* a;
};

// Stands in for the piezo-scan facade, which the library does not have yet: it takes the
// facade's operations under their names (non-const arrays, as the facade's own), keeps block
// 15001 and records every call as "operation block [set]".
struct AufzPiezoScan
{
    AufzPiezoScan(Aufzeichnung* a, QuirmInterpolationsInterface1* interpolation) : a(a)
    {
        a->erzeugt.push_back("piezoscan");
        a->scanInterpolation = interpolation;
    }
    // Needs no virtual destructor, because the adapter is instantiated for exactly this type.
    ~AufzPiezoScan() { ++a->geloescht[4]; }
    // Logs the operation with the first four ints of p, which must be readable, and returns 1 if
    // this entry is the chosen failure. With scanFehlschuss 1, the first call leaves size 1, index
    // 0, and returns 0; the second has index 1 and returns 1. The default -1 never matches, as the
    // index starts at 0.
    int Stufe(const char* art, const int* p)
    {
        a->scanStufen.push_back(std::string(art) + " " + std::to_string(p[0]) + " " + std::to_string(p[1]) + " " +
                                std::to_string(p[2]) + " " + std::to_string(p[3]));
        return static_cast<int>(a->scanStufen.size()) - 1 == a->scanFehlschuss ? 1 : 0;
    }
    int SetzeScanBildEin(int, int, const int* p, const I2Matrix*, I2Matrix*, I2Matrix*, I2Matrix*, I2Matrix*)
    {
        return Stufe("Ein", p);
    }
    int VervollstaendigeScan(int, int, const int* p, I2Matrix*, I2Matrix*, I2Matrix*, I2Matrix*)
    {
        return Stufe("Vervollstaendige", p);
    }
    int GleicheScanAus(int, const int* p, int, int, I2Matrix*, I2Matrix*, I2Matrix*, I2Matrix*)
    {
        return Stufe("Gleiche", p);
    }
    int ErzeugeScanRGB(int, const CBereich*, int, I2Matrix*, I2Matrix*, I2Matrix*, I2Matrix*)
    {
        // This operation has no int array to log, so four zeros stand in and the entry reads
        // "Erzeuge 0 0 0 0".
        static const int kKeine[4] = {};
        return Stufe("Erzeuge", kKeine);
    }
    // A negative set means the call has none and is left out: Merke("Hole", 15001) gives "Hole
    // 15001", while set 2 with "Lade" gives "Lade 15001 2".
    void Merke(const char* art, int block, int satz = -1)
    {
        a->scanAufrufe.push_back(std::string(art) + " " + std::to_string(block) +
                                 (satz >= 0 ? " " + std::to_string(satz) : std::string()));
    }
    int SetzeParameter(int block, const int* i, const double*)
    {
        Merke("Setze", block);
        // The block number is only logged, not checked: a write to any block lands in this one
        // pair. Both ints are read, so i must hold at least two; the doubles are ignored.
        b15001[0] = i[0];
        b15001[1] = i[1];
        return 0;
    }
    int HoleParameter(int block, int* i, double*)
    {
        Merke("Hole", block);
        i[0] = b15001[0];
        i[1] = b15001[1];
        return 0;
    }
    int HoleParameterGroesse(int block, int* i, int* d)
    {
        // The size reported, two ints and no doubles, has to agree with b15001 and with what the
        // get and set calls copy.
        Merke("Groesse", block);
        *i = 2;
        *d = 0;
        return 0;
    }
    int HoleParameterName(int block, char* name)
    {
        Merke("Name", block);
        // Needs room for two characters, the letter and its terminator.
        name[0] = 'S';
        name[1] = '\0';
        return 0;
    }
    // Merke returns nothing, so the comma operator supplies the 0 that reports success.
    int SetzeParameterName(int block, const char*) { return Merke("Benenne", block), 0; }
    int SpeichereParameterInListe(int block, int satz, ProzessPrmListe2*) { return Merke("Speichere", block, satz), 0; }
    int LadeParameterAusListe(int block, int satz, ProzessPrmListe2*) { return Merke("Lade", block, satz), 0; }
    int LoescheParameterAusListe(int block, int satz, ProzessPrmListe2*) { return Merke("Loesche", block, satz), 0; }
    int HoleParameterSaetze(int block, int, int* anzahl, int*, ProzessPrmListe2*)
    {
        Merke("Saetze", block);
        *anzahl = 0;
        return 0;
    }
    Aufzeichnung* a;
    // A read before the first write therefore yields 1 and 1.
    int b15001[2] = {1, 1};
};

struct AufzeichnendeFabrik : SubfassadenFabrik
{
    explicit AufzeichnendeFabrik(Aufzeichnung* a) : a(a) {}
    BildAlgorithmenInterface1* ErzeugeAlgorithmen() override { return new AufzAlgorithmen(a); }
    QuirmInterpolationsInterface1* ErzeugeInterpolation(int maximalwert) override
    {
        // Noted before the construction, so the request is on record even if that throws.
        a->maximalwert = maximalwert;
        return new AufzInterpolation(a);
    }
    QuirmFarbtransformationsInterface1* ErzeugeFarbtransformation() override
    {
        return new AufzFarbtransformation(a);
    }
    PiezoScanZugang* ErzeugePiezoScan(QuirmInterpolationsInterface1* interpolation) override
    {
        return new PiezoScanAdapter<AufzPiezoScan>(new AufzPiezoScan(a, interpolation));
    }
    QuirmFarbmanagementInterface1* ErzeugeFarbmanagement() override { return new AufzFarbmanagement(a); }
    Aufzeichnung* a;
};

// The facade takes ownership of the factory, while the record stays with the caller, who can still
// read the deletion counters after the facade is gone.
inline std::unique_ptr<BildEntwicklungInterface1> AufzeichnendeFassade(Aufzeichnung* a)
{
    return std::make_unique<BildEntwicklungInterface1>(std::make_unique<AufzeichnendeFabrik>(a));
}

inline void SetzeStreifen(BildEntwicklungInterface1& f, int modus, int anzahl)
{
    // Block 7000 takes the mode first and the strip count second; the third int is always written
    // as 0, and no doubles are passed.
    const int werte[3] = {modus, anzahl, 0};
    f.SetzeParameter(7000, werte, nullptr);
}
