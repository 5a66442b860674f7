#pragma once
// Text files of the defect lists (three generations). Lines end in CR LF on disk;
// the readers accept CR LF, LF and CR.

#include "defektlistensicht.h"

#include <string>

// Writes the list in the form of its generation: 0, or -1 when the file cannot be created.
int SchreibeDefektDatei(const DefektListenSicht& liste, const std::string& pfad);
// Reads a file: 0, -1 cannot open, -2 no count line (generation 2 also: no image size),
// -3 counts corrected from the records.
int LeseDefektDatei(const DefektListenSicht& liste, const std::string& pfad);
