#include "xmlparamtree.h"

#include "kitclocale.h"
#include "paramrows.h"
#include "xmlparamtext.h"

#include <cfloat>
#include <cstdlib>
#include <cstring>

using namespace xmlparam;

namespace {

XmlNode* elementOf(CParamItem* item) { return item ? static_cast<XmlNode*>(item->UserData()) : nullptr; }
CParamItem* itemOf(XmlNode* element) { return element ? static_cast<CParamItem*>(element->item) : nullptr; }

// The field of an Edit element by its Format; none for a Format without "text", "int" or "float".
CParamItem* makeField(const char* format)
{
    std::string f;
    for (const char* c = format; *c; ++c)
        if (*c != ' ')
            f += *c;
    auto plain = [](int kind) {
        auto* field = new CParamItemEdit;
        field->SetKind(kind);
        return static_cast<CParamItem*>(field);
    };
    if (f.find("text") != std::string::npos)
        return plain(PITEM_TEXT);
    if (f.find("int") != std::string::npos) {
        if (f.size() <= 8)
            return plain(PITEM_INT);
        int max = 32768, min = -32767, slider = 0, logarithmic = 0;
        kitScan(f.c_str(), "\"int|max=%d|min=%d|sld=%d|log=%d\"", &max, &min, &slider, &logarithmic);
        auto* number = new CParamItemNumber(float(max), float(min), slider != 0, 0, logarithmic != 0, false);
        number->SetKind(PITEM_INT);
        return number;
    }
    if (f.find("float") != std::string::npos) {
        if (f.size() <= 8)
            return plain(PITEM_FLOAT);
        float max = FLT_MAX, min = FLT_MIN;
        int slider = 0, digits = 6, logarithmic = 0, seconds = 0;
        kitScan(f.c_str(), "\"float|max=%f|min=%f|sld=%d|dig=%d|log=%d|sec=%d\"", &max, &min, &slider, &digits,
                &logarithmic, &seconds);
        auto* number = new CParamItemNumber(max, min, slider != 0, digits, logarithmic != 0, seconds != 0);
        number->SetKind(PITEM_FLOAT);
        return number;
    }
    return nullptr;
}

bool contains(CParamItem* root, CParamItem* item)
{
    for (CParamItem* child = root->FirstChild(); child; child = child->NextSibling())
        if (child == item || contains(child, item))
            return true;
    return false;
}

} // namespace

CXmlParamTree::CXmlParamTree() = default;

CXmlParamTree::~CXmlParamTree()
{
    FreeTree();
    DeleteAllItems();
    m_images.DeleteImageList();
    m_path.Empty();
    m_html.RemoveAll();
    m_filters.RemoveAll();
    if (m_tabs.GetSafeHwnd())
        m_tabs.DestroyWindow();
}

bool CXmlParamTree::ReadFile()
{
    char* text = xmlReadFile(m_path);
    if (!text)
        return false;
    XmlParseResult result{};
    XmlNode* document = xmlParseString(text, &result);
    std::free(text);
    if (!document)
        return false;
    FreeTree();
    m_document = document;
    return BuildItems();
}

bool CXmlParamTree::WriteFile()
{
    if (!m_document)
        return false;
    int length = 0;
    char* text = xmlCreateString(m_document, true, &length);
    const bool written = text && xmlWriteFile(m_path, text);
    std::free(text);
    if (written)
        SetModified(FALSE);
    return written;
}

void CXmlParamTree::FreeTree()
{
    // Rows first, so none ever points at a freed element; a row its parent kept forgets its element.
    SendMessage(WM_SETREDRAW, FALSE);
    DeleteAllItems();
    SendMessage(WM_SETREDRAW, TRUE);
    ForEachItem(nullptr, [](CParamTree*, CParamItem* item, void*) -> BOOL {
        item->SetUserData(nullptr);
        return TRUE;
    }, nullptr);
    xmlDeleteNode(m_document);
    m_document = nullptr;
}

bool CXmlParamTree::BuildItems()
{
    if (!m_hWnd)
        return false;
    SendMessage(WM_SETREDRAW, FALSE);
    DeleteAllItems();
    const bool built = !m_document || eachElementWhile(m_document, [this](XmlNode* e) { return CreateItem(e); });
    SendMessage(WM_SETREDRAW, TRUE);
    Invalidate();
    UpdateWindow();
    SetModified(FALSE);
    return built;
}

