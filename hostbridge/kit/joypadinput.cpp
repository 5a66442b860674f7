#include "joypadinput.h"

#include <cstring>

CJoyPadInput::CJoyPadInput()
{
    if (!AfxGetApp())
        AfxWinInit(nullptr, nullptr, nullptr, 0);
    CreateEx(0, "KitJoyPadInput", "JoyPadInput", 0, 0, 0, 0, 0, nullptr, 0);
}

CJoyPadInput::~CJoyPadInput()
{
    if (m_hWnd)
        DestroyWindow();
}

void CJoyPadInput::SetCallback(Callback callback, void* user)
{
    m_callback = callback;
    m_user = user;
}

int CJoyPadInput::OnCreate(CREATESTRUCTA* create)
{
    if (CWnd::OnCreate(create) == -1)
        return -1;
    ::EnableWindow(m_hWnd, FALSE);
    memset(m_buffer, 0, sizeof m_buffer);
    RAWINPUTDEVICE device{1, 5, RIDEV_INPUTSINK, m_hWnd}; // generic desktop, game pad
    RegisterRawInputDevices(&device, 1, sizeof device); // without it nothing arrives, as intended
    return 0;
}

LRESULT CJoyPadInput::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INPUT)
        onInput(reinterpret_cast<HRAWINPUT>(lParam));
    return CWnd::WindowProc(message, wParam, lParam);
}

void CJoyPadInput::onInput(HRAWINPUT input)
{
    // A record larger than the buffer is not read: the previous report stays.
    UINT size = kBufferSize;
    GetRawInputData(input, RID_INPUT, m_buffer, &size, kRawInputHeaderSize);
    if (m_callback && m_user)
        m_callback(m_buffer, kBufferSize, m_user, this);
}
