// Construction, reset and destruction of the development facade; the function-table queries.
#include "developmentfacade/bildentwicklunginterface1.h"

#include "colour/quirmfarbmanagementinterface1.h"
#include "colour/quirmfarbtransformationsinterface1.h"
#include "core/ctimetable.h"
#include "developmentfacade/funktionstabelle.h"
#include "developmentfacade/piezoscanzugang.h"
#include "general/bildalgorithmeninterface1.h"
#include "interpolation/quirminterpolationsinterface1.h"

#include <algorithm>

namespace {

// 0x3fff is 16383, the largest 14-bit value. The interpolation takes it at creation and the colour
// management through its setter, so both start from the same range.
constexpr int kMaximalwert = 0x3fff;

}  // namespace

BildEntwicklungInterface1::BildEntwicklungInterface1(std::unique_ptr<SubfassadenFabrik> f)
    : fabrik(f ? std::move(f) : std::make_unique<SubfassadenFabrik>())
{
    // A throwing constructor never reaches the destructor, so the raw pointers must be deleted
    // here. Those not yet created are still null from their member initialisers, and deleting null
    // does nothing.
    try {
        algorithmen = fabrik->ErzeugeAlgorithmen();
        interpolation = fabrik->ErzeugeInterpolation(kMaximalwert);
        farbtransformation = fabrik->ErzeugeFarbtransformation();
        // Needs the interpolation created two steps earlier, so this order must stay.
        piezoScan = fabrik->ErzeugePiezoScan(interpolation);
        farbmanagement = fabrik->ErzeugeFarbmanagement();
        farbmanagement->SetzeMaximalwert(kMaximalwert);
        timeTable = new CTimeTable();
    } catch (...) {
        LoescheSubfassaden();
        throw;
    }
    // Slot 0 of each copy array is an alias of the main sub-facade, not a second object; only
    // slots from 1 up are deleted as copies.
    algorithmenKopien[0] = algorithmen;
    interpolationsKopien[0] = interpolation;
    farbKopien[0] = farbtransformation;
    // A virtual call during construction runs this class's version, even when a derived class
    // overrides it.
    SetzeStandardWerte();
}

BildEntwicklungInterface1::~BildEntwicklungInterface1()
{
    arbeitsDefektliste.Clear();
    for (Referenzbild& r : referenzbilder)
        r.Freigeben();
    vorbereiteteSchwarzreferenz.Freigeben();
    vorbereiteteWeissgewichte.Freigeben();
    streifen.Freigeben();
    luts.Freigeben();
    arbeitsbilder.Freigeben();
    eigenePuffer.Freigeben();
    LoescheSubfassaden();
    // Slots past the count are null unless a raise failed part-way.
    LoescheStreifenKopien(1, kMaxStreifen);
}

void BildEntwicklungInterface1::LoescheSubfassaden()
{
    delete algorithmen;
    delete interpolation;
    delete farbtransformation;
    delete piezoScan;
    delete farbmanagement;
    delete timeTable;
    // Nulling the pointers makes a repeated call harmless.
    algorithmen = nullptr;
    interpolation = nullptr;
    farbtransformation = nullptr;
    piezoScan = nullptr;
    farbmanagement = nullptr;
    timeTable = nullptr;
}

int BildEntwicklungInterface1::HoleVersion(int* major, int* minor, int* build)
{
    *major = 1;
    *minor = 0;
    *build = 0;
    return 0;
}

int BildEntwicklungInterface1::Init()
{
    return 0;
}

CTimeTable* BildEntwicklungInterface1::HoleTimeTable()
{
    // The facade keeps ownership: the pointer is valid until the facade is destroyed, and the
    // caller must not delete it.
    return timeTable;
}

int BildEntwicklungInterface1::SetzeStandardWerte()
{
    // Both lists are only forgotten, not deleted; the destructor does not delete them either.
    standardListe = nullptr;
    kameraDefektliste = nullptr;
    arbeitsDefektliste.Clear();
    defektGeometrie = DefektGeometrie();
    for (Referenzbild& r : referenzbilder)
        r.Freigeben();
    vorbereiteteSchwarzreferenz.Freigeben();
    vorbereiteteWeissgewichte.Freigeben();
    // These flags must fall together with the images released above, or they would report
    // references that no longer hold pixels.
    schwarzVorbereitet = false;
    weissVorbereitet = false;
    luts.SetzeStandardWerte();
    lichtAuswahl = LichtAuswahl();
    SetzeBlockStandardWerte();
    std::fill(std::begin(versionen), std::end(versionen), -1);
    // -1 equals no set number from 0 up, so the first set requested counts as different from the
    // loaded one.
    std::fill(std::begin(geladenePipelineSaetze), std::end(geladenePipelineSaetze), -1);
    std::fill(std::begin(geladeneAuswahlSaetze), std::end(geladeneAuswahlSaetze), -1);
    // Every function starts as changed, even though no version is selected yet.
    std::fill(std::begin(geaendert), std::end(geaendert), 1);
    InitialisiereStaerkeTabellen();
    return 0;
}

int BildEntwicklungInterface1::FunktionsVersion(int n) const
{
    // Valid numbers are 0 to 199; 200 gives -1, the same answer as a function without a selected
    // version.
    return n >= 0 && n < kFunktionsPlaetze ? versionen[n] : -1;
}

int BildEntwicklungInterface1::Geaendert(int n) const
{
    return n >= 0 && n < kFunktionsPlaetze ? geaendert[n] : 0;
}

int BildEntwicklungInterface1::HoleFunktionsName(int nummer, char* name)
{
    // No buffer size is passed on, so the caller must provide enough room for the name.
    funktionstabelle::Name(nummer, name);
    return 0;
}

int BildEntwicklungInterface1::HoleFunktionsNummer(int* nummer, const char* name)
{
    *nummer = funktionstabelle::Nummer(name);
    // The result is 0 whatever the lookup found; only *nummer carries the outcome.
    return 0;
}

int BildEntwicklungInterface1::HoleFunktionsKlasse(int nummer, int* klasse)
{
    *klasse = funktionstabelle::Klasse(nummer);
    return 0;
}

int BildEntwicklungInterface1::HatIsoTabelle(int nummer, int* antwort)
{
    *antwort = funktionstabelle::HatIsoTabelle(nummer);
    return 0;
}
