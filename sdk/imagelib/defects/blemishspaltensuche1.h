#pragma once
// Column defect searches (facade versions 272 and 273): every column is averaged over a
// few same-colour rows so isolated pixels fade, a cluster search runs on the averaged
// image, and only its column and double-column defects that are long enough survive,
// widened by the averaging length and merged into the caller's list. 1 uses the plain
// column mean, 2 the mean without each window's extremes.

#include "blemishclustersuche4.h"
#include "blemishclustersuche5.h"

#include "core/cblemishpixel2.h"
#include "core/ctimetable.h"
#include "core/i2matrix.h"
#include "general/schnellefilterbmmitabbruch.h"

#include <cstdint>

class AblaufUeberwachung;

class BlemishSpaltenSuche1
{
public:
    explicit BlemishSpaltenSuche1(AblaufUeberwachung* monitor);
    BlemishSpaltenSuche1(const BlemishSpaltenSuche1&) = delete;
    BlemishSpaltenSuche1& operator=(const BlemishSpaltenSuche1&) = delete;
    virtual ~BlemishSpaltenSuche1();

    // 0, or the code that ended the averaging or the cluster search (2 memory, 6 or 7 from
    // the search, 7 a frame the column filter refuses, the monitor's id on a stop); the
    // candidates found so far are still filtered and merged. 8 for a null or inconsistent
    // frame or list, with nothing touched.
    virtual int Start(const I2Matrix* bild, CBlemishPixel2* defekte);
    // Averages the frame's columns: 1; throws 7 when the filter refuses the frame, 2 when
    // it is short of memory.
    virtual int SpaltenMittelung();
    // Keeps the candidates' columns and double columns longer than L / 3 rows, widened by
    // L and clipped to the frame; drops everything else. 0.
    virtual int SpaltenExtraktion();
    // Frame size, averaged image (throws 2), L clamped to 1..rows / 4 - 4, factors into
    // both searches, both lists emptied. 0.
    virtual int ParameterInitUndCheck();
    virtual int Freigabe();
    // L = ints[1], selector = ints[4], factors = doubles[7..10] in percent. 1.
    virtual int SetzeParameter(const std::int32_t* ints, const double* doubles);
    virtual int HoleParameter(std::int32_t* ints, double* doubles) const;
    virtual std::int32_t FortschrittsSchritte(std::int32_t rows, std::int32_t columns) const;

    const CTimeTable& ZeitTabelle() const { return zeitTabelle_; }

    std::int32_t spalten = 0;
    std::int32_t zeilen = 0;
    CBlemishPixel2 kandidaten{10000};
    std::int32_t auswahl = 10;
    std::int32_t L = 10;
    ClusterFaktoren faktoren{0.02, 0.1, 0.02, 0.1};

protected:
    BlemishClusterSuche3& Suche();
    void Protokoll(std::int32_t tag, const char* format);

    const I2Matrix* bild_ = nullptr;
    CBlemishPixel2* defekte_ = nullptr;
    I2Matrix gemittelt_;
    BlemishClusterSuche4 suche4_;
    BlemishClusterSuche5 suche5_;
    SchnelleFilterBMmitAbbruch filter_;
    CTimeTable zeitTabelle_;
    AblaufUeberwachung* monitor_;
};

class BlemishSpaltenSuche2 : public BlemishSpaltenSuche1
{
public:
    using BlemishSpaltenSuche1::BlemishSpaltenSuche1;
    int SpaltenMittelung() override;
};
