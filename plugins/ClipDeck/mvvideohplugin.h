#pragma once

#include "rkplugininterface.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>

class iRkVideoWriter;

// The video plug-in: builds the movie control bar and answers which suffixes recording can offer
// and which writers can record a file, in the order of preference.
class MvVideoHPlugin : public QObject, public RkPluginInterface
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "MvVideoHPlugin")
    Q_INTERFACES(RkPluginInterface)

public:
    MvVideoHPlugin();
    ~MvVideoHPlugin() override;

    QStringList keys() const override;
    bool create(const QString& key, MvGuiMainWindowBase* mainWindow, QUndoStack* undoStack) override;
    int loadOrder() const override { return 200; }

    // The process-wide suffixes recording may use.
    static QStringList& recordExtensions();

public slots:
    void slotGetVideoRecordExtensions(QStringList& aList);
    void slotVideoWriterRequest(const QString& aPath, QList<std::shared_ptr<iRkVideoWriter>>& aWriters);

private:
    static void testH264Support();

    QUndoStack* m_undoStack = nullptr;
};
