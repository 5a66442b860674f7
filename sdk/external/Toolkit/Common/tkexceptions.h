#pragma once

#include <stdexcept>
#include <string>

// A failed toolkit assertion; carries the expression text.
class XAssertion : public std::logic_error
{
public:
    explicit XAssertion(const std::string& expression) : std::logic_error(expression) {}
};

// Runtime failures of the toolkit.
class XErr : public std::runtime_error
{
public:
    XErr() : std::runtime_error("X runtime error") {}
    explicit XErr(const std::string& text) : std::runtime_error(text) {}
};

// A failure with the operating system's error code (errno here).
class XOSErr : public XErr
{
public:
    explicit XOSErr(int osError, const std::string& text = "X runtime error") : XErr(text), mOsError(osError) {}
    int osError() const { return mOsError; }

private:
    int mOsError;
};

class XFileErr : public XOSErr
{
public:
    explicit XFileErr(int osError) : XOSErr(osError, "file io error") {}
};

class XFileOpenErr : public XOSErr
{
public:
    explicit XFileOpenErr(int osError) : XOSErr(osError, "file open error") {}
};

// Writes "<file>(<line>) : Assertion failed (<expression>)\n" to the process-wide debug log
// when one exists, then throws XAssertion. Never ends the process.
[[noreturn]] void tkRaiseAssertion(const char* file, int line, const char* expression);

// A primitive that cannot be made or released: prints the text to standard error and throws
// std::logic_error with the same text.
[[noreturn]] void tkFailPrimitive(const std::string& text);
// The same for a destructor, which cannot throw: the text goes to standard error only.
void tkReportPrimitive(const std::string& text);

#define TK_ASSERT(expression)                                                                      \
    do {                                                                                           \
        if (!(expression))                                                                         \
            tkRaiseAssertion(__FILE__, __LINE__, #expression);                                     \
    } while (0)
