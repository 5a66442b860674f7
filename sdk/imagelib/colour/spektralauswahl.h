#pragma once

class FarbTripelVektor;
class IVektor;

// Flags re-created with one entry per patch: -1 where R + G + B is below 75; then, in patch
// order, every later unflagged patch k whose RGB scaled by (sum of j) / (sum of k) lies within
// 0.02 of |RGB_j| of an unflagged patch j gets j + 1. Returns the number of unflagged patches.
int WaehleRGBProben(const FarbTripelVektor& rgb, IVektor& flags);
