#pragma once
// Readout-seam blending: in rows of L pixels whose middle lies on the seam between two
// sensor outputs, pixels near the seam level are replaced by samples from the other side,
// where both sides are quiet near the seam. NahtVermischung replaces every second
// same-phase pixel; NahtVermischungGestaffelt thins out with the distance from the seam,
// more in the second row of each pair. Pixels far from the level never change.
//
// A window below 2 or above L, L below 16, or fewer than two rows leave the rows unchanged.

#include <cstdint>

void NahtVermischung(int L, int rows, std::uint16_t* pixels, int window, float factor);
void NahtVermischungGestaffelt(int L, int rows, std::uint16_t* pixels, int window, float factor);
