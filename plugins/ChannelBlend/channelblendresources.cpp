#include "channelblendresources.h"

#include <QtGlobal>

void initChannelBlendResources()
{
    Q_INIT_RESOURCE(channelblend);
    Q_INIT_RESOURCE(channelblendmorvale);
    Q_INIT_RESOURCE(channelblendtranslations);
}
