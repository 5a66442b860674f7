/*
 * Ties the processing library to one camera: it owns the filters, post-processing steps, shading
 * data, auto exposure, illuminations and chain edits, and passes calls on to them. initialize()
 * loads the parameter list, shading and defect data, then lets filters and post-processing steps
 * work on a common feature mask. ioctl() distributes the control codes, with background operations
 * going through backgroundIoctl(). Negative results are errors, and a failing step in initialize()
 * skips the steps after it.
 */
#include "processing/imageprocessinginterface.h"

#include "Vexcam.h"
#include "abstractcamera.h"
#include "common/base/checkerror.h"
#include "common/base/errorcodes.h"
#include "common/utils/miscfunctions.h"
#include "core/cblemishpixel2.h"
#include "core/prozessprmliste2.h"
#include "main/camera.h"
#include "processing/autoexposure/autoexposure.h"
#include "processing/filter/processingfilter.h"
#include "processing/filter/filterblackbalance.h"
#include "processing/filter/filtercolorbalance.h"
#include "processing/filter/filtercolorsaturation.h"
#include "processing/filter/filtercolorskew.h"
#include "processing/filter/filtercontnoise.h"
#include "processing/filter/filtercontrast.h"
#include "processing/filter/filterlinenoisecompensation.h"
#include "processing/filter/filtersharpness.h"
#include "processing/autocamerasetup.h"
#include "processing/backgroundprocess.h"
#include "processing/generateshadingdata.h"
#include "processing/pipelinechainedit.h"
#include "processing/postprocessing/postprocessingformatconversion.h"
#include "processing/postprocessing/postprocessingorientation.h"
#include "processing/postprocessing/postprocessingprocesslib.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace {

constexpr uint32_t kIoctlResetContNoiseFilter = 0x400;
constexpr uint32_t kIoctlReadDefectList = 0x488;
constexpr uint32_t kIoctlSetDefectList = 0x489;
constexpr int32_t kDefectListCapacity = 10000;
// In bytes. During start-up a shorter list counts as no list; installDefectList() refuses it as
// invalid.
constexpr int32_t kMinDefectListLength = 16;
constexpr int32_t kMaxBlackLines = 4;

// The record of Ioctl 0x489.
struct DefectListRecord
{
    // Has to equal the size of this record; setDefectListIoctl() ignores a record with another
    // value.
    uint32_t size;
    uint32_t reserved;
    // Borrowed from the caller, with its length in bytes in the field that follows.
    const void* data;
    uint32_t length;
    // Only the value 1 also writes the list to the camera; with others it is just installed for
    // processing.
    uint8_t writeToCamera;
    uint8_t reserved2[3];
};
// Holds where pointers take eight bytes: 4 + 4 + 8 + 4 + 1 + 3.
static_assert(sizeof(DefectListRecord) == 24, "the record is 24 bytes");

// Passes the code through the check macro and returns it unchanged, so a failure can be reported
// and returned in one statement.
int32_t failed(int32_t code)
{
    VEXCAM_CHECK(code);
    return code;
}

} // namespace

ImageProcessingInterface::ImageProcessingInterface(Camera* camera, int32_t processors)
    : m_camera(camera),
      m_illuminations(std::make_unique<Illuminations>(this, this)),
      m_autoExposure(std::make_unique<AutoExposure>()),
      m_chainEdit(std::make_unique<PipelineChainEdit>(this)),
      m_referenceGenerator(std::make_unique<GenerateShadingData>(camera)),
      m_autoSetup(std::make_unique<AutoCameraSetup>(camera)),
      m_shadingData(std::make_unique<ShadingData>(camera, this, this))
{
    auto contNoise = std::make_unique<FilterContNoise>(this);
    auto blackBalance = std::make_unique<FilterBlackBalance>(this);
    // Taken before the std::move calls below, which leave the local pointers empty. Both stay
    // valid for as long as m_filters holds the filters.
    m_contNoiseFilter = contNoise.get();
    m_blackBalanceFilter = blackBalance.get();
    // Created and visited in this order.
    m_filters.push_back(std::move(contNoise));
    m_filters.push_back(std::make_unique<FilterColorBalance>(this));
    m_filters.push_back(std::make_unique<FilterColorSaturation>(this));
    m_filters.push_back(std::move(blackBalance));
    m_filters.push_back(std::make_unique<FilterContrast>(this));
    m_filters.push_back(std::make_unique<FilterSharpness>(this));
    m_filters.push_back(std::make_unique<FilterColorSkew>(this));
    m_filters.push_back(std::make_unique<FilterLineNoiseCompensation>(this));
    // These steps are initialised in this order too: library processing, format conversion,
    // orientation.
    m_postProcessing.push_back(std::make_unique<PostProcessingProcessLib>(this));
    m_postProcessing.push_back(std::make_unique<PostProcessingFormatConversion>(this));
    m_postProcessing.push_back(std::make_unique<PostProcessingOrientation>(this));
    // A processor count of 0 or less means that the number available is used.
    m_threadRule = computeProcessingThreadRule(processors > 0 ? processors : availableProcessors());
}

