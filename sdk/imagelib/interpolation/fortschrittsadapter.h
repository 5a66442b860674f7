#pragma once
// Objects that report progress through a three-argument function (the 0xx demosaicing line,
// the sieve filters 006 and 007) reach the facade's kind-1 callback through one fixed adapter.
// It forwards to the facade whose operation runs on the calling thread; every operation that
// may run such an object marks itself for its duration, so nested facades stay apart.
class QuirmInterpolationsInterface1;

// Forwards (counter, total) to the kind-1 callback of the facade running on this thread; 0
// when there is none.
int FortschrittsAdapter(int zaehler, int gesamt, int dritter);
// The same for the kind-2 callback of the sieve filters, whose third argument is a pointer:
// forwards (counter, total, the facade's int argument).
int FortschrittsAdapter2(int zaehler, int gesamt, void* daten);

class AktiveFassade {
public:
    explicit AktiveFassade(QuirmInterpolationsInterface1* fassade);
    ~AktiveFassade();
    AktiveFassade(const AktiveFassade&) = delete;
    AktiveFassade& operator=(const AktiveFassade&) = delete;

    static QuirmInterpolationsInterface1* Aktuell();

private:
    QuirmInterpolationsInterface1* vorher_;
};
