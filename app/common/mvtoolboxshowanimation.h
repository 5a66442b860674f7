#pragma once

#include <QVariantAnimation>

// The tool bar's width and scroll animations; their value is consumed through valueChanged.
class MvToolboxShowAnimation : public QVariantAnimation
{
    Q_OBJECT

public:
    using QVariantAnimation::QVariantAnimation;

protected:
    void updateCurrentValue(const QVariant& value) override;
};
