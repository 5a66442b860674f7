#include "processing/postprocessing/postprocessing.h"

#include "common/base/checkerror.h"
#include "common/base/errorcodes.h"
#include "processing/processingbuffer.h"

int32_t ProcessingFormat::bytesPerPixel(int32_t format)
{
    static constexpr int32_t kBytes[13] = {0, 2, 1, 2, 1, 4, 3, 3, 6, 3, 6, 1, 2};
    return format >= 1 && format <= 12 ? kBytes[format] : 0;
}

int32_t PostProcessing::init(int32_t&)
{
    return E_OK;
}

int32_t PostProcessing::setInput(int32_t format, int32_t width, int32_t height)
{
    m_inputFormat = m_outputFormat = format;
    m_width = width;
    m_height = height;
    return E_OK;
}

int32_t PostProcessing::bind(ProcessingBuffer* in, ProcessingBuffer* out)
{
    m_input = in;
    m_output = out;
    if (worksInPlace() || in->data() != out->data())
        return E_OK;
    POST_PROCESSING_CHECK(E_POST_PROC_BUFFERS);
    return E_POST_PROC_BUFFERS;
}

int32_t PostProcessing::setOutputFormat(int32_t format)
{
    m_outputFormat = format;
    return E_OK;
}

int32_t PostProcessing::getOutputFormat() const
{
    return m_outputFormat;
}

void PostProcessing::getOutputSize(int32_t* width, int32_t* height) const
{
    *width = m_width;
    *height = m_height;
}
