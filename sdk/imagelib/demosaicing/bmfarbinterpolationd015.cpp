#include "bmfarbinterpolationd015.h"

BMFarbinterpolationD015::BMFarbinterpolationD015()
{
    kreuzNachMaximum = true;
}
