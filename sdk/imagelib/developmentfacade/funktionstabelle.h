#pragma once

// The numbered processing functions of the development facade: names, classes,
// pipeline indices and the owners of ISO tables. Constant data, safe from any thread.
namespace funktionstabelle {

constexpr int kAnzahlFunktionen = 118;
constexpr int kNameLaenge = 42;  // longest name plus its terminating zero

extern const char* const kNamen[kAnzahlFunktionen];  // null for the unnamed numbers
extern const signed char kKlassen[kAnzahlFunktionen];

// Name of function nummer into name (at least kNameLaenge characters).
void Name(int nummer, char* name);
// Number of a known name, -1 for check names and unknown texts.
int Nummer(const char* name);
// Class 0..16, -1 outside 0..117.
int Klasse(int nummer);
// Pipeline index of the function's class, -1 when no pipeline holds it.
int PipelineIndex(int nummer);
// 1 for the seventeen owners of an ISO table, -1 otherwise.
int HatIsoTabelle(int nummer);

}  // namespace funktionstabelle