bool CXmlParamTree::CreateItem(XmlNode* element)
{
    const char* type = attributeText(element, "Type");
    const char* value = attributeText(element, "Value");
    const char* name = attributeText(element, "Name");
    const char* info = attributeText(element, "InfoText");
    const char* format = attributeText(element, "Format");
    if (!element || !element->name || !type || !value || !name || !info || !format)
        return false;
    const char* index = attributeText(element, "Index");
    const char* hidden = attributeText(element, "Hidden");
    const std::string tag = element->name;
    const std::string text = unquoted(value);

    CParamItem* item = nullptr;
    if (tag == "Edit") {
        item = makeField(format);
        if (!item)
            return false;
    } else if (tag == "Static") {
        item = new CParamItemStatic;
    } else if (tag == "Color") {
        item = new CParamItemColor(format);
    } else if (tag == "Matrix") {
        item = new CParamItemMatrix;
    } else if (tag == "Combo") {
        item = new CParamItemCombo;
    } else if (tag == "Button") {
        item = new CParamItemButton;
    } else {
        if (element->item)
            return false;
        item = new CParamItem;
    }
    InsertItem(item, element->parent ? itemOf(element->parent) : nullptr);
    item->SetHidden(hidden && std::atoi(hidden) != 0);
    item->SetCaption(withoutQuotes(name).c_str());
    item->SetDescription((withoutQuotes(info) + (tag == "Edit" ? "\n" : "")).c_str());
    item->SetUserData(element);
    if (tag == "Edit") {
        if (!ApplyValueText(item, text.c_str()))
            return false;
    } else if (tag == "Static" || tag == "Matrix") {
        item->SetValue(reinterpret_cast<intptr_t>(text.c_str()));
    } else if (tag == "Color" || tag == "Button") {
        item->SetValue(std::atoi(text.c_str()));
    } else if (tag == "Combo") {
        static_cast<CParamItemCombo*>(item)->CreateTextList(index ? index : "", ",");
        item->SetValue(std::atoi(text.c_str()));
    } else {
        item->SetControlId(std::atoi(text.c_str()));
        item->SetExpanded(std::strstr(type, "expand") != nullptr);
    }
    element->item = item;
    item->SetHasCheckBox(attributeText(element, "Default") != nullptr);
    return true;
}

XmlNode* CXmlParamTree::findIn(XmlNode* node, const std::vector<std::string>& segments, const char* name,
                               size_t& counter)
{
    auto passes = [&](XmlNode* element) {
        const char* text = attributeText(element, "Name");
        CParamItem* item = itemOf(element);
        if (!text || !item)
            return false;
        if (item->Kind() == PITEM_GROUP && counter < segments.size() && segments[counter] == text)
            ++counter;
        return counter == segments.size() && std::strstr(text, name) != nullptr;
    };
    if (passes(node))
        return node;
    int i = 0;
    while (XmlNode* child = xmlNextElement(node, &i))
        if (XmlNode* found = findIn(child, segments, name, counter))
            return found;
    return passes(node) ? node : nullptr;
}

XmlNode* CXmlParamTree::FindElement(LPCSTR path, LPCSTR name)
{
    if (!m_document)
        return nullptr;
    size_t counter = 0;
    return findIn(m_document, splitAt(path ? path : "", '/'), name ? name : "", counter);
}

CParamItem* CXmlParamTree::ItemOf(LPCSTR path, LPCSTR name) { return itemOf(FindElement(path, name)); }

CString CXmlParamTree::ValueOf(LPCSTR path, LPCSTR name)
{
    return unquoted(attributeText(FindElement(path, name), "Value")).c_str();
}

CString CXmlParamTree::DefaultOf(LPCSTR path, LPCSTR name)
{
    return unquoted(attributeText(FindElement(path, name), "Default")).c_str();
}

CString CXmlParamTree::TypeOf(LPCSTR path, LPCSTR name) { return attributeText(FindElement(path, name), "Type"); }
CString CXmlParamTree::IndexOf(LPCSTR path, LPCSTR name) { return attributeText(FindElement(path, name), "Index"); }

