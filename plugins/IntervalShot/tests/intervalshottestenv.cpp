/*
 * Gives the time-lapse tests one shared main window, series of picture files to open, and probes
 * of what the kernel holds afterwards. A frame's number travels in its red channel: frameColour
 * encodes it, writeFrame stores it on disk, and kernelPixel with frameOf reads it back after a
 * load. Modification times are set explicitly, so a series has a known age order however fast it
 * is written.
 */
#include "intervalshottestenv.h"

#include "guitestenv.h"
#include "irkkernelimage.h"
#include "kestrixshellresources.h"
#include "rkkerneldata.h"
#include "rkmediainfo.h"
#include "testmainwindow.h"

#include <FreeImage.h>

#include <QDir>
#include <QFile>
#include <QThread>
#include <QUuid>

#include <memory>

namespace intervalshottest {

TestMainWindow& window()
{
    // Built on the first call and never deleted, so the tests of one process share it.
    static TestMainWindow* theWindow = [] {
        initKestrixShellResources();
        return new TestMainWindow();
    }();
    return *theWindow;
}

QColor frameColour(int frame)
{
    // QColor takes channels up to 255, so frames 1 to 12 fit: 12 gives 240.
    return QColor(20 * frame, 100, 60);
}

int frameOf(int red)
{
    // Rounding absorbs the loss of formats such as JPEG: a red of 57 gives 2.85 and so still frame
    // 3.
    return qRound(red / 20.0);
}

int frameOf(const QColor& colour)
{
    return frameOf(colour.red());
}

bool writeFrame(const QString& path, const QColor& colour, const QSize& size)
{
    std::unique_ptr<FIBITMAP, void (*)(FIBITMAP*)> bitmap(FreeImage_Allocate(size.width(), size.height(), 24),
                                                          FreeImage_Unload);
    RGBQUAD value{BYTE(colour.blue()), BYTE(colour.green()), BYTE(colour.red()), 0};
    FreeImage_FillBackground(bitmap.get(), &value, 0);
    const QByteArray name = path.toUtf8();
    const FREE_IMAGE_FORMAT format = FreeImage_GetFIFFromFilename(name.constData());
    return format != FIF_UNKNOWN && FreeImage_Save(format, bitmap.get(), name.constData(), 0);
}

void setModified(const QString& path, const QDateTime& time)
{
    QFile file(path);
    file.open(QIODevice::ReadWrite);
    file.setFileTime(time, QFileDevice::FileModificationTime);
}

QString writeSeries(const QString& folder, int count, const QSize& size, const QString& suffix)
{
    QDir().mkpath(folder);
    const QDateTime start = QDateTime::currentDateTime().addDays(-1);
    for (int k = 1; k <= count; ++k) {
        const QString path = QStringLiteral("%1/%2_frame.%3").arg(folder).arg(k, 4, 10, QLatin1Char('0')).arg(suffix);
        writeFrame(path, frameColour(k), size);
        setModified(path, start.addSecs(60 * k));
    }
    return folder;
}

QString newFolder(const QString& name)
{
    const QString path = scenetest::tempPath() + QLatin1Char('/') + name + QLatin1Char('-') +
                         QUuid::createUuid().toString(QUuid::WithoutBraces);
    QDir().mkpath(path);
    return path;
}

void runInWorker(const std::function<void()>& work)
{
    std::unique_ptr<QThread> thread(QThread::create(work));
    thread->start();
    // Waiting with events running lets the work block on the GUI thread without a deadlock; wait()
    // then joins, since a QThread must not be destroyed while it runs.
    guitest::waitFor([&thread] { return thread->isFinished(); }, 60000);
    thread->wait();
}

QColor kernelPixel(int x, int y)
{
    float r = 0, g = 0, b = 0;
    RkKernelData::getInstance()->getImage()->getDataAt(x, y, r, g, b, false, 1);
    return QColor::fromRgbF(r, g, b);
}

int kernelMediaType()
{
    const QVariant type = RkKernelData::getInstance()->getMediaInfo().getParameter(RkMediaInfo::ParamMediaType);
    // An invalid QVariant would convert to 0, which could not be told from a real type 0.
    return type.isValid() ? type.toInt() : -1;
}

} // namespace intervalshottest
