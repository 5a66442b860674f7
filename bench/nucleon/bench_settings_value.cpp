// RkAppSettings::value with both profiles installed: hits in the user profile, hits in the default
// profile and misses in both.
#include "rkappsettings.h"

#include <benchmark/benchmark.h>

#include <QSettings>
#include <QTemporaryDir>

namespace {

// Stores the keys prefix0 to prefix(keys - 1), each with its own index as value: "User" and 200
// give User0 to User199. The result is a second, heap-allocated QSettings on the same path.
QSettings* makeProfile(const QString& path, const QString& prefix, int keys)
{
    {
        // The inner block ends the writer before the file is reopened; its destructor writes
        // pending changes to disk.
        QSettings writer(path, QSettings::IniFormat);
        for (int i = 0; i < keys; ++i)
            writer.setValue(QStringLiteral("ver.2.1/%1%2").arg(prefix).arg(i), i);
    }
    return new QSettings(path, QSettings::IniFormat);
}

// One store for the whole program, in a folder of its own.
void setUpStore()
{
    static QTemporaryDir dir;
    static const bool done = [] {
        // Set before initialize, so that a data path Qt derives from it afterwards lies in the
        // temporary folder.
        qputenv("XDG_DATA_HOME", dir.path().toLocal8Bit());
        RkAppSettings::initialize(QStringLiteral("Veltrona"), QStringLiteral("KESTRIX"), 2, 1, 0, 0,
                                  QStringLiteral("LUMIDOR KESTRIX"), false);
        RkAppSettings::setDefaultProfile(
            makeProfile(dir.filePath(QStringLiteral("default.ini")), QStringLiteral("Default"), 200));
        RkAppSettings::setProfile(makeProfile(dir.filePath(QStringLiteral("user.ini")), QStringLiteral("User"), 200));
        return true;
    }();
    (void)done;
}

void readKey(benchmark::State& state, const QString& key)
{
    // Called ahead of the loop, so the one-time set-up is not timed.
    setUpStore();
    for (auto _ : state)
        benchmark::DoNotOptimize(RkAppSettings::value(key, 0));
}

void BM_ValueUserHit(benchmark::State& state)
{
    readKey(state, QStringLiteral("User100"));
}

void BM_ValueDefaultHit(benchmark::State& state)
{
    // The user profile has only keys starting with "User", so it cannot answer this one.
    readKey(state, QStringLiteral("Default100"));
}

void BM_ValueMiss(benchmark::State& state)
{
    // Matches neither prefix, so no profile holds it.
    readKey(state, QStringLiteral("Absent"));
}

BENCHMARK(BM_ValueUserHit);
BENCHMARK(BM_ValueDefaultHit);
BENCHMARK(BM_ValueMiss);

} // namespace
