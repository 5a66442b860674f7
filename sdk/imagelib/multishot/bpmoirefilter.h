#pragma once
// Band-pass anti-moire filters: the red and blue chromaticity shares lose the band between
// their shortest and longest low-pass where green shows fine structure and the colour has
// no strong coarse structure; red and blue are then rebuilt from the shares and the sum.
// 000 is the frame (shares, rebuild, run skeleton, settings), 001, 009 and 010 are
// side-by-side band-pass steps, 011 and 013 the ones the facade runs. The inspection starts
// output intermediate planes instead of a corrected image.

#include "core/ablaufueberwachung.h"
#include "core/arbeitsspeicher.h"
#include "core/cbereich.h"
#include "core/ctimetable.h"
#include "core/i2matrix.h"

#include <cstdint>
#include <memory>

class BPMoireFilter000
{
public:
    using Rueckruf = std::int32_t (*)(std::int32_t done, std::int32_t total);

    BPMoireFilter000();
    BPMoireFilter000(const BPMoireFilter000&) = delete;
    BPMoireFilter000& operator=(const BPMoireFilter000&) = delete;
    virtual ~BPMoireFilter000();

    // One run. 0; 8 (after "Start BP") when the inputs differ in size, the region does not
    // lie inside them or an output lacks the region's size; 2 when the work planes cannot
    // be allocated; else the first refusing routine's code of the band-pass step. A
    // monitor's cancel leaves as its id with every plane freed.
    virtual int Start(CBereich* bereich, I2Matrix* rotEin, I2Matrix* gruenEin, I2Matrix* blauEin, I2Matrix* rotAus,
                      I2Matrix* gruenAus, I2Matrix* blauAus);
    // Shares of the region into the red and blue outputs, R + G + B into the sum plane. 1.
    virtual int FarbtonErzeugung();
    // Red and blue outputs from the work planes and the sum. 1.
    virtual int FarbErzeugung();
    // Red and blue work planes into the red and blue outputs. 1.
    virtual int ZwischenbilderAusgeben();
    // Sizes and the three work planes: 0, or 2.
    virtual int Init();
    virtual int Freigabe();
    virtual int NaechsteIteration();
    // Progress by one row of the output; throws 3 when the callback answers nonzero.
    virtual int ZeilenFortschritt();
    // Estimated progress ticks of a run over the region.
    virtual int SchrittAnzahl(const CBereich* bereich, const I2Matrix* rotEin);
    virtual int SchrittProtokoll(const char* text);
    virtual int SetzeAblaufUeberwachung(AblaufUeberwachung* ueberwachung);
    virtual int SetzeTimeTable(CTimeTable* tabelle);
    virtual int SetzeParameter(const std::int32_t* record);
    virtual int HoleParameter(std::int32_t* record);
    virtual int SetzeMaxWert(const std::int32_t* wert);
    virtual int HoleMaxWert(std::int32_t* wert);

protected:
    // Stores the arguments and checks the sizes: 0 or 8.
    int Uebernehmen(CBereich* bereich, I2Matrix* rotEin, I2Matrix* gruenEin, I2Matrix* blauEin, I2Matrix* rotAus,
                    I2Matrix* gruenAus, I2Matrix* blauAus);
    // Opening of every run: monitor divisor (when `teiler`), log cleared, "Start BP".
    void Eroeffnung(bool teiler);
    // The common first steps of every start: opening, arguments, Init, the green copy, the
    // shares and their line. 0, or 8 or 2.
    int Anfang(bool teiler, CBereich* bereich, I2Matrix* rotEin, I2Matrix* gruenEin, I2Matrix* blauEin,
               I2Matrix* rotAus, I2Matrix* gruenAus, I2Matrix* blauAus);
    // Step line with a number formatted into its text.
    void SchrittProtokoll(const char* format, int wert);
    // Monitor advance by one step.
    void Weiter();
    // Both work planes receive the unchanged shares.
    void SharesAlsArbeit();
    // Records the first refusal of a called routine; true when `code` is `erfolg`.
    bool Pruefe(int code, int erfolg);

