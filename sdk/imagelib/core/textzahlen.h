#pragma once
// Numbers in the library's text files, independent of the process locale.

#include <cstdint>
#include <string>
#include <string_view>

// Appends the value as "%d" does.
void HaengeGanzzahlAn(std::string* text, std::int64_t wert);
// Appends the value as "%lf" in the C locale does: fixed point, six decimals.
void HaengeDoubleAn(std::string* text, double wert);

// Reads a decimal integer at pos as "%d" does: leading white space skipped, optional sign,
// at least one digit; values beyond the int32 range are clamped. On success pos moves
// behind the number.
bool LeseGanzzahl(std::string_view text, std::size_t* pos, std::int32_t* wert);
// Reads a real number at pos as "%lf" in the C locale does.
bool LeseDouble(std::string_view text, std::size_t* pos, double* wert);
