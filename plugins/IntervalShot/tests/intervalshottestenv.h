#pragma once

#include "scenetestenv.h"

#include <QColor>
#include <QDateTime>
#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>

class RkImage;
class TestMainWindow;

// Shared pieces of the time-lapse tests: the main window, series folders written through
// FreeImage with single-colour frames whose colour tells the frame number, and work run in a
// worker thread while the GUI thread keeps its event loop going.
namespace intervalshottest {

TestMainWindow& window();

// Frame k (from 1) is (20 k, 100, 60); frameOf reads the number back from a red value.
QColor frameColour(int frame);
int frameOf(int red);
int frameOf(const QColor& colour);

// Writes one frame file (format from the suffix); false when FreeImage refused.
bool writeFrame(const QString& path, const QColor& colour, const QSize& size = QSize(64, 48));
// Writes frames 1..count as <prefix><k, 4 digits>.png (modification times one minute apart, oldest
// first) and returns the folder.
QString writeSeries(const QString& folder, int count, const QSize& size = QSize(64, 48),
                    const QString& suffix = QStringLiteral("png"));
void setModified(const QString& path, const QDateTime& time);
// A new empty folder below the test's temporary folder.
QString newFolder(const QString& name);

// Runs the work in a new thread and processes GUI events until it has ended.
void runInWorker(const std::function<void()>& work);

// The colour of the kernel image at (x, y).
QColor kernelPixel(int x, int y);
// The kernel's media type, -1 when none.
int kernelMediaType();

} // namespace intervalshottest
