/*
 * Holds the size, limit, channel and depth bookkeeping shared by the concrete image documents; no
 * pixels are touched here.
 */
#include "irkkernelimage.h"

iRKKernelImage::iRKKernelImage() : m_size(0, 0), m_limit(0, 0, 0, 0) {}

iRKKernelImage::iRKKernelImage(int width, int height, int channels, RkImage::BitDepth depth)
    : m_size(width, height), m_limit(0, 0, width, height), m_channels(channels), m_bitDepth(depth)
{
}

void iRKKernelImage::resetLimit()
{
    if (m_size.isValid())
        m_limit = QRect(QPoint(0, 0), m_size);
}

bool iRKKernelImage::isLimitReset() const
{
    // A null limit counts as reset, which covers the default-constructed document with its 0 x 0
    // limit.
    return m_limit.isNull() || (m_limit.topLeft() == QPoint(0, 0) && m_limit.size() == m_size);
}

void iRKKernelImage::copyFrom(const iRKKernelImage& other)
{
    // Fields are copied one by one because a QObject cannot be copied.
    m_size = other.m_size;
    m_limit = other.m_limit;
    m_channels = other.m_channels;
    m_bitDepth = other.m_bitDepth;
    m_maskColor = other.m_maskColor;
}