// Releases the members in an explicit order instead of leaving it to their declaration order. The
// two bare filter pointers are cleared just before m_filters destroys what they point to.
ImageProcessingInterface::~ImageProcessingInterface()
{
    m_autoSetup.reset();
    m_defectList.reset();
    m_parameterList.reset();
    m_shadingData.reset();
    m_referenceGenerator.reset();
    m_chainEdit.reset();
    m_autoExposure.reset();
    m_illuminations.reset();
    m_contNoiseFilter = nullptr;
    m_blackBalanceFilter = nullptr;
    m_filters.clear();
    m_series.clear();
    m_postProcessing.clear();
}

// Runs once the camera's class object can answer, as the parameter set, the defect list and the
// property record come from it. The order counts: the parameter list is installed before the
// shading, illumination and library set-up that follow.
int32_t ImageProcessingInterface::initialize(AbstractCamera* classObject)
{
    int32_t result = loadParameterList(classObject);
    if (result >= 0) {
        result = m_shadingData->initWhiteShadingFromCamera();
        if (result >= 0)
            result = m_shadingData->initBlackShadingFromCamera();
    }
    if (result >= 0)
        result = limitBlackLines();
    if (result >= 0)
        result = loadDefectList(classObject);
    if (result >= 0)
        result = m_illuminations->init();
    if (result >= 0)
        result = init(m_camera, classObject->cameraPropertyRecord());
    // Handed to each filter's detect() first, then to each post-processing init(), and finally to
    // addOptionalParameters(), so the filters have to come before the rest.
    int32_t featureMask = 0;
    for (std::size_t i = 0; result >= 0 && i < m_filters.size(); ++i)
        result = m_filters[i]->detect(featureMask);
    for (std::size_t i = 0; result >= 0 && i < m_postProcessing.size(); ++i)
        result = m_postProcessing[i]->init(featureMask);
    if (result >= 0)
        result = addOptionalParameters(static_cast<uint32_t>(featureMask));
    VEXCAM_CHECK(result);
    return result;
}

int32_t ImageProcessingInterface::loadParameterList(AbstractCamera* classObject)
{
    m_parameterList.reset(ProzessPrmListe2::Erzeuge());
    if (!m_parameterList)
        return failed(E_IMAGE_PROC_IF_CREATE_IMAGE_PROC_PARAM);
    const char* text = nullptr;
    int32_t length = 0;
    int32_t result = classObject->getDefaultParameterSet(&text, &length);
    if (!VEXCAM_CHECK(result))
        return result;
    // The two library calls signal failure differently: LeseText() with a negative value,
    // SetzeProzessPrmListe() with anything but 0.
    if (!text || m_parameterList->LeseText(length, text) < 0)
        return failed(E_IMAGE_PROC_IF_READ_PROC_CONFIG_DATA);
    // Gets a bare pointer, so m_parameterList has to keep the list alive while it is in use.
    if (SetzeProzessPrmListe(m_parameterList.get()) != 0)
        return failed(E_IMAGE_PROC_IF_INIT_PROC_FUNC_PARAM_LIST);
    return E_OK;
}

