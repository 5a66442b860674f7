#pragma once

#include "pixengine_export.h"

#include <QtGlobal>

#include <cstdint>

class RkImage;
class RkCVSequence;
class QPolygon;
class QTransform;
class QSize;
class QPoint;
class QImage;

// The process-wide image processor. Stateless and re-entrant: any thread may call it on images
// it owns. Unless stated otherwise an operation reads the source's region of interest, writes the
// destination's region (clipped to the overlap), converts to the destination's format and returns
// 0 on success, -1 for null images, empty regions or unsupported channel/depth pairs.
// Fractions are of full scale (255 or 65535).
class PIXENGINE_EXPORT RkPixEngine
{
public:
    static RkPixEngine* getInstance();
    virtual ~RkPixEngine();

    // --- geometry and composition ---------------------------------------------------------
    // axis 1 reverses the rows, 0 mirrors the columns; in place when dst is null.
    virtual int flipImage(int axis, RkImage* img, RkImage* dst = nullptr);
    // Source region onto destination region. mode 0: area when shrinking, bilinear when
    // enlarging; 2: bicubic; others as 0.
    virtual int resizeImage(const RkImage* src, RkImage* dst, int mode = 0);
    int resize(const RkImage* src, RkImage* dst, int mode = 0) { return resizeImage(src, dst, mode); }
    // Source region (1 or 3 channels) reduced by area straight into `view` (QImage::Format_RGB32,
    // its size set), the format the screen draws: the pixels that resizeImage into an image of the
    // source's format and its getQImage() converted to that format would give. -1, view
    // untouched, for another source or view format or an enlargement.
    virtual int reduceToView(const RkImage* src, QImage& view);
    // Source region at (x, y) of the destination region, clipped; a 4-channel source is blended
    // by its channel 3 (destination alpha unchanged), others are copied.
    virtual int pasteImage(const RkImage* src, RkImage* dst, int x, int y);
    // 4-channel overlay with alpha in channel 3; only pixels with alpha > 0 change; a one-channel
    // destination blends the overlay's grey.
    virtual int blendImage(RkImage* dst, const RkImage* overlay, int x, int y);
    // One channel, region to region, depth scaled.
    virtual int copyChannel(const RkImage* src, int srcChannel, RkImage* dst, int dstChannel);
    // v -> full - v over the region.
    virtual int invertImage(RkImage* img);
    // Mapped polygon filled (even-odd, no anti-aliasing); channel c = value[c] x full scale.
    virtual int fillPolygon(RkImage* img, const QPolygon& polygon, const QTransform& transform,
                            const float value[4]);
    // Mean and Laplacian variance of the region in 8-bit units.
    virtual int computeFocusValue(const RkImage* img, double* mean, double* focus);
    // Inputs 0..1; lightness = (max + min) / 2, hue in degrees, saturation 0..1.
    virtual int convertColorFromRgb(float r, float g, float b, float* lightness, float* hue,
                                    float* saturation);
    // Flood fill from (x, y) over grey values within `tolerance` (8-bit units), bounded to
    // maxSize x maxSize; the outer contour goes into `seq` (offset = bounding-box top-left,
    // reference point = seed - offset); *a = point count, *b = area. Failure flag when the seed
    // lies outside or the region fills the bound.
    virtual int findContour(RkCVSequence* seq, const RkImage* img, int x, int y, int tolerance,
                            int maxSize, int* a, int* b, bool eightConnected);
    // Channel c x f[c], clipped; in place when dst is null.
    virtual int multiplyChannels(RkImage* img, const float factors[4], int flags, RkImage* dst = nullptr);
    // [lo, hi] onto [outLo, outHi] per colour channel (fractions), clipped; in place when dst is null.
    virtual int adjustLevels(RkImage* img, const float lo[3], const float hi[3], double outLo,
                             double outHi, RkImage* dst = nullptr);
    // Saturating add; into dst when out is null.
    virtual int addImage(RkImage* dst, const RkImage* src, RkImage* out = nullptr);

    // --- conversions ----------------------------------------------------------------------
    // Source region into the destination in its format; other sizes: top-left overlap;
    // 3 -> 4 adds opaque alpha; colour -> 1 takes luma.
    virtual int convertImage(const RkImage* src, RkImage* dst);
    int convertColor(const RkImage* src, RkImage* dst) { return convertImage(src, dst); }
    // In place: 1 -> 3 replicate; -> 4 adds opaque alpha; 4 -> 3 drops alpha;
    // -> 1 luma 0.299 R + 0.587 G + 0.114 B, rounded.
    virtual int convertChannels(RkImage* img, int channels);
    // One channel replicated, or four without channel 3, into a 3-channel destination.
    virtual int convertChannelsInto(const RkImage* src, RkImage* dst3);
    // In place: 8 -> 16 x 257; 16 -> 8 round(v / 257).
    virtual int convertBitDepth(RkImage* img, int bits);
    virtual int convertToGray(RkImage* img);
    virtual int convertToGray(const RkImage* src, RkImage* dst1);
    int toGray(const RkImage* src, RkImage* dst1) { return convertToGray(src, dst1); }
    // Y'CbCr with brightness in channel 0.
    virtual int convertColorSpace(const RkImage* frame, RkImage* dst);

