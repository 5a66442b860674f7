// Direct getters and setters of the stored colour data and the patch-search settings.
#include "colour/quirmfarbmanagementinterface1.h"

#include <algorithm>

namespace {

// Callers may pass in the very vector that is held here, so a copy onto itself is skipped.
void Kopiere(const FarbTripelVektor& quelle, FarbTripelVektor& ziel)
{
    if (&quelle != &ziel)
        quelle.Kopiere(ziel);
}

} // namespace

int QuirmFarbmanagementInterface1::SetzePrimaerfarben(const CIE_XYZ* rot, const CIE_XYZ* gruen, const CIE_XYZ* blau,
                                                     const CIE_XYZ* weiss)
{
    primaerRot_ = *rot;
    primaerGruen_ = *gruen;
    primaerBlau_ = *blau;
    ausgabeWeiss_ = *weiss;
    // The primary matrix and the output adaptation are built from these four values, so everything
    // derived from them is refreshed at once.
    AktualisiereTransformationen();
    return 0;
}

int QuirmFarbmanagementInterface1::HolePrimaerfarben(CIE_XYZ* rot, CIE_XYZ* gruen, CIE_XYZ* blau, CIE_XYZ* weiss)
{
    *rot = primaerRot_;
    *gruen = primaerGruen_;
    *blau = primaerBlau_;
    *weiss = ausgabeWeiss_;
    return 0;
}

// For a white given without a temperature: the temperature is derived from the XYZ value, and
// lichtart_ becomes -1 so that no earlier lichtart stays attached to the new white.
int QuirmFarbmanagementInterface1::SetzeWeisspunkt(const CIE_XYZ* xyz)
{
    weisspunkt_ = *xyz;
    arbeitsWeiss_ = *xyz;
    // Only receives the second result of TonungZumPlanckweiss; it is not kept.
    double deltaY = 0.0;
    TonungZumPlanckweiss(xyz, &temperatur_, &deltaY);
    lichtart_ = -1;
    AktualisiereTransformationen();
    return 0;
}

// Gives the white that was set, not the working white, which the calibration setters may replace.
int QuirmFarbmanagementInterface1::HoleWeisspunkt(CIE_XYZ* xyz)
{
    *xyz = weisspunkt_;
    return 0;
}

// Takes the three values as they come, with no check that the temperature or lichtart matches the
// XYZ value.
int QuirmFarbmanagementInterface1::SetzeWeisspunktUndTemperatur(const CIE_XYZ* xyz, int lichtart, double temperatur)
{
    weisspunkt_ = *xyz;
    arbeitsWeiss_ = *xyz;
    lichtart_ = lichtart;
    temperatur_ = temperatur;
    AktualisiereTransformationen();
    return 0;
}

int QuirmFarbmanagementInterface1::HoleWeisspunktUndTemperatur(CIE_XYZ* xyz, int* lichtart, double* temperatur)
{
    *xyz = weisspunkt_;
    *lichtart = lichtart_;
    *temperatur = temperatur_;
    return 0;
}

// The stored range is left alone, so a later AktualisiereAVektor overwrites these entries with
// that range.
int QuirmFarbmanagementInterface1::SetzeAVektor(const IVektor* a)
{
    aVektor_.Kopiere(a);
    return 0;
}

int QuirmFarbmanagementInterface1::SetzeAVektorBereich(int erster, int end)
{
    // The limits are kept as given and cut to the vector only when applied. HoleAVektorBereich
    // therefore returns the original numbers, even those beyond the end.
    aBereichErster_ = erster;
    aBereichEnde_ = end;
    return AktualisiereAVektor();
}

// Clears the vector, then sets the half-open range to 1. With 24 entries and a range of 20 to 30,
// entries 20 to 23 become 1; a start at or after the end marks nothing.
int QuirmFarbmanagementInterface1::AktualisiereAVektor()
{
    // A vector without storage counts as empty whatever its n says.
    const int n = aVektor_.elements ? aVektor_.n : 0;
    std::fill(aVektor_.elements, aVektor_.elements + n, 0);
    // The range is held to the vector.
    const int erster = std::clamp(aBereichErster_, 0, n);
    const int end = std::clamp(aBereichEnde_, 0, n);
    for (int i = erster; i < end; ++i)
        aVektor_.elements[i] = 1;
    return 0;
}

int QuirmFarbmanagementInterface1::HoleAVektor(IVektor* a)
{
    a->Kopiere(&aVektor_);
    return 0;
}

int QuirmFarbmanagementInterface1::HoleAVektorBereich(int* erster, int* end)
{
    *erster = aBereichErster_;
    *end = aBereichEnde_;
    return 0;
}

int QuirmFarbmanagementInterface1::HoleAVektorUndZeilen(IVektor* a, int* zeilen)
{
    a->Kopiere(&aVektor_);
    *zeilen = vektorZeilen_;
    return 0;
}

// Needs no refresh, since the weights enter no matrix; Kalibriere reads them when it marks
// patches.
int QuirmFarbmanagementInterface1::SetzeKanalGewichte(const Sensor_RGB* gewichte)
{
    kanalGewichte_ = *gewichte;
    return 0;
}

