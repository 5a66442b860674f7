#include "kestrixappmain.h"
#include "openmpwaitpolicy.h"

int main(int argc, char* argv[])
{
    // The camera's development workers would otherwise spin between frames on the cores that
    // the live view's painting needs.
    restartWithPassiveOpenMpWaits(argv);
    return kestrixAppMain(argc, argv);
}
