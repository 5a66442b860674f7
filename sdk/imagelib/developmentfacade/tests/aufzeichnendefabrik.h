#pragma once
// A factory whose sub-facades are the real ones, counting constructions, deletions and
// the list loads each receives.
#include "colour/quirmfarbmanagementinterface1.h"
#include "colour/quirmfarbtransformationsinterface1.h"
#include "developmentfacade/bildentwicklunginterface1.h"
#include "general/bildalgorithmeninterface1.h"
#include "interpolation/quirminterpolationsinterface1.h"

#include <string>
#include <utility>
#include <vector>

struct Aufzeichnung
{
    std::vector<std::string> erzeugt;
    int geloescht[4] = {};  // algorithm, interpolation, colour transformation, colour management
    int maximalwert = -1;
    std::vector<std::pair<int, int>> interpolationsLadungen;  // {family, set}
    std::vector<std::pair<int, int>> algorithmenLadungen;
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
    ~AufzAlgorithmen() override { ++a->geloescht[0]; }
    int LadePrm(int id, int satz, ProzessPrmListe2* liste) override
    {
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

struct AufzeichnendeFabrik : SubfassadenFabrik
{
    explicit AufzeichnendeFabrik(Aufzeichnung* a) : a(a) {}
    BildAlgorithmenInterface1* ErzeugeAlgorithmen() override { return new AufzAlgorithmen(a); }
    QuirmInterpolationsInterface1* ErzeugeInterpolation(int maximalwert) override
    {
        a->maximalwert = maximalwert;
        return new AufzInterpolation(a);
    }
    QuirmFarbtransformationsInterface1* ErzeugeFarbtransformation() override
    {
        return new AufzFarbtransformation(a);
    }
    QuirmFarbmanagementInterface1* ErzeugeFarbmanagement() override { return new AufzFarbmanagement(a); }
    Aufzeichnung* a;
};

inline std::unique_ptr<BildEntwicklungInterface1> AufzeichnendeFassade(Aufzeichnung* a)
{
    return std::make_unique<BildEntwicklungInterface1>(std::make_unique<AufzeichnendeFabrik>(a));
}

inline void SetzeStreifen(BildEntwicklungInterface1& f, int modus, int anzahl)
{
    const int werte[3] = {modus, anzahl, 0};
    f.SetzeParameter(7000, werte, nullptr);
}
