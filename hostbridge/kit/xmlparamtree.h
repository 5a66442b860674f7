#pragma once

// The parameter tree described by an option file: one row per element of a toolkit XML
// document, found by group path and name, with each row's value kept in the element's Value
// attribute; a tab strip whose tabs filter the top-level groups; the document written back as
// XML or exported as an HTML form.
#include "kitxml.h"
#include "mfctab.h"
#include "paramtree.h"

class CXmlParamTree : public CParamTree
{
public:
    CXmlParamTree();
    ~CXmlParamTree() override;

    void SetFileName(LPCSTR path) { m_path = path; }
    const CString& FileName() const { return m_path; }
    // The old document and its rows stay when the file cannot be read or parsed.
    bool ReadFile();
    bool WriteFile();
    void FreeTree();
    bool BuildItems();
    bool CreateItem(XmlNode* element);

    XmlNode* FindElement(LPCSTR path, LPCSTR name);
    CParamItem* ItemOf(LPCSTR path, LPCSTR name);
    // Value and Default lose one pair of surrounding quotes; the others are as stored.
    CString ValueOf(LPCSTR path, LPCSTR name);
    CString TypeOf(LPCSTR path, LPCSTR name);
    CString IndexOf(LPCSTR path, LPCSTR name);
    CString DefaultOf(LPCSTR path, LPCSTR name);
    CString RawValueOf(LPCSTR path, LPCSTR name);
    int IntValueOf(LPCSTR path, LPCSTR name);
    double FloatValueOf(LPCSTR path, LPCSTR name);
    int HiddenOf(LPCSTR path, LPCSTR name);

    bool SetValueText(LPCSTR path, LPCSTR name, LPCSTR value, bool notify);
    bool SetIntValue(LPCSTR path, LPCSTR name, int value, bool notify);
    bool SetUIntValue(LPCSTR path, LPCSTR name, unsigned value, bool notify);
    bool SetFloatValue(LPCSTR path, LPCSTR name, double value, bool notify);
    bool SetRawValueText(LPCSTR path, LPCSTR name, LPCSTR text);
    bool ApplyValueText(CParamItem* item, LPCSTR text);
    CString ItemValueText(CParamItem* item);
    bool StoreItemValue(CParamItem* item);
    bool StoreExpandState(CParamItem* item);
    bool SetDefaultsFromValues();
    bool SetValuesFromDefaults();
    bool SetName(LPCSTR path, LPCSTR name);
    CString NameAt(int position);
    bool DeleteElement(LPCSTR path, LPCSTR name = "");
    XmlNode* AddItem(XmlNode* parent, LPCSTR path, LPCSTR format, LPCSTR name, LPCSTR value, LPCSTR type,
                     LPCSTR infoText);
    XmlNode* Root() const { return m_document; }
    int RootEntryCount() const { return m_document ? m_document->count : 0; }
    void WalkElements(XmlEntry* entry, void (*callback)(XmlNode* node, void* user), void* user);

    bool CreateTabs(CWnd* parent, CFont* font, int width, UINT id);
    bool BuildTabs();
    void SetTabHeight(int height);
    int TabHeight() const { return m_tabHeight; }
    bool SetVisibleItems();
    CTabCtrl& TabStrip() { return m_tabs; }
    CImageList& TabImages() { return m_images; }
    const CStringList& TabFilters() const { return m_filters; }

    // An empty target is the option file's name in lower case with ".xml" made ".html"; a target
    // that names the option file itself is refused.
    bool WriteHtml(LPCSTR target);
    const CStringList& HtmlLines() const { return m_html; }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    XmlNode* findIn(XmlNode* node, const std::vector<std::string>& segments, const char* name, size_t& counter);
    void placeTabs();
    bool htmlRows(XmlNode* element);

    CString m_path;
    CTabCtrl m_tabs;
    XmlNode* m_document = nullptr;
    CStringList m_html;
    CStringList m_filters;
    CImageList m_images;
    int m_tabHeight = 0;
};
