#pragma once
// The first cluster defect search (facade version 7): the running-mean row marking of the
// cluster searches on the image without its 3-pixel border, clusters closed by shape into
// points, columns and rows; no progress, no log, no coverage check, no double columns.
// Points, columns and rows are appended to what the list holds.

#include "clustersammler.h"
#include "zeilenstatistik.h"

#include <cstdint>

class CBlemishPixel2;
struct I2Matrix;

class BlemishClusterSuche1
{
public:
    static constexpr std::int32_t kRand = 3;

    BlemishClusterSuche1() = default;
    BlemishClusterSuche1(const BlemishClusterSuche1&) = delete;
    BlemishClusterSuche1& operator=(const BlemishClusterSuche1&) = delete;
    virtual ~BlemishClusterSuche1() = default;

    // 1; 2 when the marker image cannot be allocated or the image is unusable (lists
    // unchanged).
    virtual int Start(const I2Matrix* bild, CBlemishPixel2* defekte);
    // Factors from doubles 2..5 in percent. 1.
    virtual int SetzeParameter(const std::int32_t* ints, const double* doubles);
    virtual int HoleParameter(std::int32_t* ints, double* doubles) const;

    double w = 0.8;
    ClusterFaktoren faktoren;
    std::int32_t m = 8;

private:
    void MarkiereZeile(const std::uint16_t* zeile, std::uint8_t* marker, std::int32_t laenge) const;

    ClusterSammler sammler_;
};
