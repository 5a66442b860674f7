#include "kitclocale.h"
#include "kitsystem.h"
#include "xmlparamtext.h"
#include "xmlparamtree.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

using namespace xmlparam;
namespace fs = std::filesystem;

namespace {

// Markup characters of the outside texts are written as entities, so a text cannot add markup.
std::string escaped(const char* text)
{
    std::string out;
    for (const char* c = text; c && *c; ++c) {
        switch (*c) {
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '&':
            out += "&amp;";
            break;
        default:
            out += *c;
        }
    }
    return out;
}

bool sameFile(const std::string& a, const std::string& b)
{
    std::error_code error;
    if (std::filesystem::equivalent(a, b, error))
        return true;
    return std::filesystem::weakly_canonical(a, error) == std::filesystem::weakly_canonical(b, error);
}

} // namespace

bool CXmlParamTree::htmlRows(XmlNode* element)
{
    const char* nameText = attributeText(element, "Name");
    const char* valueText = attributeText(element, "Value");
    const char* infoText = attributeText(element, "InfoText");
    if (!element->name || !nameText || !valueText || !infoText)
        return false;
    const std::string tag = element->name;
    const std::string name = escaped(nameText);
    const std::string value = escaped(valueText);
    const std::string info = escaped(infoText);
    auto add = [this](const std::string& line) { m_html.AddTail(line.c_str()); };
    if (tag.find("Root") != std::string::npos) {
        add(kitFormat("<tr><td align=\"left\"><u><b>%s</u></b></td><td><input type=\"hidden\" name=\"%s\" "
                      "value=\"%s\" title=%s></td></tr>",
                      name.c_str(), name.c_str(), "ROOTKEY", info.c_str()));
    } else if (tag == "Edit") {
        add(kitFormat("<tr><td align=\"left\">%s</td><td><input type=\"text\" name=\"%s\" size=\"%d\" value=\"%s\" "
                      "title=%s></td></tr>",
                      name.c_str(), name.c_str(), 10, value.c_str(), info.c_str()));
    } else if (tag == "Combo") {
        add(kitFormat("<tr><td align=\"left\">%s</td><td><select size=\"1\" name=\"%s\" title=%s>", name.c_str(),
                      name.c_str(), info.c_str()));
        const int selected = std::atoi(unquoted(valueText).c_str());
        const char* index = attributeText(element, "Index");
        const std::vector<std::string> entries = splitAt(index ? index : "", ',');
        for (size_t i = 0; index && i < entries.size(); ++i) {
            const std::string entry = escaped(entries[i].c_str());
            add(kitFormat(int(i) == selected ? "<option selected value=\"%s\">%s</option>"
                                             : "<option value=\"%s\">%s</option>",
                          entry.c_str(), entry.c_str()));
        }
        add("</select></td></tr>");
    } else if (tag == "Button") {
        add(kitFormat("<tr><td align=\"left\">%s</td><td><input type=\"Button\" value=\"%s\" name=\"%s\" "
                      "title=%s></td></tr>",
                      value.c_str(), name.c_str(), name.c_str(), info.c_str()));
    } else if (tag == "Static" || tag == "Color" || tag == "Matrix") {
        add(kitFormat("<tr><td align=\"left\">%s</td><td></td></tr>", name.c_str()));
    }
    return true;
}

bool CXmlParamTree::WriteHtml(LPCSTR target)
{
    if (!m_document)
        return false;
    m_html.RemoveAll();
    m_html.AddTail("<html><head><title>Parameters</title></head><body text=\"#ffffff\" bgcolor=\"#000080\">");
    m_html.AddTail("<style>aside{background-image:linear-gradient(black,transparent);}</style><aside>");
    m_html.AddTail("<a href=\"/index.htm\" style=\"color:white\">Image</a><p>");
    m_html.AddTail("<form action = '/form' > ");
    m_html.AddTail("<table border=\"0\" cellpadding=\"0\" cellspacing=\"4\">");
    if (!eachElementWhile(m_document, [this](XmlNode* e) { return htmlRows(e); }))
        return false;
    m_html.AddTail("<tr><td align=\"left\"><u>                          </u></td><td><input type=\"hidden\" "
                   "name=\"ENDFORM\" value=\"ENDFORM\"></td></tr>");
    m_html.AddTail("</table>");
    m_html.AddTail("<input type=submit></form></body></html>");

    CString path = target ? target : "";
    if (path.IsEmpty()) {
        // The file name in lower case; the folders keep their case on a case-sensitive system.
        fs::path derived(m_path.str());
        CString name = derived.filename().c_str();
        name.MakeLower();
        name.Replace(".xml", ".html");
        path = (derived.parent_path() / name.str()).c_str();
    }
    // Never over the option file itself.
    if (path.IsEmpty() || sameFile(path.str(), m_path.str()))
        return false;
    std::string text;
    for (POSITION at = m_html.GetHeadPosition(); at;) {
        const CString& line = m_html.GetNext(at);
        text += line.str();
        text += "\r\n";
    }
    return KitReplaceFile(path.str(), text.data(), text.size());
}
