#pragma once
// Cluster defect search with direction sorting (the default line): the marks go into a
// marker image with a border of m pixels, every mark is classified by the directions in
// which it has marked neighbours, and six sort passes take out points, rows, columns and
// double columns before the remaining marks are gathered into clusters. The margin and
// the direction lengths come from the list's correlation length.

#include "blemishclustersuche3.h"

class BlemishClusterSuche4 : public BlemishClusterSuche3
{
public:
    explicit BlemishClusterSuche4(AblaufUeberwachung* monitor);

    std::int32_t FortschrittsSchritte(std::int32_t rows, std::int32_t columns) const override;
    // The five divisors the defect lists weigh: direction, point-and-row, column and
    // cluster passes, then the marking.
    void Grenzen(std::int32_t grenzen[5]) const;

    std::int32_t teilerRichtung = 10000;
    std::int32_t teilerPunktZeile = 10000;
    std::int32_t teilerSpalte = 10000;
    std::int32_t teilerSortCluster = 10000;

protected:
    std::int32_t Marge(const CBlemishPixel2& defekte) const override;
    bool MitRand() const override { return true; }
    void Auswertung(bool ausStart) override;
    void Protokoll(const char* format) override;
    bool MitKartenFortschritt() const override { return true; }

    void Sortierung();
    void RichtungsMarkierungAlle();
    void PunktZeilenSort();
    void SpaltenSort();
    void RichtungsMarkierungHalb();
    void DoppelspaltenSort();
    // 1 when a marker at distance 1..n-1 along +schritt or -schritt is set (0 for n < 2).
    int NachbarnBeidseitig(const std::uint8_t* pos, std::int64_t schritt, std::int32_t n) const;
    // 2 when one at distance 2..n-1 along +schritt is set, else 1 when the adjacent one is.
    int NachbarnEinseitig(const std::uint8_t* pos, std::int64_t schritt, std::int32_t n) const;

private:
    // Columns visited by the column-wise passes: all but the last m.
    std::int32_t SpaltenLauf() const { return std::max(spalten_ - m, 0); }
};
