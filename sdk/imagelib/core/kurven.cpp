#include "kurven.h"

#include <cmath>

namespace
{

constexpr float kDrittel = 0.33333334f;

// De Casteljau of the cubic with control points p0..p3 at u = 1 - t.
float Bezier(float u, float p0, float p1, float p2, float p3)
{
    const float t = 1.0f - u;
    const float a = u * p0 + t * p1;
    const float b = u * p1 + t * p2;
    const float d = u * p2 + t * p3;
    const float e = u * a + t * b;
    const float f = u * b + t * d;
    return u * e + t * f;
}

// Truncated toward zero, clamped to 0..65535.
std::uint16_t Begrenzt(float wert)
{
    if (!(wert > 0.0f))
        return 0;
    if (wert >= 65535.0f)
        return 65535;
    return static_cast<std::uint16_t>(static_cast<std::int32_t>(wert));
}

// Truncated toward zero, low 16 bits.
std::uint16_t Tief16(float wert)
{
    const float grenze = 9.0e18f;
    const float w = wert > grenze ? grenze : (wert < -grenze ? -grenze : wert);
    return static_cast<std::uint16_t>(static_cast<std::int64_t>(w));
}

// Inner entries 1..count-2 of a Bezier segment parametrised over m with u = (m - i) / m.
void Innen(int a, int b, float c, float d, int anzahl, float m, float zusatz, std::uint16_t* tabelle)
{
    const float p0 = static_cast<float>(a);
    const float p1 = p0 + m * c * kDrittel;
    const float p3 = static_cast<float>(b);
    const float p2 = p3 - m * d * kDrittel;
    const float kehrwert = 1.0f / m;
    for (int i = 1; i <= anzahl - 2; ++i)
    {
        const float u = (m - static_cast<float>(i)) * kehrwert;
        tabelle[i] = Begrenzt(Bezier(u, p0, p1, p2, p3) + zusatz);
    }
}

}  // namespace

int ErzeugeBezierKurve(int a, int b, float c, float d, int anzahl, std::uint16_t* tabelle)
{
    if (anzahl < 2)
        return -1;
    tabelle[0] = static_cast<std::uint16_t>(a);
    tabelle[anzahl - 1] = static_cast<std::uint16_t>(b);
    Innen(a, b, c, d, anzahl, static_cast<float>(anzahl - 1), 0.5f, tabelle);
    return 0;
}

int ErzeugeBezierKurve2(int a, int b, float c, float d, int anzahl, std::uint16_t* tabelle)
{
    if (anzahl < 1)
        return 0;
    if (anzahl > 1)
        tabelle[anzahl - 1] = static_cast<std::uint16_t>(b);
    tabelle[0] = static_cast<std::uint16_t>(a);
    Innen(a, b, c, d, anzahl, static_cast<float>(anzahl), 0.0f, tabelle);
    return 0;
}

int ErzeugeKnickKurve(int a, int b, float c, float d, int anzahl, std::uint16_t* tabelle)
{
    const int m = anzahl - 1;
    int knie = m;
    if (c != d)
    {
        const float k = (static_cast<float>(b - a) - static_cast<float>(m) * d) / (c - d) + 0.5f;
        knie = !(k > 0.0f) ? 0 : (k >= static_cast<float>(m) ? m : static_cast<int>(k));
    }
    if (knie < 0)
        knie = 0;
    for (int i = 0; i < knie; ++i)
        tabelle[i] = Tief16(static_cast<float>(i) * c + static_cast<float>(a));
    for (int i = knie; i < anzahl; ++i)
        tabelle[i] = Tief16(static_cast<float>(b) - static_cast<float>(m - i) * d);
    return 0;
}
