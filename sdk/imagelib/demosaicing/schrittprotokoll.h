#pragma once
// Step log entry of the G and H lines: "%s : %d %d %d %d " with label, rows, columns, 0, 0
// under the next step number.
#include <cstdint>

class CTimeTable;

void SchrittEintrag(CTimeTable& tabelle, std::int32_t& schritt, const char* label, std::int64_t rows,
                    std::int64_t columns);
