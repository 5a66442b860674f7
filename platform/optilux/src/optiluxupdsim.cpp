// Simulated outside firmware update module of the USB 2.0 line.
#include "optiluxapi.h"

extern "C" {

int32_t OptiluxUpd_OpenUpdatePacketFromFile() { return 0; }
int32_t OptiluxUpd_OpenUpdatePacketFromMem(const void*, uint32_t) { return 0; }
int32_t OptiluxUpd_GetUpdateInformationsFromPacket(void*, int32_t) { return 0; }
int32_t OptiluxUpd_InstallUpdate(const void*, const void*, int32_t) { return 0; }
#ifndef OPTILUX_WITHOUT_FREE
int32_t OptiluxUpd_Free() { return 0; }
#endif

}