CString CXmlParamTree::RawValueOf(LPCSTR path, LPCSTR name)
{
    return attributeText(FindElement(path, name), "RawValue");
}

int CXmlParamTree::IntValueOf(LPCSTR path, LPCSTR name) { return std::atoi(ValueOf(path, name)); }
double CXmlParamTree::FloatValueOf(LPCSTR path, LPCSTR name) { return kitAtof(ValueOf(path, name)); }

int CXmlParamTree::HiddenOf(LPCSTR path, LPCSTR name)
{
    const char* hidden = attributeText(FindElement(path, name), "Hidden");
    return hidden ? std::atoi(hidden) : 0;
}

bool CXmlParamTree::SetValueText(LPCSTR path, LPCSTR name, LPCSTR value, bool notify)
{
    XmlNode* element = FindElement(path, name);
    if (!element)
        return true;
    XmlAttribute* stored = xmlFindAttribute(element, "Value");
    const std::string old = unquoted(stored ? stored->value : nullptr);
    std::string text = value ? value : "";
    const char* index = attributeText(element, "Index");
    const char* type = attributeText(element, "Type");
    if (index && *index && type && std::strcmp(type, "combo") == 0) {
        const std::vector<std::string> entries = splitAt(index, ',');
        for (size_t i = 0; i < entries.size(); ++i) {
            if (entries[i] == text) {
                text = kitFormat("%d", int(i));
                break;
            }
        }
    }
    if (text == old)
        return true;
    CParamItem* item = itemOf(element);
    if (!ApplyValueText(item, text.c_str()))
        return false;
    if (stored)
        replaceValue(stored, storedForm(text));
    if (notify)
        item->Commit();
    ListWindow()->Invalidate(FALSE);
    return true;
}

bool CXmlParamTree::SetIntValue(LPCSTR path, LPCSTR name, int value, bool notify)
{
    return SetValueText(path, name, kitFormat("%d", value).c_str(), notify);
}

bool CXmlParamTree::SetUIntValue(LPCSTR path, LPCSTR name, unsigned value, bool notify)
{
    return SetValueText(path, name, kitFormat("%u", value).c_str(), notify);
}

bool CXmlParamTree::SetFloatValue(LPCSTR path, LPCSTR name, double value, bool notify)
{
    return SetValueText(path, name, kitFormat("%f", value).c_str(), notify);
}

bool CXmlParamTree::SetRawValueText(LPCSTR path, LPCSTR name, LPCSTR text)
{
    XmlNode* element = FindElement(path, name);
    if (!element)
        return true;
    XmlAttribute* raw = xmlFindAttribute(element, "RawValue");
    if (!raw)
        return false;
    const std::string wanted = text ? text : "";
    if (unquoted(raw->value) != wanted)
        replaceValue(raw, storedForm(wanted));
    return true;
}

bool CXmlParamTree::ApplyValueText(CParamItem* item, LPCSTR text)
{
    if (!item)
        return false;
    const std::string value = unquoted(text);
    switch (item->Kind()) {
    case PITEM_TEXT:
    case PITEM_STATIC:
    case PITEM_MATRIX:
        item->SetValue(reinterpret_cast<intptr_t>(value.c_str()));
        break;
    case PITEM_INT:
    case PITEM_COMBO:
    case PITEM_COLOR:
        item->SetValue(std::atoi(value.c_str()));
        break;
    case PITEM_FLOAT: {
        const float number = float(kitAtof(value.c_str()));
        item->SetValue(reinterpret_cast<intptr_t>(&number));
        break;
    }
    default:
        return false;
    }
    SetModified(TRUE);
    return true;
}

CString CXmlParamTree::ItemValueText(CParamItem* item)
{
    if (!item)
        return "";
    switch (item->Kind()) {
    case PITEM_TEXT:
    case PITEM_INT:
    case PITEM_FLOAT:
    case PITEM_STATIC:
    case PITEM_MATRIX: {
        const char* text = reinterpret_cast<const char*>(item->Value());
        return text ? text : "";
    }
    case PITEM_COMBO:
    case PITEM_BUTTON:
    case PITEM_COLOR:
        return kitFormat("%d", int(item->Value())).c_str();
    default:
        return "";
    }
}

