#pragma once
// The one Qt application object of a benchmark program that needs an event loop or Qt's
// paths, made on first use under the program's name.

#include <QCoreApplication>

#include <string>

inline QCoreApplication& benchApplication(const char* programName)
{
    static int argc = 1;
    static std::string name = programName;
    static char* argv[] = {name.data(), nullptr};
    static QCoreApplication app(argc, argv);
    return app;
}
