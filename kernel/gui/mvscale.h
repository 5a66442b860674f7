#pragma once

#include "nucleon_export.h"

#include <QSize>
#include <QString>

class QWidget;

// The user's "ScalingFactor" setting (percent, default 100) as a factor.
NUCLEON_EXPORT double readScalingFactor();

// Picks the picture size that fits the factor: "" below 1.25, else "-" and the factor in percent
// ("-125", "-150", "-200").
NUCLEON_EXPORT QString buildScaleSuffix(double factor);

// The size with both sides multiplied by the factor and rounded.
NUCLEON_EXPORT QSize scaleSize(const QSize& size, double factor);

// Multiplies the widget's maximum size (truncated; 16777215 stays) and minimum size (rounded).
NUCLEON_EXPORT void scaleWidgetSize(QWidget* widget, double factor);

// Scales the root when asked, then its direct child widgets and, when recursive, their
// descendants level by level, each widget once.
NUCLEON_EXPORT void scaleWidgetTree(QWidget* root, double factor, bool includeRoot, bool recursive);
