#pragma once

#include <QLoggingCategory>

// The time-lapse series' trace of its ticks, shots and panel edits: quiet unless switched on with
// QT_LOGGING_RULES="kestrix.timelapse.debug=true".
Q_DECLARE_LOGGING_CATEGORY(timelapseTrace)
