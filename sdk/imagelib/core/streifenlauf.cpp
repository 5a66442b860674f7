#include "streifenlauf.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <exception>
#include <utility>

#include <fcntl.h>
#include <omp.h>
#include <unistd.h>

namespace {

void FangeErste(const StreifenKoerper& koerper, int i, std::exception_ptr& erster)
{
    try
    {
        koerper(i);
    }
    catch (...)
    {
#pragma omp critical(kestrix_streifenlauf_fehler)
        {
            if (!erster)
                erster = std::current_exception();
        }
    }
}

// The fourth field of /proc/loadavg, "running/total".
int KernelZaehltLaufende()
{
    const int fd = ::open("/proc/loadavg", O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return -1;
    char text[128];
    const ssize_t n = ::read(fd, text, sizeof text - 1);
    ::close(fd);
    if (n <= 0)
        return -1;
    text[n] = '\0';
    const char* p = text;
    for (int feld = 0; feld < 3; ++feld)
    {
        while (*p != '\0' && *p != ' ')
            ++p;
        while (*p == ' ')
            ++p;
    }
    char* ende = nullptr;
    const long laufende = std::strtol(p, &ende, 10);
    return ende != p && *ende == '/' && laufende > 0 ? static_cast<int>(laufende) : -1;
}

std::atomic<int (*)()> laufendeQuelle{nullptr};

// Reading the count costs about 7 us; the runs of one frame share a reading.
std::atomic<long long> gelesenUmNs{0};
std::atomic<int> gelesen{-1};

long long JetztNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// The processors this process may run on. OpenMP asks the kernel for the affinity mask at every
// call (about 1.3 us), which would cost a small frame's run more than its work: asked once.
int Prozessoren()
{
    static const int anzahl = omp_get_num_procs();
    return anzahl;
}

// Workers a run can start now: the calling thread and one per core on which nothing else runs;
// no limit when the count is unknown.
int BereiteArbeiter(int gewuenscht)
{
    const int laufende = LaufendeAufgaben();
    if (laufende < 1)
        return gewuenscht;
    return std::min(gewuenscht, 1 + std::max(0, Prozessoren() - laufende));
}

}  // namespace

int LaufendeAufgaben()
{
    if (int (*quelle)() = laufendeQuelle.load(std::memory_order_acquire))
        return quelle();
    const long long jetzt = JetztNs();
    if (jetzt - gelesenUmNs.load(std::memory_order_relaxed) < 1000000)
        return gelesen.load(std::memory_order_relaxed);
    const int anzahl = KernelZaehltLaufende();
    gelesen.store(anzahl, std::memory_order_relaxed);
    gelesenUmNs.store(jetzt, std::memory_order_relaxed);
    return anzahl;
}

void SetzeLaufendeAufgabenQuelle(int (*quelle)())
{
    laufendeQuelle.store(quelle, std::memory_order_release);
}

double WeckKostenNs(int arbeiter)
{
    // Measured at load 40: 16 us for 2 workers, 39 for 4, 56 for 6, 82 for 8.
    constexpr double kNsProArbeiter = 10000.0;
    return arbeiter > 1 ? kNsProArbeiter * arbeiter : 0.0;
}

bool LohntParallelLauf(StreifenAufwand aufwand, int arbeiter)
{
    if (arbeiter <= 1)
        return false;
    if (aufwand.pixel < 0)
        return true;
    const double seriellNs = static_cast<double>(aufwand.pixel) * aufwand.nsProPixel;
    return seriellNs * (arbeiter - 1) > WeckKostenNs(arbeiter) * arbeiter;
}

int LaufArbeiter(int hoechstens, StreifenAufwand aufwand)
{
    int arbeiter = std::min(hoechstens, omp_get_max_threads());
    // Only a run worth waking the workers asks how many cores are free.
    if (LohntParallelLauf(aufwand, arbeiter))
        arbeiter = BereiteArbeiter(arbeiter);
    return LohntParallelLauf(aufwand, arbeiter) ? arbeiter : 1;
}

void StreifenLauf(int anzahl, bool seriell, StreifenKoerper koerper, bool dynamisch, int maxArbeiter,
                  StreifenAufwand aufwand)
{
    // Never more workers than strips: with the static schedule each strip goes to the same
    // worker as in a full team, and no idle worker holds up the end of the loop.
    const int arbeiter = seriell ? 1 : LaufArbeiter(maxArbeiter > 0 ? std::min(anzahl, maxArbeiter) : anzahl, aufwand);
    StreifenLaufMit(anzahl, arbeiter, std::move(koerper), dynamisch);
}

void StreifenLaufMit(int anzahl, int arbeiter, StreifenKoerper koerper, bool dynamisch)
{
    arbeiter = std::min(arbeiter, anzahl);
    // One strip would land on the calling thread anyway (static schedule, first worker).
    if (arbeiter <= 1)
    {
        for (int i = 0; i < anzahl; ++i)
            koerper(i);
        return;
    }
    std::exception_ptr erster;
    if (dynamisch)
    {
#pragma omp parallel for schedule(dynamic, 1) num_threads(arbeiter)
        for (int i = 0; i < anzahl; ++i)
            FangeErste(koerper, i, erster);
    }
    else
    {
#pragma omp parallel for schedule(static) num_threads(arbeiter)
        for (int i = 0; i < anzahl; ++i)
            FangeErste(koerper, i, erster);
    }
    if (erster)
        std::rethrow_exception(erster);
}

ZeilenStreifen ZeilenStreifenJetzt(int zeilen, StreifenAufwand aufwand, int jeArbeiter)
{
    const int hoechstens = ZeilenStreifenAnzahl(zeilen, jeArbeiter);
    const int arbeiter = hoechstens > 1 ? LaufArbeiter(hoechstens, aufwand) : 1;
    if (arbeiter <= 1)
        return {1, 1};
    return {std::min(hoechstens, arbeiter * std::max(jeArbeiter, 1)), arbeiter};
}

int ZeilenStreifenAnzahl(int zeilen, int jeArbeiter)
{
    // Inside a strip of an outer run (the facade's strip route) no team can start: one strip.
    if (omp_in_parallel())
        return 1;
    return std::max(1, std::min(zeilen, omp_get_max_threads() * std::max(jeArbeiter, 1)));
}
