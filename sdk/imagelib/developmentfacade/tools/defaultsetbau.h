#pragma once

#include "defaultsetmanifest.h"

#include <string>

class ProzessPrmListe2;

// The fixed creation-time line of every shipped set: the list writer stamps the current time,
// which would make the files change with every build.
constexpr const char* kDefaultSetZeitZeile = "Log \t Erzeugungszeit (GM) : Mon Dec 14 12:00:00 2026";

// Fills an empty list with the blocks of one set, stored through the development facade's own
// store operations. 0, or a nonzero code when a stored block does not read back.
int BaueDefaultSet(const DefaultSetEintrag& eintrag, ProzessPrmListe2* liste);

// The list's text form (CR LF, count line) with the fixed creation-time line; false when the
// temporary file cannot be written or read.
bool DefaultSetText(ProzessPrmListe2* liste, std::string* text);
