#pragma once
// How the facade's run operations read their callees' results: no int leaves an operation,
// callees whose success is 1 report 0, and the first failure met is kept.
#include <new>

// A callee's success value 1 becomes 0; every other value is a failure and passed on.
inline int AusEins(int r)
{
    return r == 1 ? 0 : r;
}

// Keeps the first failure met.
inline void Merke(int& erster, int r)
{
    if (erster == 0)
        erster = r;
}

// Runs f, turning a thrown int (a cancel) into the result and an allocation failure into 2.
template <class F>
int OhneWurf(F&& f)
{
    try {
        return f();
    } catch (int abbruch) {
        return abbruch;
    } catch (const std::bad_alloc&) {
        return 2;
    }
}
