/*
 * Holds the settings of the damping and root tables together with pointers to the objects that
 * compute them. Each setter stores its values and then refreshes the tables, while the Aktuelle
 * methods hand the current pointers and limits to the caller.
 */
#include "daempfungstabellen.h"

#include <algorithm>

// The old table pointer is dropped first, so passing null leaves no table behind. The result is 0
// even when there is nothing to refresh.
int DaempfungsTabellen::SetzeDaempfungsLut(DaempfungsLut000* lut)
{
    DaempfungsLut = lut;
    LutDaempfung = nullptr;
    AktualisiereDaempfungsLut();
    return 0;
}

int DaempfungsTabellen::AktualisiereDaempfungsLut()
{
    if (!DaempfungsLut)
        return 1;
    DaempfungsLut->Aktualisiere(LutDaempfungSwl);
    LutDaempfung = DaempfungsLut->Tabelle();
    return 0;
}

int DaempfungsTabellen::SetzeWurzelLuts(WurzelLuts000* luts, int gwMax)
{
    WurzelLuts = luts;
    LutWurzel = LutWurzelInvers = nullptr;
    AktualisiereWurzelLuts(gwMax);
    return 0;
}

int DaempfungsTabellen::AktualisiereWurzelLuts(int gwMax)
{
    if (!WurzelLuts)
        return 1;
    // Update first, then fetch the pointers, so that they belong to the tables just computed.
    WurzelLuts->Aktualisiere(WurzelSchwelle, LutWurzelShift, LutWurzelInversShift, gwMax);
    LutWurzel = WurzelLuts->WurzelTabelle();
    LutWurzelInvers = WurzelLuts->VerstaerkungsTabelle();
    return 0;
}

// A threshold outside 0..65535 is ignored and the previous one stays; the refresh runs either way.
void DaempfungsTabellen::SetzeDaempfungsParameter(const SchaerfeParameter* prm)
{
    if (prm->LutDaempfungSwl >= 0 && prm->LutDaempfungSwl <= 65535)
        LutDaempfungSwl = prm->LutDaempfungSwl;
    AktualisiereDaempfungsLut();
}

void DaempfungsTabellen::SetzeWurzelParameter(const SchaerfeParameter* prm, int gwMax)
{
    if (prm->WurzelSchwelle >= 1)
        WurzelSchwelle = prm->WurzelSchwelle;
    if (prm->LutWurzelShift >= 0 && prm->LutWurzelShift <= 15)
        LutWurzelShift = prm->LutWurzelShift;
    if (prm->LutWurzelInversShift >= 0 && prm->LutWurzelInversShift <= 15)
        LutWurzelInversShift = prm->LutWurzelInversShift;
    AktualisiereWurzelLuts(gwMax);
}

void DaempfungsTabellen::HoleParameter(SchaerfeParameter* prm, bool mitWurzel) const
{
    prm->LutDaempfungSwl = LutDaempfungSwl;
    if (!mitWurzel)
        return;
    prm->WurzelSchwelle = WurzelSchwelle;
    prm->LutWurzelShift = LutWurzelShift;
    prm->LutWurzelInversShift = LutWurzelInversShift;
}

Daempfung DaempfungsTabellen::AktuelleDaempfung() const
{
    // The threshold is capped at Anzahl() + 1: 500 with Anzahl() 256 gives 257. Without an object
    // the stored pointer counts, and without a table the threshold is 0.
    if (DaempfungsLut)
        return {DaempfungsLut->Tabelle(), std::min<std::int64_t>(LutDaempfungSwl, DaempfungsLut->Anzahl() + 1)};
    return {LutDaempfung, LutDaempfung ? LutDaempfungSwl : 0};
}

// The result is filled in even when false is returned; it is usable only if all three tables exist
// and the last index is not negative.
bool DaempfungsTabellen::AktuelleWurzelDaempfung(WurzelDaempfung& ergebnis, int gwMax) const
{
    ergebnis.daempfung = AktuelleDaempfung();
    ergebnis.wurzel = WurzelLuts ? WurzelLuts->WurzelTabelle() : LutWurzel;
    ergebnis.invers = WurzelLuts ? WurzelLuts->VerstaerkungsTabelle() : LutWurzelInvers;
    ergebnis.letzter = WurzelLuts ? WurzelLuts->Maximum() : gwMax;
    ergebnis.wurzelShift = LutWurzelShift;
    ergebnis.inversShift = LutWurzelInversShift;
    return ergebnis.daempfung.lut && ergebnis.wurzel && ergebnis.invers && ergebnis.letzter >= 0;
}
