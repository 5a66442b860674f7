#pragma once

#include "nucleon_export.h"

#include <QIcon>
#include <QMap>
#include <QObject>
#include <QString>

class QDomElement;
class QToolBox;
class QUndoCommand;
class QUndoStack;
class RkGuiImageFilter;
class RkImageFilter;
class RkKernelData;
class RkKernelObjectData;
class RkKernelObjectDataDescr;
class RkParamKeyframeVector;
class RkSignalCenter;

// Manages the instances of one filter type that a plug-in brings: creates them with a panel in
// the filter tool box, keeps each instance's parameters as a kernel object of the filter type
// (parameter 0 switches the filter on and off), and turns every user action into undo commands.
// The kernel signals of those commands reach the manipulator only when they are undone or redone,
// and bring the panels in line. GUI thread only.
class NUCLEON_EXPORT RkFilterManipulator : public QObject
{
    Q_OBJECT

public:
    explicit RkFilterManipulator(QObject* parent = nullptr);
    ~RkFilterManipulator() override;

    // Stores the tool box and connects the kernel slots.
    virtual void initManipulator(QToolBox* toolBox);
    virtual void setUndoStack(QUndoStack* undoStack);
    // For the filter type's own use; the kernel never calls it.
    virtual void updateFilterSettings() = 0;
    virtual const QIcon& getFilterIconSet() const;
    virtual QString getFilterName(const RkImageFilter* filter);
    virtual QString getFilterName(int index);
    virtual RkGuiImageFilter* getFilterGui(int index);
    // The filter's own controls changed.
    virtual void filterGuiChanged(int index) = 0;
    virtual void removeFilter(RkGuiImageFilter* panel);
    // Puts the panel's filter directly behind `after` (first when null).
    virtual void moveFilter(RkGuiImageFilter* panel, RkGuiImageFilter* after);
    virtual void enableFilter(int index, bool on);
    virtual void changeFilterAnimationState(int index, bool on, bool reset);
    virtual RkImageFilter* createImageFilter(int index) = 0;
    virtual QWidget* createFilterWidget(RkGuiImageFilter* panel) = 0;
    // Fills the initial parameters of a new filter; false cancels the creation.
    virtual bool initFilterParameters(const RkKernelObjectDataDescr* descriptor, RkParamKeyframeVector& values,
                                      int position) = 0;
    virtual void updateFilterGui(int index, const RkKernelObjectData* object) = 0;

    // A new filter at the position of the pipe and the tool box.
    bool createFilter(int position);
    // Rebuilds a stored filter at the end of the pipe.
    void constructDataObject(const QDomElement& element);
    int getFilterIdx(const RkGuiImageFilter* panel) const;
    int getFilterType() const { return m_filterType; }
    bool isRegistered() const { return m_registered; }

protected:
    void blockKernelSlots(bool block) { m_slotsBlocked = block; }
    bool slotsBlocked() const { return m_slotsBlocked; }

    bool m_registered = true;
    QToolBox* m_toolBox = nullptr;
    QUndoStack* m_undoStack = nullptr;
    RkSignalCenter* m_signalCenter;
    RkKernelData* m_kernelData;
    QIcon m_filterIcon;
    int m_filterType = -1;
    QMap<int, RkGuiImageFilter*> m_panels;
    bool m_slotsBlocked = false;

protected slots:
    void slotObjectRemovedInKernel(int aType, int aIdx);
    void slotObjectCreatedInKernel(int aType, int aIdx, const RkKernelObjectData* aData);
    void slotObjectChangedInKernel(int aType, int aIdx, const RkKernelObjectData* aData);
    void slotFilterInsertedInKernel(const RkImageFilter* aFilter, int aPosition);
    void slotFilterRemovedInKernel(const RkImageFilter* aFilter, int aPosition);
    void slotFilterMovedInKernel(const RkImageFilter* aFilter, int aFrom, int aTo);
    void slotFrameReadyStopInKernel(qint64 aFrame);

private:
    // The tool box item of a panel: "<name> (<index>)" with the filter icon.
    QString itemText(int index);
    void insertItem(int position, RkGuiImageFilter* panel);
    // A panel with the filter's controls, or null (and nothing left over) when there are none.
    RkGuiImageFilter* createPanel(int index);
    // "On" from the animated flag and "Filter On" from parameter 0 at the frame.
    void showObjectState(RkGuiImageFilter* panel, const RkKernelObjectData* object, qint64 frame);
    // Keyframes at the current frame for every parameter that has no animation yet.
    void pushInitialKeyframes(int index);
    void pushBlocked(QUndoCommand* command);
    bool isOwnSignal(int type) const { return !m_slotsBlocked && type == m_filterType; }
};
