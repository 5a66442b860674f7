#pragma once
// Four OpenMP workers for a test's lifetime, so that strip runs go parallel whatever the machine,
// and one for the serial form they are held against.

#include "core/streifenlauf.h"

#include <omp.h>

namespace testhilfe
{

inline int Unbekannt() { return -1; }

// Four workers without dynamic adjustment for the test's lifetime, the caller's settings after;
// the machine's load unknown, so that the team does not depend on it.
class VierArbeiter
{
public:
    explicit VierArbeiter(int (*laufende)() = Unbekannt) : dynamisch(omp_get_dynamic()), anzahl(omp_get_max_threads())
    {
        omp_set_dynamic(0);
        omp_set_num_threads(4);
        SetzeLaufendeAufgabenQuelle(laufende);
    }
    ~VierArbeiter()
    {
        SetzeLaufendeAufgabenQuelle(nullptr);
        omp_set_dynamic(dynamisch);
        omp_set_num_threads(anzahl);
    }
    VierArbeiter(const VierArbeiter&) = delete;
    VierArbeiter& operator=(const VierArbeiter&) = delete;

private:
    int dynamisch;
    int anzahl;
};

// One worker for the scope: the serial form a strip run is held against; the caller's count after.
class EinArbeiter
{
public:
    EinArbeiter() : anzahl(omp_get_max_threads()) { omp_set_num_threads(1); }
    ~EinArbeiter() { omp_set_num_threads(anzahl); }
    EinArbeiter(const EinArbeiter&) = delete;
    EinArbeiter& operator=(const EinArbeiter&) = delete;

private:
    int anzahl;
};

}  // namespace testhilfe