    // --- statistics and matching ----------------------------------------------------------
    // Mean and standard deviation of one channel of the region, in 8-bit units at any depth.
    virtual int channelStatistics(const RkImage* img, int channel, double* mean, double* contrast);
    // Region extremes as fractions.
    virtual int minMax(const RkImage* img, float* min, float* max);
    // Writes min/max (fractions) and maps them onto [low, high]; a flat region stays unchanged.
    virtual int normalize(RkImage* img, float* min, float* max, double low, double high, int flags);
    // max(a - b, 0).
    virtual int subtractImage(const RkImage* a, const RkImage* b, RkImage* dst);
    // |a - b|, into a when out is null.
    virtual int differenceImage(RkImage* a, const RkImage* b, RkImage* out = nullptr);
    // sel kept where valid != 0, else 0; into sel when out is null.
    virtual int combineMasks(const RkImage* valid, RkImage* sel, RkImage* out = nullptr);
    // size x size box mean, edges replicated; in place when dst is null.
    virtual int smooth(RkImage* img, int size, RkImage* dst = nullptr);
    // Per channel: above lo -> hi, else 0 (fractions).
    virtual int threshold(RkImage* img, const float* lo, const float* hi, int flags);
    // Best top-left of the pattern relative to the region; score = normalised correlation with
    // mean removal (-1..1); colour is matched as grey; -1 when the pattern exceeds the region.
    virtual int findPattern(const RkImage* img, const RkImage* pattern, int method, int pos[2],
                            float* score);
    // edge 1 bottom, 2 top, 4 right, 8 left: the live part's strip along that edge is matched in
    // the band; *offset = strip position in the live part - match position in the band.
    virtual int registerStrip(const RkImage* live, const RkImage* band, int edge, const QSize* strip,
                              QPoint* offset, double* score);
    // Full scale where comp is unpainted ((254, 255, 255)), falling linearly to 0 over `feather`
    // pixels into painted area.
    virtual int createSeamMask(RkImage* mask1, const RkImage* comp, int feather);
    // Counts of the region's samples in `bins` equal bins over full scale; total may be null.
    virtual int histogram(quint32* counts, quint32* total, const RkImage* img, int unused1,
                          int unused2, int bins);

    // --- YUV (8-bit, BT.601 limited range) ------------------------------------------------
    // I420: Y, Cb, Cr planes; chroma = mean of 2 x 2.
    virtual int convertToYuv420p(const RkImage* img, uint8_t* const planes[3], const int lineSizes[3]);
    // As above; `bgr`: the channels hold B, G, R.
    virtual int convertToYuv420p(const RkImage* img, uint8_t* const planes[3], const int lineSizes[3], bool bgr);
    int convertToYuv420(const RkImage* img, uint8_t* const planes[3], const int lineSizes[3])
    {
        return convertToYuv420p(img, planes, lineSizes);
    }
    // Y plus interleaved Cb, Cr; `bgr`: the channels hold B, G, R.
    virtual int convertToNv12(const RkImage* img, uint8_t* y, int yStride, uint8_t* uv, int uvStride,
                              bool bgr);
    // I420 into a 3-channel 8-bit image of its own size; chroma line = luma line / 2.
    virtual int convertFromYuv420p(const uint8_t* const planes[3], int lumaLine, RkImage* dst3);
    virtual int convertFromYuv420(const uint8_t* const planes[3], const int lineSizes[3], RkImage* dst3);
    // As above; `bgr`: the channels receive B, G, R (the same picture as converting and swapping).
    virtual int convertFromYuv420(const uint8_t* const planes[3], const int lineSizes[3], RkImage* dst3, bool bgr);
    // src: 4-channel 8-bit image of ceil(w/2) x h holding (U, Y0, V, Y1).
    virtual int convertFromUyvy(const RkImage* src, RkImage* dst3);
    // In place; mode 0 reads the channels as V, U, Y.
    virtual int convertYuvToRgb(RkImage* img3, int mode);

protected:
    RkPixEngine() = default;
};
