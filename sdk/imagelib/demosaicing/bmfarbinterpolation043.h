#pragma once
// Version 2044: 017 without the second-derivative terms, every clamp a table read. The table
// is fixed at construction (1 .. 16383); a maximum set later does not change it.

#include "bmfarbinterpolation017.h"

class BMFarbinterpolation043 : public BMFarbinterpolation017
{
public:
    static constexpr int kTabellenLaenge = 16384;

    BMFarbinterpolation043();

    int BlockInterpolation() override;
    static void Block(const std::uint16_t* tabelle, const BlockSchritte& s, const std::uint16_t* m,
                      std::uint16_t* p1, std::uint16_t* p2, std::uint16_t* p3);

    // Below the minimum, clamp range, above the maximum; `tabelle` points at the middle one.
    std::uint16_t tabellen[3 * kTabellenLaenge] = {};
    const std::uint16_t* tabelle = nullptr;

protected:
    void Durchlauf() override;
};
