#pragma once

// Keeps the first nonzero answer of a stage's calls, so a stage that goes on after a failed
// call still reports it.
struct ErsterFehler
{
    int wert = 0;
    ErsterFehler& operator<<(int ergebnis)
    {
        if (wert == 0)
            wert = ergebnis;
        return *this;
    }
};
