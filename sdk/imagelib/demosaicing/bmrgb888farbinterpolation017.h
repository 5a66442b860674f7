#pragma once
// The 8-bit RGB variants. 017 owns the shared run and the green work plane; the variants differ
// in the arithmetic of one 2 x 2 block, which each class binds statically into the run.
#include "bmrgb888farbinterpolation000.h"

struct RGB888Block;

class BMRGB888Farbinterpolation017 : public BMRGB888Farbinterpolation000
{
public:
    BMRGB888Farbinterpolation017();
    ~BMRGB888Farbinterpolation017() override;
    int Start(const CBereich_Offset& bereich, const I2Matrix& mosaik, C3I1Matrix& ausgabe,
              const std::uint16_t* lut) override;
    // The base's geometry, then a zero-filled work plane; 2 when it cannot be allocated.
    int InitGeometrie() override;
    int Freigabe() override;
    int Randbreite() override;
    // The cursor steps with the work plane.
    int NaechsteIterationZeiger() override;
    int ZeilenAnfang() override;
    int NaechsterBlock() override;
    int NaechsteZeile() override;
    // Interpolates the 2 x 2 block at the block cursors.
    virtual int BlockInterpolation();

protected:
    // Every block of the area, with the variant's block bound statically.
    virtual void Bloecke(const RGB888Block& k);
    template <class Block>
    void BloeckeMit(const RGB888Block& k);
    template <class Block>
    void EinBlock();
    RGB888Block Konstanten() const;

    std::uint16_t* workPlane = nullptr;
    std::uint16_t* ebeneZeile = nullptr;
    std::uint16_t* ebeneBlock = nullptr;
};

#define KESTRIX_RGB888_VARIANTE(NAME, BASIS)                                                                           \
    class NAME : public BASIS                                                                                          \
    {                                                                                                                  \
    public:                                                                                                            \
        int BlockInterpolation() override;                                                                             \
                                                                                                                       \
    protected:                                                                                                         \
        void Bloecke(const RGB888Block& k) override;                                                                   \
    };

KESTRIX_RGB888_VARIANTE(BMRGB888Farbinterpolation018, BMRGB888Farbinterpolation017)

// Bilinear colours: the work plane is never touched, so the cursors step without it.
class BMRGB888Farbinterpolation019 : public BMRGB888Farbinterpolation017
{
public:
    int NaechsteIterationZeiger() override;
    int ZeilenAnfang() override;
    int NaechsterBlock() override;
    int NaechsteZeile() override;
    int BlockInterpolation() override;

protected:
    void Bloecke(const RGB888Block& k) override;
};

KESTRIX_RGB888_VARIANTE(BMRGB888Farbinterpolation020, BMRGB888Farbinterpolation019)
KESTRIX_RGB888_VARIANTE(BMRGB888Farbinterpolation021, BMRGB888Farbinterpolation019)
KESTRIX_RGB888_VARIANTE(BMRGB888Farbinterpolation022, BMRGB888Farbinterpolation019)
// 022 with its own inline loop; called alone, its block is 017's.
class BMRGB888Farbinterpolation022f : public BMRGB888Farbinterpolation017
{
protected:
    void Bloecke(const RGB888Block& k) override;
};

KESTRIX_RGB888_VARIANTE(BMRGB888Farbinterpolation023, BMRGB888Farbinterpolation019)

#undef KESTRIX_RGB888_VARIANTE

// Carries the left block's colour differences in locals and limits through its own table.
class BMRGB888Farbinterpolation023f : public BMRGB888Farbinterpolation019
{
public:
    BMRGB888Farbinterpolation023f();

protected:
    void Bloecke(const RGB888Block& k) override;

    std::uint8_t clampTable[1024];
    const std::uint8_t* clampMiddle;
};
