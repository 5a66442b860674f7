/*
 * Stores the filter index and defines the abstract base's virtual destructor.
 */
#include "rkimagefilter.h"

RkImageFilter::RkImageFilter(int filterIndex) : m_filterIndex(filterIndex) {}

RkImageFilter::~RkImageFilter() = default;
