#pragma once

#include "nucleon_export.h"

#include <QLabel>
#include <QString>

// A label for panel titles; it keeps the font family and size it was made for.
class NUCLEON_EXPORT QShadowLabel : public QLabel
{
    Q_OBJECT

public:
    explicit QShadowLabel(QWidget* parent = nullptr, QString fontFamily = QStringLiteral("Segoe UI"),
                          int fontSize = 12);
    ~QShadowLabel() override;

    const QString& fontFamily() const { return m_fontFamily; }
    int fontSize() const { return m_fontSize; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_fontFamily;
    int m_fontSize;
};
