#pragma once

#include <QIcon>
#include <QSize>
#include <QString>

// The natural size of an SVG picture times the factor, each side rounded.
QSize scaledSvgSize(const QString& path, double factor);
// An icon of two SVG pictures rendered at the size: one for the normal, one for the hovered mode.
QIcon svgArrowIcon(const QString& normal, const QString& hover, const QSize& size);
