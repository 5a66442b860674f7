#pragma once

#include <QByteArray>

class QIODevice;

namespace netcam {

// Cuts a byte stream into lines without ever holding more than the cap of unfinished line.
class LineSplitter
{
public:
    explicit LineSplitter(int maxLineBytes);

    // Reads what the device has, at most up to the cap. False once more than the cap arrived
    // without a line feed; that line's bytes are dropped, earlier complete lines stay.
    bool readFrom(QIODevice& device);
    bool append(const QByteArray& data);
    // The next complete line without its line feed.
    bool takeLine(QByteArray& line);
    bool overflowed() const { return myOverflow; }
    int pendingBytes() const { return int(myBuffer.size()) - myStart; }

private:
    int myCap;
    int myRun = 0; // bytes since the last line feed
    QByteArray myBuffer;
    int myStart = 0;
    bool myOverflow = false;
};

} // namespace netcam
