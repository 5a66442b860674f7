#pragma once

#include <QProxyStyle>

// Keeps a pressed tool button's icon in place and sizes menu icons by the panel's scale factor.
class myStyle : public QProxyStyle
{
public:
    explicit myStyle(double factor);

    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override;

private:
    double m_factor;
};

class QWidget;

// Gives the widget its own style object, owned by the widget so nothing leaks.
void applyMyStyle(QWidget* widget, double factor);

// A menu entry's icon: the active picture when highlighted, the hover picture otherwise.
class QIcon;
QIcon buildMenuIcon(const QString& id, double factor, int width = 24);
