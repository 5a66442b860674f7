/*
 * Runs a Bayer mosaic from memory through LibRaw and returns three planes on the chart's scale.
 * The constructor opens and unpacks the frame and fixes the parameters once; Entwickle then
 * develops it, as often as wanted, and Kanaele converts what the last run left in LibRaw's image.
 */
#include "librawbayer.h"

#include "pruefbild.h"

#include <libraw/libraw.h>

#include <cmath>

namespace {

// LibRaw's quality numbers of its interpolations.
constexpr int kQualitaetAHD = 3;
constexpr int kQualitaetDHT = 11;
constexpr int kQualitaetPPG = 2;
// The chart's 12 bits in 16-bit samples.
constexpr unsigned kUngenutzteBits = 4;
constexpr double kLibRawMaximum = 65535.0;

int Qualitaet(LibRawBayer::Verfahren v)
{
    return v == LibRawBayer::Verfahren::AHD ? kQualitaetAHD : v == LibRawBayer::Verfahren::DHT ? kQualitaetDHT : kQualitaetPPG;
}

// Red at (phase >> 1, phase & 1).
unsigned char Muster(int phase)
{
    // Phase 1, for example, puts red at row 0, column 1, hence GRBG.
    static const unsigned char muster[4] = {LIBRAW_OPENBAYER_RGGB, LIBRAW_OPENBAYER_GRBG, LIBRAW_OPENBAYER_GBRG,
                                            LIBRAW_OPENBAYER_BGGR};
    return muster[phase & 3];
}

}  // namespace

LibRawBayer::LibRawBayer(const std::vector<std::uint16_t>& mosaik, int z, int s, int phase, Verfahren verfahren)
    : roh(mosaik), raw(std::make_unique<LibRaw>()), qualitaet(Qualitaet(verfahren)), zeilen(z), spalten(s)
{
    // LibRaw reads the buffer in place, so it gets the member copy; the size counts bytes, two per
    // sample.
    raw->open_bayer(reinterpret_cast<unsigned char*>(roh.data()), static_cast<unsigned>(roh.size() * 2),
                    static_cast<ushort>(spalten), static_cast<ushort>(zeilen), 0, 0, 0, 0, 0, Muster(phase),
                    kUngenutzteBits, 0, 0);
    raw->unpack();
    libraw_output_params_t& p = raw->imgdata.params;
    p.output_color = 0;
    p.use_camera_wb = 0;
    p.use_auto_wb = 0;
    for (float& m : p.user_mul)
        m = 1.0f;
    p.no_auto_bright = 1;
    p.gamm[0] = p.gamm[1] = 1.0;
    p.output_bps = 16;
    // Black 0 and saturation at the chart's maximum make LibRaw stretch 4095 to 65535, which
    // Kanaele undoes.
    p.user_black = 0;
    p.user_sat = kBildMaximum;
    p.highlight = 0;
    p.med_passes = 0;
    p.user_qual = qualitaet;
    for (auto& e : ebene)
        e.assign(static_cast<std::size_t>(zeilen) * spalten, 0);
}

// Defined here because unique_ptr needs the complete LibRaw type to delete it.
LibRawBayer::~LibRawBayer() = default;

int LibRawBayer::Entwickle(bool mitInterpolation)
{
    raw->imgdata.params.no_interpolation = mitInterpolation ? 0 : 1;
    return raw->dcraw_process();
}

const std::uint16_t* const* LibRawBayer::Kanaele()
{
    const auto& s = raw->imgdata.sizes;
    const double skala = kBildMaximum / kLibRawMaximum;
    // Without an image of the expected size the planes keep their previous values, zeros at first.
    // Otherwise 32768 becomes 2047.53, rounded to 2048.
    if (raw->imgdata.image && s.iheight == zeilen && s.iwidth == spalten)
        for (std::size_t i = 0; i < ebene[0].size(); ++i)
            for (int k = 0; k < 3; ++k)
                ebene[k][i] = static_cast<std::uint16_t>(std::lround(raw->imgdata.image[i][k] * skala));
    for (int k = 0; k < 3; ++k)
        zeiger[k] = ebene[k].data();
    // The pointers refer to this object's planes, which the next call overwrites.
    return zeiger;
}
