#pragma once
// Pieces the chain lines share: the step log rule, the 20-cell description, the 8-bit table
// and the black-level fixed-point colour step.
#include <cstdint>
#include <memory>

class CTimeTable;
class DMatrix;

// Every run empties the log, adds "Start" with tag 0 and one entry with the next tag after each
// step that ran.
class Schrittprotokoll
{
public:
    explicit Schrittprotokoll(CTimeTable* log) : log_(log) {}
    // Empties the log and adds "Start" with tag 0.
    void Beginne();
    void Schritt(const char* label);

private:
    CTimeTable* log_;
    std::int32_t tag_ = 1;
};

// Joins up to 20 texts into 80-byte cells (the rest empty) and those into the caller's buffer.
void BeschreibungAusZellen(const char* const* texte, int anzahl, int zellen, std::int32_t capacity,
                           std::int32_t* length, char* buffer);

// A run's result: the first nonzero result of its steps.
inline void Zuerst(int& ergebnis, int schritt)
{
    if (ergebnis == 0)
        ergebnis = schritt;
}

// A variant's description: "name::", the title, the rule, the step cells, empty cells up to 20.
void VariantenBeschreibung(const char* name, const char* titel, const char* const* schritte, int anzahl,
                           std::int32_t capacity, std::int32_t* length, char* text);

// The rule of 78 hyphens the variants' descriptions carry as their third cell.
extern const char kBeschreibungsLinie[];

// 8-bit table from the output LUT: lut8[i] = (lut[i] * 255 + maximum / 2) / maximum. 1 without an
// output LUT (the old table stays); 0 without building anything for a maximum of 0 or below;
// -2 when the table cannot be allocated (the old one is gone).
int ErzeugeLut8(const std::uint16_t* lut, std::int32_t maximum, std::unique_ptr<std::uint16_t[]>& lut8);
// The three-part form: 3 (maximum + 1) entries, the value for 0, the 8-bit table, the value for
// the maximum; same results.
int ErzeugeLut8Dreiteilig(const std::uint16_t* lut, std::int32_t maximum, std::unique_ptr<std::uint16_t[]>& lut8);

// Black-level colour coefficients: k = 1024 M / (M - K) (1024 when M - K <= 0), c = trunc(k m).
void SchwarzwertKoeffizienten(const DMatrix& matrix, std::int32_t maximum, std::int32_t schwarz,
                              std::int32_t koeffizienten[9]);

// One pixel through those coefficients: inputs relative to the black level, sum >> 10, 0..M.
inline void SchwarzwertFarbe(const std::int32_t c[9], std::int32_t maximum, std::int32_t schwarz,
                             std::int32_t r, std::int32_t g, std::int32_t b, std::int32_t aus[3])
{
    r -= schwarz;
    g -= schwarz;
    b -= schwarz;
    for (int k = 0; k < 3; ++k) {
        const std::int64_t v = (static_cast<std::int64_t>(c[3 * k]) * r + static_cast<std::int64_t>(c[3 * k + 1]) * g +
                                static_cast<std::int64_t>(c[3 * k + 2]) * b) >> 10;
        aus[k] = static_cast<std::int32_t>(v < 0 ? 0 : (v > maximum ? maximum : v));
    }
}
