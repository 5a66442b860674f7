/*
 * Maps block ids to default names and back, and to table and name-slot indices, by linear scans of
 * small constant tables. Pipeline blocks are looked up ahead of the settings blocks, and the two
 * id sets do not overlap. Unknown ids or names give -1, or a placeholder text from StandardName.
 */
#include "parameterbloecke.h"

#include <cstring>

namespace parameterbloecke {

// Row order is what PipelineIndex returns and differs from position: id 2000 has index 4 but
// position 1.
const Pipeline kPipelines[ParameterBloecke::kPipelines] = {
    {1000, "IDBE_BM_I2_PIPELINE_PRM", 60, 0},
    {1001, "IDBE_BM_I1_I2_PIPELINE_PRM", 60, 9},
    {1002, "IDBE_BM_I1_PIPELINE_PRM", 60, 10},
    {1003, "IDBE_BM_I2_I1_PIPELINE_PRM", 60, 11},
    {2000, "IDBE_RGB_I2_PIPELINE_PRM", 60, 1},
    {2001, "IDBE_RGB_CI1_PIPELINE_PRM", 60, 12},
    {3000, "IDBE_BM_RGB_I2_PRM", 15, 2},
    {12000, "IDBE_BM_RGB_CI2_PRM", 15, 6},
    {13000, "IDBE_BM_RGB_CI1_PRM", 15, 7},
    {14000, "IDBE_RGB_RGB_CI1_PRM", 15, 8},
    {10000, "IDBE_SCAN_I2_PIPELINE_PRM", 60, 5},
};

namespace {

struct BlockName
{
    int id;
    const char* name;
};

constexpr BlockName kEinstellungsNamen[] = {
    {4000, "IDBE_BILD_KORREKTUR_PRM"}, {5000, "IDBE_PIPELINE_AUSWAHL_PRM"},
    {5001, "IDBE_PIPELINE_AUSWAHL2_PRM"}, {5002, "IDBE_BEPF_VERSION_PRM"},
    {6000, "IDBE_BILD_INOUT_PRM"}, {6001, "IDBE_BILD_TYP_PRM"},
    {6002, "IDBE_IMAGE_MODE_PRM"}, {7000, "IDBE_PARALLEL_PRC_PRM"},
    {8000, "IDBE_FKT_STAERKE_PRM"}, {11000, "IDBE_SCAN_INOUT_PRM"},
};

// The order fixes the slots in ParameterBloecke::namen: 5000 gets slot 1.
constexpr int kUmbenennbar[4] = {4000, 5000, 6001, 6002};

}  // namespace

int PipelineIndex(int id)
{
    for (int i = 0; i < ParameterBloecke::kPipelines; ++i)
        if (kPipelines[i].id == id)
            return i;
    return -1;
}

const char* StandardName(int id)
{
    const int p = PipelineIndex(id);
    if (p >= 0)
        return kPipelines[p].name;
    for (const BlockName& b : kEinstellungsNamen)
        if (b.id == id)
            return b.name;
    // This text is in neither table, so IdAusName answers -1 for it.
    return "IDBE_UNBEKANNT_PRM";
}

int IdAusName(const char* name)
{
    // strcmp needs a real string, so null ends here.
    if (!name)
        return -1;
    for (const Pipeline& p : kPipelines)
        if (std::strcmp(p.name, name) == 0)
            return p.id;
    for (const BlockName& b : kEinstellungsNamen)
        if (std::strcmp(b.name, name) == 0)
            return b.id;
    return -1;
}

int NamensIndex(int id)
{
    for (int i = 0; i < 4; ++i)
        if (kUmbenennbar[i] == id)
            return i;
    return -1;
}

}  // namespace parameterbloecke
