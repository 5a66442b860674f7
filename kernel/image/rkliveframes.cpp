/*
 * Hands out the one shared RkLiveFrames object, made on first use.
 */
#include "rkliveframes.h"

RkLiveFrames* RkLiveFrames::getInstance()
{
    static RkLiveFrames* const theInstance = new RkLiveFrames;
    return theInstance;
}
