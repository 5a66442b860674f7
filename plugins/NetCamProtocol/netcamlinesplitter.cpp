/*
 * Input goes through append, directly or by way of readFrom, and comes out one line at a time
 * through takeLine, which only advances a start index. The bytes since the last line feed are
 * counted across calls, so a line arriving in pieces meets the same cap. Once the cap is passed no
 * more input is accepted, yet finished lines can still be taken.
 */
#include "netcamlinesplitter.h"

#include <QIODevice>

#include <cstring>

namespace netcam {

LineSplitter::LineSplitter(int maxLineBytes) : myCap(maxLineBytes) {}

bool LineSplitter::readFrom(QIODevice& device)
{
    while (!myOverflow && device.bytesAvailable() > 0) {
        // Never read further than one byte past the cap of the unfinished line.
        const QByteArray data = device.read(qint64(myCap) + 1 - myRun);
        if (data.isEmpty())
            break;
        append(data);
    }
    return !myOverflow;
}

bool LineSplitter::append(const QByteArray& data)
{
    if (myOverflow)
        return false;
    // Moving the rest only when half the buffer is used up saves a copy per line.
    if (myStart > 0 && myStart >= myBuffer.size() / 2) {
        myBuffer.remove(0, myStart);
        myStart = 0;
    }
    const char* begin = data.constData();
    const char* end = begin + data.size();
    for (const char* p = begin; p < end;) {
        const void* lf = std::memchr(p, '\n', size_t(end - p));
        const char* stop = lf ? static_cast<const char*>(lf) : end;
        const int before = myRun;
        myRun += int(stop - p);
        if (myRun > myCap) {
            // Lines completed before the overlong one stay readable; its bytes are dropped.
            myOverflow = true;
            myRun = 0;
            // At the piece's start the overlong line may have begun in earlier pieces, so its
            // bytes are the buffer's tail.
            if (p == begin)
                myBuffer.chop(before);
            else
                myBuffer.append(begin, int(p - begin));
            return false;
        }
        if (lf)
            myRun = 0;
        p = lf ? stop + 1 : end;
    }
    myBuffer.append(data);
    return true;
}

bool LineSplitter::takeLine(QByteArray& line)
{
    const int lf = int(myBuffer.indexOf('\n', myStart));
    if (lf < 0)
        return false;
    line = myBuffer.mid(myStart, lf - myStart);
    myStart = lf + 1;
    return true;
}

} // namespace netcam
