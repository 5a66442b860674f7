/*
 * Creates the cluster search through an installed factory, else the standard one; the atomic
 * pointer lets threads install and create concurrently.
 */
#include "clustersuche.h"

#include <atomic>

namespace {
std::atomic<ClusterSucheFabrik> installiert{nullptr};
}

std::unique_ptr<ClusterSucheZugang> ErzeugeClusterSuche(AblaufUeberwachung* monitor)
{
    const ClusterSucheFabrik fabrik = installiert.load();
    return fabrik ? fabrik(monitor) : StandardClusterSuche(monitor);
}

ClusterSucheFabrik SetzeClusterSucheFabrik(ClusterSucheFabrik fabrik)
{
    return installiert.exchange(fabrik);
}
