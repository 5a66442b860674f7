/*
 * Splits red and blue into shares of R + G + B, lets a plane operation work on the shares and
 * scales them back with the stored sum, while green is only copied. Anfang opens the log, takes
 * the arguments, allocates the planes and writes the shares into the red and blue outputs. The
 * operation leaves its result in the work planes, from which FarbErzeugung or, in the inspection
 * starts, ZwischenbilderAusgeben overwrites those outputs. A refusal inside the operation does not
 * stop the run; the first one is kept in fehler and returned at the end by the 001 starts.
 */
#include "bpmoirefilter.h"

#include "bpmoirekerne.h"
#include "fortschrittseinheiten.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

using bpmoire::Pixel;

namespace
{

// Frees the run's planes on every exit, also when a monitor's cancel passes.
struct Aufraeumer
{
    BPMoireFilter000& filter;
    ~Aufraeumer() { filter.Freigabe(); }
};

} // namespace

// The sum plane is raw memory, so its deleter is std::free and not delete.
BPMoireFilter000::BPMoireFilter000() : summe(nullptr, &std::free)
{
    gewichte[0] = 2967;
    gewichte[1] = 20410;
    gewichte[2] = 19230;
}

BPMoireFilter000::~BPMoireFilter000() = default;

int BPMoireFilter000::SchrittProtokoll(const char* text)
{
    // Without a time table the step number does not advance either.
    if (!zeitTabelle)
        return 1;
    char zeile[CTimeTable::kLabelLaenge * 2];
    std::snprintf(zeile, sizeof zeile, "%s : %d %d %d %d ", text, ausgabeZeilen, ausgabeSpalten, 0, 0);
    zeitTabelle->AddEntry(schritt++, zeile);
    return 1;
}

void BPMoireFilter000::SchrittProtokoll(const char* format, int wert)
{
    char text[CTimeTable::kLabelLaenge];
    std::snprintf(text, sizeof text, format, wert);
    SchrittProtokoll(text);
}

void BPMoireFilter000::Weiter()
{
    if (ueberwachung)
        ueberwachung->Weiter(100);
}

int BPMoireFilter000::SetzeAblaufUeberwachung(AblaufUeberwachung* neu)
{
    ueberwachung = neu;
    return 1;
}

int BPMoireFilter000::SetzeTimeTable(CTimeTable* tabelle)
{
    zeitTabelle = tabelle;
    return 1;
}

int BPMoireFilter000::SetzeParameter(const std::int32_t*)
{
    return 1;
}

int BPMoireFilter000::HoleParameter(std::int32_t*)
{
    return 1;
}

int BPMoireFilter000::SetzeMaxWert(const std::int32_t* wert)
{
    maxWert = *wert;
    return 1;
}

int BPMoireFilter000::HoleMaxWert(std::int32_t* wert)
{
    *wert = maxWert;
    return 1;
}

// The caller names the success value because it differs between routines: Stufenebenen reports its
// failure against 0, while the plane building blocks answer 1.
bool BPMoireFilter000::Pruefe(int code, int erfolg)
{
    if (code == erfolg)
        return true;
    // Later refusals often follow from the first, so after -2 a further -3 leaves -2 in place.
    if (fehler == 0)
        fehler = code;
    return false;
}

// Reads the stored arguments without testing them, so Uebernehmen must have accepted them before.
int BPMoireFilter000::Init()
{
    eingabeZeilen = eingabe[0]->rows;
    eingabeSpalten = eingabe[0]->columns;
    bereichZeile = bereich->firstRow;
    bereichSpalte = bereich->firstColumn;
    // Both bounds belong to the region: rows 10 to 19 give 19 - 10 + 1 = 10.
    bereichHoehe = bereich->lastRow - bereich->firstRow + 1;
    bereichBreite = bereich->lastColumn - bereich->firstColumn + 1;
    ausgabeZeilen = ausgabe[0]->rows;
    ausgabeSpalten = ausgabe[0]->columns;
    const std::size_t anzahl = static_cast<std::size_t>(ausgabeZeilen) * static_cast<std::size_t>(ausgabeSpalten);
    // The request is in bytes, 4 for each sum, and covers at least one element.
    summe.reset(static_cast<std::uint32_t*>(ArbeitsspeicherHolen(std::max<std::size_t>(anzahl, 1) * 4)));
    if (!summe || !arbeit.Anlegen(2, ausgabeZeilen, ausgabeSpalten))
    {
        // One of the two allocations may have succeeded, and no Aufraeumer exists yet at this
        // point.
        Freigabe();
        return 2;
    }
    rest = startRest;
    gewicht = 1000;
    return 0;
}

