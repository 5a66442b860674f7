#pragma once
// Flicker search over the three colour planes of a four-shot sensor-shift image: a
// defective sensor pixel shows in one plane only, as a narrow peak or dip. Extrema along
// rows and columns are counted with one weight per colour (red 1, green 4, blue 16); a
// pixel that exactly one colour marks in both directions is found.

#include "core/ctimetable.h"
#include "core/i2matrix.h"

#include <cstdint>

class CBereich;
class CBlemishPixel2;

class Blemish4ShotBlinkerSuche000
{
public:
    Blemish4ShotBlinkerSuche000() = default;
    Blemish4ShotBlinkerSuche000(const Blemish4ShotBlinkerSuche000&) = delete;
    Blemish4ShotBlinkerSuche000& operator=(const Blemish4ShotBlinkerSuche000&) = delete;
    virtual ~Blemish4ShotBlinkerSuche000();

    // All three runs: 0; 2 when the work images cannot be allocated (freed again, nothing
    // written); 8 when the planes differ in size, the region does not lie inside them or
    // the output image differs from the region's size (nothing written).
    // Adds the increment to the count image at each found pixel.
    virtual int Start(const CBereich* region, const I2Matrix* rot, const I2Matrix* gruen, const I2Matrix* blau,
                      I2Matrix* zaehlbild);
    // Replaces the list's points by the found pixels, relative to the region; the list takes
    // the region's size.
    virtual int StartMitListe(const CBereich* region, const I2Matrix* rot, const I2Matrix* gruen,
                              const I2Matrix* blau, CBlemishPixel2* liste);
    // Writes H + 2 V of the marking for every region pixel.
    virtual int Diagnosebild(const CBereich* region, const I2Matrix* rot, const I2Matrix* gruen, const I2Matrix* blau,
                             I2Matrix* aus);
    // Factor, shift and increment from block ints 18, 19, 20; the shift is kept to 0..30. 1.
    virtual int SetzeParameter(const std::int32_t* block);
    virtual int HoleParameter(std::int32_t* block) const;

    const CTimeTable& ZeitTabelle() const { return zeitTabelle_; }

    std::int32_t faktor = 20;
    std::int32_t shift = 4;
    std::int32_t inkrement = 2;

private:
    enum class Ziel { Zaehlbild, Liste, Diagnose };
    int Lauf(Ziel ziel, const char* startLabel, const CBereich* region, const I2Matrix* rot, const I2Matrix* gruen,
             const I2Matrix* blau, I2Matrix* bild, CBlemishPixel2* liste);
    const I2Matrix& ArbeitsbildWaehlen(const I2Matrix& ebene);
    // False when an image cannot be allocated.
    bool Initialisierung();
    void Freigabe();
    void Protokoll(const char* label, std::int32_t tag);

    const CBereich* region_ = nullptr;
    std::int32_t zeilen_ = 0, spalten_ = 0;
    std::int32_t regionZeilen_ = 0, regionSpalten_ = 0;
    I2Matrix h_, v_, kopie_, t_;
    CTimeTable zeitTabelle_;
};
