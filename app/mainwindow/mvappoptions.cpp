#include "mvappoptions.h"

#include <QString>

#include <cstdlib>

MvAppOptions MvAppOptions::parse(int argc, char* argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return parse(arguments);
}

MvAppOptions MvAppOptions::parse(const QStringList& arguments)
{
    MvAppOptions options;
    for (int i = 0; i < arguments.size(); ++i) {
        const QString argument = arguments.at(i).toLower();
        if (argument == QLatin1String("-notitlebar"))
            options.noTitleBar = true;
        else if (argument == QLatin1String("-warnings"))
            options.warnings = true;
        else if (argument == QLatin1String("-nogui"))
            options.noGui = true;
        else if (argument == QLatin1String("-platform"))
            options.platformGiven = true;
        else if (argument == QLatin1String("-lang"))
            ++i; // its value, whatever it is, changes nothing
    }
    return options;
}

QString noDisplayAdvice()
{
    return QStringLiteral(
        "kestrixapp needs an X display. Start it on a desktop session, or on a virtual one with:\n"
        "  xvfb-run -a -s \"-screen 0 1920x1040x24\" ./run.sh\n"
        "or without a window: ./run.sh -nogui\n");
}

bool lacksDisplay(const MvAppOptions& options)
{
    const auto isSet = [](const char* name) {
        const char* value = std::getenv(name);
        return value && *value;
    };
    const QString platform = QString::fromLocal8Bit(std::getenv("QT_QPA_PLATFORM"));
    const bool x11Platform = platform.isEmpty() || platform == QLatin1String("xcb");
    if (isSet("DISPLAY") || isSet("WAYLAND_DISPLAY") || !x11Platform || options.platformGiven)
        return false;
    if (options.noGui) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return false;
    }
    return true;
}
