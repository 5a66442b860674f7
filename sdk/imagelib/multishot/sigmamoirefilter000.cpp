/*
 * Reduces colour moire in a three-plane image by smoothing red and blue colour shares where the
 * picture has little local structure. Each run goes through Eroeffnung, which checks the sizes and
 * gets three work planes, then Klassifizierung turns each input plane into a strength map. Start
 * and StartStaerke add the maps up with a cap; Start goes on to convert the outputs to colour
 * shares, smooth two of them under the summed map and convert back. Steps report failure by
 * throwing Fehlschlag, which Gefangen turns back into a code at the virtual boundaries. Derived
 * classes replace the last stage of the classification and the step count.
 */
#include "sigmamoirefilter000.h"

#include "filters/kastenfilter002.h"
#include "core/kastenfilter000.h"
#include "general/moirehilfen.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>

namespace
{

// Roles of the work planes: kA is scratch for a classification and later holds the box mean in
// Korrektur, kS gathers the summed strength, and kT takes the next plane's strength before it is
// added.
enum Ebene
{
    kA = 0,
    kS = 1,
    kT = 2
};

// A failed step of a run: its code leaves the run after the work images are freed.
struct Fehlschlag
{
    int code;
};

// The success value is a parameter because two conventions meet here: the box and gradient filters
// return 0 on success, the methods of this class 1.
void Pruefe(int ergebnis, int erfolg)
{
    if (ergebnis != erfolg)
        throw Fehlschlag{ergebnis};
}

// Runs a step body that throws its failure; returns 1 or that failure's code.
template <class F>
int Gefangen(F&& rumpf)
{
    // Only Fehlschlag is caught, so a monitor's cancel or any other exception passes through to
    // the caller of the run.
    try
    {
        rumpf();
    }
    catch (const Fehlschlag& f)
    {
        return f.code;
    }
    return 1;
}

bool GleicheGroesse(const I2Matrix& a, const I2Matrix& b)
{
    return a.rows == b.rows && a.columns == b.columns;
}

std::size_t Pixel(const I2Matrix& bild)
{
    // Both factors are widened before the multiplication, so the product is not formed in a
    // narrower type.
    return static_cast<std::size_t>(bild.rows) * static_cast<std::size_t>(bild.columns);
}

} // namespace

SigmaMoireFilter000::SigmaMoireFilter000() : zeitTabelle(new CTimeTable) {}

SigmaMoireFilter000::~SigmaMoireFilter000()
{
    delete zeitTabelle;
}

int SigmaMoireFilter000::Protokoll(const char* text)
{
    char zeile[CTimeTable::kLabelLaenge * 2];
    std::snprintf(zeile, sizeof zeile, "%s : %d %d %d %d ", text, zeilen, spalten, 0, 0);
    zeitTabelle->AddEntry(schritt++, zeile);
    return 1;
}

void SigmaMoireFilter000::Schritt(const char* text)
{
    Protokoll(text);
    if (ueberwachung)
        ueberwachung->Weiter(100);
}

// The format must hold exactly one integer conversion, since wert is the only argument passed to
// it.
void SigmaMoireFilter000::Schritt(const char* format, int wert)
{
    char text[CTimeTable::kLabelLaenge];
    std::snprintf(text, sizeof text, format, wert);
    Schritt(text);
}

// The monitor is not owned: it must outlive the runs that use it, and null switches progress
// reports off.
int SigmaMoireFilter000::SetzeUeberwachung(AblaufUeberwachung* neu)
{
    ueberwachung = neu;
    return 1;
}

int SigmaMoireFilter000::SetzeParameter(const std::int32_t* record)
{
    // Both values are raised to at least 1; a threshold of 1 still smooths the pixels whose
    // strength is 0.
    n = std::max(record[0], 1);
    swl = std::max(record[1], 1);
    return 1;
}

int SigmaMoireFilter000::HoleParameter(std::int32_t* record)
{
    record[0] = n;
    record[1] = swl;
    return 1;
}

int SigmaMoireFilter000::Schrittzahl()
{
    // Monitor steps of a full Start: 3 classifications of 5, 2 sums, 3 copies, 1 conversion, 2
    // corrections of 2 and 1 conversion back, so 15 + 2 + 3 + 1 + 4 + 1 = 26. Adding or removing a
    // Schritt call means changing this number.
    return 26;
}

int SigmaMoireFilter000::Init()
{
    zeilen = eingabe[0]->rows;
    spalten = eingabe[0]->columns;
    return arbeit.Anlegen(3, zeilen, spalten) ? 0 : 2;
}

int SigmaMoireFilter000::Freigabe()
{
    arbeit.Freigeben();
    return 1;
}

int SigmaMoireFilter000::Kasten2(const I2Matrix& ein, I2Matrix& aus)
{
    KastenFilter002 kasten;
    return kasten.Start(n, ein, aus);
}

int SigmaMoireFilter000::Klassifizierung(const I2Matrix& x, I2Matrix& a, I2Matrix& s)
{
    return Gefangen([&] { KlassifizierungKasten(x, a, s); });
}

