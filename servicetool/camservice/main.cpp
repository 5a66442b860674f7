#include "camservicemain.h"
#include "openmpwaitpolicy.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    // Idle search workers sleep instead of taking the core that the page's polling loop needs.
    restartWithPassiveOpenMpWaits(argv);
    QApplication app(argc, argv);
    return runCamService(QApplication::applicationDirPath() + QStringLiteral("/servicetoolplugins"));
}
