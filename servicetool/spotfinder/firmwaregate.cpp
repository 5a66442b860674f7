#include "firmwaregate.h"

#include "servicecamera.h"

MinimumFirmwareTable minimumFirmwareTable()
{
    // The SDK's USB 3.0 model names (a USB 3.0 camera reports its model name as camera name);
    // the SDK keeps its own table inside the library, so the names are listed here.
    static const char* const kModels[] = {
        "TOLVEN",         "VORIN",           "QUILMA",  "VORIN_ARM", "GANDRIX", "Orvel 19 entire",
        "MOSKA",          "TREVANO",         "TOLVEN07", "FESK",     "KORVEST", "Orvel 21 precise",
        "Q38",            "NIRSA",           "Orvel 8 essential", "ZEPHOR", "HARVIN", "Orvel 12 essential",
        "Orvel 8 enhance", "IMX226C",        "IMX226M", "IMX290M",   "IMX290C", "TKV4100"};
    MinimumFirmwareTable table;
    for (const char* model : kModels)
        table.insert(QString::fromLatin1(model), {1, 8});
    return table;
}

bool firmwareReaches(const MinimumFirmwareTable& table, const QString& model, std::pair<int, int> version)
{
    const auto it = table.constFind(model);
    if (it == table.constEnd())
        return false;
    return version >= it.value();
}

bool firmwareSupportsSearch(ServiceCamera& camera)
{
    const MinimumFirmwareTable table = minimumFirmwareTable();
    const QString model = camera.cameraName();
    if (!table.contains(model))
        return false;
    return firmwareReaches(table, model, camera.firmwareVersion());
}
