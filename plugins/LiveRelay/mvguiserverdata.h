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
        form->setMaximumSize(QSize(16777215, 360));
        gridLayout = new QGridLayout(form);
        // Tight rows: the tool column is narrow and tall.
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

        // Each value under its label, so a value keeps the column's whole width; only the two
        // short port rows pair a label with its box.
        int row = 0;
        gridLayout->addWidget(theServeNetworkCB, row++, 0, 1, 2);
        const auto stack = [&](QLabel* label, QWidget* value) {
            gridLayout->addWidget(label, row++, 0, 1, 2);
            gridLayout->addWidget(value, row++, 0, 1, 2);
            if (auto* text = qobject_cast<QLabel*>(value))
                text->setIndent(8);
        };
        stack(theLNetwork, theNetworkCB);
        stack(theLHost, theTLHost);
        stack(theLHostIP, theTLHostIP);
        stack(theLServerStatus, theTLServerStatus);
        stack(theLConnectionStatus, theTLConnectionStatus);
        gridLayout->addWidget(theLPortConfig, row++, 0, 1, 2);
        gridLayout->addWidget(theLStreamPort, row, 0);
        gridLayout->addWidget(theStreamPortSB, row++, 1);
        gridLayout->addWidget(theLTcpPort, row, 0);
        gridLayout->addWidget(theTcpPortSB, row++, 1);
        gridLayout->setRowStretch(row, 1);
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
