#pragma once

#include <cstddef>

// Error lines name the reporting source by its path below the SDK folder, without extension
// ("common/parameterif/parameterbase"), whatever absolute path the compiler saw. The text is
// cut out of __FILE__ at compile time.

namespace vexcam {

template <std::size_t N>
struct SourcePathText
{
    char text[N];
};

template <std::size_t N>
constexpr SourcePathText<N> trimSourcePath(const char (&path)[N])
{
    std::size_t length = N - 1;
    // Start behind the last "/sdk/" (or a leading "sdk/" of a relative path).
    std::size_t begin = 0;
    if (length >= 4 && path[0] == 's' && path[1] == 'd' && path[2] == 'k' && path[3] == '/')
        begin = 4;
    for (std::size_t i = 0; i + 5 <= length; ++i) {
        if (path[i] == '/' && path[i + 1] == 's' && path[i + 2] == 'd' && path[i + 3] == 'k'
            && path[i + 4] == '/')
            begin = i + 5;
    }
    // End before the extension of the file name.
    std::size_t end = length;
    for (std::size_t i = length; i > begin; --i) {
        if (path[i - 1] == '/')
            break;
        if (path[i - 1] == '.') {
            end = i - 1;
            break;
        }
    }
    SourcePathText<N> result{};
    for (std::size_t i = begin; i < end; ++i)
        result.text[i - begin] = path[i];
    return result;
}

} // namespace vexcam

#define VEXCAM_SOURCE_PATH                                                                         \
    ([]() -> const char* {                                                                         \
        static constexpr auto trimmedSourcePath = ::vexcam::trimSourcePath(__FILE__);             \
        return trimmedSourcePath.text;                                                             \
    }())
