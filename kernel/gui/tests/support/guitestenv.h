#pragma once

#include <QString>
#include <QVariant>

#include <functional>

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

// Processes events until the condition holds or the time (ms) runs out.
bool waitFor(const std::function<bool()>& condition, int timeoutMs = 5000);

} // namespace guitest