// s holds first the mean and then the deviation; once the energy is in a, s is free for the
// caller's last stage.
void SigmaMoireFilter000::Abweichungsenergie(const I2Matrix& x, I2Matrix& a, I2Matrix& s)
{
    KastenFilter000 kasten;
    Pruefe(kasten.Start(n, x, s), 0);
    Schritt("Klassifizierung Kasten0 Len = %d ", n);
    if (GleicheGroesse(x, s))
        x.DifferenzBetrag(s, s.columns);
    Schritt("Klassifizierung BildDifferenzAbsolut");
    Pruefe(Kasten2(s, a), 0);
    Schritt("Klassifizierung Kasten2 Len = %d ", n);
}

void SigmaMoireFilter000::KlassifizierungKasten(const I2Matrix& x, I2Matrix& a, I2Matrix& s)
{
    Abweichungsenergie(x, a, s);
    KastenFilter000 kasten;
    Pruefe(kasten.Start(n, a, s), 0);
    Schritt("Klassifizierung Kasten0 Len = %d ", n);
    if (GleicheGroesse(a, s))
        a.DifferenzBetrag(s, s.columns);
    Schritt("Klassifizierung BildDifferenzAbsolut");
}

int SigmaMoireFilter000::KlassifizierungGradient(const I2Matrix& x, I2Matrix& a, I2Matrix& s, bool nurUnten100)
{
    return Gefangen([&] { KlassifizierungGradientLauf(x, a, s, nurUnten100); });
}

void SigmaMoireFilter000::KlassifizierungGradientLauf(const I2Matrix& x, I2Matrix& a, I2Matrix& s, bool nurUnten100)
{
    Abweichungsenergie(x, a, s);
    if (nurUnten100)
    {
        // The gradient reads the energy in a and overwrites s; with the default n of 10 the
        // distance is 20.
        Pruefe(ParallelerGradientenBetragRelativ1(2 * n, a, s), 0);
        Schritt("Klassifizierung ParallelerGradientenBetragRelativ1 Len = %d ", 2 * n);
    }
    else
    {
        Pruefe(ParallelerGradientenBetragRelativ(2 * n, a, s), 0);
        Schritt("Klassifizierung ParallelerGradientenBetragRelativ Len = %d ", 2 * n);
    }
}

void SigmaMoireFilter000::BildSumme(I2Matrix& s, const I2Matrix& t)
{
    if (gwMax > 1 && GleicheGroesse(s, t))
    {
        const std::size_t anzahl = Pixel(s);
        const std::int32_t grenze = gwMax;
        std::uint16_t* ps = s.pixels;
        const std::uint16_t* pt = t.pixels;
        // The sum is formed in 32 bits and capped before narrowing, so it cannot wrap: 16000 +
        // 1000 gives 16383 with the default gwMax.
        for (std::size_t i = 0; i < anzahl; ++i)
            ps[i] = static_cast<std::uint16_t>(std::min<std::int32_t>(ps[i] + pt[i], grenze));
    }
    Schritt("Korrektur BildSumme GwMax = %d ", gwMax);
}

int SigmaMoireFilter000::Korrektur(I2Matrix& p, I2Matrix& a, I2Matrix& s)
{
    KastenFilter000 kasten;
    if (const int code = kasten.Start(n, p, a))
        return code;
    Schritt("Korrektur Kasten0 Len = %d ", n);
    const std::size_t anzahl = static_cast<std::size_t>(zeilen) * static_cast<std::size_t>(spalten);
    const std::int32_t schwelle = swl;
    std::uint16_t* pp = p.pixels;
    const std::uint16_t* pa = a.pixels;
    const std::uint16_t* ps = s.pixels;
    // The mean lies in a separate plane, so overwriting p does not disturb it. With swl at 20, a
    // strength of 19 takes the mean and 20 keeps the pixel.
    for (std::size_t i = 0; i < anzahl; ++i)
        pp[i] = ps[i] < schwelle ? pa[i] : pp[i];
    Schritt("Korrektur Differenz Swl = %d ", swl);
    return 1;
}

int SigmaMoireFilter000::Eroeffnung(I2Matrix* const* ebenen, int anzahl)
{
    std::copy(ebenen, ebenen + 3, eingabe);
    if (ueberwachung)
        ueberwachung->SetzeTeiler(100);
    schritt = 0;
    zeitTabelle->Clear();
    Protokoll("Start Sigma");
    // A size mismatch returns before Init, so no work planes have been allocated at that point.
    for (int i = 1; i < anzahl; ++i)
        if (!GleicheGroesse(*ebenen[0], *ebenen[i]))
            return 8;
    return Init();
}

namespace
{

// Frees the work images on every exit of a run, also when a monitor's cancel passes.
struct Aufraeumer
{
    SigmaMoireFilter000& filter;
    // Freigabe runs inside a destructor, which is implicitly noexcept, so an override that throws
    // would end the program.
    ~Aufraeumer() { filter.Freigabe(); }
};

} // namespace

