/*
 * Brings a buffered reception up in steps and takes it down again, with two flag bits recording
 * how far it got. The announced bit means that the range list holds an entry, the running bit that
 * the slave's thread was started. Teardown undoes just the steps whose bit is set.
 */
#include "bufferedreception.h"
#include "cameraregisters.h"
#include "cvhpddataslave.h"
#include "device.h"
#include "firetrace.h"

bool prepareBufferedReception(Device& d, CVhpdDataSlave& slave, uint64_t& start, uint32_t& length,
                              const BufferedReceptionSpec& spec)
{
    if (!slave.isOpen() && slave.OpenInterface(d.mIndex, d.mList, &d.mClass) != 0)
        return false;
    vhpd::RangeRecord record{0, 0, spec.length, 2, 32, 0};
    if (!d.mOwner->ranges().allocate(slave, record))
        return false;
    // Frees the range in the driver only; the list entry stays and keeps the addresses reserved
    // for Setup below.
    slave.FreeAddressRange();
    start = record.start;
    length = spec.length;
    if (announceRange(slave, record.start, spec.kind) != 0) {
        d.mOwner->ranges().release(start, length);
        length = 0;
        return false;
    }
    d.mFlags.set(spec.announcedBit);
    // On failure the announced bit stays set, so exitBufferedReception still has to be called to
    // release the range.
    if (slave.Setup(record.start, spec.length, record.start + spec.secondOffset, 2, 32, 10, spec.length) != 0)
        return false;
    slave.start();
    FIRE_TRACE(d.trace(FlagTraceGeneral), spec.runningTrace, slave.threadId());
    d.mFlags.set(spec.runningBit);
    return true;
}

void exitBufferedReception(Device& d, CVhpdDataSlave& slave, uint64_t start, uint32_t& length,
                           const BufferedReceptionSpec& spec, uint32_t withdrawQuadlet)
{
    if (d.mFlags.test(spec.runningBit)) {
        if (withdrawQuadlet)
            writeNotificationAddress(slave, 0, withdrawQuadlet);
        slave.stop();
        slave.Release();
        slave.Close();
        d.mFlags.clear(spec.runningBit);
    }
    if (d.mFlags.test(spec.announcedBit)) {
        d.mOwner->ranges().release(start, length);
        length = 0;
        d.mFlags.clear(spec.announcedBit);
    }
    // Also reached when neither bit is set, for a slave that was opened but got no further.
    slave.Close();
}
