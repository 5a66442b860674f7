#pragma once

#include <QDomDocument>
#include <QString>

// The "ccmt" side file of a video: one XML document naming the video and holding its metadata.
// Side files come from outside, so they are read with the parser's safe defaults and a size limit.
namespace mvsidefile {

// "<program name without blanks>_doc" and "_data".
QString docTypeName();
QString rootName();

struct Content {
    bool opened = false;  // false: the file could not be read
    bool hasText = false; // the file held something (parsed or not)
    QDomDocument document;
};

// An empty document of the side-file type when the file is larger than the limit, does not parse
// or declares external entities.
Content read(const QString& path);

// The video the document names; when no file is there, the file of that name beside the side file.
QString moviePath(const QDomDocument& document, const QString& sideFile);

constexpr qint64 kMaxBytes = 64 * 1024 * 1024;

} // namespace mvsidefile
