#pragma once

// The toolkit's numeric edit: an edit field for one decimal number with an up-down spin, an
// optional button that opens a slider popup and an optional slider strip, linear or
// logarithmic; values can show as seconds with a millisecond or microsecond echo. It talks to
// its parent and companions through the registered messages of numericformat.h.
#include "afxwin.h"
#include "mfcedit.h"
#include "numericformat.h"

#include <string>

#define NUMEDIT_SPIN 0x1u
#define NUMEDIT_POPUP 0x2u
#define NUMEDIT_SLIDER 0x4u
#define NUMEDIT_ALWAYSTEXT 0x8u

// Takes digits, sign and point only, and tints itself light red when out of range.
class CMyEdit : public CEdit
{
public:
    CMyEdit();
    ~CMyEdit() override;
    int m_outOfRange = 0;
    HBRUSH m_brush = nullptr;

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
    void checkRange();
};

// Never shows as the default button; a press opens the owner's slider popup.
class CMyButton : public CButton
{
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};

// A bordered slider strip under the cursor while the mouse button is held; owns itself.
class CMyTrackPopup : public CWnd
{
public:
    // 1 when shown; 0 when the window cannot be made, and the object is then gone.
    int Show(int x, int y, float minimum, float maximum, float value, CWnd* owner);

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    float m_minimum = 0;
    float m_maximum = 0;
    float m_value = 0;
    CWnd* m_owner = nullptr;
    double m_scale = 0;
};

class CNumericEdit : public CWnd
{
public:
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

    void SetNumber(float value, int digits, bool notify);
    std::string NumberText();
    void SetNumberRange(float minimum, float maximum);
    void NumberRange(float& minimum, float& maximum) const;
    void SetDigits(int digits) { m_digits = digits; }
    int Digits() const { return m_digits; }
    void SetLogarithmic(bool on) { m_logarithmic = on; }
    void SetSeconds(bool on) { m_seconds = on; }
    float Value() const { return m_value; }
    const std::string& Text() const { return m_text; }
    BOOL TextFrozen() const { return m_frozen; }
    const RECT& Strip() const { return m_strip; }

    CMyButton& PopupButton() { return m_button; }
    CSpinButtonCtrl& Spin() { return m_spin; }
    CMyEdit& InnerEdit() { return m_edit; }

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    int OnCreate(CREATESTRUCTA* create) override;

private:
    void layout(int width, int height);
    void setFromX(int x);
    void invalidateStrip();
    LRESULT onRegistered(UINT message, WPARAM wParam, LPARAM lParam, bool* handled);

    int m_dragging = 0;
    int m_frozen = 0;
    int m_digits = 1;
    float m_minimum = 0.0001f;
    float m_maximum = 99.979f;
    float m_value = 0;
    double m_scale = 0;
    RECT m_strip{};
    std::string m_text;
    std::string m_spare;
    bool m_logarithmic = false;
    bool m_seconds = false;
    CMyButton m_button;
    CSpinButtonCtrl m_spin;
    CMyEdit m_edit;
};
