// Malformed input to the options window: option files that do not parse, camera identifiers unfit
// for file names and stored reference files without data. Each is refused or made safe, the rows
// and the previous option file stay, and nothing is written beside the option folder.
#include "camoptfixture.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <set>

namespace {

class CamOptMalformed : public CamOptFixture
{
protected:
    void SetUp() override
    {
        CamOptFixture::SetUp();
        options = folder + "/options";
        ASSERT_EQ(mkdir(options.c_str(), 0700), 0);
        settings = options + "/Opt.ini";
        copy(DEFAULT_OPTIONS, settings);
        writeCameraFiles(options);
        beside = listing(folder);
    }
    static std::set<std::string> listing(const std::string& path)
    {
        std::set<std::string> names;
        if (DIR* dir = opendir(path.c_str())) {
            while (const dirent* entry = readdir(dir))
                names.insert(entry->d_name);
            closedir(dir);
        }
        return names;
    }
    bool applyRow(const char* group, const char* name, const char* text)
    {
        CParamItem* item = row(group, name);
        EXPECT_NE(item, nullptr) << name;
        opt->Tree().ApplyValueText(item, text);
        return opt->ShadingRow(item, false);
    }

    std::string options;
    std::set<std::string> beside;
};

TEST_F(CamOptMalformed, IdentifiersUnfitForFileNamesKeepTheirFilesInTheOptionFolder)
{
    const struct
    {
        const char* guid;
        const char* name;
        const char* file;
    } cases[] = {
        {"x::../../up::1", "../../up", "____up"},
        {"x::a/b::1", "a/b", "a_b"},
        {"x::c\tam\x01::1", "c\tam\x01", "c_am_"},
        {"no-separators", "no-separators", "no-separators"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        copy(DEFAULT_OPTIONS, settings);
        cameraIds({"first", c.guid});
        cameraName(c.name);
        open();
        EXPECT_EQ(opt->GetActiveGuid(), c.guid);
        opt->OnFileSave();
        EXPECT_TRUE(exists(options + "/" + c.file + ".bak"));

        // The camera's white reference goes beside the option file under the same safe name.
        applyRow("Shading", "WhiteMode", "1");
        scriptJob(2, {0, 100}, 2, 0);
        setReference(2, "abcd");
        EXPECT_TRUE(opt->ShadingRow(row("Shading", "White shading"), true));
        EXPECT_EQ(contents(options + "/" + c.file + "White.shd"), "abcd");

        // The saved file reads back with the identifier it was saved with.
        opt->OnFileSave();
        EXPECT_TRUE(opt->Load(settings));
        EXPECT_EQ(opt->GetActiveGuid(), c.guid);
        wrap.DeleteWrapper();
        EXPECT_EQ(listing(folder), beside);
    }
}

TEST_F(CamOptMalformed, OptionFilesThatDoNotParseKeepTheRowsAndThePreviousFile)
{
    const std::string unreadable = "CCamOpt::Load failed m_xmltree.ReadFile: ";
    const std::string noCamera = "CCamOpt::FindCameras Error XML-Field Camera not found\n";
    const struct
    {
        const char* name;
        const char* text; // nullptr: no such file
        bool loads;
        std::string line;
    } cases[] = {
        {"missing.ini", nullptr, false, unreadable},
        {"cut.ini", "<Device Type=expand Value=\"100 Name=Device", false, unreadable},
        {"empty.ini", "", false, unreadable},
        {"stray.ini", "</Device>\n", false, unreadable},
        {"nocamera.ini", "<Device Type=expand Value=100 Name=Device InfoText=\"x\" Format=none>\n</Device>\n", true,
         noCamera},
        // The reader takes what it can: an unclosed group or plain text is a file without the row.
        {"unclosed.ini", "<Device Type=expand Value=100 Name=Device InfoText=\"x\" Format=none>\n", true, noCamera},
        {"text.ini", "not an option file\n", true, noCamera},
    };
    open();
    opt->OnFileSave();
    const std::string previous = contents(settings);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = options + "/" + c.name;
        {
            std::lock_guard<std::mutex> lock(logMutex);
            logText.clear();
        }
        if (c.text)
            std::ofstream(path, std::ios::binary) << c.text;
        EXPECT_EQ(opt->Load(path), c.loads);
        EXPECT_NE(log().find(c.loads ? c.line : c.line + path + "\n"), std::string::npos) << log();
        if (!c.loads) {
            EXPECT_EQ(opt->SettingsPath(), settings);
            EXPECT_NE(row("Device", "Camera"), nullptr);
            EXPECT_NE(row("Sensor", "Gain"), nullptr);
        }
        // Saving goes to the file the rows came from; the refused file stays as it was.
        opt->OnFileSave();
        EXPECT_EQ(exists(path), c.text != nullptr);
        if (c.text && !c.loads) {
            EXPECT_EQ(contents(path), c.text);
        }
        if (c.loads) {
            EXPECT_TRUE(opt->Load(settings));
        }
        EXPECT_EQ(contents(settings), previous);
        EXPECT_EQ(listing(folder), beside);
    }
}

TEST_F(CamOptMalformed, StoredReferenceFilesWithoutDataLeaveTheCamerasReference)
{
    cameraName("CamX");
    open();
    ASSERT_TRUE(opt->SelectCam("SynthCam::CamX::001"));
    setReference(1, "wxyz");
    const std::string empty = options + "/no data.shd";
    std::ofstream(empty, std::ios::binary).flush();
    for (const std::string& path : {empty, options + "/missing.shd"}) {
        SCOPED_TRACE(path);
        std::string stored = path;
        std::replace(stored.begin(), stored.end(), ' ', '|');
        opt->Tree().SetValueText("Shading", "ActivWhite", stored.c_str(), false);
        EXPECT_TRUE(applyRow("Shading", "WhiteMode", "1"));
        EXPECT_EQ(reference(1), "wxyz");
        EXPECT_EQ(caption("Shading", "White shading"), "White shading");
        EXPECT_EQ(value("Shading", "ActivWhite"), stored);
    }
    EXPECT_EQ(listing(folder), beside);
}

} // namespace