// Can run twice in one run: ZeilenFortschritt frees before it throws, and the Aufraeumer frees
// again as the exception passes.
int BPMoireFilter000::Freigabe()
{
    summe.reset();
    arbeit.Freigeben();
    return 1;
}

int BPMoireFilter000::Uebernehmen(CBereich* b, I2Matrix* rotEin, I2Matrix* gruenEin, I2Matrix* blauEin,
                                  I2Matrix* rotAus, I2Matrix* gruenAus, I2Matrix* blauAus)
{
    // The pointers are stored before the checks and stay the caller's property, so the images must
    // outlive the run.
    bereich = b;
    eingabe[0] = rotEin;
    eingabe[1] = gruenEin;
    eingabe[2] = blauEin;
    ausgabe[0] = rotAus;
    ausgabe[1] = gruenAus;
    ausgabe[2] = blauAus;
    const I2Matrix& e = *rotEin;
    if (!bpmoire::Gleich(e, *gruenEin) || !bpmoire::Gleich(e, *blauEin))
        return 8;
    // Last row and column are inclusive, so an input of 100 rows allows lastRow up to 99.
    if (b->firstRow < 0 || b->firstColumn < 0 || b->lastRow < b->firstRow || b->lastColumn < b->firstColumn ||
        b->lastRow >= e.rows || b->lastColumn >= e.columns)
        return 8;
    for (const I2Matrix* a : {rotAus, gruenAus, blauAus})
        if (a->rows != b->lastRow - b->firstRow + 1 || a->columns != b->lastColumn - b->firstColumn + 1)
            return 8;
    return 0;
}

void BPMoireFilter000::Eroeffnung(bool teiler)
{
    if (teiler && ueberwachung)
        ueberwachung->SetzeTeiler(100);
    if (zeitTabelle)
        zeitTabelle->Clear();
    schritt = 0;
    // Without this reset a run would return the refusal of an earlier one.
    fehler = 0;
    // Logged before Init takes the new sizes, so the line shows those of the previous run, or 0 0
    // in the first.
    SchrittProtokoll("Start BP");
}

int BPMoireFilter000::Anfang(bool teiler, CBereich* b, I2Matrix* rotEin, I2Matrix* gruenEin, I2Matrix* blauEin,
                             I2Matrix* rotAus, I2Matrix* gruenAus, I2Matrix* blauAus)
{
    Eroeffnung(teiler);
    if (const int code = Uebernehmen(b, rotEin, gruenEin, blauEin, rotAus, gruenAus, blauAus))
        return code;
    // Must precede the shares, because FarbtonErzeugung writes into the sum plane allocated here.
    if (const int code = Init())
        return code;
    bereich->BereichCopyI2(*gruenEin, *gruenAus);
    FarbtonErzeugung();
    SchrittProtokoll("FarbtonErzeugung");
    return 0;
}

int BPMoireFilter000::FarbtonErzeugung()
{
    // 64 bits hold the product of maximum and sample, which can exceed 32 bits.
    const std::int64_t m = maxWert;
    // The inputs advance by a whole input row, while the outputs and the sum hold only the region
    // and are filled without gaps.
    const std::ptrdiff_t sprung = eingabeSpalten;
    const std::size_t anfang = static_cast<std::size_t>(bereichZeile) * eingabeSpalten + bereichSpalte;
    const std::uint16_t* r = eingabe[0]->pixels + anfang;
    const std::uint16_t* g = eingabe[1]->pixels + anfang;
    const std::uint16_t* b = eingabe[2]->pixels + anfang;
    std::uint16_t* ra = ausgabe[0]->pixels;
    std::uint16_t* ba = ausgabe[2]->pixels;
    std::uint32_t* s = summe.get();
    for (int y = 0; y < ausgabeZeilen; ++y, r += sprung, g += sprung, b += sprung)
        for (int x = 0; x < ausgabeSpalten; ++x)
        {
            // With maximum 16383 and the samples 1000, 2000, 1000 the sum is 4000 and the red
            // share 16383 · 1000 / 4000 = 4095, cut off. A black pixel has sum 0 and gets share 0
            // instead of a division by zero.
            const std::uint32_t sx = std::uint32_t{r[x]} + g[x] + b[x];
            *s++ = sx;
            *ra++ = sx == 0 ? 0 : bpmoire::U16(m * r[x] / sx);
            *ba++ = sx == 0 ? 0 : bpmoire::U16(m * b[x] / sx);
        }
    return 1;
}