int QuirmFarbmanagementInterface1::HoleKanalGewichte(Sensor_RGB* gewichte)
{
    *gewichte = kanalGewichte_;
    return 0;
}

int QuirmFarbmanagementInterface1::HoleReferenzwerteAngepasst(CIE_XYZ* xyz, Sensor_RGB* rgb, CIE_XYZ* angepasst)
{
    *xyz = referenzXYZ_;
    *rgb = referenzRGB_;
    *angepasst = referenzXYZAngepasst_;
    return 0;
}

int QuirmFarbmanagementInterface1::HoleReferenzwerte(CIE_XYZ* xyz, Sensor_RGB* rgb)
{
    *xyz = referenzXYZ_;
    *rgb = referenzRGB_;
    return 0;
}

// Serves as the scaling target in TauscheWeiss, and the next Kalibriere replaces it.
int QuirmFarbmanagementInterface1::SetzeReferenzXYZAngepasst(const CIE_XYZ* angepasst)
{
    referenzXYZAngepasst_ = *angepasst;
    return 0;
}

// Assumes chart type 1 and reference index 113, so a calibration after this call needs at least
// 114 patches.
int QuirmFarbmanagementInterface1::SetzeXYZVektor(const CIE_XYZVektor* v)
{
    return SetzeXYZVektorMitTyp(v, 1, 113);
}

// The count of v is its capacity on entry and is not changed. With room for 300 and 240 held, 240
// are copied and returned, and the rest of v keeps its values.
int QuirmFarbmanagementInterface1::HoleXYZVektor(CIE_XYZVektor* v)
{
    // Never more than the facade holds.
    const std::int32_t n = std::min(v->count, xyzVektor_.count);
    for (std::int32_t i = 0; i < n; ++i)
        (*v)[i] = xyzVektor_[i];
    return n;
}

// Returns the number of patches now held, not an error code. The type later picks the lighting
// correction, and the index is used by Kalibriere on the XYZ and the RGB vector alike; it is not
// checked against the count here.
int QuirmFarbmanagementInterface1::SetzeXYZVektorMitTyp(const CIE_XYZVektor* v, int typ, int referenzIndex)
{
    Kopiere(*v, xyzVektor_);
    tafelTyp_ = typ;
    referenzIndex_ = referenzIndex;
    return xyzVektor_.count;
}

// Copies the whole vector, unlike HoleXYZVektor, which fills only the room v already has.
int QuirmFarbmanagementInterface1::HoleXYZVektorMitTyp(CIE_XYZVektor* v, int* typ, int* referenzIndex)
{
    Kopiere(xyzVektor_, *v);
    *typ = tafelTyp_;
    *referenzIndex = referenzIndex_;
    return v->count;
}

int QuirmFarbmanagementInterface1::SetzeXYZVektorMitZeilen(const CIE_XYZVektor* v, int zeilen, int typ,
                                                          int referenzIndex)
{
    vektorZeilen_ = zeilen;
    return SetzeXYZVektorMitTyp(v, typ, referenzIndex);
}

int QuirmFarbmanagementInterface1::HoleXYZVektorMitZeilen(CIE_XYZVektor* v, int* zeilen, int* typ,
                                                         int* referenzIndex)
{
    *zeilen = vektorZeilen_;
    return HoleXYZVektorMitTyp(v, typ, referenzIndex);
}

// Entry i must belong to the same patch as entry i of the XYZ vector, since the fits pair the two
// by index.
int QuirmFarbmanagementInterface1::SetzeRGBVektor(const Sensor_RGBVektor* v)
{
    Kopiere(*v, rgbVektor_);
    return rgbVektor_.count;
}

int QuirmFarbmanagementInterface1::HoleRGBVektor(Sensor_RGBVektor* v)
{
    Kopiere(rgbVektor_, *v);
    return v->count;
}

int QuirmFarbmanagementInterface1::HoleRGBVektorMitZeilen(Sensor_RGBVektor* v, int* zeilen)
{
    *zeilen = vektorZeilen_;
    return HoleRGBVektor(v);
}

int QuirmFarbmanagementInterface1::SetzeTafelsuchePrm(const ColorCheckerTafelsuche_Prm* prm)
{
    tafelsuche_ = *prm;
    return 0;
}

int QuirmFarbmanagementInterface1::HoleTafelsuchePrm(ColorCheckerTafelsuche_Prm* prm)
{
    *prm = tafelsuche_;
    return 0;
}

int QuirmFarbmanagementInterface1::SetzeTabellensuchePrm(const ColorTableSearch_Prm* prm)
{
    tabellensuche_ = *prm;
    return 1;
}

int QuirmFarbmanagementInterface1::HoleTabellensuchePrm(ColorTableSearch_Prm* prm)
{
    *prm = tabellensuche_;
    return 0;
}

// KalibriereAusBild measures with the table search for 1 and with the chart search for every other
// value.
int QuirmFarbmanagementInterface1::SetzeSuchverfahren(int verfahren)
{
    suchverfahren_ = verfahren;
    return 0;
}

int QuirmFarbmanagementInterface1::HoleSuchverfahren(int* verfahren)
{
    *verfahren = suchverfahren_;
    return 0;
}
