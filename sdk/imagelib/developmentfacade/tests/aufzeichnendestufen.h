#pragma once
// A facade whose stage slots record their runs and answer chosen results; everything
// else is the real facade over the recording sub-facades.
#include "aufzeichnendefabrik.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

class StufenFassade : public BildEntwicklungInterface1
{
public:
    explicit StufenFassade(Aufzeichnung* a) : BildEntwicklungInterface1(std::make_unique<AufzeichnendeFabrik>(a)) {}

    std::vector<std::string> laeufe;           // "stage argument"
    std::map<std::string, int> ergebnisse;     // chosen results by stage name, else 0
    std::vector<std::pair<int, int>> auswahl;  // {function, version} selections
    std::vector<int> staerken;                 // functions whose strength column was set
    int lichtSuchen = 0;

    const LutZustand& Luts() const { return luts; }
    bool WeissVorbereitet() const { return weissVorbereitet; }
    bool SchwarzVorbereitet() const { return schwarzVorbereitet; }

    int WaehleFunktionsVersion(int n, int v) override
    {
        auswahl.push_back({n, v});
        return BildEntwicklungInterface1::WaehleFunktionsVersion(n, v);
    }
    int SetzeFunktionsStaerke(int n, int spalte, int gesperrt) override
    {
        staerken.push_back(n);
        return BildEntwicklungInterface1::SetzeFunktionsStaerke(n, spalte, gesperrt);
    }
    int FindeLichtquelle(int* index) override
    {
        ++lichtSuchen;
        return BildEntwicklungInterface1::FindeLichtquelle(index);
    }
    int ProcessingBM_RGB_I2_Interpolation(int a) override { return Lauf("Interpolation", a); }
    int ProcessingBM_RGB_I2_InterpolationParallel(int a) override { return Lauf("InterpolationParallel", a); }
    int ProcessingBM_BlackShading(int a) override { return Lauf("BlackShading", a); }
    int ProcessingBM_WhiteShading(int a) override { return Lauf("WhiteShading", a); }
    int ProcessingBM_BlackWhiteShading(int a) override { return Lauf("BlackWhiteShading", a); }
    int ProcessingBMI1_WhiteShading(int a) override { return Lauf("I1WhiteShading", a); }
    int ProcessingBM_WhiteCorrectionTint(int a) override { return Lauf("WhiteCorrectionTint", a); }
    int ProcessingBM_WhiteCorrectionRGB(int a) override { return Lauf("WhiteCorrectionRGB", a); }
    int ProcessingRGB_SharpFilter(int a) override { return Lauf("SharpFilter", a); }
    int ProcessingBM_RGB_I2_Highframe(int n, int a) override { return Lauf("Highframe" + std::to_string(n), a); }
    int ProcessingBM_RGB_I2_HighframeParallel(int n, int a) override
    {
        return Lauf("HighframeParallel" + std::to_string(n), a);
    }

private:
    int Lauf(const std::string& name, int a)
    {
        laeufe.push_back(name + " " + std::to_string(a));
        const auto it = ergebnisse.find(name);
        return it == ergebnisse.end() ? 0 : it->second;
    }
};

// Block 9000 as {count, entries of six ints}.
inline std::vector<int> Aufrufprotokoll(BildEntwicklungInterface1& f)
{
    std::vector<int> b(1 + 6 * 64, -7);
    f.HoleParameter(9000, b.data(), nullptr);
    b.resize(1 + 6 * b[0]);
    return b;
}

// Writes a pipeline block of {function, version, argument, skip} stages.
inline void SetzePipeline(BildEntwicklungInterface1& f, int id, const std::vector<std::vector<int>>& stufen)
{
    std::vector<int> b{static_cast<int>(stufen.size())};
    for (const auto& s : stufen)
        b.insert(b.end(), s.begin(), s.end());
    f.SetzeParameter(id, b.data(), nullptr);
}

// Changes single values of a settings block ({index, value} pairs) and writes it back.
inline void AendereBlock(BildEntwicklungInterface1& f, int id, std::initializer_list<std::pair<int, int>> ints,
                         std::initializer_list<std::pair<int, double>> doubles = {})
{
    int i[64] = {};
    double d[64] = {};
    f.HoleParameter(id, i, d);
    for (const auto& w : ints)
        i[w.first] = w.second;
    for (const auto& w : doubles)
        d[w.first] = w.second;
    f.SetzeParameter(id, i, d);
}
