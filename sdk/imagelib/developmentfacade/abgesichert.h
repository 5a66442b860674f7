#pragma once

#include <new>

// Runs an entry's work: a thrown int is its result (the facades' convention), a failed
// allocation answers 6.
template <class Arbeit>
int Abgesichert(Arbeit arbeit)
{
    try {
        return arbeit();
    } catch (int e) {
        return e;
    } catch (const std::bad_alloc&) {
        return 6;
    }
}
