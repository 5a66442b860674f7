// What the fast development chains are handed: values, the colour matrix, work buffers and LUTs.
#include "developmentfacade/bildentwicklunginterface1.h"

#include "colour/quirmfarbtransformationsinterface1.h"
#include "core/dmatrix.h"

// Collects what a fast chain needs from the facade and sizes the work images it points to. Only
// the first three ints, twelve doubles and four pointers are written, so a caller can fetch the
// chain's own values first and overlay these. The pointers lead to members of the facade, not to
// copies.
int BildEntwicklungInterface1::HoleSchnellParameter(int* ints, double* doubles, void** zeiger)
{
    ints[0] = bloecke.b6000[0];
    ints[1] = bloecke.b6000[2];
    ints[2] = bloecke.b6000[3];
    for (int i = 0; i < 3; ++i)
        doubles[i] = bloecke.b4000d[i];
    DMatrix m(3, 3);
    farbtransformation->HoleFarbmatrix(&m);
    const bool voll = m.rows >= 3 && m.columns >= 3 && m.elements;
    // Row 1, column 2 lands in doubles[8]. An incomplete matrix is replaced by the identity.
    for (int z = 0; z < 3; ++z)
        for (int s = 0; s < 3; ++s)
            doubles[3 + 3 * z + s] = voll ? m.elements[z * m.columns + s] : (z == s ? 1.0 : 0.0);
    zeiger[0] = &eigenePuffer.bayerZweitbild;
    zeiger[1] = &arbeitsbilder.rgbZweitbild;
    zeiger[2] = luts.ausgabe.werte;
    zeiger[3] = luts.ausgabe8.werte;
    return 0;
}

int BildEntwicklungInterface1::BereiteSchnellPuffer(int rows, int columns)
{
    const I2Matrix* bayer = referenzen.bm16.eingabe;
    if (!bayer)
        return 2;
    if (const int r = Bereitstellen(eigenePuffer.bayerZweitbild, bayer->rows, bayer->columns))
        return r;
    // The RGB work image follows the output size, which may differ from the mosaic's.
    return Bereitstellen(arbeitsbilder.rgbZweitbild, rows, columns);
}

int BildEntwicklungInterface1::BereiteSchnellPufferRGB()
{
    const C3I2Matrizen* rgb = referenzen.rgb16.eingabe;
    return rgb ? BereiteSchnellPuffer(rgb->rows, rgb->columns) : 2;
}

int BildEntwicklungInterface1::BereiteSchnellPufferCI1()
{
    const C3I1Matrix* aus = referenzen.rgb8.eingabe;
    return aus ? BereiteSchnellPuffer(aus->rows, aus->columns) : 2;
}
