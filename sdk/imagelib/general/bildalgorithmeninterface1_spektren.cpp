// Fourier spectra (slots 121 to 142) through the facade's FFT object, created on first use
// by every slot but RueckTransformation. Block 1300 mirrors the object's eight settings:
// the kept-value slots copy them back after their transform (the block's mark stays), and
// SpektralEntfaltung hands a marked block to the object before it runs.
#include "bildalgorithmeninterface1.h"

#include "filters/bildfft01.h"

#include <new>

namespace
{

// A non-owning vector over a caller's array of n values.
struct FremderVektor
{
    // Lets the vector methods of the FFT object work on a plain array without copying it. The
    // array must hold at least n values and outlive this object. Create(0) has to run before
    // elements is set: afterwards the pointer to the vector's own element would be lost.
    FremderVektor(int n, std::int32_t* werte)
    {
        vektor.Create(0); // drops the element a new vector owns
        vektor.n = n;
        vektor.elements = werte;
    }
    // The body of a destructor runs before the members are destroyed, so vektor finds a null
    // pointer and not the caller's array when its own turn comes.
    ~FremderVektor() { vektor.elements = nullptr; }
    IVektor vektor;
};

} // namespace

// Returns the same object on every call once it exists. A failed allocation leaves fft null, so
// the caller gets null and the next call tries again.
BildFFT01* BildAlgorithmenInterface1::FFTBereitstellen()
{
    if (!fft)
        fft = new (std::nothrow) BildFFT01;
    return fft;
}

// Common path of the slots that may create the object: 1 when it cannot be allocated, otherwise
// the result of lauf unchanged. behalteneWerte decides whether block 1300 is refreshed afterwards.
template <class Lauf>
int BildAlgorithmenInterface1::MitFFT(bool behalteneWerte, Lauf lauf)
{
    BildFFT01* objekt = FFTBereitstellen();
    if (!objekt)
        return 1;
    const int ergebnis = lauf(*objekt);
    // Has to follow lauf, since the values to keep come from that run. The copy does not depend on
    // ergebnis, so it also happens after a transform that reported an error.
    if (behalteneWerte)
        objekt->HoleParameter(prmFourier.IPrm, prmFourier.DPrm);
    return ergebnis;
}

// The unnamed last parameter is ignored, as in the other slots here except SpektrumNachFlag.
// Vector spectra pass false and leave block 1300 as it was.
int BildAlgorithmenInterface1::AmplitudenSpektrumVektor(const IVektor* ein, IVektor* aus, int)
{
    return MitFFT(false, [&](BildFFT01& f) { return f.VektorAmplitudenSpektrum(ein, aus); });
}

int BildAlgorithmenInterface1::AmplitudenSpektrum(const I2Matrix* ein, I2Matrix* aus, int)
{
    return MitFFT(true, [&](BildFFT01& f) { return f.AmplitudenSpektrum(ein, aus); });
}

int BildAlgorithmenInterface1::AmplitudenSpektrumVektorZentriert(const IVektor* ein, IVektor* aus, int)
{
    return MitFFT(false, [&](BildFFT01& f) { return f.VektorAmplitudenSpektrumZentriert(ein, aus); });
}

int BildAlgorithmenInterface1::AmplitudenSpektrumZentriert(const I2Matrix* ein, I2Matrix* aus, int)
{
    return MitFFT(true, [&](BildFFT01& f) { return f.AmplitudenSpektrumZentriert(ein, aus); });
}

int BildAlgorithmenInterface1::PhasenSpektrumVektor(const IVektor* ein, IVektor* aus, int)
{
    return MitFFT(false, [&](BildFFT01& f) { return f.VektorPhasenSpektrum(ein, aus); });
}

int BildAlgorithmenInterface1::PhasenSpektrum(const I2Matrix* ein, I2Matrix* aus, int)
{
    return MitFFT(true, [&](BildFFT01& f) { return f.PhasenSpektrum(ein, aus); });
}

int BildAlgorithmenInterface1::PhasenSpektrumVektorZentriert(const IVektor* ein, IVektor* aus, int)
{
    return MitFFT(false, [&](BildFFT01& f) { return f.VektorPhasenSpektrumZentriert(ein, aus); });
}

// The two branches differ in more than amplitude and phase: a non-zero flag (also -1) gives the
// uncentred amplitude, 0 the centred phase. Both refresh block 1300.
int BildAlgorithmenInterface1::SpektrumNachFlag(const I2Matrix* ein, I2Matrix* aus, int flag)
{
    return MitFFT(true, [&](BildFFT01& f) {
        return flag != 0 ? f.AmplitudenSpektrum(ein, aus) : f.PhasenSpektrumZentriert(ein, aus);
    });
}

int BildAlgorithmenInterface1::HinUndRueckVektor(const IVektor* ein, IVektor* aus, int)
{
    return MitFFT(false, [&](BildFFT01& f) { return f.VektorHinUndRuecktransformation(ein, aus); });
}

