#pragma once
// Green structure measure on a Bayer mosaic: at every pixel the weighted mean of the absolute
// checkerboard curvatures (five-tap diagonal crosses on green sites) around it.

#include "core/i2matrix.h"

#include "schachbrettkern.h"

#include <cstdint>

class SchachbrettFilter001 : protected SchachbrettZustand
{
public:
    SchachbrettFilter001();
    SchachbrettFilter001(const SchachbrettFilter001&) = delete;
    SchachbrettFilter001& operator=(const SchachbrettFilter001&) = delete;
    virtual ~SchachbrettFilter001() = default;

    // As SchachbrettFilter000::Start: 1 on a size mismatch or fewer than 4 rows or 6
    // columns (nothing written); 0.
    virtual int Start(int flag, const I2Matrix* ein, I2Matrix* aus);
    virtual int PruefeBilder(int flag);
    virtual int Erweiterung();
    virtual int SpiegelEnde(int position, int grenze, const std::int32_t* vorlage, std::int32_t* arbeit, int n);
    virtual int SpiegelAnfang(int position, const std::int32_t* vorlage, std::int32_t* arbeit, int n);
    virtual int BerechneOffsets(int n, const std::int32_t* dx, const std::int32_t* dy, std::int32_t* linear);
    // Sum over the sub-kernels of weight x (|curvature| >> tap shift), >> the final shift.
    virtual int KernA(const std::uint16_t* p);
    virtual int KernB(const std::uint16_t* p);
    virtual int FilterZeile(const std::uint16_t* ein, std::uint16_t* aus);
    // Kernel 0; other numbers change nothing. 0.
    virtual int SetzeKern(int nummer);

protected:
    // Sub-kernel centres: five around a checkerboard pixel (A), four around another (B).
    SchachbrettKern kernA;
    SchachbrettKern kernB;
    std::int32_t tapsProTeilkern = 5;
    std::int32_t tapGewichte[20] = {};
    std::int32_t tapShift = 3;
    std::int32_t teilkerneA = 5;
    std::int32_t teilGewichteA[20] = {};
    std::int32_t endShiftA = 3;
    std::int32_t teilkerneB = 4;
    std::int32_t teilGewichteB[20] = {};
    std::int32_t endShiftB = 2;

private:
    int Wert(const SchachbrettKern& k, int teilkerne, const std::int32_t* teilGewichte, int endShift,
             const std::uint16_t* p) const;
};
