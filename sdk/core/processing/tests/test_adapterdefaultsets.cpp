// Every shipped default set loads through the adapter's initialisation and holds the pipeline
// sets its manifest names and the three block-7000 sets of the thread rule.
#include "adapterfixture.h"

#include "common/base/errorcodes.h"
#include "developmentfacade/tools/defaultsetmanifest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct SetCase
{
    DefaultSetEintrag entry;
    int32_t channels;
};

std::vector<SetCase> shippedSets()
{
    std::vector<DefaultSetEintrag> entries;
    std::string error;
    defaultsetmanifest::Lese(std::string(KESTRIX_SOURCE_DIR) + "/sdk/imagelib/developmentfacade/tools/defaultsets.manifest",
                             &entries, &error);
    std::vector<SetCase> cases;
    for (const DefaultSetEintrag& entry : entries) {
        // Each kind of an entry becomes a case of its own, so an entry with "mono" and one other
        // kind is opened twice, with 1 and with 4 channels.
        for (const std::string& kind : entry.arten)
            cases.push_back({entry, kind == "mono" ? 1 : 4});
    }
    return cases;
}

std::string readText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<int> setsOf(ImageProcessingInterface& adapter, int id)
{
    std::vector<int> sets(4096);
    int count = 0;
    adapter.HoleParameterSaetzeAusStandardListe(id, static_cast<int>(sets.size()), &count, sets.data());
    // The vector goes in at full capacity and is cut to the reported count. A negative count is
    // raised to 0 first, since as a size_t it would ask for a huge vector.
    sets.resize(static_cast<std::size_t>(std::max(count, 0)));
    return sets;
}

class ShippedDefaultSet : public OpenedAdapter, public testing::WithParamInterface<SetCase>
{
};

TEST_P(ShippedDefaultSet, LoadsThroughInitializeWithItsPipelineAndThreadSets)
{
    const SetCase& c = GetParam();
    const std::string text = readText(std::string(KESTRIX_SOURCE_DIR) + "/" + c.entry.pfad);
    // readText returns an empty string for a file it cannot open, so a wrong path in the manifest
    // stops here with its name.
    ASSERT_FALSE(text.empty()) << c.entry.pfad;
    FakeSensor sensor;
    sensor.channels = c.channels;
    sensor.defaultSet = text.c_str();
    // An ASSERT, because adapter() goes through m_camera, which stays null when the open fails.
    ASSERT_EQ(open(sensor), E_OK);
    const std::vector<int> pipelines = setsOf(adapter(), 5000);
    for (int number : c.entry.nummern)
        EXPECT_NE(std::find(pipelines.begin(), pipelines.end(), number), pipelines.end()) << "pipeline " << number;
    const std::vector<int> threadSets = setsOf(adapter(), 7000);
    for (int set : {0, 2, 4})
        EXPECT_NE(std::find(threadSets.begin(), threadSets.end(), set), threadSets.end()) << "block 7000 set " << set;
}

INSTANTIATE_TEST_SUITE_P(Manifest, ShippedDefaultSet, testing::ValuesIn(shippedSets()),
                         [](const testing::TestParamInfo<SetCase>& info) {
                             // Test names may hold only letters, digits and underscores and must
                             // differ within the suite. The last two folders, the file name and
                             // the kind make up the name: "a/b/c/d.txt" with 4 channels gives
                             // "b/c_d.txt_colour", then "b_c_d_txt_colour".
                             std::string path = info.param.entry.pfad;
                             const std::string folder = path.substr(0, path.rfind('/'));
                             std::string name = folder.substr(folder.rfind('/', folder.rfind('/') - 1) + 1) + "_"
                                              + path.substr(path.rfind('/') + 1);
                             name += info.param.channels == 1 ? "_mono" : "_colour";
                             std::replace_if(name.begin(), name.end(), [](char ch) { return !std::isalnum(ch); }, '_');
                             return name;
                         });

// The manifest lists every set of every camera class.
TEST(ShippedDefaultSets, ManifestNamesThemAll)
{
    // Counts cases, not manifest entries: an entry with two kinds adds two. An empty list, which
    // would leave the suite above without cases, fails here.
    EXPECT_GE(shippedSets().size(), 20u);
}

} // namespace
