#pragma once
// OpenCV names its Bayer codes after another cell position: for a phase of the chart's mosaics
// (pruefbild.h), the bilinear and the edge-aware code that turn a constant colour back into
// itself, found once per phase; -1 for both when none does. Only for benchmarks that link OpenCV.
#include "pruefbild.h"

#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include <vector>

struct OpenCVBayerCode
{
    int bilinear = -1;
    int kantenbewusst = -1;
};

inline OpenCVBayerCode OpenCVBayerCodeFuerPhase(int phase)
{
    const int bilinear[4] = {cv::COLOR_BayerBG2RGB, cv::COLOR_BayerGB2RGB, cv::COLOR_BayerRG2RGB,
                             cv::COLOR_BayerGR2RGB};
    const int ea[4] = {cv::COLOR_BayerBG2RGB_EA, cv::COLOR_BayerGB2RGB_EA, cv::COLOR_BayerRG2RGB_EA,
                       cv::COLOR_BayerGR2RGB_EA};
    std::vector<std::uint16_t> m = Mosaik(KonstantesBild(3000, 2000, 1000), phase);
    const cv::Mat bayer(kBildZeilen, kBildSpalten, CV_16U, m.data());
    for (int i = 0; i < 4; ++i) {
        cv::Mat rgb;
        cv::cvtColor(bayer, rgb, bilinear[i]);
        const cv::Vec3w mitte = rgb.at<cv::Vec3w>(kBildZeilen / 2, kBildSpalten / 2);
        const cv::Vec3w ecke = rgb.at<cv::Vec3w>(kPsnrRand, kPsnrRand + 1);
        if (mitte == cv::Vec3w(3000, 2000, 1000) && ecke == mitte)
            return {bilinear[i], ea[i]};
    }
    return {};
}