int SigmaMoireFilter000::Start(I2Matrix* rotEin, I2Matrix* gruenEin, I2Matrix* blauEin, I2Matrix* rotAus,
                               I2Matrix* gruenAus, I2Matrix* blauAus)
{
    ausgabe[0] = rotAus;
    ausgabe[1] = gruenAus;
    ausgabe[2] = blauAus;
    I2Matrix* const alle[] = {rotEin, gruenEin, blauEin, rotAus, gruenAus, blauAus};
    if (const int code = Eroeffnung(alle, 6))
        return code;
    Aufraeumer aufraeumer{*this};
    const int code = Gefangen([&] {
        // All three inputs are classified before any output is written, which lets an output share
        // its pixels with an input.
        Pruefe(Klassifizierung(*rotEin, arbeit[kA], arbeit[kS]), 1);
        Pruefe(Klassifizierung(*gruenEin, arbeit[kA], arbeit[kT]), 1);
        BildSumme(arbeit[kS], arbeit[kT]);
        Pruefe(Klassifizierung(*blauEin, arbeit[kA], arbeit[kT]), 1);
        BildSumme(arbeit[kS], arbeit[kT]);
        for (int i = 0; i < 3; ++i)
        {
            if (eingabe[i]->pixels != ausgabe[i]->pixels)
                std::copy(eingabe[i]->pixels, eingabe[i]->pixels + Pixel(*eingabe[i]), ausgabe[i]->pixels);
            // The step is logged even when the copy is skipped, which keeps the count in
            // Schrittzahl right.
            Schritt("Korrektur SchnelleBildCopy");
        }
        I2Matrix::BerechneFarbwertanteile(*rotAus, *gruenAus, *blauAus, 32767);
        Schritt("Farb_Ton1  GwMax = %d ", 32767);
        // Red and blue are smoothed under the same summed map, which Korrektur only reads; green
        // is left as converted.
        Pruefe(Korrektur(*rotAus, arbeit[kA], arbeit[kS]), 1);
        Pruefe(Korrektur(*blauAus, arbeit[kA], arbeit[kS]), 1);
        I2Matrix::BerechneRGBAusFarbwertanteilen(*rotAus, *gruenAus, *blauAus, 32767);
        Schritt("Farb_Ton1Invers  GwMax = %d ", 32767);
    });
    return code == 1 ? 0 : code;
}

int SigmaMoireFilter000::StartStaerke(I2Matrix* rotEin, I2Matrix* gruenEin, I2Matrix* blauEin, I2Matrix* ergebnis)
{
    I2Matrix* const alle[] = {rotEin, gruenEin, blauEin, ergebnis};
    if (const int code = Eroeffnung(alle, 4))
        return code;
    Aufraeumer aufraeumer{*this};
    const int code = Gefangen([&] {
        Pruefe(Klassifizierung(*rotEin, arbeit[kA], arbeit[kS]), 1);
        // Green's strength goes straight into ergebnis and the others are added there, so ergebnis
        // must not share pixels with the green or blue input.
        Pruefe(Klassifizierung(*gruenEin, arbeit[kA], *ergebnis), 1);
        BildSumme(*ergebnis, arbeit[kS]);
        Pruefe(Klassifizierung(*blauEin, arbeit[kA], arbeit[kT]), 1);
        BildSumme(*ergebnis, arbeit[kT]);
    });
    return code == 1 ? 0 : code;
}

int SigmaMoireFilter000::StartKlassifikation(I2Matrix* rotEin, I2Matrix* gruenEin, I2Matrix* blauEin,
                                             I2Matrix* rotErg, I2Matrix* gruenErg, I2Matrix* blauErg)
{
    I2Matrix* const alle[] = {rotEin, gruenEin, blauEin, rotErg, gruenErg, blauErg};
    if (const int code = Eroeffnung(alle, 6))
        return code;
    Aufraeumer aufraeumer{*this};
    const int code = Gefangen([&] {
        // A result must not share pixels with its own input: the box mean is written to it while
        // the input is still needed for the difference.
        Pruefe(Klassifizierung(*rotEin, arbeit[kA], *rotErg), 1);
        Pruefe(Klassifizierung(*gruenEin, arbeit[kA], *gruenErg), 1);
        Pruefe(Klassifizierung(*blauEin, arbeit[kA], *blauErg), 1);
    });
    return code == 1 ? 0 : code;
}

int SigmaMoireFilter003::Klassifizierung(const I2Matrix& x, I2Matrix& a, I2Matrix& s)
{
    return KlassifizierungGradient(x, a, s, false);
}

int SigmaMoireFilter003::Schrittzahl()
{
    // One step fewer per plane than the base class: 3 times 4 plus the same 11 others.
    return 23;
}

int SigmaMoireFilter004::Klassifizierung(const I2Matrix& x, I2Matrix& a, I2Matrix& s)
{
    return KlassifizierungGradient(x, a, s, true);
}

int SigmaMoireFilter004::Schrittzahl()
{
    return 23;
}
