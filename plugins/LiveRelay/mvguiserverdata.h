#pragma once

#include "mvcustomspinbox.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QWidget>

namespace Ui {

// The server panel's form: network choice, host, status and the two ports.
class MvGuiServerData
{
public:
    QGridLayout* gridLayout = nullptr;
    QCheckBox* theServeNetworkCB = nullptr;
    QLabel* theLNetwork = nullptr;
    QComboBox* theNetworkCB = nullptr;
    QLabel* theLHost = nullptr;
    QLabel* theTLHost = nullptr;
    QLabel* theLHostIP = nullptr;
    QLabel* theTLHostIP = nullptr;
    QLabel* theLServerStatus = nullptr;
    QLabel* theTLServerStatus = nullptr;
    QLabel* theLConnectionStatus = nullptr;
    QLabel* theTLConnectionStatus = nullptr;
    QLabel* theLPortConfig = nullptr;
    QLabel* theLStreamPort = nullptr;
    MvCustomSpinBox* theStreamPortSB = nullptr;
    QLabel* theLTcpPort = nullptr;
    MvCustomSpinBox* theTcpPortSB = nullptr;

    void setupUi(QWidget* form)
    {
        form->setObjectName(QStringLiteral("MvGuiServerData"));
        form->setMinimumSize(QSize(0, 200));
        form->setMaximumSize(QSize(16777215, 320));
        gridLayout = new QGridLayout(form);
        // Tight rows and a value column that takes the room the labels leave: the tool column is
        // narrow, and most labels wrap to two lines in it.
        gridLayout->setContentsMargins(6, 6, 6, 6);
        gridLayout->setHorizontalSpacing(6);
        gridLayout->setVerticalSpacing(4);
        gridLayout->setColumnStretch(1, 1);
        theServeNetworkCB = new QCheckBox(form);
        theServeNetworkCB->setObjectName(QStringLiteral("theServeNetworkCB"));
        theLNetwork = label(form, "theLNetwork");
        theNetworkCB = new QComboBox(form);
        theNetworkCB->setObjectName(QStringLiteral("theNetworkCB"));
        theNetworkCB->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        theNetworkCB->setMinimumContentsLength(4);
        theLHost = label(form, "theLHost");
        theTLHost = label(form, "theTLHost");
        theLHostIP = label(form, "theLHostIP");
        theTLHostIP = label(form, "theTLHostIP");
        theLServerStatus = label(form, "theLServerStatus");
        theTLServerStatus = label(form, "theTLServerStatus");
        theLConnectionStatus = label(form, "theLConnectionStatus");
        theTLConnectionStatus = label(form, "theTLConnectionStatus");
        theLPortConfig = label(form, "theLPortConfig");
        theLStreamPort = label(form, "theLStreamPort");
        theStreamPortSB = portBox(form, "theStreamPortSB");
        theLTcpPort = label(form, "theLTcpPort");
        theTcpPortSB = portBox(form, "theTcpPortSB");

        gridLayout->addWidget(theServeNetworkCB, 0, 0, 1, 2);
        gridLayout->addWidget(theLNetwork, 1, 0);
        gridLayout->addWidget(theNetworkCB, 1, 1);
        gridLayout->addWidget(theLHost, 2, 0);
        gridLayout->addWidget(theTLHost, 2, 1);
        gridLayout->addWidget(theLHostIP, 3, 0);
        gridLayout->addWidget(theTLHostIP, 3, 1);
        gridLayout->addWidget(theLServerStatus, 4, 0);
        gridLayout->addWidget(theTLServerStatus, 4, 1);
        gridLayout->addWidget(theLConnectionStatus, 5, 0);
        gridLayout->addWidget(theTLConnectionStatus, 5, 1);
        gridLayout->addWidget(theLPortConfig, 6, 0, 1, 2);
        gridLayout->addWidget(theLStreamPort, 7, 0);
        gridLayout->addWidget(theStreamPortSB, 7, 1);
        gridLayout->addWidget(theLTcpPort, 8, 0);
        gridLayout->addWidget(theTcpPortSB, 8, 1);
        gridLayout->setRowStretch(9, 1);
        retranslateUi(form);
    }

    void retranslateUi(QWidget* form)
    {
        form->setWindowTitle(QCoreApplication::translate("MvGuiServerData", "Server"));
        theServeNetworkCB->setText(QCoreApplication::translate("MvGuiServerData", "Serve on network"));
        theLNetwork->setText(QCoreApplication::translate("MvGuiServerData", "Network:"));
        theNetworkCB->setToolTip(QCoreApplication::translate("MvGuiServerData", "Network to use"));
        theNetworkCB->setStatusTip(QCoreApplication::translate("MvGuiServerData", "Selects existing network to use by the server"));
        theLHost->setText(QCoreApplication::translate("MvGuiServerData", "Server host name:"));
        theTLHost->setText(QCoreApplication::translate("MvGuiServerData", "host name"));
        theLHostIP->setText(QCoreApplication::translate("MvGuiServerData", "Local IP:"));
        theTLHostIP->setText(QStringLiteral("0.0.0.0"));
        theLServerStatus->setText(QCoreApplication::translate("MvGuiServerData", "Server status:"));
        theTLServerStatus->setText(QCoreApplication::translate("MvGuiServerData", "Running"));
        theLConnectionStatus->setText(QCoreApplication::translate("MvGuiServerData", "Connection status:"));
        theTLConnectionStatus->setText(QCoreApplication::translate("MvGuiServerData", "Not connected"));
        theLPortConfig->setText(QCoreApplication::translate("MvGuiServerData", "Port config:"));
        theLStreamPort->setText(QCoreApplication::translate("MvGuiServerData", "Stream Port"));
        theStreamPortSB->setToolTip(QCoreApplication::translate("MvGuiServerData", "Video streaming port"));
        theStreamPortSB->setStatusTip(QCoreApplication::translate("MvGuiServerData", "Port number for video streaming"));
        theLTcpPort->setText(QCoreApplication::translate("MvGuiServerData", "Tcp Port"));
        theTcpPortSB->setToolTip(QCoreApplication::translate("MvGuiServerData", "Tcp port number"));
        theTcpPortSB->setStatusTip(QCoreApplication::translate("MvGuiServerData", "Tcp port number for connection to the server"));
    }

private:
    static QLabel* label(QWidget* form, const char* name)
    {
        auto* l = new QLabel(form);
        l->setObjectName(QLatin1String(name));
        // The tool column is narrow: texts wrap instead of pushing the values out of sight.
        l->setWordWrap(true);
        return l;
    }

    // Port 0 would listen on a random port while 0 is announced.
    static MvCustomSpinBox* portBox(QWidget* form, const char* name)
    {
        auto* box = new MvCustomSpinBox(form);
        box->setObjectName(QLatin1String(name));
        box->setRange(1, 65535);
        box->setButtonSymbols(QAbstractSpinBox::NoButtons);
        box->setFrame(false);
        box->setAlignment(Qt::AlignRight | Qt::AlignTrailing | Qt::AlignVCenter);
        return box;
    }
};

} // namespace Ui