bool CXmlParamTree::StoreItemValue(CParamItem* item)
{
    XmlNode* element = elementOf(item);
    if (!element)
        return false;
    if (XmlAttribute* value = xmlFindAttribute(element, "Value"))
        replaceValue(value, storedForm(ItemValueText(item).str()));
    return true;
}

bool CXmlParamTree::StoreExpandState(CParamItem* item)
{
    XmlNode* element = elementOf(item);
    if (!element)
        return false;
    if (XmlAttribute* type = xmlFindAttribute(element, "Type"))
        replaceValue(type, item->Expanded() ? "expand" : "colapse");
    return true;
}

bool CXmlParamTree::SetDefaultsFromValues()
{
    if (!m_document)
        return false;
    eachElementWhile(m_document, [](XmlNode* element) {
        XmlAttribute* value = xmlFindAttribute(element, "Value");
        XmlAttribute* fallback = xmlFindAttribute(element, "Default");
        if (value && fallback)
            replaceValue(fallback, value->value ? value->value : storedForm(""));
        return true;
    });
    return true;
}

bool CXmlParamTree::SetValuesFromDefaults()
{
    if (!m_document)
        return false;
    eachElementWhile(m_document, [this](XmlNode* element) {
        XmlAttribute* value = xmlFindAttribute(element, "Value");
        XmlAttribute* fallback = xmlFindAttribute(element, "Default");
        if (value && fallback) {
            replaceValue(value, fallback->value ? fallback->value : storedForm(""));
            if (CParamItem* item = itemOf(element))
                ApplyValueText(item, value->value);
        }
        return true;
    });
    return true;
}

bool CXmlParamTree::SetName(LPCSTR path, LPCSTR name)
{
    XmlNode* element = FindElement(path, "");
    XmlAttribute* current = element ? xmlFindAttribute(element, "Name") : nullptr;
    if (!current)
        return true;
    replaceValue(current, name ? name : "");
    if (CParamItem* item = itemOf(element)) {
        item->SetCaption(name);
        SetModified(TRUE);
    }
    return true;
}

CString CXmlParamTree::NameAt(int position)
{
    if (!m_document || position < 0 || position >= m_document->count)
        return "";
    const XmlEntry& entry = m_document->entries[position];
    if (entry.kind != XML_ENTRY_ELEMENT)
        return "";
    const char* name = attributeText(static_cast<XmlNode*>(entry.record), "Name");
    return name ? name : "";
}

bool CXmlParamTree::DeleteElement(LPCSTR path, LPCSTR name)
{
    XmlNode* element = FindElement(path, name);
    if (!element)
        return true;
    CParamItem* item = itemOf(element);
    if (item) {
        DeleteAndRefresh(item);
        // A row its parent kept keeps its element too, so that no row points into a cleared one.
        if (contains(RootItem(), item))
            return true;
    }
    element->item = nullptr;
    xmlClearNode(element);
    return true;
}

XmlNode* CXmlParamTree::AddItem(XmlNode* parent, LPCSTR path, LPCSTR format, LPCSTR name, LPCSTR value,
                                LPCSTR type, LPCSTR infoText)
{
    if (!path || !*path)
        return nullptr;
    if (!parent) {
        if (!m_document)
            m_document = xmlCreateRoot();
        parent = m_document;
    }
    XmlNode* element = xmlMakePath(parent, path);
    if (!element || element->count > 0)
        return element;
    const char* pairs[][2] = {{"Format", format}, {"Name", name}, {"Value", value}, {"Type", type}, {"InfoText", infoText}};
    for (const auto& pair : pairs)
        if (!xmlAddAttribute(element, xmlStrDup(pair[0], 0), xmlStrDup(pair[1] ? pair[1] : "", 0), 5))
            return nullptr;
    return CreateItem(element) ? element : nullptr;
}

void CXmlParamTree::WalkElements(XmlEntry* entry, void (*callback)(XmlNode* node, void* user), void* user)
{
    xmlWalk(entry, callback, user);
}

LRESULT CXmlParamTree::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    const LRESULT result = CParamTree::WindowProc(message, wParam, lParam);
    if (message == WM_SIZE)
        placeTabs();
    return result;
}
