/*
 * Defines the logging category with info as its lowest enabled level.
 */
#include "timelapsetrace.h"

Q_LOGGING_CATEGORY(timelapseTrace, "kestrix.timelapse", QtInfoMsg)
