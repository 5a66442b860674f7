#pragma once

#include "blemishsegmentliste.h"
#include "cblemishpixel.h"

// Second generation: adds clusters of arbitrary shape with a pixel mask.
class CBlemishPixel1 : public CBlemishPixel
{
public:
    explicit CBlemishPixel1(std::int32_t capacityHint);
    ~CBlemishPixel1() override;

    int SortiereUndBereinige() override;
    int SchreibeDatei(std::string fileName, std::string folder) override;
    int LeseDatei(std::string fileName, std::string folder) override;
    int LeseBinaer(std::int32_t wordCount, const std::uint16_t* words) override;
    int SchreibeBinaer(std::int32_t capacity, std::uint16_t* words) override;
    int Clear() override;

    // Merges a cluster list: clusters whose boxes share a pixel are united. Returns the
    // new cluster count.
    virtual std::int32_t SetzeCluster(const BlemishSegmentListe* clusters);
    // Merges the other list's clusters, then its points, columns and rows. 1.
    virtual int UebernehmeMitCluster(const CBlemishPixel1* other);

    std::int32_t clusterCount = 0;
    BlemishSegmentListe clusters;

protected:
    DefektListenSicht Sicht();
    // Sorts the clusters by descending area, then the first generation's lists.
    void SortiereMitCluster();
};