int BPMoireFilter000::FarbErzeugung()
{
    // A maximum below 1 has no shares to scale back.
    const std::int64_t m = std::max(maxWert, 1);
    const std::size_t n = Pixel(*ausgabe[0]);
    const std::uint32_t* s = summe.get();
    const std::uint16_t* r = arbeit[0].pixels;
    const std::uint16_t* b = arbeit[1].pixels;
    std::uint16_t* ra = ausgabe[0]->pixels;
    std::uint16_t* ba = ausgabe[2]->pixels;
    for (std::size_t i = 0; i < n; ++i)
    {
        // Reverses the share: 4000 · 4095 / 16383 gives 999, so the two truncations can cost a
        // level against the original 1000. The cap matters when a filtered share has grown beyond
        // what the maximum allows.
        ra[i] = bpmoire::U16(std::min<std::int64_t>(m, s[i] * std::int64_t{r[i]} / m));
        ba[i] = bpmoire::U16(std::min<std::int64_t>(m, s[i] * std::int64_t{b[i]} / m));
    }
    return 1;
}

int BPMoireFilter000::ZwischenbilderAusgeben()
{
    const std::size_t n = Pixel(*ausgabe[0]);
    std::copy(arbeit[0].pixels, arbeit[0].pixels + n, ausgabe[0]->pixels);
    std::copy(arbeit[1].pixels, arbeit[1].pixels + n, ausgabe[2]->pixels);
    return 1;
}

// Valid only while the outputs still hold the shares, so after FarbtonErzeugung and before the
// outputs are rebuilt or overwritten.
void BPMoireFilter000::SharesAlsArbeit()
{
    const std::size_t n = Pixel(*ausgabe[0]);
    std::copy(ausgabe[0]->pixels, ausgabe[0]->pixels + n, arbeit[0].pixels);
    std::copy(ausgabe[2]->pixels, ausgabe[2]->pixels + n, arbeit[1].pixels);
}

int BPMoireFilter000::NaechsteIteration()
{
    // The margin is lost on all four sides, so the origin moves by w and height and width shrink
    // by 2w.
    const int w = raender[iteration];
    bereichZeile += w;
    bereichSpalte += w;
    bereichHoehe -= 2 * w;
    bereichBreite -= 2 * w;
    const std::int32_t neu = std::max(gewichte[iteration], 1);
    // The remainder is converted to the new weight so that the started fraction of a tick is kept:
    // 500 of 1000 becomes 1483 of 2967.
    rest = static_cast<std::int32_t>(std::int64_t{rest} * neu / std::max(gewicht, 1));
    gewicht = neu;
    ++iteration;
    return 1;
}

int BPMoireFilter000::ZeilenFortschritt()
{
    // A row adds its column count, and each full weight makes one tick: rest 300 plus 2500 columns
    // at weight 1000 gives 2 ticks and leaves 800.
    const std::int64_t s = std::int64_t{rest} + ausgabeSpalten;
    const std::int32_t w = std::max(gewicht, 1);
    const std::int64_t neu = s / w;
    ticks += static_cast<std::int32_t>(neu);
    rest = static_cast<std::int32_t>(s % w);
    // The callback is asked only when this row completed a tick and the total is a multiple of the
    // reporting period.
    if (!rueckruf || neu == 0 || ticks % std::max(meldePeriode, 1) != 0)
        return 1;
    if (rueckruf(ticks, ticksGesamt) != 0)
    {
        Freigabe();
        // The thrown type is std::int32_t, so a handler has to catch exactly that type.
        throw std::int32_t{3};
    }
    return 1;
}

int BPMoireFilter000::SchrittAnzahl(const CBereich* b, const I2Matrix* rotEin)
{
    // The casts only fit the pointers to the non-const members; nothing is written through them
    // here.
    bereich = const_cast<CBereich*>(b);
    eingabe[0] = const_cast<I2Matrix*>(rotEin);
    eingabeZeilen = rotEin->rows;
    eingabeSpalten = rotEin->columns;
    bereichHoehe = b->lastRow - b->firstRow + 1;
    bereichBreite = b->lastColumn - b->firstColumn + 1;
    return FortschrittseinheitenZaehlen(bereichHoehe, bereichBreite, raender, gewichte, iterationen);
}

