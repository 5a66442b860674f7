#pragma once
// Cluster defect search (facade version 9): marks pixels that stray from two running
// row levels (one per colour phase), gathers the marks into clusters and sorts closed
// clusters by shape into the point, row, column and double-column lists of a defect list;
// what keeps no simple shape stays a cluster defect.

#include "clustersammler.h"
#include "zeilenstatistik.h"

#include <cstdint>
#include <memory>

class AblaufUeberwachung;
class CBlemishPixel2;
class CTimeTable;
struct I2Matrix;

class BlemishClusterSuche3
{
public:
    static constexpr std::int32_t kMaxMarge = 64;

    explicit BlemishClusterSuche3(AblaufUeberwachung* monitor);
    BlemishClusterSuche3(const BlemishClusterSuche3&) = delete;
    BlemishClusterSuche3& operator=(const BlemishClusterSuche3&) = delete;
    virtual ~BlemishClusterSuche3();

    // 0; 2 no marker memory; 6 a row without a clean window early enough for both passes
    // to meet; 7 a margin outside 1..64 (searches that take it from the list); 8 a null or
    // inconsistent image; the monitor's id when its callback stops the run. The list's
    // counts are written only at the end of a successful run.
    virtual int Start(const I2Matrix* bild, CBlemishPixel2* defekte);
    // The same for a defect map: every nonzero pixel is a mark.
    virtual int Markierung(const I2Matrix* karte, CBlemishPixel2* defekte);
    // Histogram of the forward pass's deviations in per mille of the level, offset by 1000.
    // 0.
    virtual int Abweichungshistogramm(const I2Matrix* bild, int bins, int* binIndex, int* histogramm);
    virtual int SetzeRichtungsLaengen();
    virtual int SetzeRichtungsLaengen2();
    // Factors from doubles 2..5 in percent. 1.
    virtual int SetzeParameter(const std::int32_t* ints, const double* doubles);
    virtual int HoleParameter(std::int32_t* ints, double* doubles) const;
    virtual std::int32_t FortschrittsSchritte(std::int32_t rows, std::int32_t columns) const;

    const CTimeTable& ZeitTabelle() const { return *zeitTabelle; }

    double w = 0.8;
    ClusterFaktoren faktoren;
    std::int32_t m = 8;
    // Horizontal, vertical, diagonal, anti-diagonal.
    std::int32_t richtungsLaengen[4] = {8, 8, 8, 8};
    std::int32_t teilerMarkierung = 10000;
    std::int32_t teilerCluster = 10000;

protected:
    // Geometry, list, marker image: 0 or a code.
    virtual int Initialisierung(const I2Matrix* bild, CBlemishPixel2* defekte);
    // Statistical marking of one image row into its marker row: 0 or 6.
    virtual int MarkiereZeile(const std::uint16_t* zeile, std::uint8_t* marker);
    virtual void HistogrammZeile(const std::uint16_t* zeile, int bins, int* histogramm);
    // What follows the marking: gathering and extraction by shape here.
    virtual void Auswertung(bool ausStart);
    virtual void Protokoll(const char* /*format*/) {}
    virtual bool MitKartenFortschritt() const { return false; }
    // The margin of a run, and whether the marker image carries a border of that width.
    virtual std::int32_t Marge(const CBlemishPixel2& /*defekte*/) const { return 8; }
    virtual bool MitRand() const { return false; }

    // Row-wise gathering over the region; the consumed marks of a sort are cleared first.
    void ClusterDurchlauf(bool verbrauchteLoeschen, bool mitExtraktion, bool mindestensM, bool fortschritt);
    // Moves the closed segments of simple shape into the point, column, row and
    // double-column lists.
    void Extraktion();
    // Counts one deviation d from the level into its bin.
    static void HistogrammZaehlen(double d, double level, int bins, int* histogramm);
    virtual std::int32_t FensterLaenge() const { return kMittelFenster; }
    void SchreibeAnzahlen();
    void Teiler(std::int32_t teiler);
    void Weiter(std::int32_t n);
    std::uint8_t* Marker(std::int32_t zeile, std::int32_t spalte) const
    {
        return marker_ + static_cast<std::int64_t>(zeile + rand_) * markerStride_ + (spalte + rand_);
    }
    // Allocates the zeroed marker image with a border of rand pixels: false when short.
    bool MarkerAnlegen(std::int32_t rand);
    void MarkerFreigeben();
    // Runs a step, turning thrown codes into results and freeing the marker image.
    template <class Schritt>
    int Lauf(Schritt&& schritt);

    AblaufUeberwachung* monitor_;
    std::unique_ptr<CTimeTable> zeitTabelle;
    std::int32_t tag_ = 0;
    ClusterSammler sammler_;

    const I2Matrix* bild_ = nullptr;
    CBlemishPixel2* defekte_ = nullptr;
    std::int32_t zeilen_ = 0;
    std::int32_t spalten_ = 0;
    std::uint8_t* marker_ = nullptr;
    std::int32_t markerZeilen_ = 0;
    std::int32_t markerStride_ = 0;
    std::int32_t rand_ = 0;
};
