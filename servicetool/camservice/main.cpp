#include "camservicemain.h"

#include <QApplication>
#include <QDir>

#include <cstdlib>
#include <unistd.h>

int main(int argc, char* argv[])
{
    // The OpenMP runtime reads its wait policy when it loads, before main: without one set, the
    // program sets it and starts again, so idle search workers sleep instead of taking the core
    // that the page's polling loop needs.
    if (!std::getenv("OMP_WAIT_POLICY")) {
        setenv("OMP_WAIT_POLICY", "passive", 1);
        char path[4096];
        const ssize_t length = readlink("/proc/self/exe", path, sizeof(path) - 1);
        if (length > 0) {
            path[length] = '\0';
            execv(path, argv);
        }
    }
    QApplication app(argc, argv);
    return runCamService(QApplication::applicationDirPath() + QStringLiteral("/servicetoolplugins"));
}
