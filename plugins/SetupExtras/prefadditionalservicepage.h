#pragma once

#include "prefadditionalservicepageui.h"

#include <QWidget>

#include <functional>

// The external analysis application and the (read-only here) e-mail account settings; the
// password is stored only as its cipher text.
class PrefAdditionalServicePage : public QWidget, public Ui_PrefAdditionalServicePageUi
{
    Q_OBJECT

public:
    explicit PrefAdditionalServicePage(QWidget* parent);

    // The file dialog that chooses the application (parent, title, filter); the Qt dialog unless
    // replaced.
    using OpenFileFunction = std::function<QString(QWidget*, const QString&, const QString&)>;
    static OpenFileFunction theOpenFileName;

public slots:
    void onClickAnalysedBtn();
    void slotProfileChanged();
    void slotEmailChanged(const QString& text);
};
