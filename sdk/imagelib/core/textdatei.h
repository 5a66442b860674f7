#pragma once
// Small helpers of the library's text files: paths, UTC time texts, whole-file reading and
// writing, and a line splitter.

#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>

// folder / name (the name alone when the folder is empty).
std::string DateiPfad(const std::string& folder, const std::string& name);
// "Www Mmm dd hh:mm:ss yyyy" in UTC with English names, day right-aligned in two places.
std::string UtcZeitText(std::time_t zeit);
// Reads a whole file; false when it cannot be opened or read.
bool LeseGanzeDatei(const std::string& pfad, std::string* inhalt);
// Writes a whole file beside the path and renames it over the path once written and closed, so a
// failed write keeps the previous file and leaves no partial one; false on any failure.
bool SchreibeGanzeDatei(const std::string& pfad, std::string_view inhalt);

// Splits a text into lines like fgets on a text-mode file: a line ends at LF, CR LF or
// CR, and a line longer than `maxLaenge` characters arrives in pieces.
class ZeilenLeser
{
public:
    ZeilenLeser(std::string_view text, std::size_t maxLaenge) : text_(text), max_(maxLaenge) {}

    // The next line without its line end; false at the end of the text.
    bool Naechste(std::string_view* zeile);

private:
    std::string_view text_;
    std::size_t pos_ = 0;
    std::size_t max_;
};
