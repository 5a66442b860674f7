#pragma once

#include "nucleon_export.h"
#include "previewstyle.h"
#include "rkcalibdata.h"
#include "rkmediainfo.h"
#include "rkrwlock.h"

#include <QColor>
#include <QHash>
#include <QMap>
#include <QMutex>
#include <QSize>
#include <QString>

#include <list>

class QDomDocument;
class QDomElement;
class QProgressDialog;
class RkFilterManipulator;
class RkGsManipulator;
class RkImageFilterPipe;
class RkKernelCommand;
class RkKernelObjectData;
class RkKernelObjectDataDescr;
class iRKKernelImage;

// The kernel's process-wide store of the current medium's working state: the type registries
// that the tools fill at start-up, the kernel objects by type and index, the calibrations, the
// current kernel image with its media description and filter pipe, and small pieces of view
// state. Changes come from the undo commands, which announce them; the store itself has no
// signals. Used in the GUI thread; object lookups take the lock for reading.
class NUCLEON_EXPORT RkKernelData
{
public:
    enum FlagSettings : unsigned {
        FlagExclusiveCapture = 1 // a tool holds the camera for a capture series of its own
    };

    using ObjectMap = QMap<int, RkKernelObjectData*>;

    // Created by the first call, in the GUI thread; never destroyed.
    static RkKernelData* getInstance();

    // False for a null manipulator or a type that already has an object map.
    bool registerObjectType(RkGsManipulator* manipulator, int type);
    bool registerFilterType(RkFilterManipulator* manipulator, int type);
    bool registerDataDescriptor(RkKernelObjectDataDescr* descriptor, int type);

    RkGsManipulator* getGsManipulator(int type) const;
    // The manipulator of the type under which the object is stored.
    RkGsManipulator* getGsManipulator(const RkKernelObjectData* object) const;
    RkFilterManipulator* getFilterManipulator(int type) const;
    RkFilterManipulator* getFilterManipulator(const RkKernelObjectData* object) const;
    // Each manipulator once, in ascending order of the first type it is registered for.
    std::list<RkGsManipulator*> getGsManipulatorList() const;
    std::list<RkFilterManipulator*> getFilterManipulatorList() const;
    const RkKernelObjectDataDescr* getDataDescriptor(int type) const;

    const QMap<int, ObjectMap>& getObjects() const { return m_objects; }
    // The type's object map, or the null object map when the type has none.
    ObjectMap& getObjectsOfType(int type);
    static bool isNullMap(const ObjectMap& map) { return map.contains(-1); }
    RkKernelObjectData* getObject(int type, int index);
    // The index under which the object is stored; -1 when it is not.
    int getObjectIdx(const RkKernelObjectData* object) const;
    // Where the object creation and removal commands put an object: lets getObjectIdx answer
    // without a walk through every map, which made every new object cost as much as all before it.
    void notePlace(const RkKernelObjectData* object, int type, int index);
    void forgetPlace(const RkKernelObjectData* object);
    // Deletes the objects (those of filter types only when asked); the types keep empty maps.
    void clearObjects(bool includeFilterObjects);

    const QMap<QString, RkCalibData>& getCalibrations() const { return m_calibrations; }
    // The current calibration, its name into `name`; (0, "pix", 0) and `name` untouched when
    // there is none.
    RkCalibData getCurrentCalibData(QString& name) const;

    // The size of the current image when there is one, else the media description's.
    QSize getCurrentImageSize() const;
    iRKKernelImage* getImage() const { return m_image; }
    // Takes the image and deletes the previous one.
    void setImage(iRKKernelImage* image);
    const RkMediaInfo& getMediaInfo() const { return m_mediaInfo; }
    void setMediaInfo(const RkMediaInfo& info) { m_mediaInfo = info; }
    RkImageFilterPipe* getImageFilterPipe() const { return m_pipe; }

    // The object's content written by the descriptor of its type; nothing without descriptor.
    void createXMLFromObjectData(int index, RkKernelObjectData* object, QDomDocument& document,
                                 QDomElement& objectElement, QProgressDialog* progress) const;
    // The type's object manipulator builds the object from the element, else its filter
    // manipulator; nothing when the type has neither.
    void createObjectDataFromXML(int type, const QDomElement& objectElement, QProgressDialog* progress);
    // How an object manipulator builds a stored object: the scene floor, which owns the
    // manipulators, installs it when the kernel loads.
    using ObjectBuilder = void (*)(RkGsManipulator* manipulator, const QDomElement& objectElement,
                                   QProgressDialog* progress);
    static void setObjectBuilder(ObjectBuilder builder);

    quint32 getCurrentFrame() const { return m_currentFrame; }
    void getCurrentView(int& type, int& index) const;
    bool isSegmentedPreview() const { return m_previewStyle == PreviewSegmented; }
    bool isOverlayPreview() const { return m_previewStyle == PreviewOverlay; }
    const QColor& getOverlayColor() const { return m_overlayColor; }

    bool isSavedState() const { return m_savedState; }
    void setSavedState(bool saved) { m_savedState = saved; }
    bool isMaskVisible() const { return m_maskVisible; }
    void setMaskVisible(bool visible) { m_maskVisible = visible; }
    bool isMaskAnimated() const { return m_maskAnimated; }
    void setMaskAnimated(bool animated) { m_maskAnimated = animated; }
    bool isMaskInverted() const { return m_maskInverted; }
    void setMaskInverted(bool inverted) { m_maskInverted = inverted; }

    void setSettingsFlag(FlagSettings flag, bool on);
    // True when any bit of the flag is set.
    bool getSettingsState(FlagSettings flag) const { return (m_settingsFlags & flag) != 0; }

protected:
    void setCurrentView(int type, int index);

private:
    // The undo commands make every change of objects, calibrations, frame, view and preview.
    friend class RkKernelCommand;

    RkKernelData();
    ~RkKernelData() = default;
    RkKernelData(const RkKernelData&) = delete;
    RkKernelData& operator=(const RkKernelData&) = delete;

    // True when the type has an object map (is registered as object or filter type).
    bool isTypeRegistered(int type) const { return m_objects.contains(type); }
    // The first type, ascending, whose map holds the object; -1 when none.
    int findObjectType(const RkKernelObjectData* object) const;
    struct Place {
        int type;
        int index;
    };
    // The noted place when the map there still holds the object (maps edited directly are only
    // found by a walk).
    bool knownPlace(const RkKernelObjectData* object, Place& place) const;

    static RkKernelData* theInstance;
    static ObjectBuilder theObjectBuilder;

    bool m_savedState = true;
    QString m_currentCalibration;
    QMap<QString, RkCalibData> m_calibrations;
    QMap<int, ObjectMap> m_objects;
    ObjectMap m_nullMap;
    mutable QMutex m_placesLock;
    QHash<const RkKernelObjectData*, Place> m_places;
    QMap<int, RkGsManipulator*> m_objectTypes;
    QMap<int, RkFilterManipulator*> m_filterTypes;
    QMap<int, RkKernelObjectDataDescr*> m_descriptors;
    quint32 m_currentFrame = 0;
    PreviewStyle m_previewStyle = PreviewPlain;
    QColor m_overlayColor{QStringLiteral("red")};
    RkMediaInfo m_mediaInfo;
    iRKKernelImage* m_image = nullptr;
    bool m_maskVisible = true;
    bool m_maskAnimated = false;
    bool m_maskInverted = false;
    RkImageFilterPipe* m_pipe = nullptr;
    int m_viewType = -1;
    int m_viewIndex = -1;
    mutable RkRWLock m_lock;
    unsigned m_settingsFlags = 0;
};
