#include "clustersuche.h"

// The cluster defect search belongs to the defect-search subsystem, which is not part of
// this build yet: until it replaces this file, no search is available and the operations
// that need one answer kNotAvailable.
std::unique_ptr<ClusterSucheZugang> StandardClusterSuche(AblaufUeberwachung* /*monitor*/)
{
    return nullptr;
}
