// Operations of the facade that the colour calibration fit, chart measurement, illumination
// correction, spectral calibration and the comparison charts provide; not available yet.
#include "colour/quirmfarbmanagementinterface1.h"

#include "core/ergebniscodes.h"

int QuirmFarbmanagementInterface1::ZeigeTransformationsVergleich(int /*modell*/, int /*r*/, I2Matrix* /*p1*/,
                                                                 I2Matrix* /*p2*/, I2Matrix* /*p3*/,
                                                                 FarbTripelVektor* /*differenzen*/)
{
    return kNotAvailable;
}

int QuirmFarbmanagementInterface1::ZeigeModellVergleich(int /*modell*/, int /*r*/, I2Matrix* /*p1*/, I2Matrix* /*p2*/,
                                                        I2Matrix* /*p3*/)
{
    return kNotAvailable;
}

int QuirmFarbmanagementInterface1::ZeigeModellVergleichTafel(int /*modell*/, I2Matrix* /*p1*/, I2Matrix* /*p2*/,
                                                             I2Matrix* /*p3*/)
{
    return kNotAvailable;
}

int QuirmFarbmanagementInterface1::ZeigeZielweissVergleich(int /*modell*/, int /*r*/, I2Matrix* /*p1*/,
                                                           I2Matrix* /*p2*/, I2Matrix* /*p3*/,
                                                           FarbTripelVektor* /*differenzen*/)
{
    return kNotAvailable;
}

int QuirmFarbmanagementInterface1::ZeigeMatrixVergleich(const Sensor_RGBVektor* /*s*/, int /*r*/, I2Matrix* /*p1*/,
                                                        I2Matrix* /*p2*/, I2Matrix* /*p3*/,
                                                        FarbTripelVektor* /*differenzen*/)
{
    return kNotAvailable;
}

int QuirmFarbmanagementInterface1::ZeigeSaettigungsVergleich(int /*modell*/, int /*r*/, I2Matrix* /*p1*/,
                                                             I2Matrix* /*p2*/, I2Matrix* /*p3*/,
                                                             FarbTripelVektor* /*differenzen*/)
{
    return kNotAvailable;
}

int QuirmFarbmanagementInterface1::ZeigeFarbanteilVergleich(int /*modell*/, int /*r*/, I2Matrix* /*p1*/,
                                                            I2Matrix* /*p2*/, I2Matrix* /*p3*/,
                                                            FarbTripelVektor* /*differenzen*/)
{
    return kNotAvailable;
}

int QuirmFarbmanagementInterface1::ZeigeSpektralVergleich(int /*modell*/, I2Matrix* /*p1*/, I2Matrix* /*p2*/,
                                                          I2Matrix* /*p3*/, int /*normierung*/)
{
    return kNotAvailable;
}

int QuirmFarbmanagementInterface1::ZeigeXYZVektor(int /*r*/, I2Matrix* /*p1*/, I2Matrix* /*p2*/, I2Matrix* /*p3*/)
{
    return kNotAvailable;
}

int QuirmFarbmanagementInterface1::ZeigeRGBVektor(int /*r*/, I2Matrix* /*p1*/, I2Matrix* /*p2*/, I2Matrix* /*p3*/)
{
    return kNotAvailable;
}

int QuirmFarbmanagementInterface1::SetzeTafelgeometrie(int /*r*/, int /*zeilen*/, int /*spalten*/, int /*phase*/)
{
    return kNotAvailable;
}

int QuirmFarbmanagementInterface1::ZeigeXYZVektorAngepasst(int /*r*/, I2Matrix* /*p1*/, I2Matrix* /*p2*/,
                                                           I2Matrix* /*p3*/)
{
    return kNotAvailable;
}

int QuirmFarbmanagementInterface1::ZeigeRGBVektorNormiert(int /*r*/, I2Matrix* /*p1*/, I2Matrix* /*p2*/,
                                                          I2Matrix* /*p3*/)
{
    return kNotAvailable;
}

int QuirmFarbmanagementInterface1::PruefeAnzeigeAufnahme(const I2Matrix* /*a1*/, const I2Matrix* /*a2*/,
                                                         const I2Matrix* /*a3*/, I2Matrix* /*p1*/, I2Matrix* /*p2*/,
                                                         I2Matrix* /*p3*/, FarbTripelVektor* /*differenzen*/)
{
    return kNotAvailable;
}

int QuirmFarbmanagementInterface1::ZeigeFarbdreieck(I2Matrix* /*p1*/, I2Matrix* /*p2*/, I2Matrix* /*p3*/,
                                                    int /*maximum*/, int /*markierung*/, int /*rampenZeilen*/,
                                                    int /*rampenMaximum*/)
{
    return kNotAvailable;
}

