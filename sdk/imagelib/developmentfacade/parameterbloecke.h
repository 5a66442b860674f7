#pragma once

// Fixed storage of the development facade's parameter blocks.
struct ParameterBloecke
{
    static constexpr int kPipelines = 11;
    static constexpr int kMaxStufen = 60;
    static constexpr int kMaxStaerken = 60;
    static constexpr int kMaxLog = 64;
    static constexpr int kNameLaenge = 256;

    int pipelines[kPipelines][1 + 4 * kMaxStufen] = {};
    int b4000[29] = {};
    double b4000d[16] = {};
    double b4001d[6] = {};
    int b5000[14] = {};
    int b5001[7] = {};
    int b5002[5] = {};
    int b6000[11] = {};
    double b6000d[7] = {};
    int b6001[9] = {};
    int b6002[9] = {};
    int b6003[11] = {};
    double b6003d[7] = {};
    int b7000[3] = {};
    bool b7000Geaendert = false;
    int b8000[1 + 4 * kMaxStaerken] = {};
    int b11000[3] = {};
    // The call log: index, then entries; entry kMaxLog takes every call past the 64th.
    int b9000[1 + 6 * (kMaxLog + 1)] = {};
    int b9001[4] = {};

    // Current names of the renameable blocks 4000, 5000, 6001, 6002.
    char namen[4][kNameLaenge] = {};
};

namespace parameterbloecke {

struct Pipeline
{
    int id;
    const char* name;
    int kapazitaet;
    int position;  // index in block 5000 and in the pipeline loaded-set records
};
extern const Pipeline kPipelines[ParameterBloecke::kPipelines];

// Index of a pipeline block in kPipelines, -1 for other ids.
int PipelineIndex(int id);
// Default name of a block, "IDBE_UNBEKANNT_PRM" when it has none.
const char* StandardName(int id);
// Id of a default name, -1 when unknown.
int IdAusName(const char* name);
// Slot of a renameable block's current name, -1 otherwise.
int NamensIndex(int id);

}  // namespace parameterbloecke
