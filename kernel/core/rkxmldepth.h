#pragma once

#include "nucleon_export.h"

#include <QString>

// Nesting bound for XML from outside. The DOM parser and everything that walks or writes a
// document recurse once per level, so a deeply nested text would overflow the stack; texts
// deeper than the bound are refused before they reach the parser.
namespace RkXmlDepth {

// Far deeper than any packet, side file or option file the program writes.
constexpr int theLimit = 256;

// Whether the elements of the text nest at most `limit` levels. Only the markup is scanned
// (comments, CDATA sections, processing instructions and the document type are skipped), so a
// text that is not well-formed may pass and is then refused by the parser. A text that declares
// entities may nest through their replacement texts: there every tag counts as a level.
NUCLEON_EXPORT bool isWithin(const QString& text, int limit = theLimit);

} // namespace RkXmlDepth
