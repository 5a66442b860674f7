#pragma once

#include <QMetaType>

// How the kernel image shows a processed preview.
enum PreviewStyle {
    PreviewPlain = 0,
    PreviewSegmented = 1,
    PreviewOverlay = 2
};

Q_DECLARE_METATYPE(PreviewStyle)
