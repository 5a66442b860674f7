#pragma once

// Attribute texts of the option file as the XML-described tree reads and writes them.
#include "kitxml.h"

#include <functional>
#include <string>
#include <vector>

namespace xmlparam {

// The attribute's text as stored; "" for one written without "="; none when missing.
const char* attributeText(XmlNode* element, const char* name);
// Without one surrounding pair of double quotes.
std::string unquoted(const char* text);
// Without any double quote.
std::string withoutQuotes(const char* text);
// Quoted when the reader would end it early (whitespace, "<", "=", ">") or it is empty.
std::string storedForm(const std::string& text);
void replaceValue(XmlAttribute* attribute, const std::string& text);
// Every piece between separators, empty ones included.
std::vector<std::string> splitAt(const char* text, char separator);

// The elements below a node, depth first, each before its children, until a step answers false;
// false when one did.
bool eachElementWhile(XmlNode* node, const std::function<bool(XmlNode*)>& step);

} // namespace xmlparam
