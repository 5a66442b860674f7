#pragma once

#include <QMenuBar>
#include <QProxyStyle>
#include <QString>
#include <QStringList>

class QAction;
class QActionGroup;
class QDialog;
class QFileInfo;
class QMenu;
class RkMediaInfo;

// The name under which an annotated copy of the file is saved: <base>_copy_<n>.<suffix>, one past
// the highest copy number already in the folder.
QString makeCopyFileName(const QFileInfo& source);

// Small icons of a menu grow with the user's scaling factor.
class myStyle : public QProxyStyle
{
public:
    explicit myStyle(double factor) : m_factor(factor) {}
    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override;

private:
    double m_factor;
};

// The main window's menu bar: File, View, Service and the user-profile menu. It runs the file
// commands, the web links, the about box and the profile commands itself and reports the main
// window's commands as signals. GUI thread only.
class QUrl;

class MvAppMenuBar : public QMenuBar
{
    Q_OBJECT

public:
    // The main window is the parent and receives the presentation and grid actions as its own.
    explicit MvAppMenuBar(QWidget* mainWindow);
    ~MvAppMenuBar() override;

    // Fills the Preferences submenu with the pages whose keys the plug-ins offer.
    void addPreferencesActions(const QStringList& pageKeys);
    QMenu* preferencesMenu() const { return m_preferencesMenu; }
    QMenu* profileMenu() const { return m_profileMenu; }

    // Makes the live profile a copy of source; an empty source empties it.
    static void restoreProfileFromFile(const QString& source);
    // Writes the live profile, with the clients' current state, to target; true when stored. The
    // previous target stays until its replacement is complete.
    static bool storeProfileInFile(const QString& target, bool askPassword);
    static bool isProfileProtected(const QString& file, QString& group);
    static bool parseVersionGroup(const QString& text, int& major, int& minor);

    void createProfileMenu();
    void updateProfileMenuTitle(const QString& file);

    // The dialogs of the about command, built but not shown. The licences page reads the
    // installation's licences file unless given another.
    static QDialog* createAboutDialog();
    static QDialog* createLicensesDialog(const QString& htmlFile = QString());

signals:
    void prefActionsTriggered(int index);
    void quitTriggered();
    void sendImgTriggered();
    void printImgTriggered();
    void gridModeTriggered();
    void presentationModeTriggered();

public slots:
    void slotSaveFileAs();
    void slotSaveImgCopy();
    void slotAboutDlg();

private slots:
    void slotNewMediaReady(const RkMediaInfo& info, bool& cleanedUp);
    void slotHelp();
    void slotUpdateCheck();
    void slotWebsite();
    void slotLogFile();
    void slotServiceMode();
    void saveProfileAs();
    void deleteProfile();

private:
    void buildMenus();
    // Opens the setting's address when it is an absolute http or https address with a host.
    void openWebLink(const QString& key, const char* slot);
    // Hands the address to the desktop; where nothing can show it, the user is told so.
    void openWithDesktop(const QUrl& url);
    void chooseProfile(const QString& source, const QString& titleFile);
    // The service-mode switch's message, with the place of the camera's API log.
    static QString serviceModeText();

    QWidget* m_mainWindow;
    QMenu* m_preferencesMenu = nullptr;
    QMenu* m_profileMenu = nullptr;
    QActionGroup* m_profileGroup = nullptr;
    QAction* m_lastSessionAction = nullptr;
    QAction* m_deleteAction = nullptr;
    QAction* m_saveAction = nullptr;
    QAction* m_saveAsAction = nullptr;
    QAction* m_sendAction = nullptr;
    QAction* m_printAction = nullptr;
    myStyle* m_profileStyle = nullptr;
};
