// Choosing the demosaicing object of a line by its kind: create on demand, configure once,
// refresh from the blocks whose changed flags are up.
#include "interpolation/quirminterpolationsinterface1.h"

#include "demosaicing/bmfarbinterpolation014.h"
#include "demosaicing/bmfarbinterpolation017.h"
#include "demosaicing/bmfarbinterpolation026.h"
#include "demosaicing/bmfarbinterpolation031.h"
#include "demosaicing/bmfarbinterpolation034.h"
#include "demosaicing/bmfarbinterpolation035.h"
#include "demosaicing/bmfarbinterpolation041.h"
#include "demosaicing/bmfarbinterpolation042.h"
#include "demosaicing/bmfarbinterpolation043.h"
#include "demosaicing/bmfarbinterpolationd004.h"
#include "demosaicing/bmfarbinterpolationd008.h"
#include "demosaicing/bmfarbinterpolationd012.h"
#include "demosaicing/bmfarbinterpolationd013.h"
#include "demosaicing/bmfarbinterpolationd015.h"
#include "demosaicing/bmfarbinterpolationd016.h"
#include "demosaicing/bmfarbinterpolationd017.h"
#include "demosaicing/bmfarbinterpolationd018.h"
#include "demosaicing/bmfarbinterpolationd030.h"
#include "demosaicing/bmfarbinterpolationd031.h"
#include "demosaicing/bmfarbinterpolationd032.h"
#include "demosaicing/bmfarbinterpolationg001.h"
#include "demosaicing/bmfarbinterpolationg003.h"
#include "demosaicing/bmfarbinterpolationhvarianten.h"
#include "interpolation/fortschrittsadapter.h"

#include <new>

namespace {

// Unknown kind of a line.
constexpr int kUnbekannteArt = 7;
// An object that cannot be made.
constexpr int kKeinSpeicher = 2;

// The nothrow form covers a failed allocation of the object itself, which comes back as null. A
// std::bad_alloc raised inside T's constructor still gets through, so Tausche handles both forms.
template <class T>
T* Neu()
{
    return new (std::nothrow) T;
}

// Kind numbers are local to a line: 17 and 31 also occur in NeuD but name other classes there. A
// number without a case throws 7 instead of falling back to some default object.
BMFarbinterpolation000* Neu0xx(int art)
{
    switch (art) {
    case 14: return Neu<BMFarbinterpolation014>();
    case 17: return Neu<BMFarbinterpolation017>();
    case 26: return Neu<BMFarbinterpolation026>();
    case 31: return Neu<BMFarbinterpolation031>();
    case 33: return Neu<BMFarbinterpolation033>();
    case 34: return Neu<BMFarbinterpolation034>();
    case 35: return Neu<BMFarbinterpolation035>();
    case 36: return Neu<BMFarbinterpolation036>();
    case 37: return Neu<BMFarbinterpolation037>();
    case 40: return Neu<BMFarbinterpolation040>();
    case 41: return Neu<BMFarbinterpolation041>();
    case 42: return Neu<BMFarbinterpolation042>();
    case 43: return Neu<BMFarbinterpolation043>();
    default: throw kUnbekannteArt;
    }
}

BMFarbinterpolationD000* NeuD(int art)
{
    switch (art) {
    case 4: return Neu<BMFarbinterpolationD004>();
    case 8: return Neu<BMFarbinterpolationD008>();
    case 12: return Neu<BMFarbinterpolationD012>();
    case 13: return Neu<BMFarbinterpolationD013>();
    case 15: return Neu<BMFarbinterpolationD015>();
    case 16: return Neu<BMFarbinterpolationD016>();
    case 17: return Neu<BMFarbinterpolationD017>();
    case 18: return Neu<BMFarbinterpolationD018>();
    case 19: return Neu<BMFarbinterpolationD019>();
    case 30: return Neu<BMFarbinterpolationD030>();
    case 31: return Neu<BMFarbinterpolationD031>();
    case 32: return Neu<BMFarbinterpolationD032>();
    default: throw kUnbekannteArt;
    }
}

// Kinds 1 to 4 overlap with those of NeuH, so a number has meaning only together with its line.
BMFarbinterpolationG000* NeuG(int art)
{
    switch (art) {
    case 1: return Neu<BMFarbinterpolationG001>();
    case 2: return Neu<BMFarbinterpolationG002>();
    case 3: return Neu<BMFarbinterpolationG003>();
    case 4: return Neu<BMFarbinterpolationG004>();
    default: throw kUnbekannteArt;
    }
}

BMFarbinterpolationH000* NeuH(int art)
{
    switch (art) {
    case 1: return Neu<BMFarbinterpolationH001>();
    case 2: return Neu<BMFarbinterpolationH002>();
    case 3: return Neu<BMFarbinterpolationH003>();
    case 4: return Neu<BMFarbinterpolationH004>();
    default: throw kUnbekannteArt;
    }
}

// Step 1: the line's object matches the kind afterwards, or the line is empty and an int is
// thrown (7 unknown kind, 2 no memory). Answers whether a new object was made.
template <class T, class Erzeuger>
bool Tausche(BedarfsObjekt<T>& linie, int art, Erzeuger erzeuge)
{
    // An emptied line carries no object, so this shortcut cannot hide an earlier failure: the next
    // request builds the object again even if the kind is the same.
    if (linie.objekt && linie.art == art)
        return false;
    // The old object goes before the new one is made, so the two never take up memory together.
    // The price is that a failed change does not bring the old one back. With kind 14 loaded and
    // 99 requested, 14 is released, 7 is thrown, and a later request for 14 creates a fresh
    // object.
    linie.objekt.reset();
    linie.art = -1;
    T* neu = nullptr;
    try {
        // An int thrown for an unknown kind passes the handler below untouched, since that one
        // catches bad_alloc alone.
        neu = erzeuge(art);
    } catch (const std::bad_alloc&) {
        throw kKeinSpeicher;
    }
    if (neu == nullptr)
        throw kKeinSpeicher;
    // The kind is recorded after the object is in place, so a stored kind other than -1 stands for
    // an existing object.
    linie.objekt.reset(neu);
    linie.art = art;
    return true;
}

} // namespace

