// The multi-fluorescence merge of seven 2560 x 1920 RGB8 snapshots, beside the same tint and add
// done directly with OpenCV on the same images in the same run (per card: grey conversion,
// cv::multiply by the card's colour, cv::add). Counter "vs_opencv" is merge time / OpenCV time.
// Argument 1 keeps every core busy meanwhile.
#include "mvmerge.h"

#include "busycores.h"

#include <rkimage.h>
#include <rkpixellocker.h>

#include <benchmark/benchmark.h>
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include <chrono>
#include <cstdint>
#include <memory>
#include <vector>

namespace
{

constexpr int kWidth = 2560;
constexpr int kHeight = 1920;
constexpr int kCards = 7;
// One 0xRRGGBB colour per card, unpacked by shifts in openCvMerge; 0xFF7D00 scales red by 1, green
// by 125 / 255 = 0.49 and blue by 0.
const int kColours[kCards] = {0xFF00FF, 0x0000FF, 0x00AAFF, 0x00FF00, 0xFFFF00, 0xFF7D00, 0xFF0000};

// Fills a repeatable byte pattern, so each run merges the same data; the seed shifts it by 31 per
// card, which makes the snapshots differ.
std::unique_ptr<RkImage> makeSnapshot(int seed)
{
    auto img = std::make_unique<RkImage>(kWidth, kHeight, 3, RkImage::Depth8, nullptr, 4u);
    RkPixelLocker lock(img.get());
    for (int y = 0; y < kHeight; ++y) {
        // Rows are addressed by the image's step, which may exceed the 7680 pixel bytes of a row.
        std::uint8_t* row = lock.getData() + std::size_t(y) * img->getStep();
        for (int i = 0; i < kWidth * 3; ++i)
            row[i] = std::uint8_t((i * 7 + y * 3 + seed * 31) & 255);
    }
    return img;
}

// Wraps the image's own pixels without a copy, so the image must outlive the Mat; BM_Merge keeps
// both for the whole run.
cv::Mat view(RkImage* img)
{
    RkPixelLocker lock(img);
    return cv::Mat(img->getHeight(), img->getWidth(), CV_8UC3, lock.getData(), std::size_t(img->getStep()));
}

void openCvMerge(const std::vector<cv::Mat>& snaps, cv::Mat& merged)
{
    merged.create(kHeight, kWidth, CV_8UC3);
    // The target is reused between passes, so it is cleared before the cards are added; cv::add
    // stops at 255 instead of wrapping.
    merged.setTo(cv::Scalar::all(0));
    cv::Mat grey, grey3, tinted;
    for (int i = 0; i < kCards; ++i) {
        cv::cvtColor(snaps[std::size_t(i)], grey, cv::COLOR_RGB2GRAY);
        cv::cvtColor(grey, grey3, cv::COLOR_GRAY2RGB);
        const int c = kColours[i];
        cv::multiply(grey3, cv::Scalar(((c >> 16) & 255) / 255.0, ((c >> 8) & 255) / 255.0, (c & 255) / 255.0),
                     tinted);
        cv::add(merged, tinted, merged);
    }
}

void BM_Merge(benchmark::State& state)
{
    std::vector<std::unique_ptr<RkImage>> snapshots;
    std::vector<cv::Mat> mats;
    QVector<MvMergeCard> cards;
    for (int i = 0; i < kCards; ++i) {
        snapshots.push_back(makeSnapshot(i));
        mats.push_back(view(snapshots.back().get()));
        MvMergeCard card;
        card.snapshot = snapshots.back().get();
        card.hasSnapshot = true;
        card.colour = kColours[i];
        card.slider = 40 + 5 * i;
        cards.push_back(card);
    }
    benchsupport::BusyCores busy(state.range(0) != 0);
    // Kept across passes and freed once after the loop; deleting a null pointer does nothing.
    RkImage* merged = nullptr;
    cv::Mat peer;
    double ours = 0.0, theirs = 0.0;
    using Clock = std::chrono::steady_clock;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        benchmark::DoNotOptimize(mergeCards(cards, -1, -1, merged));
        const auto t1 = Clock::now();
        openCvMerge(mats, peer);
        const auto t2 = Clock::now();
        benchmark::ClobberMemory();
        ours += std::chrono::duration<double>(t1 - t0).count();
        theirs += std::chrono::duration<double>(t2 - t1).count();
        // Only the merge goes into the reported time, which UseManualTime makes count; the OpenCV
        // pass enters just the ratio.
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    }
    delete merged;
    // Below 1 the merge is the faster one: 30 ms against 40 ms gives 0.75.
    state.counters["vs_opencv"] = theirs > 0.0 ? ours / theirs : 0.0;
}
BENCHMARK(BM_Merge)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
