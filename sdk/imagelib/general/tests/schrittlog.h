#pragma once
// The labels of a facade's step log, in order.

#include "general/bildalgorithmeninterface1.h"

#include "core/ctimetable.h"

#include <string>
#include <vector>

inline std::vector<std::string> SchrittLog(BildAlgorithmenInterface1& fassade)
{
    std::vector<std::string> eintraege;
    for (int i = 0; i < fassade.HoleTimeTable()->count; ++i)
        eintraege.emplace_back(fassade.HoleTimeTable()->labels[i]);
    return eintraege;
}
