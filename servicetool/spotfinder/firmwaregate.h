#pragma once

#include <QMap>
#include <QString>

#include <utility>

class ServiceCamera;

// The lowest firmware (major, minor) each USB 3.0 camera model needs for the dark search.
using MinimumFirmwareTable = QMap<QString, std::pair<int, int>>;

MinimumFirmwareTable minimumFirmwareTable();
// True when the model is in the table and the version reaches its minimum.
bool firmwareReaches(const MinimumFirmwareTable& table, const QString& model, std::pair<int, int> version);
bool firmwareSupportsSearch(ServiceCamera& camera);
