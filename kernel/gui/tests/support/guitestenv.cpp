#include "guitestenv.h"

#include "rkappsettings.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFocusFrame>
#include <QPointer>
#include <QSettings>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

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
    // The user's picture and video folders, which the program fills and may create, are ours too.
    const QString configHome = tempPath() + QStringLiteral("/config");
    QDir().mkpath(configHome);
    QFile userDirs(configHome + QStringLiteral("/user-dirs.dirs"));
    if (userDirs.open(QIODevice::WriteOnly))
        userDirs.write(QStringLiteral("XDG_PICTURES_DIR=\"%1/Pictures\"\nXDG_VIDEOS_DIR=\"%1/Videos\"\n")
                           .arg(tempPath())
                           .toUtf8());
    userDirs.close();
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(configHome));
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
    // QDialog::exec shows the dialog before it enters its loop; an answer given in between closes
    // nothing and exec then waits for ever. So act once a loop deeper than any seen while waiting
    // runs the poll, or after a grace period for dialogs opened without exec.
    auto lowestLevel = std::make_shared<int>(QThread::currentThread()->loopLevel());
    auto ticksWithModal = std::make_shared<int>(0);
    QObject::connect(poll, &QTimer::timeout, [poll, action, lowestLevel, ticksWithModal] {
        const int level = QThread::currentThread()->loopLevel();
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible()) {
            *lowestLevel = std::min(*lowestLevel, level);
            return;
        }
        if (level <= *lowestLevel && ++*ticksWithModal < 50)
            return;
        poll->stop();
        poll->deleteLater();
        action(modal);
        // An action that failed before answering would leave the test waiting for ever.
        QPointer<QWidget> left = modal;
        QTimer::singleShot(5000, [left] {
            if (!left || !left->isVisible() || QApplication::activeModalWidget() != left)
                return;
            ADD_FAILURE() << "a modal widget was left open by its test action";
            if (auto* dialog = qobject_cast<QDialog*>(left.data()))
                dialog->reject();
            else
                left->close();
        });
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

QFocusFrame* shownFocusFrame()
{
    for (QWidget* widget : QApplication::allWidgets()) {
        auto* frame = qobject_cast<QFocusFrame*>(widget);
        if (frame && frame->isVisible())
            return frame;
    }
    return nullptr;
}

QRect onScreen(const QWidget* widget)
{
    return QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size());
}

} // namespace guitest
