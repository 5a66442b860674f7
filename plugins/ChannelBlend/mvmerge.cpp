/*
 * Adds the snapshots of the filter-set cards into one three-channel image. A card that is shown is
 * first dimmed or brightened by its slider; RGB cards then go in with their own colours, the
 * others as grey tinted with the card's colour. The caller's merged image is passed by reference,
 * deleted and replaced, and the number of snapshots found is returned.
 */
#include "mvmerge.h"

#include <rkimage.h>
#include <rkpixengine.h>

#include <memory>

namespace
{

constexpr unsigned kMergeMemoryLimit = 80;
constexpr int kRgbCard = -1;
constexpr int kPhaseContrast = -2;
constexpr int kDic = -3;

// Brightening maps 1/b of full scale onto full scale, so bright parts clip instead of wrapping.
void applyIntensity(RkPixEngine* pe, RkImage* img, float b)
{
    // b is 1 at slider 50; slider 25 gives 0.5 and halves the values, slider 100 gives 2 and
    // stretches 0 to 0.5 over the full range.
    if (b <= 1.0f) {
        const float f[4] = {b, b, b, b};
        pe->multiplyChannels(img, f, 0, nullptr);
    } else {
        const float lo[3] = {0.0f, 0.0f, 0.0f};
        const float hi[3] = {1.0f / b, 1.0f / b, 1.0f / b};
        pe->adjustLevels(img, lo, hi, 0.0, 1.0, nullptr);
    }
}

std::unique_ptr<RkImage> newImage(const RkImage* like, int channels)
{
    return std::make_unique<RkImage>(like->getWidth(), like->getHeight(), channels, like->getBitDepth(), nullptr,
                                     4u);
}

} // namespace

int mergeCards(const QVector<MvMergeCard>& cards, int currentIndex, int aloneIndex, RkImage*& merged)
{
    // Above the limit the old image stays in place and 0 is returned, the same count as when no
    // snapshot is found.
    if (RkImage::getAllocatedMemoryPercent() > kMergeMemoryLimit)
        return 0;
    delete merged;
    merged = nullptr;

    RkPixEngine* pe = RkPixEngine::getInstance();
    bool anyWaiting = false;
    for (const MvMergeCard& c : cards)
        anyWaiting = anyWaiting || c.waiting;

    int count = 0;
    for (int i = 0; i < cards.size(); ++i) {
        const MvMergeCard& card = cards[i];
        if (!card.hasSnapshot)
            continue;
        const float b = float(card.slider) / 50.0f;
        const RkImage* src = card.snapshot;
        if (!src || src->isNull())
            continue;
        if (!merged) {
            merged = new RkImage(src->getWidth(), src->getHeight(), 3, src->getBitDepth(), nullptr, 4u);
            merged->fillColor(0, 0, 0, false);
        }
        // Counted before the active test, so snapshots on inactive cards alone still give a black
        // image and a count above 0.
        ++count;
        if (!card.active)
            continue;

        if (card.colour == kRgbCard) {
            // With neither a current nor a lone card, waiting RGB cards win: if any card waits,
            // the RGB cards that don't are left out.
            const bool shown = i == currentIndex || i == aloneIndex
                               || (currentIndex == -1 && aloneIndex == -1 && (card.waiting || !anyWaiting));
            if (!shown)
                continue;
            auto tmp = newImage(src, 3);
            pe->convertImage(src, tmp.get());
            applyIntensity(pe, tmp.get(), b);
            pe->addImage(merged, tmp.get(), nullptr);
            continue;
        }

        if (aloneIndex != -1 && aloneIndex != i)
            continue;
        auto gray = newImage(src, 1);
        pe->convertToGray(src, gray.get());
        applyIntensity(pe, gray.get(), b);
        // PH and DIC keep factors of 1 and stay grey; 0xFF8000 gives 1, 0.502 and 0.
        float red = 1.0f, green = 1.0f, blue = 1.0f;
        if (card.colour != kPhaseContrast && card.colour != kDic) {
            red = float((card.colour >> 16) & 255) / 255.0f;
            green = float((card.colour >> 8) & 255) / 255.0f;
            blue = float(card.colour & 255) / 255.0f;
        }
        auto part = newImage(src, 1);
        auto tinted = newImage(src, 3);
        const float factors[3] = {red, green, blue};
        for (int channel = 2; channel >= 0; --channel) {
            const float f[4] = {factors[channel], 0.0f, 0.0f, 0.0f};
            // The product goes to part because gray is needed unchanged for the other channels.
            pe->multiplyChannels(gray.get(), f, 0, part.get());
            pe->copyChannel(part.get(), 0, tinted.get(), channel);
        }
        pe->addImage(merged, tinted.get(), nullptr);
    }
    if (count > 0)
        return count;

    delete merged;
    // With no snapshot to take a size from, the caller still gets a black image instead of null.
    merged = new RkImage(800, 600, 3, RkImage::Depth8, nullptr, 4u);
    merged->fillColor(0, 0, 0, false);
    return 0;
}