// Runs both directions in one call of the object, so unlike RueckTransformation it needs no
// earlier spectrum.
int BildAlgorithmenInterface1::HinUndRueck(const I2Matrix* ein, I2Matrix* aus, int)
{
    return MitFFT(false, [&](BildFFT01& f) { return f.HinUndRuecktransformation(ein, aus); });
}

// Needs the mean and maxima kept by an earlier spectrum, so it never creates the object.
int BildAlgorithmenInterface1::RueckTransformation(const I2Matrix* betrag, const I2Matrix* phase, I2Matrix* aus, int)
{
    // A non-null fft shows only that some slot created the object, which a vector spectrum or a
    // convolution does too. The caller must see to it that a suitable spectrum ran before.
    if (!fft)
        return 1;
    return fft->Ruecktransformation(betrag, phase, aus);
}

// Any non-zero code of the object becomes 1, for example -2, whereas the spectrum slots hand the
// code on as it is.
int BildAlgorithmenInterface1::SpektralFaltung(const I2Matrix* bild, const I2Matrix* kern, I2Matrix* aus, int)
{
    return MitFFT(false, [&](BildFFT01& f) { return f.Faltung(bild, kern, aus) != 0 ? 1 : 0; });
}

int BildAlgorithmenInterface1::SpektralEntfaltung(const I2Matrix* bild, const I2Matrix* kern, I2Matrix* aus, int)
{
    return MitFFT(false, [&](BildFFT01& f) {
        // The settings must reach the object before WienerEntfaltung reads them. The mark is not
        // cleared here, so a marked block is handed over again on the next call; with an unmarked
        // block the object works with the settings it already has.
        if (prmFourier.geaendert)
            f.SetzeParameter(prmFourier.IPrm, prmFourier.DPrm);
        return f.WienerEntfaltung(bild, kern, aus) != 0 ? 1 : 0;
    });
}

int BildAlgorithmenInterface1::LeistungsSpektrumZentriert(const I2Matrix* ein, I2Matrix* aus, int)
{
    return MitFFT(true, [&](BildFFT01& f) { return f.LeistungsSpektrumZentriert(ein, aus); });
}

int BildAlgorithmenInterface1::Autokorrelation(const I2Matrix* ein, I2Matrix* aus, int)
{
    return MitFFT(false, [&](BildFFT01& f) { return f.Autokorrelation(ein, aus); });
}

// The five row slots from here on pass false, so the values in block 1300 stay those of the last
// kept-value slot or of the caller.
int BildAlgorithmenInterface1::ZeilenAmplitudenSpektrumEinzeln(const I2Matrix* ein, I2Matrix* aus, int)
{
    return MitFFT(false, [&](BildFFT01& f) { return f.ZeilenAmplitudenSpektrenEinzeln(ein, aus); });
}

int BildAlgorithmenInterface1::ZeilenAmplitudenSpektrum(const I2Matrix* ein, I2Matrix* aus, int)
{
    return MitFFT(false, [&](BildFFT01& f) { return f.ZeilenAmplitudenSpektren(ein, aus); });
}

int BildAlgorithmenInterface1::ZeilenPhasenSpektrumEinzeln(const I2Matrix* ein, I2Matrix* aus, int)
{
    return MitFFT(false, [&](BildFFT01& f) { return f.ZeilenPhasenSpektrenEinzeln(ein, aus); });
}

int BildAlgorithmenInterface1::ZeilenPhasenSpektrum(const I2Matrix* ein, I2Matrix* aus, int)
{
    return MitFFT(false, [&](BildFFT01& f) { return f.ZeilenPhasenSpektren(ein, aus); });
}

int BildAlgorithmenInterface1::ZeilenHinUndRueck(const I2Matrix* ein, I2Matrix* aus, int)
{
    return MitFFT(false, [&](BildFFT01& f) { return f.ZeilenHinUndRuecktransformation(ein, aus); });
}

// This overload calls VektorAmplitudenSpektrum2, not the method behind the IVektor overload, so
// the two are not interchangeable wrappers. ein and aus must each hold n values.
int BildAlgorithmenInterface1::AmplitudenSpektrumVektor(int n, const std::int32_t* ein, std::int32_t* aus, int)
{
    // The cast is needed because a FremderVektor stores a writable pointer; ein is passed on as
    // the input only. Both views live until the slot returns and then let go of the arrays.
    FremderVektor quelle(n, const_cast<std::int32_t*>(ein)), ziel(n, aus);
    return MitFFT(false, [&](BildFFT01& f) { return f.VektorAmplitudenSpektrum2(&quelle.vektor, &ziel.vektor); });
}

int BildAlgorithmenInterface1::PhasenSpektrumVektor(int n, const std::int32_t* ein, std::int32_t* aus, int)
{
    FremderVektor quelle(n, const_cast<std::int32_t*>(ein)), ziel(n, aus);
    return MitFFT(false, [&](BildFFT01& f) { return f.VektorPhasenSpektrum2(&quelle.vektor, &ziel.vektor); });
}
