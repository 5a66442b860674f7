#include "qshadowlabel.h"

QShadowLabel::QShadowLabel(QWidget* parent, QString fontFamily, int fontSize)
    : QLabel(parent), m_fontFamily(std::move(fontFamily)), m_fontSize(fontSize)
{
}

QShadowLabel::~QShadowLabel() = default;

void QShadowLabel::paintEvent(QPaintEvent* event)
{
    QLabel::paintEvent(event);
}
