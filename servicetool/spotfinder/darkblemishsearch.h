#pragma once

#include <QString>

#include <functional>

class ServiceCamera;

// One run of the dark defect search on the camera: five dark frames, the search, the merge with
// the camera's stored table and the write. send receives the run's one message, if any. Throws
// when the parameter text cannot be read.
void runDarkBlemishSearch(ServiceCamera& camera, const std::function<void(const QString&)>& send,
                          const QString& parameterFile = QStringLiteral(":/SpotFinder/VKIBPrm.txt"));
