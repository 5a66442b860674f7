#pragma once

#include "mvclock.h"
#include "nucleon_export.h"

#include <QObject>
#include <QString>

// Tells a keyboard-like barcode scanner from a person: keys that follow each other within the
// threshold are collected, and a fast closing Return hands the code on. Installed on the
// application object; F4 is reported as well.
class NUCLEON_EXPORT MvBarcodeEventFilter : public QObject
{
    Q_OBJECT

public:
    // Created on first use in the GUI thread; never destroyed.
    static MvBarcodeEventFilter* getInstance();

    QString getBarcodeText() const { return m_barcodeText; }

public slots:
    void slotCheckFirstTimeout();

signals:
    void signalTextChangedByBarcodeScener(QString);
    void signalKeyF4Pressed();

protected:
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    explicit MvBarcodeEventFilter(QObject* parent = nullptr, int thresholdMs = 100);

    int m_threshold;
    MvClock m_clock;
    QString m_barcodeText;

    static MvBarcodeEventFilter* theInstance;
};
