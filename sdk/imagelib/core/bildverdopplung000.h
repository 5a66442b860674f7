#pragma once
// 2x enlargement with detail gain: each input pixel lands on the top-left of its 2 x 2 block;
// the three interpolated places get the plain mean plus gain x (mean - the same mean over
// row- and column-smoothed copies) >> shift, clipped to 0..maximum. The last input row and
// column are widened by copies and plain means.

#include "core/i2matrix.h"

#include <cstdint>

class BildVerdopplung000
{
public:
    BildVerdopplung000() = default;
    BildVerdopplung000(const BildVerdopplung000&) = delete;
    BildVerdopplung000& operator=(const BildVerdopplung000&) = delete;
    virtual ~BildVerdopplung000();

    // 0; -1 when aus is more than twice ein in either direction, 2 when a work image cannot
    // be allocated (aus untouched in both cases). An aus smaller than twice ein receives the
    // part of the full result that lies inside it.
    virtual int Start(int maximum, const I2Matrix* ein, I2Matrix* aus);
    // Checks the sizes (-1) and creates the smoothed copies at the input's size (2). 0.
    virtual int Init();
    // Frees the work images. 0.
    virtual int Freigabe();
    // The enlargement from the smoothed copies. -1 on the size check; 0.
    virtual int Verdoppeln(int maximum);
    // prm[0] gain, prm[1] shift. 1.
    virtual int SetzePrm(const std::int32_t* prm);
    virtual int HolePrm(std::int32_t* prm);

protected:
    // Init and both smoothing passes; the run's code (0, -1, 2), work images freed on failure.
    int BereiteKopienVor();
    bool ZuGross() const;

    const I2Matrix* eingabe = nullptr;
    I2Matrix* ausgabe = nullptr;
    I2Matrix zeilenGeglaettet;
    I2Matrix spaltenGeglaettet;
    std::int32_t Verstaerkung = 1;
    std::int32_t Schiebung = 0;

private:
    // Two output rows of twice the input width, for outputs that do not hold them whole.
    std::uint16_t* zeilenPuffer = nullptr;
};
