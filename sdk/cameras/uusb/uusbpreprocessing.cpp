#include "uusbpreprocessing.h"

#include "cameras/common/cameraclasslog.h"
#include "common/base/errorcodes.h"
#include "core/cblemishpixel2.h"
#include "core/cblemishpixelpur.h"

#include <cstring>
#include <new>

namespace {

constexpr int32_t kDefectCapacityHint = 10000;

} // namespace

UUsbPreProcessing::UUsbPreProcessing()
    : m_defects(std::make_unique<CBlemishPixel2>(kDefectCapacityHint)),
      m_plainDefects(std::make_unique<CBlemishPixelPur>())
{
}

UUsbPreProcessing::~UUsbPreProcessing() = default;

int32_t UUsbPreProcessing::setDefectData(const uint8_t* data, uint32_t length)
{
    if (!data || length == 0 || length % 2 != 0)
        return CLASS_FAIL(E_UUSBCAM_PREPROC_WRONG_BLEMISH_BUFFER);
    // Built aside: a frame in progress keeps the lists it reads, a failed load keeps the old ones.
    std::vector<uint16_t> words;
    std::unique_ptr<CBlemishPixel2> defects;
    std::unique_ptr<CBlemishPixelPur> plain;
    try {
        words.resize(length / 2);
        defects = std::make_unique<CBlemishPixel2>(kDefectCapacityHint);
        plain = std::make_unique<CBlemishPixelPur>();
    } catch (const std::bad_alloc&) {
        return CLASS_FAIL(E_UUSBCAM_PREPROC_ALLOC_BLEMISH_BUFFER);
    }
    std::memcpy(words.data(), data, length);
    if (defects->LeseBinaer(int32_t(words.size()), words.data()) < 0 || defects->KopiereNachPur(plain.get()) < 0)
        return CLASS_FAIL(E_UUSBCAM_PREPROC_ALLOC_INVALID_BLEMISH);
    std::lock_guard<std::mutex> lock(m_defectLock);
    m_words.swap(words);
    m_defects.swap(defects);
    m_plainDefects.swap(plain);
    return E_OK;
}

int32_t UUsbPreProcessing::process(UUsbPreProcessingFrame&)
{
    return E_OK;
}
