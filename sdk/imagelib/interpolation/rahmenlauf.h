#pragma once
// One engine for every border frame of the facade: a core run on the aligned region, then
// border pieces run on mirrored work copies of windows around each edge, and zeroing or
// mirroring of the bands no piece computed. The frames differ only by the table row below.
#include "core/c3i1matrix.h"
#include "core/cbereich_offset.h"
#include "core/i2matrix.h"

#include <functional>

class QuirmInterpolationsInterface1;

// Plane or RGB outputs of a run.
struct RahmenAusgabe {
    I2Matrix* ebenen[3] = {};
    int anzahl = 0;             // 16-bit planes; 0 for 8-bit RGB
    C3I1Matrix* rgb = nullptr;
};

struct RahmenArt {
    enum class Klasse { R000, R001, R002, R003 };
    enum class Breite { Version, D, B001 };
    enum class Modus { Bayer, Einkanal, Hochbild, Hochbild64, B001 };
    Klasse klasse;
    Breite breite;
    Modus modus;
    bool demosaik;      // counted entries, stop at the first failure
    bool kernErgebnis;  // the core's result is the provisional result (A, F, B)
};

// The run of the frame's object: version, region, input, outputs.
using RahmenLauf = std::function<int(int, CBereich_Offset*, I2Matrix*, RahmenAusgabe&)>;
// The frame's piece operation: selector, version, region, input, outputs.
using RahmenStueck = std::function<int(int, int, CBereich_Offset*, I2Matrix*, RahmenAusgabe&)>;

int RahmenFuehreAus(QuirmInterpolationsInterface1& f, const RahmenArt& art, int version, CBereich_Offset* bereich,
                    I2Matrix* ein, RahmenAusgabe& aus, const RahmenLauf& kern, const RahmenStueck& stueck);
int RahmenStueckFuehreAus(QuirmInterpolationsInterface1& f, const RahmenArt& art, int seite, int version,
                          CBereich_Offset* bereich, I2Matrix* ein, RahmenAusgabe& aus, const RahmenLauf& lauf);
