#pragma once

#include <QString>

#include <functional>
#include <memory>

class QGroupBox;
class QProgressBar;
class ServiceCamera;

// The search page: sends the search task's message on to the plug-in object.
using SendMessage = std::function<void(const QString&)>;

// The "Dark blemishes" panel: Start, the progress bar and the help button at the right.
QGroupBox* createSpotFinderPanel(std::unique_ptr<ServiceCamera>& camera, const QString& helpText, SendMessage send);
// An information box without parent and with one Ok button.
void showInformation(const QString& title, const QString& text);
// The Start handler: the firmware gate, the cap warning, then the search on the global thread
// pool while the progress bar counts half seconds.
void startDarkBlemishSearch(QProgressBar* bar, std::unique_ptr<ServiceCamera>& camera, const SendMessage& send,
                            const QString& parameterFile = QStringLiteral(":/SpotFinder/VKIBPrm.txt"));