// Sets the number of black lines to the camera's maximum, but to no more than 4: a maximum of 16
// gives 4, a maximum of 2 gives 2. A camera without the parameter is a success with nothing to do.
int32_t ImageProcessingInterface::limitBlackLines()
{
    if (!m_camera->hasParameter(ParameterIdCameraFeaturesBlackLines))
        return E_OK;
    int32_t maximum = 0;
    int32_t result = m_camera->getIntParameter(ParameterIdCameraFeaturesBlackLines, &maximum, 0, 1, ParameterQueryMax);
    if (!VEXCAM_CHECK(result))
        return result;
    const int32_t lines = std::min(maximum, kMaxBlackLines);
    result = m_camera->setIntParameter(ParameterIdCameraFeaturesBlackLines, &lines, 0, 1);
    VEXCAM_CHECK(result);
    return result;
}

int32_t ImageProcessingInterface::loadDefectList(AbstractCamera* classObject)
{
    int32_t length = 0;
    // First of two calls with the same code: without a buffer it asks for the length, and the
    // second call fetches the data.
    int32_t result = classObject->ioctl(kIoctlReadDefectList, nullptr, 0, nullptr, &length);
    // A camera class that does not know the code simply has no defect list. Other errors of this
    // length query do end the initialisation, unlike the failures further down.
    if (result == E_ABSTRACT_CAMERA_IOCTL_NOT_IMPLEMENTED)
        return E_OK;
    if (!VEXCAM_CHECK(result))
        return result;
    if (length < kMinDefectListLength)
        return E_OK;
    // The trailing parentheses zero the buffer, so bytes that the second call does not fill are
    // read as 0.
    std::unique_ptr<uint8_t[]> buffer(new (std::nothrow) uint8_t[length]());
    if (!buffer) {
        VEXCAM_CHECK(E_IMAGE_PROC_IF_ALLOC_BLEMISH_BUFFER);
        return E_OK;
    }
    // A separate variable, because the call may change it; the installation below uses the
    // announced length.
    int32_t filled = length;
    result = classObject->ioctl(kIoctlReadDefectList, nullptr, 0, buffer.get(), &filled);
    if (VEXCAM_CHECK(result))
        VEXCAM_CHECK(installDefectList(buffer.get(), length));
    // Without a defect list the camera still works.
    return E_OK;
}

// length is in bytes. Serves both the start-up and the Ioctl, and reuses the handler object once
// it exists.
int32_t ImageProcessingInterface::installDefectList(const void* data, int32_t length)
{
    if (length < kMinDefectListLength)
        return E_IMAGE_PROC_IF_INVALID_BLEMISH_DATA;
    if (!m_defectList) {
        m_defectList.reset(new (std::nothrow) CBlemishPixel2(kDefectListCapacity));
        if (!m_defectList)
            return E_IMAGE_PROC_IF_ALLOC_BLEMISH_HANDLER;
    }
    // The old content goes before the new is read, so a list that LeseBinaer() rejects does not
    // bring the former one back.
    m_defectList->Clear();
    // The reader counts 16-bit words: 16 bytes are 8 words, and an odd last byte is dropped.
    if (m_defectList->LeseBinaer(length / 2, static_cast<const uint16_t*>(data)) != 0)
        return E_IMAGE_PROC_IF_BLEMISH_DATA_INVALID;
    SetzeBlemishListe(m_defectList.get());
    return E_OK;
}

// Picks the component that owns a code; argument checks are left to the branch that handles it.
int32_t ImageProcessingInterface::ioctl(uint32_t code, const IoctlBuffers& buffers)
{
    switch (code) {
    case 0x20007:
    case 0x20009:
    case 0x2000A:
    case 0x2000B:
    case 0x2000C:
    case 0x2000D:
    case 0x2000E:
        return backgroundIoctl(code, buffers);
    case kIoctlResetContNoiseFilter:
        return m_contNoiseFilter->resetAccumulation();
    case kIoctlReadDefectList:
        // Reading goes straight to the camera's class object, so it returns the camera's list and
        // not the one installed in m_defectList.
        return m_camera->classObject()->ioctl(code, buffers.input, buffers.inputSize, buffers.output,
                                              buffers.outputSize);
    case kIoctlSetDefectList:
        return setDefectListIoctl(buffers);
    case 0x480:
    case 0x481:
    case 0x482:
        return m_chainEdit->ioctl(code, buffers);
    case 0x491:
    case 0x492:
        return m_illuminations->ioctl(code, buffers);
    default:
        // Returned without the check macro, unlike the errors that go through failed().
        return E_NOT_IMPLEMENTED;
    }
}

