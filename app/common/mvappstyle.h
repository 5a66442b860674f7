#pragma once

#include <QProxyStyle>

// The application style: disabled icons stay as drawn, since the program brings its own
// disabled pictures where it wants them.
class MvAppStyle : public QProxyStyle
{
    Q_OBJECT

public:
    using QProxyStyle::QProxyStyle;

    QPixmap generatedIconPixmap(QIcon::Mode iconMode, const QPixmap& pixmap, const QStyleOption* option) const override;
};
