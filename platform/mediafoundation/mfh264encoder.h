#pragma once

struct AVCodec;

// H.264 is only ever encoded in software: libx264 by name, else any H.264 encoder that is
// neither hardware nor hybrid. Null when there is none (or a test has hidden them).
const AVCodec* findSoftwareH264Encoder();