int BPMoireFilter000::Start(CBereich* b, I2Matrix* rotEin, I2Matrix* gruenEin, I2Matrix* blauEin, I2Matrix* rotAus,
                            I2Matrix* gruenAus, I2Matrix* blauAus)
{
    if (const int code = Anfang(false, b, rotEin, gruenEin, blauEin, rotAus, gruenAus, blauAus))
        return code;
    // Created only after Anfang succeeded, since a failing Anfang leaves no planes of its own
    // behind.
    Aufraeumer aufraeumer{*this};
    // The base class has no filter step, so red and blue come back apart from the truncation of
    // the shares.
    SharesAlsArbeit();
    FarbErzeugung();
    SchrittProtokoll("FarbErzeugung");
    return 0;
}

BPMoireFilter001::BPMoireFilter001() = default;

int BPMoireFilter001::Start(CBereich* b, I2Matrix* rotEin, I2Matrix* gruenEin, I2Matrix* blauEin, I2Matrix* rotAus,
                            I2Matrix* gruenAus, I2Matrix* blauAus)
{
    if (const int code = Anfang(true, b, rotEin, gruenEin, blauEin, rotAus, gruenAus, blauAus))
        return code;
    Aufraeumer aufraeumer{*this};
    Weiter();
    // A virtual call: derived classes replace this step and inherit the frame. It has to fill both
    // work planes even on a refusal, because the rebuild below runs in either case.
    BandpassFilter();
    SchrittProtokoll("BandpassFilter");
    FarbErzeugung();
    SchrittProtokoll("FarbErzeugung");
    Weiter();
    return fehler;
}

int BPMoireFilter001::Inspektion(CBereich* b, I2Matrix* rotEin, I2Matrix* gruenEin, I2Matrix* blauEin,
                                 I2Matrix* rotAus, I2Matrix* gruenAus, I2Matrix* blauAus, Ebenenlauf lauf)
{
    if (const int code = Anfang(false, b, rotEin, gruenEin, blauEin, rotAus, gruenAus, blauAus))
        return code;
    Aufraeumer aufraeumer{*this};
    // Planes that the operation leaves unwritten read as 0.
    for (int i = 0; i < 2; ++i)
        std::memset(arbeit[i].pixels, 0, Pixel(arbeit[i]) * sizeof(std::uint16_t));
    // A null lauf means that the mode has no plane operation; the outputs then show the plain
    // shares.
    if (lauf)
        (this->*lauf)();
    else
        SharesAlsArbeit();
    SchrittProtokoll("BandpassFilter");
    ZwischenbilderAusgeben();
    SchrittProtokoll("FarbErzeugung");
    return fehler;
}

int BPMoireFilter001::StartMarkierungsBild(CBereich* b, I2Matrix* rotEin, I2Matrix* gruenEin, I2Matrix* blauEin,
                                           I2Matrix* rotAus, I2Matrix* gruenAus, I2Matrix* blauAus)
{
    // A pointer to a virtual member still reaches the override of the object's class, so derived
    // filters show their own marks.
    return Inspektion(b, rotEin, gruenEin, blauEin, rotAus, gruenAus, blauAus, &BPMoireFilter001::MoireMarkierung);
}

int BPMoireFilter001::StartBandpassBild(CBereich* b, I2Matrix* rotEin, I2Matrix* gruenEin, I2Matrix* blauEin,
                                        I2Matrix* rotAus, I2Matrix* gruenAus, I2Matrix* blauAus)
{
    // Mode 1 shows red, 2 blue, and 0 and 3 to 5 share BandpassBild; other values keep the null
    // pointer.
    Ebenenlauf lauf = nullptr;
    if (modus == 1)
        lauf = &BPMoireFilter001::BandpassBildRot;
    else if (modus == 2)
        lauf = &BPMoireFilter001::BandpassBildBlau;
    else if (modus == 0 || (modus >= 3 && modus <= 5))
        lauf = &BPMoireFilter001::BandpassBild;
    return Inspektion(b, rotEin, gruenEin, blauEin, rotAus, gruenAus, blauAus, lauf);
}

bool BPMoireFilter001::Stufenebenen(ArbeitsEbenen& ebenen, int n)
{
    if (!ebenen.Anlegen(n, ausgabeZeilen, ausgabeSpalten))
    {
        // Records code 2 and passes the shares on, so a caller that simply returns still gets
        // colours rebuilt without filtering.
        Pruefe(2, 0);
        SharesAlsArbeit();
        return false;
    }
    // Zeroed because a building block that refuses writes nothing, and later steps would otherwise
    // read undefined samples.
    for (int i = 0; i < n; ++i)
        std::memset(ebenen[i].pixels, 0, Pixel(ebenen[i]) * sizeof(std::uint16_t));
    return true;
}
