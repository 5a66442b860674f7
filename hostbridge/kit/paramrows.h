#pragma once

// The parameter tree's value rows: each kind is both the row and its editor window, created
// lazily as a child of the tree's list window with the row's control id.
#include "numericedit.h"
#include "paramitem.h"

#include <string>

// A text the user cannot edit.
class CParamItemStatic : public CParamItem
{
public:
    void DrawValue(HDC dc, const RECT& rect) override;
    intptr_t Value() override { return reinterpret_cast<intptr_t>(m_text.c_str()); }
    bool ValueIsText() const override { return true; }
    void SetValue(intptr_t value) override;
    int Kind() const override { return PITEM_STATIC; }

private:
    std::string m_text;
};

// A text, integer or decimal field.
class CParamItemEdit : public CEdit, public CParamItem
{
public:
    void SetKind(int kind) { m_kind = kind; }
    void SetPassword(int on) { m_password = on; }

    void DrawValue(HDC dc, const RECT& rect) override;
    intptr_t Value() override { return reinterpret_cast<intptr_t>(m_text.c_str()); }
    bool ValueIsText() const override { return true; }
    void SetValue(intptr_t value) override;
    int Kind() const override { return m_kind; }
    void OnMoved() override;
    void OnRefresh() override;
    void OnCommit() override;
    void OnBeginEdit() override;

protected:
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    int m_kind = PITEM_TEXT;
    std::string m_text;
    int m_password = 0;
};

// A drop-down list; the value is the chosen entry's item data.
class CParamItemCombo : public CComboBox, public CParamItem
{
public:
    void SetDropHeight(int height) { m_dropHeight = height; }
    int DropHeight() const { return m_dropHeight; }
    BOOL CreateList(DWORD style);
    BOOL CreateBoolList();
    BOOL CreateTextList(LPCSTR text, LPCSTR separator);
    void SetTextList(LPCSTR text, LPCSTR separator);
    int FindData(intptr_t data);

    void DrawValue(HDC dc, const RECT& rect) override;
    intptr_t Value() override { return m_value; }
    void SetValue(intptr_t value) override;
    int Kind() const override { return PITEM_COMBO; }
    void OnMoved() override;
    void OnRefresh() override;
    void OnCommit() override;
    void OnBeginEdit() override;

protected:
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void place(UINT flags);

    intptr_t m_value = 0;
    int m_dropHeight = 100;
};

// A push button; the value is whether it was clicked since the last read.
class CParamItemButton : public CButton, public CParamItem
{
public:
    void DrawValue(HDC dc, const RECT& rect) override;
    intptr_t Value() override;
    void SetValue(intptr_t value) override { m_clicked = int(value); }
    int Kind() const override { return PITEM_BUTTON; }
    void OnMoved() override;
    void OnCommit() override;
    void OnBeginEdit() override;

protected:
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    int m_clicked = 0;
};

// A number field with spin, optional slider popup and seconds display.
class CParamItemNumber : public CNumericEdit, public CParamItem
{
public:
    CParamItemNumber(float maximum, float minimum, bool popup, int digits, bool logarithmic, bool seconds);
    void SetKind(int kind) { m_kind = kind; }
    // The camera's limits replace the option file's; the editor takes them when it opens next.
    void SetLimits(float maximum, float minimum)
    {
        m_maximum = maximum;
        m_minimum = minimum;
    }
    float Maximum() const { return m_maximum; }
    float Minimum() const { return m_minimum; }

    void DrawValue(HDC dc, const RECT& rect) override;
    intptr_t Value() override;
    bool ValueIsText() const override { return true; }
    void SetValue(intptr_t value) override;
    int Kind() const override { return m_kind; }
    void OnMoved() override;
    void OnRefresh() override;
    void OnCommit() override;
    void OnBeginEdit() override;

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    int m_kind = PITEM_INT;
    std::string m_text;
    bool m_popup;
    float m_maximum;
    float m_minimum;
    int m_digits;
    bool m_seconds;
};

// A 3x3 matrix of numbers, edited in a popup of nine number fields; the value is the text of the
// nine numbers separated by ",".
class CParamItemMatrix : public CParamItem
{
public:
    static constexpr int kFields = 9;
    CParamItemMatrix();
    ~CParamItemMatrix() override;

    void DrawValue(HDC dc, const RECT& rect) override;
    intptr_t Value() override;
    bool ValueIsText() const override { return true; }
    void SetValue(intptr_t value) override;
    int Kind() const override { return PITEM_MATRIX; }
    void OnCommit() override;
    void OnBeginEdit() override;

    CWnd& Popup();
    CNumericEdit* Field(int index) { return m_made[index] ? &m_fields[index] : nullptr; }

private:
    class MatrixPopup;
    bool makePopup(const RECT& screen);
    void fillFields(const std::string& text);

    MatrixPopup* m_popup;
    CNumericEdit m_fields[kFields];
    bool m_made[kFields] = {};
    std::string m_text;
};

// A colour or grey level: bitmap, swatch and nearest colour name (or brightness). The row is
// also its popup: a palette of 40 colours with "MoreColors" for the colour dialog; a press on
// the bitmap picks a colour from the screen instead, and in brightness mode a slider sets the
// grey.
class CParamItemColor : public CWnd, public CParamItem
{
public:
    static constexpr int kPaletteSize = 40;
    struct PaletteEntry
    {
        COLORREF colour;
        RECT cell;
    };
    // Shared by every colour row; the cells are written by each popup paint.
    static PaletteEntry* Palette();

    // "bitmap id,picking cursor id,gray" (pieces may be missing).
    explicit CParamItemColor(LPCSTR format);
    ~CParamItemColor() override;

    void DrawValue(HDC dc, const RECT& rect) override;
    intptr_t Value() override { return intptr_t(m_colour); }
    void SetValue(intptr_t value) override;
    int Kind() const override { return PITEM_COLOR; }
    void OnCommit() override;
    void OnBeginEdit() override;

    void SetCustomColors(COLORREF* colours) { m_customColours = colours; }
    bool Picking() const { return m_picking != 0; }
    bool BrightnessMode() const { return m_brightness != 0; }
    int HoveredCell() const { return m_hovered; }
    bool OverButton() const { return m_overButton != 0; }
    const RECT& ButtonRect() const { return m_button; }

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    bool makePopup();
    void paintPopup();
    void onMouseMove(POINT point);
    void onButtonDown(POINT point);
    void onButtonUp();
    void runColourDialog();
    bool overOwnValue(POINT screenPoint) const;
    RECT screenValueRect() const;
    void endPicking();

    COLORREF m_colour = 0;
    COLORREF m_before = 0;
    RECT m_button{};
    int m_hovered = -1;
    int m_overButton = 0;
    int m_dialogUsed = 0;
    int m_picking = 0;
    int m_brightness = 0;
    COLORREF* m_customColours = nullptr;
    int m_bitmapId = 0;
    int m_cursorId = 0;
    DWORD m_lastMove = 0;
};
