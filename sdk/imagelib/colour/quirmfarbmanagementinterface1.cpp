/*
 * Builds a colour-management object with usable defaults, releases what it owns, and handles the
 * maximum value, the record indexes and the model choice. The constructor gives the spectra, the A
 * vector and the matrices their sizes and start values, then creates a first model object.
 * SetzeModell later swaps that object, and the destructor deletes the last one.
 */
#include "colour/quirmfarbmanagementinterface1.h"

#include "colour/kalibrierekoeffmodell.h"
#include "colour/normtabellen.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

std::int32_t QuirmFarbmanagementInterface1::Abtastung::Anzahl() const
{
    if (schritt < 1 || end < start)
        return 0;
    // In 64 bits: a sampling over the whole int range must not overflow.
    const std::int64_t n = (static_cast<std::int64_t>(end) - start) / schritt + 1;
    // The cap of 715827882 keeps three values per sample countable in an int: 3 * 715827882 =
    // 2147483646.
    return static_cast<std::int32_t>(std::min<std::int64_t>(n, 0x7fffffff / 3));
}

QuirmFarbmanagementInterface1::QuirmFarbmanagementInterface1()
{
    for (int id = 0; id < kBloecke; ++id)
        SetzeParameterName(id, nullptr);
    SetzeStandardBeobachter(&xyzSpektrum_, &xyzAbtastung_.start, &xyzAbtastung_.end, &xyzAbtastung_.schritt);
    // The camera starts with the observer's curves as its sensitivities until SetzeRGBSpektrum
    // supplies others.
    SetzeStandardBeobachter(&rgbSpektrum_, &rgbAbtastung_.start, &rgbAbtastung_.end, &rgbAbtastung_.schritt);
    for (DVektor* v : {&lichtSpektrum_, &filterSpektrum_}) {
        // 50 matches the default sampling, (790 - 300) / 10 + 1; a constant 1.0 leaves products
        // with these curves unchanged.
        v->Create(50);
        std::fill(v->elements, v->elements + 50, 1.0);
    }
    aVektor_.Create(240);
    std::fill(aVektor_.elements, aVektor_.elements + 240, 0);
    AktualisiereAVektor();
    for (DMatrix& m : matrizen_) {
        m.Create(3, 3);
        std::fill(m.elements, m.elements + 9, 0.0);
    }
    std::fill(std::begin(satzIndizes_), std::end(satzIndizes_), -1);
    // Allocated last: if an earlier step throws, the destructor does not run, and no raw pointer
    // is left behind.
    modellObjekt_ = new KalibriereKoeffModell002;
}

QuirmFarbmanagementInterface1::~QuirmFarbmanagementInterface1()
{
    // The pixels must come from the malloc family; freeing null does nothing.
    std::free(ccSpektren_.pixels);
    delete modellObjekt_;
}

QuirmFarbmanagementInterface1* ErzeugeQuirmFarbmanagementInterface1()
{
    auto* f = new QuirmFarbmanagementInterface1;
    f->SetzeMaximalwert(16383);
    return f;
}

int QuirmFarbmanagementInterface1::HoleVersion(int* major, int* minor, int* build)
{
    *major = 1;
    *minor = 9;
    *build = 25;
    return 0;
}

int QuirmFarbmanagementInterface1::Init()
{
    // The constructor has already done the setup.
    return 0;
}

int QuirmFarbmanagementInterface1::SetzeMaximalwert(int maximum)
{
    maximalwert_ = maximum;
    return 0;
}

int QuirmFarbmanagementInterface1::HoleMaximalwert()
{
    return maximalwert_;
}

int QuirmFarbmanagementInterface1::SetzeParameterIndex(int id, int satz)
{
    // An id outside 0 to 10 is ignored, yet the result is still 0.
    if (id >= 0 && id < kBloecke)
        satzIndizes_[id] = satz;
    return 0;
}

int QuirmFarbmanagementInterface1::SetzeModell(int modell)
{
    // Checked before anything changes: 79 returns -1 and keeps the current model, while 5 returns
    // 5.
    if (modell > 78)
        return -1;
    modell_ = modell;
    delete modellObjekt_;
    modellObjekt_ = ErzeugeKalibriereKoeffModell(modell);
    return modell;
}
