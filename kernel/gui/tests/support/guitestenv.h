#pragma once

#include <QRect>
#include <QString>
#include <QVariant>

#include <functional>

class QFocusFrame;
class QWidget;

// Shared set-up of the GUI tests: the settings store initialised as the main program does it,
// below a temporary XDG_DATA_HOME, with a fresh user profile per test.

namespace guitest {

// Initialises the store once per process and installs a new, empty user profile.
void freshProfile();
// Leaves the store without a user profile (freshProfile installs one again).
void dropProfile();
QString tempPath();

void setSetting(const QString& key, const QVariant& value);
QVariant setting(const QString& key);

// Runs the action on the next modal widget that opens (message box, dialog), from the event loop.
void onNextModal(std::function<void(QWidget*)> action);
// Forgets every action whose modal widget never opened.
void cancelModalActions();

// Processes events until the condition holds or the time (ms) runs out.
bool waitFor(const std::function<bool()>& condition, int timeoutMs = 30000);
// The frame that rings the widget with the keyboard focus, when one shows.
QFocusFrame* shownFocusFrame();
// A widget's rectangle in screen coordinates.
QRect onScreen(const QWidget* widget);

} // namespace guitest

#include <QStringList>

#include <ostream>

// Readable failure output for Qt texts.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

inline void PrintTo(const QStringList& list, std::ostream* out)
{
    *out << '[' << list.join(QStringLiteral("\", \"")).prepend(QLatin1Char('"')).append(QLatin1Char('"')).toStdString() << ']';
}