    CBereich* bereich = nullptr;
    I2Matrix* eingabe[3] = {};
    I2Matrix* ausgabe[3] = {};
    std::int32_t iterationen = 1;
    std::int32_t iteration = 0;
    std::int32_t raender[20] = {};
    AblaufUeberwachung* ueberwachung = nullptr;
    std::int32_t rest = 0;
    std::int32_t startRest = 0;
    std::int32_t gewichte[20] = {};
    std::int32_t gewicht = 0;
    std::int32_t ticks = 0;
    std::int32_t ticksGesamt = 0;
    std::int32_t meldePeriode = 1;
    std::int32_t eingabeZeilen = 0;
    std::int32_t eingabeSpalten = 0;
    std::int32_t bereichZeile = 0;
    std::int32_t bereichSpalte = 0;
    std::int32_t bereichHoehe = 0;
    std::int32_t bereichBreite = 0;
    std::int32_t ausgabeZeilen = 0;
    std::int32_t ausgabeSpalten = 0;
    // Red and blue work planes.
    ArbeitsEbenen arbeit;
    // R + G + B per output pixel, 32 bits so that any maximum fits.
    std::unique_ptr<std::uint32_t, void (*)(void*)> summe;
    std::int32_t schritt = 0;
    CTimeTable* zeitTabelle = nullptr;
    Rueckruf rueckruf = nullptr;
    std::int32_t maxWert = 0x3fff;
    // First refusal of the current run (0: none).
    std::int32_t fehler = 0;
};

class BPMoireFilter001 : public BPMoireFilter000
{
public:
    BPMoireFilter001();
    int Start(CBereich* bereich, I2Matrix* rotEin, I2Matrix* gruenEin, I2Matrix* blauEin, I2Matrix* rotAus,
              I2Matrix* gruenAus, I2Matrix* blauAus) override;
    // Inspection starts: the shares, one plane operation, its planes in the outputs.
    virtual int StartMarkierungsBild(CBereich* bereich, I2Matrix* rotEin, I2Matrix* gruenEin, I2Matrix* blauEin,
                                     I2Matrix* rotAus, I2Matrix* gruenAus, I2Matrix* blauAus);
    virtual int StartBandpassBild(CBereich* bereich, I2Matrix* rotEin, I2Matrix* gruenEin, I2Matrix* blauEin,
                                  I2Matrix* rotAus, I2Matrix* gruenAus, I2Matrix* blauAus);
    virtual int BandpassFilter();
    virtual int MoireMarkierung();
    // Building blocks over planes of one size: 1, or a negative code with nothing written.
    virtual int BandPassReduktion(const I2Matrix& g, const I2Matrix& gf, const I2Matrix& gc, const I2Matrix& s,
                                  const I2Matrix& sf, I2Matrix& sc);
    virtual int MoireGewicht(const I2Matrix& g, const I2Matrix& gf, const I2Matrix& gc, const I2Matrix& s,
                             const I2Matrix& sf, I2Matrix& sc);
    virtual int DifferenzBetrag(const I2Matrix& x, const I2Matrix& a, I2Matrix& aus);
    virtual int BandpassBild();
    virtual int BandpassBildRot();
    virtual int BandpassBildBlau();

protected:
    using Ebenenlauf = int (BPMoireFilter001::*)();
    // The common body of the inspection starts around one plane operation.
    int Inspektion(CBereich* bereich, I2Matrix* rotEin, I2Matrix* gruenEin, I2Matrix* blauEin, I2Matrix* rotAus,
                   I2Matrix* gruenAus, I2Matrix* blauAus, Ebenenlauf lauf);
    // Allocates n zeroed step planes; false (the work planes get the shares) when that fails.
    bool Stufenebenen(ArbeitsEbenen& ebenen, int n);
    // Binomial smoothing and box mean of the 13.121 steps; false on a refusal.
    bool Binomial(int n, const I2Matrix& ein, I2Matrix& aus);
    bool Kasten(int n, const I2Matrix& ein, I2Matrix& aus);
    bool Ausbreiten(int n, const I2Matrix& ein, I2Matrix& aus, int wert);
    // Gs, Gf, Gc of green (or of a share) as in the 001 step.
    void Baender001(const I2Matrix& x, I2Matrix& xs, I2Matrix& xf, I2Matrix& xc);

    std::int32_t modus = 0;
    std::int32_t k1 = 1;
    std::int32_t k3 = 20;
};

