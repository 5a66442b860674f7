#pragma once

#include <cstdint>

class BildEntwicklungInterface;
class ImageProcessingJob;
class ProcessingBuffer;

// What the post-processing steps use of the development adapter that owns them.
class PostProcessingAdapter
{
public:
    // The adapter's development facade part.
    virtual BildEntwicklungInterface& developmentFacade() = 0;
    // True when processing function n is present in the current pipelines.
    virtual bool hasProcessingFunction(int32_t n) = 0;
    // The SDK result code of a facade Processing call's answer.
    virtual int32_t checkLibraryResult(int32_t result) = 0;

protected:
    ~PostProcessingAdapter() = default;
};

// Error lines of every step name this one source.
#define POST_PROCESSING_CHECK(result) checkErrorAndLog((result), "core/processing/postprocessing", __LINE__)

// Processing formats 1 to 12: the pixel layouts that travel through the steps.
namespace ProcessingFormat {
// Bytes per pixel, 0 for a number outside 1 to 12.
int32_t bytesPerPixel(int32_t format);
} // namespace ProcessingFormat

// One step after the development: configured per frame, chained by format and size, bound to
// its buffers and run in list order by the processing thread.
class PostProcessing
{
public:
    PostProcessing(const char* name, PostProcessingAdapter* adapter) : m_name(name), m_adapter(adapter) {}
    virtual ~PostProcessing() = default;
    PostProcessing(const PostProcessing&) = delete;
    PostProcessing& operator=(const PostProcessing&) = delete;

    // Once, when the adapter is initialised; may add feature bits.
    virtual int32_t init(int32_t& featureMask);
    // Before each frame, with the job's current entry.
    virtual int32_t configure(ImageProcessingJob& job) = 0;
    virtual int32_t setInput(int32_t format, int32_t width, int32_t height);
    // -5801 when a step that does not work in place gets one buffer for input and output.
    virtual int32_t bind(ProcessingBuffer* in, ProcessingBuffer* out);
    virtual int32_t setOutputFormat(int32_t format);
    virtual int32_t getOutputFormat() const;
    virtual void getOutputSize(int32_t* width, int32_t* height) const;
    // True when the output is the input buffer.
    virtual bool worksInPlace() const = 0;
    virtual int32_t execute() = 0;

    const char* name() const { return m_name; }
    int32_t inputFormat() const { return m_inputFormat; }

protected:
    const char* m_name;
    PostProcessingAdapter* m_adapter;
    int32_t m_inputFormat = 0;
    int32_t m_width = 2;
    int32_t m_height = 2;
    int32_t m_outputFormat = 0;
    ProcessingBuffer* m_input = nullptr;
    ProcessingBuffer* m_output = nullptr;
};
