#pragma once

#include <QDateTime>
#include <QStringList>

class QFileInfo;

// A stack folder holds at least one "*.kxsi" file.
bool isStackFolder(const QString& path);

// A time-lapse folder holds at least three files of the image filters, and either the index file
// "tlapse_idx.kestrix" or three files numbered close to the first one ("0001_a.jpg", "0002_a.jpg").
bool isTimeLapseFolder(const QString& path, const QStringList& imageFilters);

// The birth time where the file system keeps one, else the last status change.
QDateTime creationTime(const QFileInfo& info);
