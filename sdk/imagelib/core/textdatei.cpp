/*
 * Path joining, UTC time texts, whole-file access and line splitting for text files. Files are
 * handled in binary mode, so line ends arrive unchanged and ZeilenLeser sorts them out.
 */
#include "textdatei.h"

#include "savefile.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>


std::string DateiPfad(const std::string& folder, const std::string& name)
{
    if (folder.empty())
        return name;
    // An absolute name replaces the folder, as the path operator defines it.
    return (std::filesystem::path(folder) / name).string();
}

std::string UtcZeitText(std::time_t zeit)
{
    static const char* const kTage[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char* const kMonate[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    std::tm t{};
    // gmtime_r gives null when the year does not fit an int; the start of the epoch stands in
    // then.
    if (!gmtime_r(&zeit, &t))
        return "Thu Jan  1 00:00:00 1970";
    char text[64];
    std::snprintf(text, sizeof text, "%.3s %.3s%3d %.2d:%.2d:%.2d %d", kTage[t.tm_wday % 7], kMonate[t.tm_mon % 12],
                  t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec, t.tm_year + 1900);
    return text;
}

bool LeseGanzeDatei(const std::string& pfad, std::string* inhalt)
{
    std::ifstream datei(pfad, std::ios::binary);
    if (!datei)
        return false;
    inhalt->assign(std::istreambuf_iterator<char>(datei), std::istreambuf_iterator<char>());
    return !datei.bad();
}

bool SchreibeGanzeDatei(const std::string& pfad, std::string_view inhalt)
{
    return SaveFile::writeWhole(pfad, inhalt.data(), inhalt.size());
}

// The returned view points into the text given to the constructor, which must outlive it. The
// maximum has to be at least 1 for the position to advance.
bool ZeilenLeser::Naechste(std::string_view* zeile)
{
    if (pos_ >= text_.size())
        return false;
    const std::size_t start = pos_;
    // With a maximum of 4, "abcdef\n" arrives as "abcd" and "ef", and "abcd\n" as "abcd" and then
    // an empty line.
    while (pos_ < text_.size() && pos_ - start < max_) {
        const char c = text_[pos_];
        if (c == '\n' || c == '\r') {
            *zeile = text_.substr(start, pos_ - start);
            ++pos_;
            if (c == '\r' && pos_ < text_.size() && text_[pos_] == '\n')
                ++pos_;
            return true;
        }
        ++pos_;
    }
    *zeile = text_.substr(start, pos_ - start);
    return true;
}
