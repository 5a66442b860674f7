/*
 * Takes a series of dark frames, searches them for blemishes, merges the result with the table
 * stored in the camera and writes the merged table back. The steps run strictly in turn, and the
 * camera's table is written only at the very end, so every earlier exit leaves it as it was. Each
 * way out sends one translated message; measured means and the fate of a table that could not be
 * merged go to the debug log.
 */
#include "darkblemishsearch.h"

#include "processlibif.h"
#include "servicecamera.h"

#include "Vexcam.h"
#include "qtsavefile.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <cstdio>
#include <vector>

namespace {

constexpr int kFrames = 5;
// In microseconds, so each of the five frames is exposed for one second.
constexpr int kExposureUs = 1000000;
constexpr double kGain = 1.0;
constexpr double kBrightestMean = 1000.0;
constexpr size_t kLargestTable = 0xFFFF;

QString tr(const char* text)
{
    // The context must match the one in the translation files, or the text stays untranslated.
    return QCoreApplication::translate("SpotFinder", text);
}

std::vector<uint8_t> toBytes(const QByteArray& bytes)
{
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

// Keeps a stored table the search cannot merge in the program's data folder before it is
// overwritten, so nothing the camera held is lost.
void keepStoredTable(ServiceCamera& camera, const QByteArray& table)
{
    char serial[128] = {};
    // Calls the SDK directly and not through the camera's store, so camera.lastResult is
    // unchanged.
    if (Vexcam_GetStringParameter(camera.cameraHandle, ParameterIdGlobalSettingsCameraSerialNumber, serial,
                                  sizeof serial) < 0)
        std::snprintf(serial, sizeof serial, "unknown");
    serial[sizeof serial - 1] = '\0';
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QDir().mkpath(folder);
    // A slash in the serial number would name a subfolder, so "12/34" becomes "12_34". The
    // three-argument arg fills the markers in one pass, so a percent sign in the folder is not
    // taken for one.
    const QString name = QStringLiteral("%1/blemishes_%2_%3.bin")
                             .arg(folder, QString::fromLocal8Bit(serial).replace(QLatin1Char('/'), QLatin1Char('_')),
                                  QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd-HHmmss")));
    // Whole or not at all: a short write leaves no partial table behind.
    QString reason;
    const bool kept = saveWholeFile(name, table, &reason);
    qDebug().noquote() << "The stored defect table could not be read;" << (kept ? "kept in" : "could not be kept in")
                       << name << reason;
}

} // namespace

void runDarkBlemishSearch(ServiceCamera& camera, const std::function<void(const QString&)>& send,
                          const QString& parameterFile)
{
    // Registers resources linked in from a static library, so it has to come before the file is
    // opened. Qt requires the macro to be used outside any namespace.
    Q_INIT_RESOURCE(spotfinder);
    QByteArray text;
    QFile resource(parameterFile);
    if (resource.open(QIODevice::ReadOnly)) {
        text = resource.readAll();
        resource.close();
    }
    ProcessLibIf lib(text.toStdString());

    std::vector<ProcessLibIf::Frame> frames;
    for (int i = 0; i < kFrames; ++i) {
        ServiceCamera::Image image = camera.grabImage(kExposureUs, kGain);
        // A failed grab ends the run: a search without it could not be trusted.
        if (image.pixels.empty()) {
            send(tr("Error when searching for new blemishes!"));
            return;
        }
        frames.push_back({image.width, image.height, std::move(image.pixels)});
    }
    for (const ProcessLibIf::Frame& frame : frames) {
        double sum = 0;
        for (uint16_t v : frame.pixels)
            sum += v;
        // The division is sound because frames without pixels have already ended the run. Samples
        // 900, 1000, 1100 and 1200 give 1050, which is too bright; exactly 1000 passes. One bright
        // frame is enough to stop.
        const double mean = sum / (double(frame.width) * double(frame.height));
        qDebug().noquote() << "mean = " + QString::number(mean);
        if (mean > kBrightestMean) {
            send(tr("Image too bright. Please cover the lens properly!"));
            return;
        }
    }
    if (!lib.searchSpotFinder(frames)) {
        send(tr("Error when searching for new blemishes!"));
        return;
    }

    // A failed read must not let the search result alone replace the stored table.
    const QByteArray stored = camera.readBlemishData();
    // An empty table is also what a camera without one gives, so the sign of lastResult decides.
    if (camera.lastResult < 0) {
        send(tr("Error when searching for new blemishes!"));
        return;
    }
    // The merge is tried even with an empty table, but only a table with content is worth keeping.
    if (!lib.addBlemishes(toBytes(stored)) && !stored.isEmpty())
        keepStoredTable(camera, stored);

    const auto [data, size] = lib.getBlemishData();
    // This constructor copies the bytes, so the table no longer depends on memory held by lib.
    const QByteArray table(reinterpret_cast<const char*>(data), int(size));
    // 65535 bytes still pass; one more ends the run before anything is written.
    if (size_t(table.size()) > kLargestTable) {
        send(tr("Too much blemishes found!"));
        return;
    }
    send(camera.writeBlemishData(table) ? tr("New Blemishes sucessfully added.")
                                        : tr("Error when writing new blemish data to camera!"));
}
