#include "mvguiserver.h"

#include <QHostInfo>

MvGuiServer::MvGuiServer(QWidget* parent) : QWidget(parent)
{
    myForm.setupUi(this);
    myForm.theTLHost->setText(QHostInfo::localHostName());
    setServerStatus(tr("Server stopped."));
}

void MvGuiServer::setServerStatus(const QString& text)
{
    myForm.theTLServerStatus->setText(text);
}

void MvGuiServer::slotWriteLog(QString) {}
