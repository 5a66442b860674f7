#pragma once

// Fixture of the tests over the shipped default sets: one parameter per manifest line, the set
// file read and handed to a facade as the SDK does.
#include "core/prozessprmliste2.h"
#include "defaultsetmanifest.h"
#include "developmentfacade/bildentwicklunginterface1.h"
#include "sdklauf.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

inline std::vector<DefaultSetEintrag> DefaultSetManifest()
{
    std::vector<DefaultSetEintrag> eintraege;
    std::string fehler;
    defaultsetmanifest::Lese(DEFAULTSET_MANIFEST, &eintraege, &fehler);
    return eintraege;
}

// One snapshot (even) and one live (odd) number of the set, where it has them: the two chains
// the numbers share.
inline std::vector<int> LiveUndSchnappschussNummern(const DefaultSetEintrag& e)
{
    std::vector<int> nummern;
    for (int paritaet : {0, 1}) {
        const auto it = std::find_if(e.nummern.begin(), e.nummern.end(), [&](int n) { return n % 2 == paritaet; });
        if (it != e.nummern.end())
            nummern.push_back(*it);
    }
    return nummern;
}

// A frame of the number as the SDK develops it, phase by the number.
inline SdkLauf LaufFuer(int nummer, int parallelSatz, int matrixWahl)
{
    SdkLauf lauf;
    lauf.nummer = nummer;
    lauf.parallelSatz = parallelSatz;
    lauf.phase = nummer % 4;
    lauf.matrixWahl = matrixWahl;
    return lauf;
}

// Failure messages name the set by its file, not by the entry's bytes.
inline void PrintTo(const DefaultSetEintrag& e, std::ostream* os)
{
    *os << e.pfad;
}

// The set file's stem: "set01", "brisklane5", "synthcam".
inline std::string DefaultSetName(const testing::TestParamInfo<DefaultSetEintrag>& info)
{
    const std::string& p = info.param.pfad;
    const auto schnitt = p.find_last_of('/');
    return p.substr(schnitt + 1, p.size() - schnitt - 5);
}

class GeladenerDefaultSet : public testing::TestWithParam<DefaultSetEintrag>
{
protected:
    void SetUp() override
    {
        const std::string pfad = std::string(KESTRIX_SOURCE_DIR) + "/" + GetParam().pfad;
        const auto schnitt = pfad.find_last_of('/');
        ASSERT_EQ(liste.LeseDatei(pfad.substr(0, schnitt), pfad.substr(schnitt + 1)), 0) << pfad;
        ASSERT_EQ(facade.SetzeProzessPrmListe(&liste), 0);
    }

    ProzessPrmListe2 liste;
    BildEntwicklungInterface1 facade;
};
