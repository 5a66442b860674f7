/*
 * Supplies what a clip inherits: fast play in either direction ignores the speed and returns a
 * warning, and the name is the stored field unchanged.
 */
#include "irkvideoclip.h"

iRkVideoClip::iRkVideoClip() : QObject(nullptr) {}

iRkVideoClip::~iRkVideoClip() = default;

RkAppStatus iRkVideoClip::fastFwd(double)
{
    return RkAppStatus(RkAppStatus::Warning, 0, "Not implemented", "iRkVideoClip::fastFwd");
}

RkAppStatus iRkVideoClip::fastBack(double)
{
    return RkAppStatus(RkAppStatus::Warning, 0, "Not implemented", "iRkVideoClip::fastBack");
}

const QString& iRkVideoClip::getMovieName(bool) const
{
    return m_movieName;
}
