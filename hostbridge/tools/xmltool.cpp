// Parses a toolkit XML file and prints it back, formatted (default) or compact.
#include "kitxml.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <sys/stat.h>

namespace {

int usage()
{
    std::fputs("usage: xmltool --parse FILE [--format|--compact]\n", stderr);
    return 2;
}

bool isEmptyFile(const char* path)
{
    struct stat info{};
    return ::stat(path, &info) == 0 && S_ISREG(info.st_mode) && info.st_size == 0;
}

} // namespace

int main(int argc, char** argv)
{
    const char* path = nullptr;
    bool formatted = true;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--parse") == 0 && i + 1 < argc)
            path = argv[++i];
        else if (std::strcmp(argv[i], "--format") == 0)
            formatted = true;
        else if (std::strcmp(argv[i], "--compact") == 0)
            formatted = false;
        else
            return usage();
    }
    if (!path)
        return usage();

    char* text = xmlReadFile(path);
    if (!text && isEmptyFile(path))
        text = xmlStrDup("", 0); // parses to the parser's own "no data" answer
    if (!text) {
        std::fprintf(stderr, "cannot read %s\n", path);
        return 1;
    }
    XmlParseResult result{};
    XmlNode* document = xmlParseString(text, &result);
    std::free(text);
    if (!document) {
        std::printf("%d %s at line %d, column %d\n", result.code, xmlErrorText(result.code), result.line,
                    result.column);
        return 1;
    }
    int length = 0;
    char* rendered = xmlCreateString(document, formatted, &length);
    xmlDeleteNode(document);
    if (!rendered) {
        std::fputs("out of memory\n", stderr);
        return 1;
    }
    const bool written = std::fwrite(rendered, 1, size_t(length), stdout) == size_t(length);
    std::free(rendered);
    return written && std::fflush(stdout) == 0 ? 0 : 1;
}
