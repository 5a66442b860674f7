#pragma once

#include <QCursor>
#include <QPixmap>
#include <QSize>
#include <QString>

// The workspace tools' cursor pictures are SVG, drawn at the user's scaling factor.
// Null when the picture or Qt's SVG image plug-in is missing.
QPixmap scaledCursorPixmap(const QString& path, const QSize& size, double factor);
// The picture at `size` times the factor, the hot spot (in unscaled units) scaled and truncated.
QCursor scaledCursor(const QString& path, const QSize& size, const QPointF& hotSpot, double factor);
