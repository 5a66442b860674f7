#include "tkexceptions.h"

#include "xdebuglogfile.h"

#include <cstdio>
#include <cstring>

void tkRaiseAssertion(const char* file, int line, const char* expression)
{
    const char* slash = std::strrchr(file, '/');
    const std::string text = std::string(slash ? slash + 1 : file) + "(" + std::to_string(line)
                             + ") : Assertion failed (" + expression + ")\n";
    XDebugLogFile::writeToInstance(text.data(), static_cast<int64_t>(text.size()));
    throw XAssertion(expression);
}

void tkReportPrimitive(const std::string& text)
{
    std::fprintf(stderr, "%s\n", text.c_str());
    std::fflush(stderr);
}

void tkFailPrimitive(const std::string& text)
{
    tkReportPrimitive(text);
    throw std::logic_error(text);
}
