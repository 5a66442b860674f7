#include "kitxml.h"

#include "kitsystem.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// Counts the bytes in the first pass (no buffer) and writes them in the second.
class Output
{
public:
    explicit Output(char* buffer) : m_buffer(buffer) {}
    void put(const char* text, size_t length)
    {
        if (m_buffer)
            std::memcpy(m_buffer + m_length, text, length);
        m_length += length;
    }
    void put(const char* text) { put(text, std::strlen(text)); }
    void tabs(int count)
    {
        for (int i = 0; i < count; ++i)
            put("\t", 1);
    }
    size_t length() const { return m_length; }

private:
    char* m_buffer;
    size_t m_length = 0;
};

bool hasName(const XmlNode* node) { return node->name && node->name[0]; }

void render(const XmlNode* node, int indent, bool formatted, Output& out)
{
    const bool named = hasName(node);
    bool content = false;
    if (named) {
        if (formatted)
            out.tabs(indent);
        out.put("<");
        out.put(node->name);
        for (int32_t i = 0; i < node->count; ++i) {
            const XmlEntry& entry = node->entries[i];
            if (entry.kind != XML_ENTRY_ATTRIBUTE) {
                content = content || entry.kind != XML_ENTRY_EMPTY;
                continue;
            }
            const auto* attribute = static_cast<const XmlAttribute*>(entry.record);
            if (!attribute->name || !attribute->name[0])
                continue;
            out.put(" ");
            out.put(attribute->name);
            if (attribute->value && attribute->value[0]) {
                out.put("=");
                out.put(attribute->value);
            }
        }
        out.put(content ? ">" : "/>");
        if (formatted)
            out.put("\n");
        if (!content)
            return;
    }
    const int inner = named ? indent + 1 : indent;
    for (int32_t i = 0; i < node->count; ++i) {
        const XmlEntry& entry = node->entries[i];
        if (entry.kind == XML_ENTRY_ELEMENT) {
            render(static_cast<const XmlNode*>(entry.record), inner, formatted, out);
        } else if (entry.kind == XML_ENTRY_TEXT) {
            const char* text = static_cast<const XmlText*>(entry.record)->text;
            if (!text || !text[0])
                continue;
            if (formatted)
                out.tabs(indent + 1);
            out.put(text);
            if (formatted)
                out.put("\n");
        } else if (entry.kind == XML_ENTRY_CLEAR) {
            const auto* clear = static_cast<const XmlClear*>(entry.record);
            if (formatted)
                out.tabs(indent + 1);
            for (const char* part : {clear->open, static_cast<const char*>(clear->content), clear->close}) {
                if (part)
                    out.put(part);
            }
            if (formatted)
                out.put("\n");
        }
    }
    if (named) {
        if (formatted)
            out.tabs(indent);
        out.put("</");
        out.put(node->name);
        out.put(">");
        if (formatted)
            out.put("\n");
    }
}

} // namespace

char* xmlCreateString(XmlNode* node, bool formatted, int* length)
{
    if (!node)
        return nullptr;
    Output counting(nullptr);
    render(node, 0, formatted, counting);
    auto* buffer = static_cast<char*>(std::malloc(counting.length() + 1));
    if (!buffer)
        return nullptr;
    Output writing(buffer);
    render(node, 0, formatted, writing);
    buffer[writing.length()] = '\0';
    if (length)
        *length = int(writing.length());
    return buffer;
}

char* xmlReadFile(const char* path)
{
    if (!path)
        return nullptr;
    std::FILE* file = std::fopen(path, "rb");
    if (!file)
        return nullptr;
    char* buffer = nullptr;
    if (std::fseek(file, 0, SEEK_END) == 0) {
        const long size = std::ftell(file);
        if (size > 0 && std::fseek(file, 0, SEEK_SET) == 0) {
            buffer = static_cast<char*>(std::malloc(size_t(size) + 1));
            if (buffer && std::fread(buffer, 1, size_t(size), file) == size_t(size)) {
                buffer[size] = '\0';
            } else {
                std::free(buffer);
                buffer = nullptr;
            }
        }
    }
    std::fclose(file);
    return buffer;
}

bool xmlWriteFile(const char* path, const char* text)
{
    return path && text && KitReplaceFile(path, text, std::strlen(text));
}
