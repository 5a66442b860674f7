#pragma once

#include "mvguimainwindowbase.h"
#include "nucleon_export.h"

#include <QIcon>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QToolButton>

class QFrame;
class QLabel;
class QShadowLabel;

// One tool of the application: a checkable button in the tool bar and an expandable panel (title
// bar and the tool's own widget) at the top of the tool panel column while the tool is active.
// Tools may block or switch off each other by the settings "Tools/<id>/tools_to_disable" and
// "tools_to_off". GUI thread only.
class NUCLEON_EXPORT MvToolBase : public QObject
{
    Q_OBJECT

public:
    MvToolBase(MvGuiMainWindowBase* mainWindow, const QIcon& icon, const QString& name, const QString& idName,
               bool modeTool);
    // The icon is built from the kernel's pictures "<iconName>-normal", "-active", "-deactive", "-hover".
    MvToolBase(MvGuiMainWindowBase* mainWindow, const QString& iconName, const QString& name,
               const QString& idName, bool modeTool);
    ~MvToolBase() override;

    // Exact id match; the rules between tools match in any letter case.
    static MvToolBase* getTool(const QString& idName);
    static const QList<MvToolBase*>& getToolsList();

    QWidget* getGuiWidget() const { return m_guiWidget; }
    // The tool owns the widget from here on.
    void setGuiWidget(QWidget* widget);
    void removeGuiWidget();

    QToolButton* getToolButton() const { return m_toolButton; }
    const QString& getToolName() const { return m_toolName; }
    void setToolName(const QString& name);
    const QString& getToolIdName() const { return m_toolIdName; }
    // The panel's place in the tool panel column; -1 while inactive.
    int getToolIndex() const;

    bool isActive() const { return m_active; }
    bool isExpanded() const { return m_expanded; }
    bool isAnimated() const { return m_animated; }
    void setAnimated(bool animated) { m_animated = animated; }
    bool isEnabled() const { return m_enabled && !m_blocked; }
    bool isResetVisible() const;
    void setResetVisible(bool visible);
    // Unchecking the button no longer deactivates the tool.
    void blockDeactivationByButton(bool block) { m_noDeactivationByButton = block; }

    static const QString kKeyTools;

signals:
    void toolActivated(bool);
    void guiExpanded(bool);
    void resetButtonClicked();

public slots:
    void slotActivate(bool anActivate);
    void slotExpandGui(bool anExpand);
    void setEnabled(bool aEnabled, bool aDeactivate = false);

private slots:
    void slotShow(const QVariant& aHeight);

protected:
    virtual void setupTool(const QIcon& icon, double factor);

private:
    void initialize();
    void cleanTool();
    void setBlocked(bool block);
    void toolTitleClicked();
    void loadLanguageTranslator();
    bool eventFilter(QObject* object, QEvent* event) override;

    void placeButton();
    void placeGridButton();
    void buildPanel(double factor);
    void setArrow(const char* iconName);
    void updateWidgetsEnabled(bool enabled);
    // Shows the body at the widget's maximum height at once, without animation or signals.
    void showExpandedAtOnce();
    // Applies one block step of this tool's list to every tool it names.
    void blockListedTools(bool block);
    void switchOffListedTools();
    static MvToolBase* findToolCaseInsensitive(const QString& idName);
    bool isOwnId(const QString& idName) const;

    QPointer<MvGuiMainWindowBase> m_mainWindow;
    QPointer<QToolButton> m_toolButton;
    QPointer<QWidget> m_panel;
    QFrame* m_titleBar = nullptr;
    QFrame* m_bodyFrame = nullptr;
    QLabel* m_arrowLabel = nullptr;
    QLabel* m_resetLabel = nullptr;
    QShadowLabel* m_nameLabel = nullptr;
    QPointer<QWidget> m_guiWidget;
    bool m_setUp = false;
    QString m_toolName;
    QString m_toolIdName;
    bool m_modeTool;
    bool m_enabled = false;
    bool m_active = false;
    bool m_expanded = true;
    bool m_blocked = false;
    bool m_animated = true;
    QStringList m_toolsToDisable;
    QStringList m_toolsToSwitchOff;
    int m_blockCount = 0;
    bool m_noDeactivationByButton = false;

    static QList<MvToolBase*> theToolsList;
};
