#pragma once

#include <QString>

// The video files this process has open for writing. Until its writer closes it such a file has
// no index and reads as broken, so the readers leave it alone (a gallery asks for its thumbnail
// as soon as the file appears). Any thread.
namespace recordingfiles {

void setOpen(const QString& path, bool open);
bool isOpen(const QString& path);

} // namespace recordingfiles
