#include "kestrixappmain.h"

int main(int argc, char* argv[])
{
    return kestrixAppMain(argc, argv);
}
