#include "mfcshell.h"

#include "gdi.h"

#include <cstring>
#include <string>

namespace {

int widthOf(HDC dc, const std::string& text)
{
    SIZE extent{};
    GetTextExtentPoint32A(dc, text.c_str(), int(text.size()), &extent);
    return extent.cx;
}

} // namespace

BOOL PathCompactPathA(HDC dc, LPSTR path, UINT width)
{
    if (!path)
        return FALSE;
    const std::string whole = path;
    const int limit = int(width);
    if (widthOf(dc, whole) <= limit)
        return TRUE;
    const size_t slash = whole.find_last_of("/\\");
    const std::string name = slash == std::string::npos ? whole : whole.substr(slash);
    std::string result;
    if (slash != std::string::npos) {
        for (size_t keep = slash; keep-- > 0 && result.empty();)
            if (widthOf(dc, whole.substr(0, keep) + "..." + name) <= limit)
                result = whole.substr(0, keep) + "..." + name;
    }
    if (result.empty()) {
        std::string cut = name;
        while (!cut.empty() && widthOf(dc, cut + "...") > limit)
            cut.pop_back();
        result = cut + "...";
    }
    // Never longer than the input, so the caller's buffer holds it.
    result.resize(std::min(result.size(), whole.size()));
    memcpy(path, result.c_str(), result.size() + 1);
    return TRUE;
}
