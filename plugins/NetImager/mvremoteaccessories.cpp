/*
 * Turns changes and commands on an accessory into JSON requests, and the server's parameter
 * descriptions into rows of the local parameter table. activate() fills or clears the table
 * through updateParameters(). setParamValue() checks a value, converts it with wireValue() and
 * passes it to send(), which adds the accessory kind. Reports travel the other way, as events that
 * customEvent() picks apart. The template holds the shared logic; the light, XY and Z classes
 * supply their parameter ids and, where needed, their own conversion, stop command or event
 * handling.
 */
#include "mvremoteaccessories.h"

#include "devhubevents.h"
#include "mvcameraserverconnection.h"
#include "netcamjson.h"
#include "remoteparams.h"
#include "rkevent.h"

#include <QCoreApplication>
#include <QJsonArray>

namespace {

// Both ends are included and match the accessory range in remoteparams::isEnterable(). If that
// range grows and this one does not, updateParameters(false) leaves rows behind.
constexpr int kFirstServerParam = 203;
constexpr int kLastServerParam = 214;
constexpr int kXYPosition = 204;
constexpr int kXYPair = 205;
constexpr int kZPosition = 209;

// Goes through double because QVariant::toInt() rounds: 12.7 becomes 12 here, where toInt() would
// give 13.
int wholeOf(const QVariant& value)
{
    return int(value.toDouble());
}

// A minimum takes precedence over a list of choices, and an entry with neither gets no limits.
// Default, minimum and maximum are converted by the entry's own value type, so they can be
// compared with each other.
DeviceParamDescr* descriptorOf(const QJsonObject& p)
{
    const int id = netcam::intMember(p, QStringLiteral("p_typ"));
    const QString name = p.value(QLatin1String("p_nam")).toString();
    const int valueType = netcam::intMember(p, QStringLiteral("p_vt"));
    const QVariant def = remoteparams::valueOf(p.value(QLatin1String("p_def")), valueType);
    if (p.contains(QLatin1String("p_min")))
        return new DeviceParamDescr(id, name, valueType, def,
                                    ParamMinMax(remoteparams::valueOf(p.value(QLatin1String("p_min")), valueType),
                                                remoteparams::valueOf(p.value(QLatin1String("p_max")), valueType)),
                                    -1);
    if (p.contains(QLatin1String("p_rng")))
        return new DeviceParamDescr(id, name, valueType, def, remoteparams::choicesOf(p), -1);
    return new DeviceParamDescr(id, name, valueType, def, -1);
}

} // namespace

template <typename Base>
MvRemoteAccessory<Base>::MvRemoteAccessory(MvCameraServerConnection* connection, int kind, const QString& name,
                                           const QList<int>& supported, const char* source)
    : myConnection(connection), myKind(kind), mySupported(supported), mySource(source)
{
    // The base class depends on the template argument, so its members are found only when named
    // through this->.
    this->setParamDescr(new DeviceParamDescr(RkAccessoryDriver::ParamType, QStringLiteral("Type"), QMetaType::Int));
    this->setParamDescr(new DeviceParamDescr(RkAccessoryDriver::ParamName, QStringLiteral("Name"), QMetaType::QString));
    this->setParamDescr(
        new DeviceParamDescr(RkAccessoryDriver::ParamCapabilities, QStringLiteral("Capabilities"), QMetaType::Int));
    this->setParamValueDirect(RkAccessoryDriver::ParamType, kind);
    this->setParamValueDirect(RkAccessoryDriver::ParamName, name);
    this->setParamValueDirect(RkAccessoryDriver::ParamCapabilities, 1);
}

template <typename Base>
bool MvRemoteAccessory<Base>::isConnected() const
{
    return myConnection && myConnection->isConnected();
}

// Looks for an entry whose second element is this kind. The server record is fetched on every
// call, so the answer follows the connection.
template <typename Base>
bool MvRemoteAccessory<Base>::isPresent()
{
    if (!isConnected())
        return false;
    for (const auto& accessory : myConnection->currentServer().accessories)
        if (accessory.second == myKind)
            return true;
    return false;
}

// Asking for the state already held succeeds without touching the table. The flag changes only
// after updateParameters() succeeds, so a failed activation can be tried again.
template <typename Base>
bool MvRemoteAccessory<Base>::activate(bool on)
{
    if (!isPresent())
        return false;
    if (on == myActive)
        return true;
    const bool done = updateParameters(on);
    if (done)
        myActive = on;
    return done;
}

template <typename Base>
bool MvRemoteAccessory<Base>::updateParameters(bool on)
{
    if (!on) {
        // The server decides which ids it describes, so the whole range is cleared, not a
        // remembered list.
        for (int id = kFirstServerParam; id <= kLastServerParam; ++id)
            this->removeParam(id);
        return true;
    }
    if (!isConnected())
        return false;
    for (const QJsonObject& p : myConnection->parameterDescriptions()) {
        // An entry without "dev" belongs to no accessory and is passed over before its kind is
        // compared.
        if (!p.contains(QLatin1String("dev")) || netcam::intMember(p, QStringLiteral("dev")) != myKind ||
            !remoteparams::isEnterable(p))
            continue;
        DeviceParamDescr* descr = descriptorOf(p);
        const int id = descr->theId;
        const int valueType = descr->theValueType;
        this->setParamDescr(descr);
        // Stored directly, because setParamValue() would send the server's own value back to it as
        // a request.
        if (p.contains(QLatin1String("p_val")))
            this->setParamValueDirect(id, remoteparams::valueOf(p.value(QLatin1String("p_val")), valueType));
    }
    return true;
}

