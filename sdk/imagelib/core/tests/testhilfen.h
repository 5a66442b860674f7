/*
 * Gives a test a folder of its own that lives as long as the object, plus byte-exact reading and
 * writing, so line ends can be checked as they lie on disk.
 */
#pragma once
// Shared helpers of the core tests: a temporary folder and whole-file access.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <unistd.h>

class TempOrdner
{
public:
    TempOrdner()
    {
        std::random_device zufall;
        // Process id and random number keep test processes running side by side out of each
        // other's folders.
        pfad_ = std::filesystem::temp_directory_path()
                / ("imagelib-test-" + std::to_string(::getpid()) + "-" + std::to_string(zufall()));
        std::filesystem::create_directories(pfad_);
    }
    ~TempOrdner()
    {
        std::error_code fehler;
        // The error_code form does not throw on a failed removal, which in a destructor would end
        // the program.
        std::filesystem::remove_all(pfad_, fehler);
    }
    // A copy would delete the folder while the other object still uses it.
    TempOrdner(const TempOrdner&) = delete;
    TempOrdner& operator=(const TempOrdner&) = delete;

    std::string Pfad() const { return pfad_.string(); }
    std::string Datei(const std::string& name) const { return (pfad_ / name).string(); }

private:
    std::filesystem::path pfad_;
};

inline std::string LeseDatei(const std::string& pfad)
{
    // A file that cannot be opened reads as an empty string.
    std::ifstream datei(pfad, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(datei), std::istreambuf_iterator<char>());
}

inline void SchreibeDatei(const std::string& pfad, const std::string& inhalt)
{
    std::ofstream datei(pfad, std::ios::binary | std::ios::trunc);
    datei.write(inhalt.data(), static_cast<std::streamsize>(inhalt.size()));
}

// Lines of a text split at CR LF; a missing final line end leaves the rest as a line.
inline std::vector<std::string> ZeilenCrLf(const std::string& text)
{
    std::vector<std::string> zeilen;
    std::size_t start = 0;
    // "a\r\n\r\nb" gives "a", "" and "b", whereas a closing CR LF adds no empty line.
    while (start < text.size()) {
        const std::size_t ende = text.find("\r\n", start);
        if (ende == std::string::npos) {
            zeilen.push_back(text.substr(start));
            break;
        }
        zeilen.push_back(text.substr(start, ende - start));
        start = ende + 2;
    }
    return zeilen;
}
