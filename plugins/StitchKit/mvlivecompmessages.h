#pragma once

#include <QString>

// The tool's texts, translated in the context MvGsManipVideoRect. The runs of blanks belong to
// the source texts.
namespace livecompmessages {

QString painting();
QString paintingRolling();
QString recovery();
QString manual();
QString manualFit();
QString memoryTitle();
QString memory();
QString sizeTitle();
QString size();

} // namespace livecompmessages
