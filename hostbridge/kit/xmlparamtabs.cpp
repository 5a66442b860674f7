#include "kitclocale.h"
#include "kitlog.h"
#include "mfcdesktop.h"
#include "xmlparamtext.h"
#include "xmlparamtree.h"

#include <cstdlib>

using namespace xmlparam;

bool CXmlParamTree::CreateTabs(CWnd* parent, CFont* font, int width, UINT id)
{
    if (!m_tabs.Create(WS_CHILD | WS_VISIBLE | TCS_FLATBUTTONS, RECT{0, 0, width, m_tabHeight}, parent, id))
        return true;
    m_tabs.SetFont(font, TRUE);
    m_tabs.SetPadding(SIZE{6, 6});
    if (m_tabHeight > 6)
        m_tabs.SetItemSize(SIZE{0, m_tabHeight - 6});
    return true;
}

void CXmlParamTree::SetTabHeight(int height)
{
    m_tabHeight = height;
    placeTabs();
}

void CXmlParamTree::placeTabs()
{
    if (!m_tabs.GetSafeHwnd())
        return;
    RECT client{};
    GetClientRect(&client);
    if (m_tabHeight) {
        m_tabs.MoveWindow(0, m_tabHeight, client.right, m_tabHeight, FALSE);
        m_tabs.SetItemSize(SIZE{0, 32});
    } else {
        m_tabs.MoveWindow(0, 0, client.right, 32, FALSE);
    }
}

bool CXmlParamTree::BuildTabs()
{
    if (!m_tabs.GetSafeHwnd())
        return false;
    m_filters.RemoveAll();
    m_tabs.DeleteAllItems();
    m_images.DeleteImageList();
    if (!m_images.Create(16, 16, ILC_MASK | ILC_COLOR4, 0, 0))
        return false;
    m_tabs.SetImageList(&m_images);
    for (int n = 0;; ++n) {
        const std::string name = kitFormat("Tab%d", n);
        const CString caption = ValueOf("TabSection", name.c_str());
        const CString filter = TypeOf("TabSection", name.c_str());
        if (caption.IsEmpty() || filter.IsEmpty()) {
            m_tabs.SetCurSel(0);
            return true;
        }
        m_filters.AddTail(filter);
        const int icon = WORD(std::atoi(IndexOf("TabSection", name.c_str())));
        if (icon)
            if (HICON loaded = LoadIconA(nullptr, MAKEINTRESOURCEA(icon)))
                m_images.Add(loaded);
        const int image = m_images.GetImageCount() ? m_images.GetImageCount() - 1 : 0;
        POSITION at = m_filters.FindIndex(n);
        const LPARAM data = reinterpret_cast<LPARAM>(static_cast<const char*>(m_filters.GetNext(at)));
        if (m_tabs.InsertItem(TCIF_TEXT | TCIF_IMAGE | TCIF_PARAM, n, caption, image, data) < 0)
            return false;
    }
}

bool CXmlParamTree::SetVisibleItems()
{
    if (!m_tabs.GetSafeHwnd())
        return false;
    m_tabs.SetFocus();
    const int walked = ForEachItem(nullptr, [](CParamTree* tree, CParamItem* item, void*) -> BOOL {
        auto* element = static_cast<XmlNode*>(item->UserData());
        if (!element)
            return FALSE;
        if (const char* hidden = attributeText(element, "Hidden")) {
            item->SetHidden(std::atoi(hidden) != 0);
            return TRUE;
        }
        XmlNode* top = element;
        while (top->parent && top->parent->name)
            top = top->parent;
        CTabCtrl& tabs = static_cast<CXmlParamTree*>(tree)->TabStrip();
        TCITEMA tab{};
        tab.mask = TCIF_PARAM;
        if (!tabs.GetItem(tabs.GetCurSel(), &tab) || !tab.lParam)
            return FALSE;
        bool shown = false;
        for (const std::string& entry : splitAt(reinterpret_cast<const char*>(tab.lParam), ','))
            shown = shown || entry == top->name;
        item->SetHidden(!shown);
        return TRUE;
    }, nullptr);
    if (!walked)
        KitLog(false, "CCamOpt::OnInitDialog failed SetVisibleItems At Property\n");
    Refresh();
    Invalidate(TRUE);
    UpdateWindow();
    return true;
}
