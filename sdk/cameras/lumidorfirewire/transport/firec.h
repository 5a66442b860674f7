#pragma once

// The FireWire transport's functions, as the FireWire camera classes call them.
#include "firecdefs.h"

ACQPARA* FireC_Alloc_ACQPARA(unsigned n);
FRAME_FEATURES* FireC_Alloc_FRAME_FEATURES(unsigned n);
FRAME_SEQUENCE* FireC_Alloc_FRAME_SEQUENCE(unsigned n);

#include "commandrecords.h"

int FireC_Init(FireCCallback callback, void* context);
int FireC_Exit();
int FireC_FindCameras(uint64_t mask, int* count, uint64_t* list);
int FireC_ConnectCamera(uint64_t nodeId, MessageHandler handler, void* argument);
int FireC_ConnectLoader(uint64_t nodeId);
int FireC_DisconnectCamera(uint64_t nodeId);
int FireC_GetFPGAStatus(uint64_t nodeId, int* status);
int FireC_InternConfig(uint64_t nodeId, void* argument, uint32_t code);
int FireC_OperateCommand(uint64_t nodeId, CommandRecord* record);
int FireC_WriteDataToCamera(uint64_t nodeId, uint32_t length, void* buffer, uint32_t kind, uint32_t flags, void* out,
                            uint32_t timeoutMs);
int FireC_ReadDataFromCamera(uint64_t nodeId, uint32_t length, void* buffer, uint32_t kind, uint32_t flags, void* out,
                             uint32_t timeoutMs);
int FireC_ConfigureFrameEx(uint64_t nodeId, FRAME_FEATURES* features, int count);
int FireC_QueryFrame(uint64_t nodeId, int32_t* out);
int FireC_OpenFrameTransfer(uint64_t nodeId, FRAME_SEQUENCE* sequence);
int FireC_CloseFrameTransfer(uint64_t nodeId);
int FireC_StartAcquisition(uint64_t nodeId, ACQPARA* record);
int FireC_AbortAcquisition(uint64_t nodeId);
