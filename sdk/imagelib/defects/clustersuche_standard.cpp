// The cluster search the defect lists merge through: a direction-sorting search built
// with the list's monitor.
#include "blemishclustersuche4.h"

#include "core/clustersuche.h"

namespace {

class ClusterSuche4Zugang : public ClusterSucheZugang
{
public:
    explicit ClusterSuche4Zugang(AblaufUeberwachung* monitor) : suche_(monitor) {}

    void Grenzen(std::int32_t grenzen[5]) const override { suche_.Grenzen(grenzen); }
    int Markierung(const I2Matrix* markerBild, CBlemishPixel2* liste) override
    {
        return suche_.Markierung(markerBild, liste);
    }

private:
    BlemishClusterSuche4 suche_;
};

}  // namespace

std::unique_ptr<ClusterSucheZugang> StandardClusterSuche(AblaufUeberwachung* monitor)
{
    return std::make_unique<ClusterSuche4Zugang>(monitor);
}
