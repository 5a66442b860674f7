// The log writer opens, appends and closes errlog.txt per line under its mutex. Lines per second
// from 1 and 8 threads; each figure is also given as a ratio to the bare open-append-close of the
// same line (no formatting, no lock, no standard output) measured in the same iterations.
#include "mvstatuslog.h"
#include "rkappsettings.h"
#include "rkappstatus.h"

#include "benchapplication.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>

namespace {

using Clock = std::chrono::steady_clock;

QTemporaryDir& folder()
{
    static QTemporaryDir theDir;
    return theDir;
}

void setUpOnce()
{
    static const bool theDone = [] {
        benchApplication("app_log_writer");
        qputenv("XDG_DATA_HOME", folder().path().toLocal8Bit());
        RkAppSettings::initialize(QStringLiteral("Veltrona"), QStringLiteral("KESTRIX"), 2, 1, 0, 724,
                                  QStringLiteral("LUMIDOR KESTRIX"), false);
        // Standard output would measure the terminal.
        std::freopen("/dev/null", "w", stdout);
        return true;
    }();
    (void)theDone;
}

void BM_LogWriter(benchmark::State& state)
{
    setUpOnce();
    const RkAppStatus status(RkAppStatus::Warning, 3, QStringLiteral("Camera frame dropped while the saver was busy"),
                             QStringLiteral("Bench::logWriter"));
    const QByteArray line = QByteArray("12:00:00:000 ") + status.fullStatusMsg().toUtf8() + '\n';
    const QString peerPath = folder().path() + QStringLiteral("/peer.txt");
    double writer = 0;
    double peer = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        writeStatusLog(status);
        const auto middle = Clock::now();
        QFile file(peerPath);
        if (file.open(QIODevice::WriteOnly | QIODevice::Append))
            file.write(line);
        file.close();
        const auto end = Clock::now();
        writer += std::chrono::duration<double>(middle - start).count();
        peer += std::chrono::duration<double>(end - middle).count();
    }
    state.counters["lines_per_s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["ratio_to_bare_append"] = peer > 0 ? writer / peer : 0;
}

BENCHMARK(BM_LogWriter)->Threads(1)->Threads(8)->UseRealTime();

} // namespace
