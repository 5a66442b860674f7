#pragma once

#include "processing/illumination/illuminations.h"
#include "processing/postprocessing/postprocessing.h"
#include "processing/processingparameter.h"
#include "processing/processingthreadrule.h"
#include "processing/processlibinterface.h"
#include "processing/seriesimagecontainer.h"
#include "processing/shadingdata.h"

#include <cstdint>
#include <memory>
#include <vector>

class AbstractCamera;
class AutoExposure;
class BackgroundProcessRef;
class CBlemishPixel2;
class AutoCameraSetup;
class Camera;
class FilterBlackBalance;
class FilterContNoise;
class GenerateShadingData;
class PipelineChainEdit;
class ProcessingFilter;
class ProzessPrmListe2;
class ResultImage;
struct InternImageMetaData;
struct IoctlBuffers;

// A camera's development adapter: its development facade, its group of processing parameters
// (groups 5 and 7 of the camera's switch) and the owner of the camera's processing objects.
class ImageProcessingInterface : public ProcessLibInterface, public ProcessingParameter, public PostProcessingAdapter
{
public:
    // processors 0: the processors OpenMP reports.
    explicit ImageProcessingInterface(Camera* camera, int32_t processors = 0);
    ~ImageProcessingInterface() override;

    // Run by the opening camera with the processing lock held.
    int32_t initialize(AbstractCamera* classObject);
    int32_t ioctl(uint32_t code, const IoctlBuffers& buffers);
    // The camera holds the processing lock around the three reference-data calls.
    int32_t getReferenceData(int32_t kind, void* buffer, int32_t* length);
    int32_t setReferenceData(int32_t kind, int32_t mode, const void* buffer, int32_t length);
    int32_t getReferenceDataFromImage(ResultImage* image, void* buffer, int32_t* length);
    // Kind 1 reloads the white, kinds 2 and 3 the black shading data.
    int32_t onShadingDataChanged(int32_t kind);
    // Type 0 requests a restart of the exposure control, 1 a reset, 2 clears both requests.
    void restartAutoExposure(int32_t type);
    int32_t runAutoExposure(ResultImage* image, const ProcessingParameterValues& values,
                            const InternImageMetaData& metadata);
    // At an acquisition's start (mode 1 single): the noise filter plans the frames it combines
    // into repetitions and restarts its accumulation.
    int32_t updateContNoiseFilter(const ProcessingParameterValues& values, int32_t mode, int32_t* repetitions);
    int32_t clearSeriesImages();

    // For the processing thread, the filters and the post-processing steps.
    const std::vector<std::unique_ptr<ProcessingFilter>>& filters() const { return m_filters; }
    ProcessingFilter* getFilter(int32_t index) const;
    FilterContNoise* getContNoiseFilter() const { return m_contNoiseFilter; }
    FilterBlackBalance* getBlackBalanceFilter() const { return m_blackBalanceFilter; }
    int32_t getShadingKind() const { return m_shadingData->blackRefInstalled(); }
    int32_t computeBlackShading(int32_t exposureUs, double gain, double blackLineLevel, I2Matrix** image,
                                int32_t* maximum, int32_t* blackLevel, double* blackLineMedian, int32_t* computed);
    int32_t getShadingWhiteFactors(const int32_t roi[4], double factors[4]);
    bool hasProcessingFunction(int32_t n) override;
    // The steps after the development in their order: ProcessLib, FormatConversion, Orientation.
    const std::vector<std::unique_ptr<PostProcessing>>& postProcessingSteps() const { return m_postProcessing; }
    BildEntwicklungInterface& developmentFacade() override { return *this; }
    int32_t checkLibraryResult(int32_t result) override { return ProcessLibInterface::checkLibraryResult(result); }
    // Through the chain editor, so a stage a client locked keeps the client's setting; -4408 when
    // the facade refuses a function the chain table does not hold. Caller holds the processing lock.
    int32_t setProcessingFunctionState(int32_t n, int32_t state, bool permanent);
    int32_t clearChainEdits();
    PipelineChainEdit& chainEdit() { return *m_chainEdit; }
    BackgroundProcessRef getBackgroundProcessRef();
    BackgroundProcessRef getLastBackgroundProcessRef();

    int32_t coresImageProcessing() override { return m_threadRule.threadsUsed; }
    int32_t processorCores() override { return m_threadRule.processorCount; }
    int32_t resizeOutputFifo(int32_t size) override;
    std::vector<int32_t> illuminationIds() override { return m_illuminations->getIds(); }

    const ProcessingThreadRule& threadRule() const { return m_threadRule; }
    int32_t parallelSet() const { return m_threadRule.parallelSet; }
    AutoExposure& autoExposure() { return *m_autoExposure; }
    SeriesImageContainer& seriesContainer() { return m_series; }
    ShadingData& shadingData() { return *m_shadingData; }
    Illuminations& illuminations() { return *m_illuminations; }
    Camera* camera() const { return m_camera; }

    // Installs a defect list of length bytes (16-bit words): -3108, -3112 or -3109 on failure.
    int32_t installDefectList(const void* data, int32_t length);

private:
    int32_t loadParameterList(AbstractCamera* classObject);
    int32_t limitBlackLines();
    int32_t loadDefectList(AbstractCamera* classObject);
    int32_t setDefectListIoctl(const IoctlBuffers& buffers);
    int32_t backgroundIoctl(uint32_t code, const IoctlBuffers& buffers);
    // Operation 10 of the start Ioctl.
    int32_t startAutoSetup();

    Camera* m_camera;
    ProcessingThreadRule m_threadRule;
    // Declared in reverse destruction order.
    SeriesImageContainer m_series;
    std::vector<std::unique_ptr<PostProcessing>> m_postProcessing;
    std::vector<std::unique_ptr<ProcessingFilter>> m_filters;
    FilterContNoise* m_contNoiseFilter = nullptr;
    FilterBlackBalance* m_blackBalanceFilter = nullptr;
    std::unique_ptr<Illuminations> m_illuminations;
    std::unique_ptr<AutoExposure> m_autoExposure;
    std::unique_ptr<PipelineChainEdit> m_chainEdit;
    std::unique_ptr<GenerateShadingData> m_referenceGenerator;
    std::unique_ptr<AutoCameraSetup> m_autoSetup;
    std::unique_ptr<ShadingData> m_shadingData;
    std::unique_ptr<ProzessPrmListe2> m_parameterList;
    std::unique_ptr<CBlemishPixel2> m_defectList;
};
