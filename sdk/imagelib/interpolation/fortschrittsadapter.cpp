/*
 * Progress functions that carry no facade pointer find their facade through a thread-local
 * pointer, which AktiveFassade sets on construction and restores on destruction.
 */
#include "interpolation/fortschrittsadapter.h"

#include "interpolation/quirminterpolationsinterface1.h"

namespace {

thread_local QuirmInterpolationsInterface1* tAktiv = nullptr;

} // namespace

int FortschrittsAdapter(int zaehler, int gesamt, int)
{
    QuirmInterpolationsInterface1* f = tAktiv;
    if (f == nullptr || f->protokoll.monitor.callback1 == nullptr)
        return 0;
    return f->protokoll.monitor.callback1(zaehler, gesamt);
}

int FortschrittsAdapter2(int zaehler, int gesamt, void*)
{
    QuirmInterpolationsInterface1* f = tAktiv;
    if (f == nullptr || f->protokoll.monitor.callback2 == nullptr)
        return 0;
    return f->protokoll.monitor.callback2(zaehler, gesamt, f->protokoll.monitor.intArgument);
}

// Remembering the previous pointer lets markers nest; they must end in reverse order, on the
// thread that created them.
AktiveFassade::AktiveFassade(QuirmInterpolationsInterface1* fassade) : vorher_(tAktiv) { tAktiv = fassade; }

AktiveFassade::~AktiveFassade() { tAktiv = vorher_; }

QuirmInterpolationsInterface1* AktiveFassade::Aktuell() { return tAktiv; }