// Takes exactly one record as input and refuses a call that brings an output buffer or an output
// size.
int32_t ImageProcessingInterface::setDefectListIoctl(const IoctlBuffers& buffers)
{
    if (!buffers.input || buffers.inputSize != static_cast<int32_t>(sizeof(DefectListRecord)) || buffers.output
        || buffers.outputSize)
        return failed(E_IMAGE_PROC_IF_BLEMISH_IOCTL_PARAMS);
    DefectListRecord record;
    // Copied out, so the client's buffer needs no particular alignment.
    std::memcpy(&record, buffers.input, sizeof record);
    if (record.size != sizeof(DefectListRecord))
        return E_OK;
    // Clamped before the cast so that the length cannot turn negative: 0x80000000 becomes
    // 2147483647.
    const int32_t length = static_cast<int32_t>(std::min<uint32_t>(record.length, INT32_MAX));
    // A list the reader would take from a null pointer.
    if (!record.data && length >= kMinDefectListLength)
        return failed(E_IMAGE_PROC_IF_BLEMISH_IOCTL_PARAMS);
    // The camera is written first, and if that fails the function returns before the list used for
    // processing is touched.
    if (record.writeToCamera == 1) {
        const int32_t result = m_camera->classObject()->ioctl(kIoctlSetDefectList, record.data, length, nullptr, nullptr);
        if (!VEXCAM_CHECK(result))
            return result;
    }
    const int32_t result = installDefectList(record.data, length);
    VEXCAM_CHECK(result);
    return result;
}

// Handles the codes for starting, querying and aborting a background operation; the reference data
// codes 0x2000B to 0x2000E fall to the default branch.
int32_t ImageProcessingInterface::backgroundIoctl(uint32_t code, const IoctlBuffers& buffers)
{
    switch (code) {
    case 0x20007: {
        const int32_t result = buffers.check(4, 0);
        if (result < 0)
            return result;
        int32_t operation = 0;
        std::memcpy(&operation, buffers.input, sizeof operation);
        // 1 (black) and 2 (white) go to the reference generator with the buffers untouched; 10
        // starts the automatic camera set-up and needs nothing more from them.
        if (operation == 1 || operation == 2)
            return m_referenceGenerator->ioctl(code, buffers);
        if (operation == 10)
            return startAutoSetup();
        return failed(E_IMAGE_PROC_IF_BACKGROUND_OPERATION_ID);
    }
    case 0x20009: {
        const int32_t result = buffers.check(0, sizeof(BackgroundProcessStatus));
        if (result < 0)
            return result;
        BackgroundProcessRef last = getLastBackgroundProcessRef();
        // Without an earlier job the call succeeds and writes neither the output nor its size.
        if (!last.job())
            return E_OK;
        BackgroundProcessStatus status{};
        last.job()->getStatus(status);
        std::memcpy(buffers.output, &status, sizeof status);
        *buffers.outputSize = sizeof status;
        // The job's own result is the return value, so a negative value here can mean that the job
        // failed although its status was delivered.
        return status.result;
    }
    case 0x2000A: {
        BackgroundProcessRef running = getBackgroundProcessRef();
        // Aborting while nothing runs is a success.
        return running.job() ? running.job()->abort() : E_OK;
    }
    default:
        return m_referenceGenerator->ioctl(code, buffers);
    }
}

int32_t ImageProcessingInterface::startAutoSetup()
{
    return m_autoSetup->start();
}

int32_t ImageProcessingInterface::getReferenceData(int32_t kind, void* buffer, int32_t* length)
{
    return m_shadingData->getReferenceData(kind, buffer, length);
}

int32_t ImageProcessingInterface::setReferenceData(int32_t kind, int32_t mode, const void* buffer, int32_t length)
{
    return m_shadingData->setReferenceData(kind, mode, buffer, length);
}