class BPMoireFilter009 : public BPMoireFilter001
{
public:
    BPMoireFilter009();
    virtual int StartFarbBandpassBild(CBereich* bereich, I2Matrix* rotEin, I2Matrix* gruenEin, I2Matrix* blauEin,
                                      I2Matrix* rotAus, I2Matrix* gruenAus, I2Matrix* blauAus);
    virtual int StartGruenBandpassBild(CBereich* bereich, I2Matrix* rotEin, I2Matrix* gruenEin, I2Matrix* blauEin,
                                       I2Matrix* rotAus, I2Matrix* gruenAus, I2Matrix* blauAus);
    int SetzeParameter(const std::int32_t* record) override;
    int HoleParameter(std::int32_t* record) override;
    int BandpassFilter() override;
    int MoireMarkierung() override;
    int BandPassReduktion(const I2Matrix& s, const I2Matrix& s1, const I2Matrix& s2, const I2Matrix& mark,
                          const I2Matrix& veto, I2Matrix& aus) override;
    virtual int FarbBandpassBild();
    virtual int GruenBandpassBild();
    virtual int GegenphasenMarkierung(const I2Matrix& p, const I2Matrix& pf, const I2Matrix& q, const I2Matrix& qf,
                                      I2Matrix& aus);
    virtual int BandAmplitudenMarkierung(const I2Matrix& a, const I2Matrix& b, const I2Matrix& c, const I2Matrix& d,
                                         I2Matrix& aus);

    std::int32_t K2() const { return k2; }

protected:
    // Smoothed share and its three box low-passes (K1, K2, K3).
    void Baender(const I2Matrix& x, I2Matrix& xs, I2Matrix& x1, I2Matrix& x2, I2Matrix& x3);
    // Bands, antiphase and band marks of 009 and their dilations with the mark value.
    void Marken009(ArbeitsEbenen& e, int wert);

    std::int32_t k2 = 10;
    std::int32_t t1 = 50;
    std::int32_t t2 = 400;
    std::int32_t feineAusbreitung = 2;
    std::int32_t grobeAusbreitung = 3;
};

class BPMoireFilter010 : public BPMoireFilter009
{
public:
    int BandpassFilter() override;
    int MoireMarkierung() override;
    int MoireGewicht(const I2Matrix& x, const I2Matrix& a, const I2Matrix& b, const I2Matrix& c,
                     const I2Matrix& gate, I2Matrix& aus) override;
    virtual int BandPassReduktion2(const I2Matrix& s, const I2Matrix& s1, const I2Matrix& s3, const I2Matrix& d1,
                                   const I2Matrix& d2, const I2Matrix& gate, I2Matrix& aus);
    virtual int HilfsBild(const I2Matrix& a, const I2Matrix& b, I2Matrix& aus);
};

class BPMoireFilter011 : public BPMoireFilter010
{
public:
    int SchrittAnzahl(const CBereich* bereich, const I2Matrix* rotEin) override;
    int BandpassFilter() override;
    int MoireMarkierung() override;
    int BandpassBild() override;
    int BandpassBildRot() override;
    int BandpassBildBlau() override;
    int HilfsBild(const I2Matrix& af, const I2Matrix& ac, I2Matrix& aus) override;
    virtual int BandPassReduktion3(const I2Matrix& s, const I2Matrix& s1, const I2Matrix& s3, const I2Matrix& mark,
                                   I2Matrix& aus);

    // Low passes of the band-pass step: 0 after a run, else the routine's refusal.
    struct Tiefpaesse
    {
        int (*glatt)(int n, const I2Matrix& ein, I2Matrix& aus);
        int (*kasten)(int n, const I2Matrix& ein, I2Matrix& aus);
    };

protected:
    // How far the shared step runs: the green mark only, up to the red or the blue
    // amplitudes, or the whole correction.
    enum class Umfang
    {
        Gruen,
        Rot,
        Blau,
        Voll
    };
    // The band-pass step of 011 and 013 with the given low passes (lines and monitor
    // advances included); `e` holds its 14 planes.
    void Bandpass(const Tiefpaesse& tp, Umfang umfang);
    // Green part: smoothing, two boxes (the second of length `k2Gruen`), amplitudes, mark;
    // with `protokoll` each step writes its line and advances the monitor.
    void GruenMarke(const Tiefpaesse& tp, ArbeitsEbenen& e, int k2Gruen, bool protokoll);
    // The routines of 011.
    static const Tiefpaesse kTiefpaesse011;
};

class BPMoireFilter013 : public BPMoireFilter011
{
public:
    int BandpassFilter() override;
};
