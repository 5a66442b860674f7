// A toolkit XML document (the bridge's option and parameter files): parsed, walked, searched,
// rendered both ways, and the compact rendering parsed again and freed.
#include "kitxml.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// Feeds the input to the XML parser and, if it parses without error, walks, searches and renders
// the tree. A null node, a missing error text or a wrong rendered length aborts the run. Every
// tree is given back through xmlDeleteNode(), every rendering through free().
void countNode(XmlNode* node, void* user)
{
    if (!node)
        abort();
    ++*static_cast<int*>(user);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The copy supplies the terminating zero that the raw input lacks; a zero byte inside the
    // input ends the text early.
    const std::string text(reinterpret_cast<const char*>(data), size);
    XmlParseResult result{};
    XmlNode* root = xmlParseString(text.c_str(), &result);
    if (!root)
        return 0;
    // A tree can come back along with an error code and must still be deleted.
    if (result.code != XML_ERROR_NONE) {
        if (!xmlErrorText(result.code))
            abort();
        xmlDeleteNode(root);
        return 0;
    }
    int nodes = 0;
    for (int32_t i = 0; i < root->count; ++i)
        xmlWalk(&root->entries[i], countNode, &nodes);
    int index = 0;
    while (XmlNode* element = xmlNextElement(root, &index))
        xmlFindAttribute(element, "name");
    xmlFindPath(root, "Config/Camera/Param");

    for (const bool formatted : {true, false}) {
        // Starts at -1 so that a length left unset is caught.
        int length = -1;
        char* rendered = xmlCreateString(root, formatted, &length);
        if (!rendered)
            continue;
        if (length < 0 || static_cast<size_t>(length) != std::strlen(rendered))
            abort();
        if (!formatted) {
            XmlParseResult again{};
            if (XmlNode* copy = xmlParseString(rendered, &again))
                xmlDeleteNode(copy);
        }
        free(rendered);
    }
    xmlDeleteNode(root);
    return 0;
}