int32_t ImageProcessingInterface::getReferenceDataFromImage(ResultImage* image, void* buffer, int32_t* length)
{
    return m_shadingData->getReferenceDataFromImage(image, buffer, length);
}

// Repeats the shading set-up of initialize() for the part that changed: kind 1 is white, 2 and 3
// are both black. Other kinds are ignored with success.
int32_t ImageProcessingInterface::onShadingDataChanged(int32_t kind)
{
    if (kind == 1)
        return m_shadingData->initWhiteShadingFromCamera();
    if (kind == 2 || kind == 3)
        return m_shadingData->initBlackShadingFromCamera();
    return E_OK;
}

// Only records a request on the auto exposure object: 0 asks for a restart, 1 for a reset, 2
// withdraws what was requested. Other types do nothing.
void ImageProcessingInterface::restartAutoExposure(int32_t type)
{
    if (type == 0)
        m_autoExposure->requestRestart();
    else if (type == 1)
        m_autoExposure->requestReset();
    else if (type == 2)
        m_autoExposure->clearRequests();
}

int32_t ImageProcessingInterface::runAutoExposure(ResultImage* image, const ProcessingParameterValues& values,
                                                  const InternImageMetaData& metadata)
{
    AbstractCamera* classObject = m_camera ? m_camera->classObject() : nullptr;
    // Without a camera or class object there is nothing to regulate, which counts as success so
    // that the image is not refused.
    if (!classObject)
        return E_OK;
    return m_autoExposure->run(image, metadata, values, m_camera, classObject->cameraPropertyRecord());
}

int32_t ImageProcessingInterface::updateContNoiseFilter(const ProcessingParameterValues& values, int32_t mode,
                                                        int32_t* repetitions)
{
    // repetitions and m_camera are dereferenced here, so neither may be null.
    return m_contNoiseFilter->updateFrameCount(values, *m_camera, mode, *repetitions);
}

int32_t ImageProcessingInterface::clearSeriesImages()
{
    return m_series.clear();
}

// The index follows the order in the constructor: 0 is the FilterContNoise, 3 the
// FilterBlackBalance, 7 the last one. The pointer stays owned by m_filters; an index outside the
// list gives null.
ProcessingFilter* ImageProcessingInterface::getFilter(int32_t index) const
{
    if (index < 0 || static_cast<std::size_t>(index) >= m_filters.size())
        return nullptr;
    return m_filters[static_cast<std::size_t>(index)].get();
}

int32_t ImageProcessingInterface::computeBlackShading(int32_t exposureUs, double gain, double blackLineLevel,
                                                      I2Matrix** image, int32_t* maximum, int32_t* blackLevel,
                                                      double* blackLineMedian, int32_t* computed)
{
    return m_shadingData->computeBlackShading(exposureUs, gain, blackLineLevel, image, maximum, blackLevel,
                                              blackLineMedian, computed);
}

int32_t ImageProcessingInterface::getShadingWhiteFactors(const int32_t roi[4], double factors[4])
{
    return m_shadingData->getShadingWhiteFactors(roi, factors);
}

// Only the return code of the query tells whether function n exists; the value it reads is
// discarded.
bool ImageProcessingInterface::hasProcessingFunction(int32_t n)
{
    int value = 0;
    return FrageFunktionAb(n, &value) == 0;
}

int32_t ImageProcessingInterface::setProcessingFunctionState(int32_t n, int32_t state, bool permanent)
{
    return m_chainEdit->setFunctionSkip(n, state, permanent);
}

// Reports success in any case, because clear() gives no result to pass on.
int32_t ImageProcessingInterface::clearChainEdits()
{
    m_chainEdit->clear();
    return E_OK;
}

// The camera holds the background jobs, not this class. This one is used for aborting, while the
// status query uses getLastBackgroundProcessRef().
BackgroundProcessRef ImageProcessingInterface::getBackgroundProcessRef()
{
    return m_camera->getBackgroundProcessRef();
}

BackgroundProcessRef ImageProcessingInterface::getLastBackgroundProcessRef()
{
    return m_camera->getLastBackgroundProcessRef();
}

int32_t ImageProcessingInterface::resizeOutputFifo(int32_t size)
{
    return m_camera->imageFifo().setSize(size);
}
