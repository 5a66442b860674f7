#pragma once

#include "prefstorageindividualoptionsform.h"

#include <QDialog>
#include <QString>

// The individual save options: the dialog in which the user composes folder and file names from
// up to three fields, a running number and an image format, and the one object that turns them
// into names for the image saver. Stored under the "SIO_" keys of the settings profile; the
// barcode scanner fills the first field. GUI thread only.
class PrefStorageIndividualOptions : public QDialog
{
    Q_OBJECT

public:
    using BeepFunction = void (*)();

    // The process-wide instance, created on first use without a parent.
    static PrefStorageIndividualOptions* getInstance();
    explicit PrefStorageIndividualOptions(QWidget* parent = nullptr);
    ~PrefStorageIndividualOptions() override;

    QString buildFileName() const;
    QString buildFileNameWithExtension() const;
    QString buildFolderName() const;
    QString buildTargetPath() const;
    // Whether the cleaned folder of buildFolderName lies inside the location folder; the saver
    // asks this before it creates the folder.
    bool isTargetFolderInsideLocation() const;
    bool isCreateDirChecked() const;
    bool isShowDialogChecked() const;
    int getImageFormat(QString& type, int& optionIndex) const;
    void incrementStartNumber();

    // The system beep by default; tests listen instead.
    static void setBeepFunction(BeepFunction beep);

    // Escape closes like Cancel, discarding unsaved edits.
    void reject() override;

private slots:
    void slotLocationBrowse();
    void slotOrder1CB(int v);
    void slotOrder2CB(int v);
    void slotOrder3CB(int v);
    void slotField1LE(QString text);
    void slotField2LE(QString text);
    void slotField3LE(QString text);
    void slotStartNumber(int);
    void slotImageType(int i);
    void slotImageOptions(int);
    void slotShowAfterCapture(bool);
    void slotCreateFolderTarget(bool);
    void slotOK();
    void slotCancel();
    void slotHelp();
    void slotKeyF4Pressed();
    void slotTextChangedByBarcodeScener(QString text);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    struct Row
    {
        QComboBox* order;
        QLineEdit* field;
    };

    void styleWidgets(double factor);
    void connectWidgets();
    void loadSettings();
    void saveSettings();
    void checkTargetWritable();
    bool replaceForbiddenCharacters(QString& text) const;
    void orderChanged(int row, int v);
    void fieldChanged(int row, const QString& text);
    // The texts of the rows in use, by position; "_" after the positions in separators.
    QString collectTexts(int separatorsUpTo) const;
    QString locationFolder() const;
    void openIfAutoSaving();

    PrefStorageIndividualOptionsForm m_form;
    Row m_rows[3];
    QString m_barcodeText;
    QString m_forbiddenCharacters;

    static PrefStorageIndividualOptions* theInstance;
    static BeepFunction theBeep;
};
