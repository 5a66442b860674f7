#include "kitxml.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

const XmlMarker xmlMarkers[5] = {
    {"<![CDATA[", "]]>"}, {"<PRE>", "</PRE>"}, {"<Script>", "</Script>"}, {"<!--", "-->"}, {"<!DOCTYPE", ">"},
};

namespace {

char fold(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

XmlEntry* appendEntry(XmlNode* node, int32_t kind, void* record, int grow)
{
    if (!node || !record)
        return nullptr;
    if (node->count >= node->capacity) {
        // Steps of `grow`; a long list grows by half its size (in whole steps), so a node with
        // very many entries costs linear, not quadratic, time.
        const int32_t step = grow > 0 ? grow : 1;
        const int32_t half = node->capacity >= 64 ? (node->capacity / 2 + step - 1) / step * step : 0;
        const int32_t capacity = node->capacity + std::max(step, half);
        auto* entries = static_cast<XmlEntry*>(std::realloc(node->entries, sizeof(XmlEntry) * size_t(capacity)));
        if (!entries)
            return nullptr;
        node->entries = entries;
        node->capacity = capacity;
    }
    XmlEntry* entry = &node->entries[node->count++];
    entry->kind = kind;
    entry->record = record;
    return entry;
}

template <class T>
T* makeRecord()
{
    return static_cast<T*>(std::calloc(1, sizeof(T)));
}

XmlNode* followPath(XmlNode* node, const char* path, bool make)
{
    if (!node || !path)
        return nullptr;
    const char* segment = path;
    while (*segment) {
        const char* slash = std::strchr(segment, '/');
        const size_t length = slash ? size_t(slash - segment) : std::strlen(segment);
        if (length == 0)
            return nullptr;
        XmlNode* found = nullptr;
        int index = 0;
        while (XmlNode* child = xmlNextElement(node, &index)) {
            if (child->name && xmlNamesMatch(child->name, segment, int(length))) {
                found = child;
                break;
            }
        }
        if (!found && make)
            found = xmlAddElement(node, xmlStrDup(segment, int(length)), 0, 5);
        if (!found)
            return nullptr;
        node = found;
        segment += length;
        if (*segment == '/')
            ++segment; // a last "/" ends the path
    }
    return node;
}

} // namespace

bool xmlNamesMatch(const char* a, const char* b, int n)
{
    for (int i = 0; i < n; ++i) {
        if (fold(a[i]) != fold(b[i]))
            return false;
        if (a[i] == '\0')
            return true;
    }
    return true;
}

char* xmlStrDup(const char* text, int n)
{
    if (!text)
        return nullptr;
    const size_t length = n > 0 ? size_t(n) : std::strlen(text);
    auto* copy = static_cast<char*>(std::malloc(length + 1));
    if (!copy)
        return nullptr;
    std::memcpy(copy, text, length);
    copy[length] = '\0';
    return copy;
}

XmlNode* xmlCreateRoot() { return makeRecord<XmlNode>(); }

void xmlClearNode(XmlNode* node)
{
    if (!node)
        return;
    for (int32_t i = 0; i < node->count; ++i) {
        XmlEntry& entry = node->entries[i];
        switch (entry.kind) {
        case XML_ENTRY_ATTRIBUTE: {
            auto* attribute = static_cast<XmlAttribute*>(entry.record);
            std::free(attribute->name);
            std::free(attribute->value);
            break;
        }
        case XML_ENTRY_ELEMENT:
            xmlClearNode(static_cast<XmlNode*>(entry.record));
            break;
        case XML_ENTRY_TEXT:
            std::free(static_cast<XmlText*>(entry.record)->text);
            break;
        case XML_ENTRY_CLEAR:
            std::free(static_cast<XmlClear*>(entry.record)->content);
            break;
        default:
            break;
        }
        std::free(entry.record);
    }
    std::free(node->entries);
    std::free(node->name);
    node->entries = nullptr;
    node->name = nullptr;
    node->count = 0;
    node->capacity = 0;
}

void xmlDeleteNode(XmlNode* node)
{
    xmlClearNode(node);
    std::free(node);
}

const char* xmlErrorText(int32_t code)
{
    static const char* const texts[] = {"No error",
                                        "No XML data",
                                        "First token not start tag",
                                        "Missing start tag name",
                                        "Missing end tag name",
                                        "Unmatched quote",
                                        "Unmatched end tag",
                                        "Unexpected token found",
                                        "Invalid tag found",
                                        "No elements found"};
    return code >= 0 && code < 10 ? texts[code] : "Unknown";
}

XmlEntry* xmlNextEntry(XmlNode* node, int* index)
{
    if (!node || !index || *index < 0 || *index >= node->count)
        return nullptr;
    return &node->entries[(*index)++];
}

XmlNode* xmlNextElement(XmlNode* node, int* index)
{
    while (XmlEntry* entry = xmlNextEntry(node, index)) {
        if (entry->kind == XML_ENTRY_ELEMENT)
            return static_cast<XmlNode*>(entry->record);
    }
    return nullptr;
}

XmlAttribute* xmlNextAttribute(XmlNode* node, int* index)
{
    while (XmlEntry* entry = xmlNextEntry(node, index)) {
        if (entry->kind == XML_ENTRY_ATTRIBUTE)
            return static_cast<XmlAttribute*>(entry->record);
    }
    return nullptr;
}

XmlAttribute* xmlFindAttribute(XmlNode* node, const char* name)
{
    if (!node || !name)
        return nullptr;
    const int length = int(std::strlen(name));
    int index = 0;
    while (XmlAttribute* attribute = xmlNextAttribute(node, &index)) {
        if (attribute->name && xmlNamesMatch(attribute->name, name, length))
            return attribute;
    }
    return nullptr;
}

XmlNode* xmlFindPath(XmlNode* node, const char* path) { return followPath(node, path, false); }

XmlNode* xmlMakePath(XmlNode* node, const char* path) { return followPath(node, path, true); }

XmlAttribute* xmlAddAttribute(XmlNode* node, char* name, char* value, int grow)
{
    auto* attribute = makeRecord<XmlAttribute>();
    if (!attribute || !appendEntry(node, XML_ENTRY_ATTRIBUTE, attribute, grow)) {
        std::free(attribute);
        std::free(name);
        std::free(value);
        return nullptr;
    }
    attribute->name = name;
    attribute->value = value;
    return attribute;
}

XmlText* xmlAddText(XmlNode* node, char* text, int grow)
{
    auto* record = makeRecord<XmlText>();
    if (!record || !appendEntry(node, XML_ENTRY_TEXT, record, grow)) {
        std::free(record);
        std::free(text);
        return nullptr;
    }
    record->text = text;
    return record;
}

XmlNode* xmlAddElement(XmlNode* node, char* name, int declaration, int grow)
{
    auto* child = makeRecord<XmlNode>();
    if (!child || !appendEntry(node, XML_ENTRY_ELEMENT, child, grow)) {
        std::free(child);
        std::free(name);
        return nullptr;
    }
    child->name = name;
    child->declaration = declaration;
    child->parent = node;
    return child;
}

XmlClear* xmlAddClear(XmlNode* node, char* content, const XmlMarker* marker, int grow)
{
    auto* record = marker ? makeRecord<XmlClear>() : nullptr;
    if (!record || !appendEntry(node, XML_ENTRY_CLEAR, record, grow)) {
        std::free(record);
        std::free(content);
        return nullptr;
    }
    record->open = marker->open;
    record->content = content;
    record->close = marker->close;
    return record;
}

XmlClear* xmlAddCData(XmlNode* node, char* content, int grow) { return xmlAddClear(node, content, &xmlMarkers[0], grow); }

void xmlWalk(XmlEntry* entry, void (*callback)(XmlNode*, void*), void* user)
{
    if (!entry || entry->kind != XML_ENTRY_ELEMENT || !callback)
        return;
    auto* node = static_cast<XmlNode*>(entry->record);
    if (node->name)
        callback(node, user);
    for (int32_t i = 0; i < node->count; ++i)
        xmlWalk(&node->entries[i], callback, user);
}
