#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;
class QTextEdit;

// The dialog in which the user writes an e-mail carrying the current image; it closes accepted
// only with receivers, and asks before sending without subject or message.
class MvGuiMailWindow : public QDialog
{
    Q_OBJECT

public:
    explicit MvGuiMailWindow(QWidget* parent = nullptr);

    void setAttachedFile(const QString& fileName);
    // Comma-separated addresses.
    QString getReceivers() const;
    QString getCopyReceivers() const;
    QString getSubject() const;
    QString getMessage() const;

private slots:
    void slotSend();
    void slotSelectSendTo();
    void slotSelectSendCopy();

private:
    void pickInto(QLineEdit* field);

    QLineEdit* m_toEdit;
    QLineEdit* m_copyEdit;
    QLineEdit* m_subjectEdit;
    QTextEdit* m_messageEdit;
    QLabel* m_attachedLabel;
};
