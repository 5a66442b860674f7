#pragma once
// What the defect lists use of the cluster defect search: created on the heap only inside
// CBlemishPixel2::MaxDefektAnzahl, VereinigeUeberMarkierung and VereinigeUeberSuche, and
// destroyed before they return.

#include <cstdint>
#include <memory>

class AblaufUeberwachung;
class CBlemishPixel2;
struct I2Matrix;

class ClusterSucheZugang
{
public:
    virtual ~ClusterSucheZugang() = default;

    // The search's four own limits and the first step total of its base, read right after
    // construction (10000 each); MaxDefektAnzahl divides the image area by them.
    virtual void Grenzen(std::int32_t grenzen[5]) const = 0;
    // Empties the list (slot 10), takes its correlation length, sets its image size to the
    // marker image's and stores the defects of the nonzero pixels in it. Returns 0 or an
    // error code of the search; integer exceptions inside it are returned as its result.
    virtual int Markierung(const I2Matrix* markerBild, CBlemishPixel2* liste) = 0;
};

using ClusterSucheFabrik = std::unique_ptr<ClusterSucheZugang> (*)(AblaufUeberwachung* monitor);

// The search of this build, created with the given step monitor; null when the build
// has none.
std::unique_ptr<ClusterSucheZugang> StandardClusterSuche(AblaufUeberwachung* monitor);
// The search the lists use: the installed factory's, else the standard one.
std::unique_ptr<ClusterSucheZugang> ErzeugeClusterSuche(AblaufUeberwachung* monitor);
// Installs a factory in place of the standard search (tests install doubles; null
// restores the standard); returns the factory installed before.
ClusterSucheFabrik SetzeClusterSucheFabrik(ClusterSucheFabrik fabrik);
