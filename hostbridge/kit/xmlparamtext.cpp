#include "xmlparamtext.h"

#include <cstdlib>
#include <cstring>

namespace xmlparam {

const char* attributeText(XmlNode* element, const char* name)
{
    XmlAttribute* attribute = element ? xmlFindAttribute(element, name) : nullptr;
    if (!attribute)
        return nullptr;
    return attribute->value ? attribute->value : "";
}

std::string unquoted(const char* text)
{
    if (!text)
        return "";
    const size_t n = std::strlen(text);
    if (n >= 2 && text[0] == '"' && text[n - 1] == '"')
        return std::string(text + 1, n - 2);
    return text;
}

std::string withoutQuotes(const char* text)
{
    std::string out;
    for (const char* c = text; c && *c; ++c)
        if (*c != '"')
            out += *c;
    return out;
}

std::string storedForm(const std::string& text)
{
    bool quote = text.empty();
    for (char c : text)
        quote = quote || c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '<' || c == '=' || c == '>';
    return quote ? "\"" + text + "\"" : text;
}

void replaceValue(XmlAttribute* attribute, const std::string& text)
{
    char* copy = xmlStrDup(text.c_str(), int(text.size()));
    if (!copy)
        return;
    std::free(attribute->value);
    attribute->value = copy;
}

std::vector<std::string> splitAt(const char* text, char separator)
{
    std::vector<std::string> pieces(1);
    for (const char* c = text; c && *c; ++c) {
        if (*c == separator)
            pieces.emplace_back();
        else
            pieces.back() += *c;
    }
    return pieces;
}

bool eachElementWhile(XmlNode* node, const std::function<bool(XmlNode*)>& step)
{
    int i = 0;
    while (XmlNode* child = xmlNextElement(node, &i))
        if (!step(child) || !eachElementWhile(child, step))
            return false;
    return true;
}

} // namespace xmlparam
