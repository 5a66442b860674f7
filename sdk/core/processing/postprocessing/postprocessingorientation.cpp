/*
 * Looks up the frame's orientation code in the orientation table and uses the entry to decide
 * whether the step runs in place, whether width and height trade places and how the pixels move.
 * configure has to come first, because getOutputSize and execute look up the code it stores.
 */
#include "processing/postprocessing/postprocessingorientation.h"

#include "common/base/errorcodes.h"
#include "processing/filter/orientationtable.h"
#include "processing/imageprocessingjob.h"
#include "processing/postprocessing/orientationtransform.h"
#include "processing/processingbuffer.h"

#include <cstddef>

int32_t PostProcessingOrientation::configure(ImageProcessingJob& job)
{
    m_input = m_output = nullptr;
    m_orientation = job.entry().values.state.orientation;
    const OrientationEntry* entry = findOrientation(m_orientation);
    m_inPlace = entry && entry->inPlace;
    return E_OK;
}

void PostProcessingOrientation::getOutputSize(int32_t* width, int32_t* height) const
{
    const OrientationEntry* entry = findOrientation(m_orientation);
    const bool swaps = entry && entry->swapsAxes;
    *width = swaps ? m_height : m_width;
    *height = swaps ? m_width : m_height;
}

int32_t PostProcessingOrientation::execute()
{
    const OrientationEntry* entry = findOrientation(m_orientation);
    // A code without an entry or transform, or a missing buffer, leaves the pixels alone and still
    // counts as success.
    if (!entry || !entry->transform || !m_input || !m_output)
        return E_OK;
    const int32_t bytes = ProcessingFormat::bytesPerPixel(m_inputFormat);
    // Negative dimensions count as zero before the cast could turn them into huge sizes. Swapping
    // the axes keeps the pixel count, so the input's width and height also size the output.
    const int32_t ready = m_output->makeReady(static_cast<std::size_t>(m_width > 0 ? m_width : 0)
                                              * static_cast<std::size_t>(m_height > 0 ? m_height : 0)
                                              * static_cast<std::size_t>(bytes));
    if (ready < 0)
        return ready;
    transformOrientation(m_orientation, m_input->data(), static_cast<uint32_t>(m_width),
                         static_cast<uint32_t>(m_height), static_cast<uint32_t>(bytes), m_output->data(), kParts);
    return E_OK;
}
