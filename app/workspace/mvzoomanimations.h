#pragma once

#include <QVariantAnimation>

// The zoom tool's animations only produce values; their valueChanged signal does the work.
class MvScaleAnimation : public QVariantAnimation
{
    Q_OBJECT

public:
    using QVariantAnimation::QVariantAnimation;

protected:
    void updateCurrentValue(const QVariant&) override {}
};

class MvOpacityAnimation : public QVariantAnimation
{
    Q_OBJECT

public:
    using QVariantAnimation::QVariantAnimation;

protected:
    void updateCurrentValue(const QVariant&) override {}
};
