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