// A new object is configured whatever the changed flags say, because they may be down while the
// object has never seen the values. If a flag is up as well, the refresh at the end hands over the
// same values once more.
template <class T>
void QuirmInterpolationsInterface1::RichteLinienObjektEin(T& o, bool neu, bool mitParameter)
{
    const ParameterBlock* bm = bloecke.Block(2000);
    if (neu) {
        o.SetzeAblaufUeberwachung(&protokoll.monitor);
        o.maximum = Maximalwert();
        if (mitParameter)
            o.SetzeParameter(bm->ints, bm->doubles);
    }
    FrischeLinienObjektAuf(o, mitParameter);
}

// The flags are read but not lowered here, so repeated calls hand the values over again for as
// long as a flag stays up. Block 1999 governs the maximum, block 2000 the parameters.
template <class T>
void QuirmInterpolationsInterface1::FrischeLinienObjektAuf(T& o, bool mitParameter)
{
    const ParameterBlock* bm = bloecke.Block(2000);
    if (bloecke.Block(1999)->geaendert)
        o.maximum = Maximalwert();
    if (mitParameter && bm->geaendert)
        o.SetzeParameter(bm->ints, bm->doubles);
}

// This line does its own first setup instead of using RichteLinienObjektEin, because its objects
// take the callbacks and the report interval one by one rather than a pointer to the monitor.
// Success returns 0; a failed selection leaves as a thrown int, so the caller must be ready to
// catch it.
int QuirmInterpolationsInterface1::WaehleFarbinterpolation(int art)
{
    const bool neu = Tausche(linie0xx, art, Neu0xx);
    BMFarbinterpolation000& o = *linie0xx.objekt;
    if (neu) {
        // Callbacks and interval are handed over at creation only. A callback changed later in the
        // monitor does not reach an existing object through this method.
        const AblaufUeberwachung& m = protokoll.monitor;
        // A null kind-2 callback leaves the kind-1 adapter in place.
        if (m.callback1 != nullptr)
            o.SetzeFortschrittsFunktion(&FortschrittsAdapter);
        if (m.callback2 != nullptr)
            o.SetzeFortschrittsFunktion2(m.callback2);
        o.meldeIntervall = m.interval;
        o.maximum = Maximalwert();
        const ParameterBlock* bm = bloecke.Block(2000);
        o.SetzeParameter(bm->ints, bm->doubles);
    }
    // Runs for reused objects too, which is how changed blocks reach an object whose kind stayed
    // the same.
    FrischeLinienObjektAuf(o, true);
    return 0;
}

int QuirmInterpolationsInterface1::WaehleFarbinterpolationD(int art)
{
    const bool neu = Tausche(linieD, art, NeuD);
    RichteLinienObjektEin(*linieD.objekt, neu, true);
    return 0;
}

int QuirmInterpolationsInterface1::WaehleFarbinterpolationG(int art)
{
    const bool neu = Tausche(linieG, art, NeuG);
    // The false keeps block 2000 away from the G objects; they receive the monitor and the
    // maximum.
    RichteLinienObjektEin(*linieG.objekt, neu, false);
    return 0;
}

int QuirmInterpolationsInterface1::WaehleFarbinterpolationH(int art)
{
    // The H objects take only int 9 of the block, their iteration count.
    const bool neu = Tausche(linieH, art, NeuH);
    RichteLinienObjektEin(*linieH.objekt, neu, true);
    return 0;
}
