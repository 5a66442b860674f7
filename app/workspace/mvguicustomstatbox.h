#pragma once

#include <QComboBox>

// The user-text box (kind 0: a history of description texts behind "- Delete" and a separator)
// and the device-set box (kind 1) of the status bar; both open their lists upwards.
class MvGuiCustomStatBox : public QComboBox
{
    Q_OBJECT

public:
    enum Kind { UserText = 0, DeviceSet = 1 };

    MvGuiCustomStatBox(int kind, double scale, QWidget* parent = nullptr);

    int kind() const { return m_kind; }
    // Entry 0 of the user-text box, "- Delete", in the current language.
    void updateDeleteEntry();

    bool eventFilter(QObject* watched, QEvent* event) override;
    void showPopup() override;

public slots:
    void liveModeSelected();
    void loadSavedDescription();

private:
    const int m_kind;
};
