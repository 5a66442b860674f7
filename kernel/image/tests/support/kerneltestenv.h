#pragma once

#include <QRect>
#include <QString>

// The process-wide state the kernel tests share: the settings store of vendor "Veltrona" and
// program "KESTRIX" (data folder in a temporary XDG_DATA_HOME), the kernel data registry, and a
// screen area of 1920 x 1040 in place of the offscreen platform's 800 x 600.
namespace kerneltest {

constexpr int kScreenWidth = 1920;
constexpr int kScreenHeight = 1040;

// A temporary folder of this process, removed at its end.
QString tempPath();

} // namespace kerneltest
