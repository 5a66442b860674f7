#pragma once

#include "mvguitoolbarform.h"

#include <QString>
#include <QVariant>
#include <QWidget>

class MvCommonFrame;
class QToolButton;

// The panel in the main window's right dock: mode buttons, tool-button grid, the scrollable
// column of tool panels, and the help panel that mirrors the status tip under the pointer. It
// folds to a thin column and remembers that in "ShowToolbar". GUI thread only.
class MvGuiToolBar : public QWidget
{
    Q_OBJECT

public:
    explicit MvGuiToolBar(QWidget* parent);
    ~MvGuiToolBar() override;

    // The main window hands the tool and mode layouts out from here.
    const MvGuiToolBarForm& form() const { return m_form; }

    void initializeGui();
    // A text with seconds > 0 stays while the pointer passes widgets without a status tip.
    void displayHelpText(const QString& text, int seconds);

private slots:
    void slotShow(QVariant value);
    void slotScroll(QVariant aY);
    void scrollUp();
    void scrollDown();
    void onClickHelpBarCheckBox(int aState);

public slots:
    void slotFold();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool isFolded() const;
    // The left arrow shows while folded, the right one while unfolded.
    void setFoldButtonStyle(bool leftArrow, bool hover);
    void setArrowImage(QToolButton* button, bool hover);
    QString arrowStyle(const QString& image, const QString& lookStyle, bool hover = false) const;
    void setArrowButtonsStyle();
    void updateArrowVisibility();
    bool handleArrowButtonEvent(QToolButton* button, QEvent* event);
    void mirrorStatusTip(QObject* watched, QEvent* event);
    void startScroll(int from, int to);
    static QString formatHelpText(const QString& text);

    MvGuiToolBarForm m_form;
    double m_factor;
    int m_expandedWidth;
    QString m_iconSuffix;
    QString m_helpText;
    int m_helpSeconds = 0;
    MvCommonFrame* m_fillerStrip = nullptr;
    QToolButton* m_fillerButton = nullptr;
};
