#include "guitestenv.h"

#include "rkappsettings.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QPointer>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>

namespace guitest {

namespace {

QTemporaryDir& tempDir()
{
    static QTemporaryDir theDir;
    return theDir;
}

void initializeOnce()
{
    static bool theDone = false;
    if (theDone)
        return;
    theDone = true;
    // Read by initialize, so it is set before.
    const QString dataHome = tempPath() + QStringLiteral("/data");
    QDir().mkpath(dataHome);
    qputenv("XDG_DATA_HOME", QFile::encodeName(dataHome));
    RkAppSettings::initialize(QStringLiteral("Veltrona"), QStringLiteral("KESTRIX"), 2, 1, 0, 724,
                              QStringLiteral("LUMIDOR KESTRIX"), false);
}

} // namespace

QString tempPath()
{
    return tempDir().path();
}

void freshProfile()
{
    initializeOnce();
    static int theCount = 0;
    const QString path = tempPath() + QStringLiteral("/profile%1.ini").arg(++theCount);
    RkAppSettings::setProfile(new QSettings(path, QSettings::IniFormat));
}

void dropProfile()
{
    initializeOnce();
    RkAppSettings::setProfile(nullptr);
}

void setSetting(const QString& key, const QVariant& value)
{
    RkAppSettings::setValue(key, value);
}

QVariant setting(const QString& key)
{
    return RkAppSettings::value(key);
}

QList<QPointer<QTimer>>& pendingPolls()
{
    static QList<QPointer<QTimer>> thePolls;
    return thePolls;
}

void cancelModalActions()
{
    for (const QPointer<QTimer>& poll : pendingPolls())
        delete poll.data();
    pendingPolls().clear();
}

void onNextModal(std::function<void(QWidget*)> action)
{
    auto* poll = new QTimer;
    pendingPolls().append(poll);
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, [poll, action] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        poll->stop();
        poll->deleteLater();
        action(modal);
    });
    poll->start();
}

bool waitFor(const std::function<bool()>& condition, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > timeoutMs)
            return false;
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

} // namespace guitest
