#include "textdatei.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <sys/stat.h>
#include <unistd.h>

std::string DateiPfad(const std::string& folder, const std::string& name)
{
    if (folder.empty())
        return name;
    return (std::filesystem::path(folder) / name).string();
}

std::string UtcZeitText(std::time_t zeit)
{
    static const char* const kTage[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char* const kMonate[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    std::tm t{};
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
    std::string neu = pfad + ".XXXXXX";
    const int fd = ::mkstemp(neu.data());
    if (fd < 0)
        return false;
    bool ganz = true;
    for (std::size_t geschrieben = 0; ganz && geschrieben < inhalt.size();) {
        const ::ssize_t n = ::write(fd, inhalt.data() + geschrieben, inhalt.size() - geschrieben);
        if (n < 0 && errno == EINTR)
            continue;
        ganz = n > 0;
        if (ganz)
            geschrieben += std::size_t(n);
    }
    // mkstemp makes the file private: it takes the mode of the file it replaces, or the usual one.
    struct stat alt {};
    const ::mode_t modus = ::stat(pfad.c_str(), &alt) == 0 ? alt.st_mode & 07777 : 0644;
    ganz = ganz && ::fchmod(fd, modus) == 0 && ::fsync(fd) == 0;
    ganz = ::close(fd) == 0 && ganz;
    if (ganz && std::rename(neu.c_str(), pfad.c_str()) == 0)
        return true;
    std::remove(neu.c_str());
    return false;
}

bool ZeilenLeser::Naechste(std::string_view* zeile)
{
    if (pos_ >= text_.size())
        return false;
    const std::size_t start = pos_;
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
