#pragma once

#include <QPair>
#include <QtGlobal>

class IMFSample;
class RkImage;

// A decoded sample of the negotiated subtype as a new 3-channel R, G, B image of w x h, widened
// by the pixel aspect ratio and upright; null when it cannot be converted. `nv12`: the "YV12"
// code stands for interleaved chroma.
RkImage* mfSampleToImage(IMFSample* sample, int w, int h, quint32 code, bool nv12, const QPair<int, int>& ratio);
