#pragma once

// The toolkit's XML document: a forgiving parser (unclosed elements, bare and unquoted attribute
// values, stray text), a node tree of attributes, texts, elements and raw sections in document
// order, and rendering back to text. Bytes are kept as they stand: nothing is decoded or escaped.
// Names match ASCII case-insensitively by prefix of the expected name. Strings handed to the add
// functions become the tree's and must come from malloc (xmlStrDup).
#include <cstdint>

enum : int32_t
{
    XML_ENTRY_EMPTY = 0,
    XML_ENTRY_ATTRIBUTE = 1,
    XML_ENTRY_ELEMENT = 2,
    XML_ENTRY_TEXT = 3,
    XML_ENTRY_CLEAR = 4,
};

struct XmlEntry
{
    int32_t kind;
    void* record;
};

struct XmlNode
{
    char* name; // none for the document node
    int32_t count;
    int32_t capacity;
    int32_t declaration; // opened with "<?"
    XmlEntry* entries;
    XmlNode* parent;
    void* item; // the tree's user's own; never read or freed here
};

struct XmlAttribute
{
    char* name;
    char* value; // none when written without "="; quotes kept
};

struct XmlText
{
    char* text;
};

struct XmlMarker
{
    const char* open;
    const char* close;
};

// A raw section; the markers point into xmlMarkers.
struct XmlClear
{
    const char* open;
    char* content;
    const char* close;
};

// CDATA, PRE, Script, comment and DOCTYPE, in the order they are tried.
extern const XmlMarker xmlMarkers[5];

enum : int32_t
{
    XML_ERROR_NONE = 0,
    XML_ERROR_MISSING_START_NAME = 3,
    XML_ERROR_MISSING_END_NAME = 4,
    XML_ERROR_UNMATCHED_QUOTE = 5,
    XML_ERROR_UNMATCHED_END_TAG = 6,
    XML_ERROR_UNEXPECTED_TOKEN = 7,
};

struct XmlParseResult
{
    int32_t code;
    int32_t line;   // from 1, on error only
    int32_t column; // from 1, on error only
};

// Deeper nesting is refused (unexpected token at the tag that would open the next level), so
// walking, rendering and freeing parsed trees stay bounded.
constexpr int xmlDepthLimit = 256;

XmlNode* xmlCreateRoot();
void xmlDeleteNode(XmlNode* node);
void xmlClearNode(XmlNode* node);
XmlNode* xmlParseString(const char* text, XmlParseResult* result);
const char* xmlErrorText(int32_t code);

XmlEntry* xmlNextEntry(XmlNode* node, int* index);
XmlNode* xmlNextElement(XmlNode* node, int* index);
XmlAttribute* xmlNextAttribute(XmlNode* node, int* index);
XmlAttribute* xmlFindAttribute(XmlNode* node, const char* name);
XmlNode* xmlFindPath(XmlNode* node, const char* path);
XmlNode* xmlMakePath(XmlNode* node, const char* path);

XmlAttribute* xmlAddAttribute(XmlNode* node, char* name, char* value, int grow);
XmlText* xmlAddText(XmlNode* node, char* text, int grow);
XmlNode* xmlAddElement(XmlNode* node, char* name, int declaration, int grow);
XmlClear* xmlAddClear(XmlNode* node, char* content, const XmlMarker* marker, int grow);
XmlClear* xmlAddCData(XmlNode* node, char* content, int grow);

// Pre-order, depth first: the entry's element (when it has a name), then its child elements.
void xmlWalk(XmlEntry* entry, void (*callback)(XmlNode* node, void* user), void* user);

// The first n bytes (all for 0) and a NUL, from malloc; none when memory runs out.
char* xmlStrDup(const char* text, int n);
// The first n bytes of both names, ASCII case folded, stopping at a NUL.
bool xmlNamesMatch(const char* a, const char* b, int n);

// Rendered with tabs and newlines (formatted) or compact; from malloc.
char* xmlCreateString(XmlNode* node, bool formatted, int* length);
// The whole file with a NUL, from malloc; none for a missing, empty or short-read file.
char* xmlReadFile(const char* path);
// Written to a temporary file beside the target, renamed over it only once every byte is written.
bool xmlWriteFile(const char* path, const char* text);
