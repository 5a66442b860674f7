#pragma once

// A camera module (any shared object exporting the twelve host functions) behind one abstract
// camera: CDynaCam loads the module at run time and forwards to it; a table of path markers picks
// the module for a path. Not locked: a camera belongs to the thread that created it.
#include "gdi.h"

#include <cstdint>
#include <memory>
#include <string>

class TrustedModule;

class CKitCamera
{
public:
    virtual ~CKitCamera() = default;
    virtual void Stop() {}
    virtual bool Start(bool) { return false; }
    virtual void Close() {}
    virtual bool Create(const char*, HWND, int, const char*, int, int, int, int) { return false; }
    virtual bool ComInfo(HWND, RECT, uint32_t, intptr_t) { return false; }
    virtual bool SetTrigger(bool) { return false; }
    virtual bool IsLive() { return false; }
    virtual int GetText(int) { return 0; }
    virtual uint8_t* GetFrame(int) { return nullptr; }
    virtual int GetPicNum() { return 0; }
    virtual bool SetPicNum(int) { return false; }
    virtual void GetDimension(int*, int*, int*) {}
};

class CDynaCam : public CKitCamera
{
public:
    CDynaCam();
    ~CDynaCam() override;
    CDynaCam(const CDynaCam&) = delete;
    CDynaCam& operator=(const CDynaCam&) = delete;

    void Stop() override;
    bool Start(bool reset) override;
    void Close() override;
    // The module is found by full path only (see ResolveModule); never through the system search,
    // and loaded only when nobody but this user or root can have written it.
    bool Create(const char* module, HWND host, int flag, const char* path, int width, int height, int buffers,
                int bits) override;
    bool ComInfo(HWND host, RECT rect, uint32_t code, intptr_t value) override;
    bool SetTrigger(bool stop) override;
    bool IsLive() override;
    int GetText(int n) override;
    uint8_t* GetFrame(int index) override;
    int GetPicNum() override;
    bool SetPicNum(int n) override;
    void GetDimension(int* width, int* height, int* bits) override;

    bool Bound() const { return m_module != nullptr; }

private:
    void* m_module = nullptr;
    std::unique_ptr<TrustedModule> m_file;
    void (*m_pFcStop)() = nullptr;
    bool (*m_pFcStart)(bool) = nullptr;
    bool (*m_pFcComInfo)(HWND, RECT, uint32_t, intptr_t) = nullptr;
    bool (*m_pFcSetTrigger)(bool) = nullptr;
    bool (*m_pFcIsLive)() = nullptr;
    bool (*m_pFcCreate)(HWND, int, const char*, int, int, int, int) = nullptr;
    bool (*m_pFcDelete)() = nullptr;
    int (*m_pFcGetText)(int) = nullptr;
    uint8_t* (*m_pFcGetFrame)(int) = nullptr;
    int (*m_pFcGetPicNum)() = nullptr;
    bool (*m_pFcSetPicNum)(int) = nullptr;
    void (*m_pFcGetDimension)(int*, int*, int*) = nullptr;
};

// A path is a network address when it holds "localhost:" or three full stops one after another
// past its first character.
bool KitIsNetworkAddress(const char* path);
// The module the table names for a path; empty when no row matches or the row names no module.
std::string KitModuleForPath(const char* path);
// True when a text marker of the table (not the folder or network row) occurs in the path.
bool KitHasModuleMarker(const char* path);
// A bare module name becomes a full path: the folder of the binary holding this code, then the
// install tree's lib/ beside it; "HostBridge.dll" is the bridge's shared object. Empty when absent.
std::string KitResolveModule(const char* module);

bool CreateCamera(CKitCamera** camera, HWND host, int flag, const char* path, int width, int height, int buffers,
                  int bits);
void ReleaseCamera(CKitCamera*& camera);