// The message is the lookup key in the "MvRemoteAccessory" translation context, so callers pass
// the untranslated text.
template <typename Base>
RkAppStatus MvRemoteAccessory<Base>::refusal(const char* message) const
{
    return RkAppStatus(RkAppStatus::Error, -1, QCoreApplication::translate("MvRemoteAccessory", message),
                       QLatin1String(mySource));
}

template <typename Base>
QJsonValue MvRemoteAccessory<Base>::wireValue(int, const QVariant& value) const
{
    return wholeOf(value);
}

// Success means that the request was handed to the connection, not that the server has applied it.
// The value is not stored here.
template <typename Base>
RkAppStatus MvRemoteAccessory<Base>::setParamValue(int id, const QVariant& value)
{
    const RkAppStatus status = this->checkParam(id, value);
    if (!status.isOk())
        return status;
    if (!isConnected())
        return refusal("Server not connected");
    // The table can hold more ids than may be set: 208 passes isEnterable(), but the XY driver's
    // list stops at 207, so it is refused here.
    if (!mySupported.contains(id))
        return refusal("Parameter not supported");
    const QJsonValue wire = wireValue(id, value);
    if (wire.isUndefined())
        return refusal("Invalid parameter value");
    send(QJsonObject{{QStringLiteral("p_set"), 1}, {QStringLiteral("p_typ"), id}, {QStringLiteral("p_val"), wire}});
    return status;
}

// Uses the connection without a null check, so callers must have seen isConnected() return true.
// The request is a copy, and adding "dev" leaves the caller's object alone.
template <typename Base>
void MvRemoteAccessory<Base>::send(QJsonObject request) const
{
    request.insert(QStringLiteral("dev"), myKind);
    myConnection->sendRequest(request);
}

template <typename Base>
bool MvRemoteAccessory<Base>::sendStop() const
{
    if (!isConnected())
        return false;
    send(QJsonObject{{QStringLiteral("stop"), 1}});
    return true;
}

template <typename Base>
void MvRemoteAccessory<Base>::customEvent(QEvent* event)
{
    // The type must be tested before the casts, since only this event is known here to carry a
    // bool.
    if (event->type() == QEvent::Type(MvCameraServerConnection::kAccessoryConnection))
        emit this->signalDeviceConnection(*static_cast<bool*>(static_cast<RkEvent*>(event)->data()), this);
}

// The member definitions are in this source file, so each base class in use needs an instantiation
// here; a driver on another base would otherwise fail to link.
template class MvRemoteAccessory<RkLightDriver>;
template class MvRemoteAccessory<RkXYDriver>;
template class MvRemoteAccessory<RkZDriver>;

MvRemoteLightDriver::MvRemoteLightDriver(MvCameraServerConnection* connection)
    : MvRemoteAccessory(connection, RkAccessoryDriver::KindLight, QStringLiteral("Remote Illumination"), {214},
                        "MvRemoteLightDriver::setParamValue")
{
}

MvRemoteXYDriver::MvRemoteXYDriver(MvCameraServerConnection* connection)
    : MvRemoteAccessory(connection, RkAccessoryDriver::KindXY, QStringLiteral("Remote XY"), {204, 205, 206, 207},
                        "MvRemoteXYDriver::setParamValue")
{
}

// Ids 204 and 205 travel as a pair: (10.9, -3.2) is sent as [10, -3]. Elements after the second
// are ignored, and a shorter list gives undefined, which setParamValue() turns into a refusal.
// Other ids travel as one number.
QJsonValue MvRemoteXYDriver::wireValue(int id, const QVariant& value) const
{
    if (id != kXYPosition && id != kXYPair)
        return MvRemoteAccessory::wireValue(id, value);
    const QVariantList pair = value.toList();
    if (pair.size() < 2)
        return QJsonValue(QJsonValue::Undefined);
    return QJsonArray{wholeOf(pair[0]), wholeOf(pair[1])};
}

bool MvRemoteXYDriver::stop()
{
    return sendStop();
}

// The four numbers go out uncut, unlike parameter values. Without a connection the call has no
// effect and the caller is not told.
void MvRemoteXYDriver::setOptMod(double a, double b, double c, double d)
{
    if (isConnected())
        send(QJsonObject{{QStringLiteral("OptMod"), QJsonArray{a, b, c, d}}});
}

void MvRemoteXYDriver::customEvent(QEvent* event)
{
    if (!takePositionEvent(event, kXYPosition))
        MvRemoteAccessory::customEvent(event);
}

MvRemoteZDriver::MvRemoteZDriver(MvCameraServerConnection* connection)
    : MvRemoteAccessory(connection, RkAccessoryDriver::KindZ, QStringLiteral("Remote Z"), {209, 210},
                        "MvRemoteZDriver::setParamValue")
{
}

bool MvRemoteZDriver::stop()
{
    return sendStop();
}

// The position report is tried first; whatever it does not take goes on to the shared handler for
// connection reports.
void MvRemoteZDriver::customEvent(QEvent* event)
{
    if (!takePositionEvent(event, kZPosition))
        MvRemoteAccessory::customEvent(event);
}
