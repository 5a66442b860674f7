#pragma once

#include <QVector>

class RkImage;

// What the merge reads from one filter-set card, in strip order.
struct MvMergeCard
{
    const RkImage* snapshot = nullptr; // owned by the card; never changed by the merge
    bool hasSnapshot = false;
    int slider = 50;   // intensity 0..100; 50 leaves the snapshot unchanged
    int colour = 0;    // 0x00RRGGBB; -1 RGB, -2 phase contrast, -3 DIC
    bool active = true;
    bool waiting = false;
};

// Tints each card's snapshot with its colour, scales it by its intensity and adds it into
// `merged` (rebuilt; owned by the caller). Returns the number of cards with a snapshot.
// Above 80 % image memory nothing changes and 0 is returned; with no snapshot at all the
// merged image is black 800 x 600.
int mergeCards(const QVector<MvMergeCard>& cards, int currentIndex, int aloneIndex, RkImage*& merged);
