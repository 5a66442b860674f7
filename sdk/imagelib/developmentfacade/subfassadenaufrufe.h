/*
 * Gives the owners' differently named parameter methods one set of names, chosen by the static
 * type of the first argument. Code written once with aufrufe::Hole or aufrufe::Lade thus reaches
 * the right member at compile time. The functions keep no state, pass family, set number, arrays
 * and list straight on, and return the owner's result unchanged.
 */
#pragma once
// The development facade's calls into the sub-facades, under the owners' own names: one
// overload per owner for each parameter-block operation, so the routing can treat every
// owner alike. Function 49's owner is the facade itself (its block 6001).

#include "colour/quirmfarbmanagementinterface1.h"
#include "colour/quirmfarbtransformationsinterface1.h"
#include "developmentfacade/bildentwicklunginterface1.h"
#include "developmentfacade/piezoscanzugang.h"
#include "general/bildalgorithmeninterface1.h"
#include "interpolation/quirminterpolationsinterface1.h"

namespace aufrufe {

// Set values into a family.
inline int Setze(BildAlgorithmenInterface1& f, int familie, const int* i, const double* d)
{
    return f.SetzePrm(familie, i, d);
}
// The interpolation facade takes non-const arrays but only reads them.
inline int Setze(QuirmInterpolationsInterface1& f, int familie, const int* i, const double* d)
{
    // Casting const away is allowed as long as nothing is written through the pointers; writing to
    // data defined const would be undefined behaviour.
    return f.SetzeParameter(familie, const_cast<int*>(i), const_cast<double*>(d));
}
inline int Setze(QuirmFarbtransformationsInterface1& f, int familie, const int* i, const double* d)
{
    return f.SetzeParameter(familie, i, d);
}
// Takes the abstract interface, so an adapter object binds here through its base class.
inline int Setze(PiezoScanZugang& f, int familie, const int* i, const double* d)
{
    return f.SetzeParameter(familie, i, d);
}
// Setze has no template, so an owner of a new type needs its own overload or the call does not
// compile.
inline int Setze(BildEntwicklungInterface1& f, int familie, const int* i, const double* d)
{
    return f.SetzeParameter(familie, i, d);
}

// Copy a family's values out.
inline int Hole(BildAlgorithmenInterface1& f, int familie, int* i, double* d) { return f.HolePrm(familie, i, d); }
// Serves the owners whose member is called HoleParameter. For a BildAlgorithmenInterface1 both
// functions match equally and the non-template wins; an argument of a derived type would pick this
// template instead, since it needs no conversion.
template <class Fassade>
int Hole(Fassade& f, int familie, int* i, double* d)
{
    return f.HoleParameter(familie, i, d);
}

// Gives the counts to allocate before Hole, which gets no lengths.
inline int Groesse(BildAlgorithmenInterface1& f, int familie, int* i, int* d) { return f.PrmGroesse(familie, i, d); }
template <class Fassade>
int Groesse(Fassade& f, int familie, int* i, int* d)
{
    return f.HoleParameterGroesse(familie, i, d);
}

inline int Name(BildAlgorithmenInterface1& f, int familie, char* name) { return f.HolePrmName(familie, name); }
// Templates may be defined in several translation units, so inline is needed just on the plain
// functions.
template <class Fassade>
int Name(Fassade& f, int familie, char* name)
{
    return f.HoleParameterName(familie, name);
}

inline int Benenne(BildAlgorithmenInterface1& f, int familie, const char* name)
{
    return f.SetzePrmName(familie, name);
}
template <class Fassade>
int Benenne(Fassade& f, int familie, const char* name)
{
    return f.SetzeParameterName(familie, name);
}

// List storage of a family's set.
inline int Speichere(BildAlgorithmenInterface1& f, int familie, int satz, ProzessPrmListe2* liste)
{
    return f.SpeicherePrm(familie, satz, liste);
}
template <class Fassade>
int Speichere(Fassade& f, int familie, int satz, ProzessPrmListe2* liste)
{
    return f.SpeichereParameterInListe(familie, satz, liste);
}

inline int Lade(BildAlgorithmenInterface1& f, int familie, int satz, ProzessPrmListe2* liste)
{
    return f.LadePrm(familie, satz, liste);
}
template <class Fassade>
int Lade(Fassade& f, int familie, int satz, ProzessPrmListe2* liste)
{
    return f.LadeParameterAusListe(familie, satz, liste);
}

inline int Loesche(BildAlgorithmenInterface1& f, int familie, int satz, ProzessPrmListe2* liste)
{
    return f.LoeschePrm(familie, satz, liste);
}
// This owner's member says In where the template says Aus; without the overload the template would
// be chosen and call LoescheParameterAusListe.
inline int Loesche(QuirmInterpolationsInterface1& f, int familie, int satz, ProzessPrmListe2* liste)
{
    return f.LoescheParameterInListe(familie, satz, liste);
}
template <class Fassade>
int Loesche(Fassade& f, int familie, int satz, ProzessPrmListe2* liste)
{
    return f.LoescheParameterAusListe(familie, satz, liste);
}

// kapazitaet travels with saetze, so the owner learns how much room the array has.
inline int Saetze(BildAlgorithmenInterface1& f, int familie, int kapazitaet, int* anzahl, int* saetze,
                  ProzessPrmListe2* liste)
{
    return f.PrmSatzListe(familie, kapazitaet, anzahl, saetze, liste);
}
// Needed for the same reason as the Loesche overload: the template would call HoleParameterSaetze.
inline int Saetze(QuirmInterpolationsInterface1& f, int familie, int kapazitaet, int* anzahl, int* saetze,
                  ProzessPrmListe2* liste)
{
    return f.HoleSatzNummernAusListe(familie, kapazitaet, anzahl, saetze, liste);
}
template <class Fassade>
int Saetze(Fassade& f, int familie, int kapazitaet, int* anzahl, int* saetze, ProzessPrmListe2* liste)
{
    return f.HoleParameterSaetze(familie, kapazitaet, anzahl, saetze, liste);
}

}  // namespace aufrufe
