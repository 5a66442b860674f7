#pragma once

#include "cblemishpixel1.h"

class CBlemishPixelPur;
struct I2Matrix;

// Third generation, the list in use: adds double columns (columns c and c + 1) and the
// correlation length, the distance in rows up to which marks of one column are joined
// when two lists are merged.
//
// The merges through a marker image and the entry estimate run the cluster defect
// search (clustersuche.h); should its factory yield none they answer kNotAvailable and
// change nothing.
class CBlemishPixel2 : public CBlemishPixel1
{
public:
    explicit CBlemishPixel2(std::int32_t capacityHint);
    ~CBlemishPixel2() override;

    int SortiereUndBereinige() override;
    int SchreibeDatei(std::string fileName, std::string folder) override;
    int LeseDatei(std::string fileName, std::string folder) override;
    int LeseBinaer(std::int32_t wordCount, const std::uint16_t* words) override;
    int SchreibeBinaer(std::int32_t capacity, std::uint16_t* words) override;
    int Clear() override;
    // A/L1 + 2 A/L2 + 2 A/L3 + A/L4 + A/L5 over the cluster search's limits (A = rows x
    // columns); kNotAvailable when no search can be created.
    std::int32_t MaxDefektAnzahl(std::int32_t rows, std::int32_t columns) override;

    // Merges a double-column list (column-major offsets). Returns the new count.
    virtual std::int32_t SetzeDoppelSpalten(const PunktWertListe* doubleColumns);
    // Paints both lists into a marker image and lets the cluster search rebuild this list
    // from it: 1; -1 when the image sizes differ or memory is short.
    virtual int VereinigeUeberMarkierung(const CBlemishPixel2* other);
    // As VereinigeUeberMarkierung, closing vertical gaps before the search: 0; 1 when the
    // image sizes differ; -1 when memory is short. An integer exception of the search is
    // passed on after the search and the image have been released.
    virtual int VereinigeUeberSuche(const CBlemishPixel2* other);

    // Paints the list into a 16-bit marker image: points, columns, rows, clusters (box
    // pixels outside the mask get the background when it is 0 or more), double columns.
    // Entries that do not lie wholly inside the image are skipped. 1.
    int ZeichneMarkierung(I2Matrix* image, std::int32_t pointValue, std::int32_t columnValue, std::int32_t rowValue,
                          std::int32_t clusterValue, std::int32_t background) const;
    // Fills a plain defect list (cleared first) with the entries of this one. 0.
    int KopiereNachPur(CBlemishPixelPur* target) const;
    // The column list the binning steps around: target cleared, its image size set to rows
    // and columns, then every column entry and, per double column at c, the entries c and
    // c + 1 with that entry's two values. target may be this list. Returns target's count.
    std::int32_t AlsPunktliste(CBlemishPixel2* target, std::int32_t rows, std::int32_t columns) const;

    std::int32_t Korrelationslaenge = 8;
    std::int32_t doubleColumnCount = 0;
    PunktWertListe doubleColumns{100};

protected:
    DefektListenSicht Sicht();

private:
    int VereinigeUeberBild(const CBlemishPixel2* other, bool lueckenSchliessen);
};
