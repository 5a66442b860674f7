#pragma once

#include "nucleon_export.h"

#include <QVariantAnimation>

// An animation whose value is consumed only through valueChanged.
class NUCLEON_EXPORT MvShowAnimation : public QVariantAnimation
{
    Q_OBJECT

public:
    using QVariantAnimation::QVariantAnimation;

protected:
    void updateCurrentValue(const QVariant& value) override;
};
