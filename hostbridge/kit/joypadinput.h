#pragma once

// A hidden window that receives the raw reports of game pads, also in the background, and hands
// each one to a single callback in the GUI thread.
#include "afxwin.h"

#include <cstdint>

class CJoyPadInput : public CWnd
{
public:
    static constexpr UINT kBufferSize = 260;
    using Callback = void (*)(BYTE* buffer, UINT size, void* user, CJoyPadInput* window);

    CJoyPadInput();
    ~CJoyPadInput() override;

    // Either may be null; then nobody is called.
    void SetCallback(Callback callback, void* user);

    // Report byte k is buffer byte 24 + k.
    BYTE AxisX1() const { return m_buffer[26]; }
    BYTE AxisY1() const { return m_buffer[28]; }
    BYTE AxisX2() const { return m_buffer[30]; }
    BYTE AxisY2() const { return m_buffer[32]; }
    WORD Buttons() const { return WORD(m_buffer[34] | (m_buffer[35] << 8)); }
    BYTE ButtonByte() const { return m_buffer[34]; }
    BYTE ButtonByte2() const { return m_buffer[34]; }
    BYTE ExtraByte() const { return m_buffer[36]; }
    const BYTE* Buffer() const { return m_buffer; }

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    int OnCreate(CREATESTRUCTA* create) override;

private:
    void onInput(HRAWINPUT input);

    Callback m_callback = nullptr;
    void* m_user = nullptr;
    BYTE m_buffer[kBufferSize]{};
};

static_assert(CJoyPadInput::kBufferSize == 260, "the raw-input buffer of the 32-bit layout");
