// Copy of a defect list into the plain list of the USB pre-processing.
#include "cblemishpixel2.h"

#include "cblemishpixelpur.h"

#include <typeinfo>

namespace {

// A temporary list with the source's capacity and entries.
template <class Liste>
Liste Kopie(const Liste& quelle)
{
    Liste kopie(quelle.capacity);
    const std::int32_t n = quelle.Gueltig();
    for (std::int32_t i = 0; i < n; ++i)
        kopie.Anhaengen(quelle.entries[static_cast<std::size_t>(i)]);
    return kopie;
}

// Appends the clusters with their masks copied and normalised to 0/1.
void KopiereCluster(const BlemishSegmentListe& quelle, BlemishSegmentListe* ziel)
{
    ziel->Reserviere(quelle.capacity);
    const std::int32_t n = quelle.Gueltig();
    for (std::int32_t i = 0; i < n; ++i) {
        const BlemishSegment& s = quelle.segments[static_cast<std::size_t>(i)];
        if (s.Gueltig())
            ziel->Add(s.firstRow, s.firstColumn, s.height, s.width, s.mask, s.width);
    }
}

}  // namespace

int CBlemishPixel2::KopiereNachPur(CBlemishPixelPur* target) const
{
    const bool genauPur = typeid(*target) == typeid(CBlemishPixelPur);
    if (genauPur)
        target->CBlemishPixelPur::Clear();
    else
        target->Clear();
    target->Zeilenanzahl = Zeilenanzahl;
    target->Spaltenanzahl = Spaltenanzahl;

    const PunktDefektListe punkte = Kopie(points);
    target->SetzePunktDefekte(&punkte);
    const PunktWertListe spalten = Kopie(columnDefects);
    target->SetzeSpaltenDefekte(&spalten);
    const PunktWertListe zeilen = Kopie(rowDefects);
    target->SetzeZeilenDefekte(&zeilen);
    if (genauPur) {
        // Straight into the target's own list: the same result as its SetzeCluster.
        KopiereCluster(clusters, &target->clusters);
        target->clusterCount = target->clusters.count;
    } else {
        BlemishSegmentListe cluster;
        KopiereCluster(clusters, &cluster);
        target->SetzeCluster(&cluster);
    }
    const PunktWertListe doppelSpalten = Kopie(doubleColumns);
    target->SetzeDoppelSpalten(&doppelSpalten);
    return 0;
}
