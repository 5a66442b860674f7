#pragma once
// SchachbrettFilter002 with kernel set B written out tap by tap (valid with set B only).

#include "schachbrettfilter002.h"

class SchachbrettFilter004 : public SchachbrettFilter002
{
public:
    // Set A, then set B, then the pointer table.
    SchachbrettFilter004();

    // As SchachbrettFilter002's run; the middle row pairs run in strips, each with its own
    // copies of the kernels and of the pointer table, since every row reads only the input.
    int Start(int phase, const I2Matrix* ein, I2Matrix* aus) override;

    int KernFarbe(const std::uint16_t* p) override;
    int KernGegenfarbe(const std::uint16_t* p) override;
    int KernGruenHorizontal(const std::uint16_t* p) override;
    int KernGruenVertikal(const std::uint16_t* p) override;
    int FilterFarbzeile(const std::uint16_t* ein, std::uint16_t* aus) override;
    int FilterGegenfarbzeile(const std::uint16_t* ein, std::uint16_t* aus) override;
    // Points into the linear offsets: colour kernel 0-3 and 5-8, opposite 0-3, horizontal
    // green 0-5, vertical green 0-5. 0.
    virtual int InitZeiger();

private:
    // The kernels a row reads and the pointer table into their offsets.
    struct Kerne
    {
        SchachbrettKern farbe, gegenfarbe, gruenHorizontal, gruenVertikal;
        const std::int32_t* zeiger[24];
    };

    // Points z into the linear offsets of the four kernels, as InitZeiger does for the members.
    static void Zeigertabelle(const SchachbrettKern& farbe, const SchachbrettKern& gegenfarbe,
                              const SchachbrettKern& gruenHorizontal, const SchachbrettKern& gruenVertikal,
                              const std::int32_t** z);
    static int Farbe(const std::int32_t* const* z, const SchachbrettKern& k, const std::uint16_t* p);
    static int Gegenfarbe(const std::int32_t* const* z, const SchachbrettKern& k, const std::uint16_t* p);
    static int GruenHorizontal(const std::int32_t* const* z, const SchachbrettKern& k, const std::uint16_t* p);
    static int GruenVertikal(const std::int32_t* const* z, const SchachbrettKern& k, const std::uint16_t* p);
    // A middle row pair y, y + 1 with the kernels and flags given; spuren: its middle pairs in
    // vector lanes.
    void Zeilenpaar(const I2Matrix* ein, I2Matrix* aus, int y, Kerne& k, bool& startFarbe, bool& endeFarbe,
                    bool spuren) const;

    const std::int32_t* zeiger[24] = {};
};
