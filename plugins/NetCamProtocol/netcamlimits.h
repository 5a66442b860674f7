#pragma once

#include <cstdint>

namespace netcam {

// Discovery.
constexpr const char* kDiscoveryGroup = "239.255.43.21";
constexpr uint16_t kDiscoveryPort = 45454;
constexpr int kAnnouncementIntervalMs = 1000;
constexpr int kServerListSilenceMs = 5000;
constexpr int kServerListAgeMs = 10000;

// Control connection.
constexpr uint16_t kDefaultTcpPort = 49680;
constexpr uint16_t kDefaultStreamPort = 49681;
constexpr int kDescriptionWaitMs = 5000;
// A control socket may hold no more than this without a line feed.
constexpr int kMaxLineBytes = 65536;
// Defaults of the server's settings "ControlBacklogLimit" and "ControlIdleTimeout" (group
// "Network"): a client whose unread answers pass the limit (as the stream's backlog at which frames
// are skipped), or that neither sends a request nor takes the stream's bytes for the time, is
// dropped, so it cannot grow the server or keep the one control connection from others.
constexpr int64_t kControlBacklogBytes = 50000000;
constexpr int kControlIdleSeconds = 60;
// Bounds of values a peer may set.
constexpr int kMaxStringChars = 4096;
constexpr int kMaxListElements = 64;

// Stream scales that replace the camera's resolution mode on the wire.
constexpr int kScaleFull = 110;
constexpr int kScaleHalf = 120;
constexpr int kScaleQuarter = 140;
// Smallest width a reduced stream scale may have.
constexpr int kMinScaledWidth = 480;

// Video stream.
constexpr uint16_t kProtocolVersion = 1;
constexpr int kEncodedBlockSize = 5000;
constexpr int kRawBlockSize = 16384;
constexpr int kGopSize = 15;
constexpr int kMaxFramesPerSecond = 10;
constexpr int kFrameQueueCapacity = 10;
// A client's unread backlog that starts and ends frame skipping.
constexpr int64_t kBacklogHighBytes = 50000000;
constexpr int64_t kBacklogLowBytes = 20000000;

} // namespace netcam
