#pragma once

// A fresh folder holding a fake bridge as libHostBridge.so, private data and config folders, and
// the fake's steering functions.
#include <filesystem>
#include <string>

class FakeBridge
{
public:
    // variant: "full", or the name the fake lacks ("ComInfo", "GetDimension").
    explicit FakeBridge(const std::string& variant);
    ~FakeBridge();
    FakeBridge(const FakeBridge&) = delete;
    FakeBridge& operator=(const FakeBridge&) = delete;

    const std::filesystem::path& folder() const { return m_folder; }
    std::string log() const;
    int count(const std::string& call) const; // log lines starting with call
    int frameCalls() const;
    void setFrame(int width, int height, int bits, const unsigned char* pixels);
    void setAdvance(bool advance);
    void setPicture(int number);

private:
    template <class Fn>
    Fn fn(const char* name) const;

    std::filesystem::path m_folder;
    void* m_handle = nullptr;
};

// Kept apart from the GDI headers (the window core's geometry header clashes with theirs).
bool isWindowHandle(void* handle);
