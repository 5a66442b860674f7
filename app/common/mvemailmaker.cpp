#include "mvemailmaker.h"

void MvEmailMaker::slotSendingProcessState(QString aStatus, int aDuration)
{
    emit signalProcessState(aStatus, aDuration);
}
