#pragma once
// A stand-in for the cluster defect search that keeps its contract: it empties the list
// through slot 10, takes the correlation length, sets the image size and turns every
// nonzero mark into a point defect. It remembers what it was given.

#include "core/ablaufueberwachung.h"
#include "core/cblemishpixel2.h"
#include "core/clustersuche.h"
#include "core/i2matrix.h"

#include <memory>
#include <vector>

struct ClusterSucheProtokoll
{
    int erzeugt = 0;
    int zerstoert = 0;
    AblaufUeberwachung* monitor = nullptr;
    std::int32_t korrelationslaenge = -1;
    std::vector<std::uint16_t> bild;
    std::int32_t zeilen = 0;
    std::int32_t spalten = 0;
    bool wirft = false;
};

inline ClusterSucheProtokoll& Protokoll()
{
    static ClusterSucheProtokoll protokoll;
    return protokoll;
}

class ClusterSucheDouble : public ClusterSucheZugang
{
public:
    ~ClusterSucheDouble() override { ++Protokoll().zerstoert; }

    void Grenzen(std::int32_t grenzen[5]) const override
    {
        for (int k = 0; k < 5; ++k)
            grenzen[k] = 10000;
    }

    int Markierung(const I2Matrix* bild, CBlemishPixel2* liste) override
    {
        ClusterSucheProtokoll& p = Protokoll();
        liste->Clear();
        p.korrelationslaenge = liste->Korrelationslaenge;
        liste->Zeilenanzahl = bild->rows;
        liste->Spaltenanzahl = bild->columns;
        p.zeilen = bild->rows;
        p.spalten = bild->columns;
        const std::size_t n = static_cast<std::size_t>(bild->rows) * static_cast<std::size_t>(bild->columns);
        p.bild.assign(bild->pixels, bild->pixels + n);
        if (p.wirft)
            throw std::int32_t{77};
        for (std::int32_t r = 0; r < bild->rows; ++r)
            for (std::int32_t c = 0; c < bild->columns; ++c)
                if (bild->pixels[static_cast<std::size_t>(r) * static_cast<std::size_t>(bild->columns) + static_cast<std::size_t>(c)])
                    liste->points.Add(r, c);
        liste->pointCount = liste->points.count;
        return 0;
    }

    static std::unique_ptr<ClusterSucheZugang> Erzeuge(AblaufUeberwachung* monitor)
    {
        ++Protokoll().erzeugt;
        Protokoll().monitor = monitor;
        return std::make_unique<ClusterSucheDouble>();
    }
};

// Installs the double for the lifetime of the object.
class MitClusterSuche
{
public:
    MitClusterSuche()
    {
        Protokoll() = ClusterSucheProtokoll();
        vorher_ = SetzeClusterSucheFabrik(&ClusterSucheDouble::Erzeuge);
    }
    ~MitClusterSuche() { SetzeClusterSucheFabrik(vorher_); }

private:
    ClusterSucheFabrik vorher_ = nullptr;
};
