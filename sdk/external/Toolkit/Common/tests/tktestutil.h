#pragma once

#include <cctype>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "tkstring.h"

namespace tktest {

// A toolkit string as UTF-8 bytes, for comparing with literals.
inline std::string utf8(const TKString& s)
{
    return s.toUtf8();
}

// A fresh folder below the system's temporary folder, removed with the object.
class TempDir
{
public:
    TempDir()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "tktest-XXXXXX").string();
        if (mkdtemp(pattern.data()))
            mPath = pattern;
    }
    ~TempDir()
    {
        std::error_code ignored;
        std::filesystem::remove_all(mPath, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    bool valid() const { return !mPath.empty(); }
    std::string file(const std::string& name) const { return mPath + "/" + name; }
    const std::string& path() const { return mPath; }

private:
    std::string mPath;
};

inline std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

inline void writeFile(const std::string& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

inline long long msSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
}

// Whether text has the form of pattern, where '9' stands for a digit, 'a' for a letter and every
// other character for itself.
inline bool matchesForm(const std::string& text, const std::string& pattern)
{
    if (text.size() != pattern.size())
        return false;
    for (size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        const bool ok = pattern[i] == '9' ? std::isdigit(c) != 0 : pattern[i] == 'a' ? std::isalpha(c) != 0 : text[i] == pattern[i];
        if (!ok)
            return false;
    }
    return true;
}

// The toolkit's time stamp, "%Y, %b, %d, %H:%M:%S\n" in the C locale.
inline bool isTimeStamp(const std::string& text)
{
    return matchesForm(text, "9999, aaa, 99, 99:99:99\n");
}

// Polls a condition for up to timeoutMs.
template <class Condition>
bool eventually(Condition condition, int timeoutMs = 30000)
{
    const auto start = std::chrono::steady_clock::now();
    while (!condition()) {
        if (msSince(start) > timeoutMs)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

} // namespace tktest
