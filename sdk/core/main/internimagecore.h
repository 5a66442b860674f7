#pragma once

#include <cstdint>

class InternImage;

namespace InternImageCore {

// Hands a raw image back: to its camera's image thread while the camera (the handle the image
// records as its owner) is open, else the image is freed (-10108, logged, when it still held
// pixels). An image without owner is left alone.
int32_t destroy(InternImage* image);

} // namespace InternImageCore
