// Modules checked by their folders and open file, then loaded from that file: real folders and
// files with real owners and modes, swaps after the check, libraries found beside a module.
#include "trustedmodule.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// The expected refusals spell this number out as "user 65534", so a change here has to be made
// there too.
constexpr uid_t kOtherUser = 65534;
const std::string kProbeDir = TRUSTEDMODULE_PROBE_DIR;

// Asks for the effective user, the one that counts when chown gives a file to somebody else.
bool isRoot()
{
    return geteuid() == 0;
}

// A fresh folder below /tmp (sticky, so trusted), removed with all it holds.
class Scratch
{
public:
    Scratch()
    {
        char name[] = "/tmp/trustedmodule-XXXXXX";
        // mkdtemp makes the folder with mode 0700, and the chmod after it sets a known 0755. The
        // path stays empty when no folder could be made.
        m_path = ::mkdtemp(name) ? name : "";
        ::chmod(m_path.c_str(), 0755);
    }
    ~Scratch()
    {
        // The overload with an error code is used so that a failed removal does not throw out of
        // the destructor.
        std::error_code ignored;
        fs::remove_all(m_path, ignored);
    }
    // A copy would remove the same folder a second time, perhaps while the other object still uses
    // it.
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;

    std::string operator/(const std::string& name) const { return m_path + "/" + name; }
    const std::string& path() const { return m_path; }

    // Makes the folder and any missing parents, and answers its full path. The mode is set by a
    // separate chmod because creation is subject to the umask; it applies to the last folder only.
    // Owner 0 means that the owner is left as it is, not that the folder is given to root, so
    // tests without root can use the default.
    std::string folder(const std::string& name, mode_t mode = 0755, uid_t owner = 0) const
    {
        const std::string path = *this / name;
        fs::create_directories(path);
        ::chmod(path.c_str(), mode);
        if (owner != 0) {
            EXPECT_EQ(::chown(path.c_str(), owner, owner), 0);
        }
        return path;
    }
    // Copies a built probe library into the scratch folder under the name given by `as`. The chmod
    // has to follow the copy, which brings the source file's permissions along. As with folders,
    // owner 0 leaves the owner unchanged.
    std::string probe(const std::string& probe, const std::string& as, mode_t mode = 0755, uid_t owner = 0) const
    {
        const std::string path = *this / as;
        fs::copy_file(kProbeDir + "/" + probe + ".so", path, fs::copy_options::overwrite_existing);
        ::chmod(path.c_str(), mode);
        if (owner != 0) {
            EXPECT_EQ(::chown(path.c_str(), owner, owner), 0);
        }
        return path;
    }

private:
    std::string m_path;
};

std::string probeAnswer(void* handle)
{
    using Probe = const char* (*)();
    auto probe = reinterpret_cast<Probe>(dlsym(handle, "trustedModuleProbe"));
    // The answer is copied into a string, so it stays valid after dlclose has unmapped the module
    // its characters lie in. A module without the symbol gives a text that matches no expected
    // answer.
    return probe ? probe() : std::string("no probe");
}

// The files this process has mapped, as /proc/self/maps names them.
std::string mappedFiles()
{
    std::ifstream maps("/proc/self/maps");
    std::string all, line;
    while (std::getline(maps, line)) {
        // Mappings without a file, such as the heap, have no slash and are left out. What is kept
        // runs from the slash to the end of the line, including the " (deleted)" that the kernel
        // adds for a file whose name is gone. The newline after each entry lets a test search for
        // a complete name.
        const std::size_t slash = line.find('/');
        if (slash != std::string::npos)
            all += line.substr(slash) + "\n";
    }
    return all;
}

struct CheckCase
{
    const char* name;
    bool needsRoot;
    // Makes the module's folders and file; answers the path to load.
    std::function<std::string(const Scratch&)> make;
    // Empty when the module loads; else what the refusal says (after the scratch folder's path).
    std::string refusal;
};

// Each case sets one thing apart from a layout that loads, so the expected text can name the exact
// reason. In that text "{}" stands for the scratch folder, whose name is known only at run time;
// the scratch path in front of the text is added by the test.
const CheckCase kCheckCases[] = {
    {"PlainFolder", false, [](const Scratch& s) { s.folder("a"); return s.probe("trustedmodule_probe_first", "a/m.so"); }, ""},
    {"StickyFolderWritableByAll", false,
     [](const Scratch& s) { s.folder("a", 01777); return s.probe("trustedmodule_probe_first", "a/m.so"); }, ""},
    {"FolderWritableByAll", false,
     [](const Scratch& s) { s.folder("a", 0777); return s.probe("trustedmodule_probe_first", "a/m.so"); },
     "/a/m.so refused: the folder {}/a can be written by others (mode 0777) and is not sticky"},
    {"FolderWritableByGroup", false,
     [](const Scratch& s) { s.folder("a", 0775); return s.probe("trustedmodule_probe_first", "a/m.so"); },
     "/a/m.so refused: the folder {}/a can be written by others (mode 0775) and is not sticky"},
    {"ParentWritableByAll", false,
     [](const Scratch& s) {
         // The module's own folder keeps mode 0755. Only its parent is open to others, so the
         // refusal shows that folders further up are checked as well.
         s.folder("a", 0777);
         s.folder("a/b");
         return s.probe("trustedmodule_probe_first", "a/b/m.so");
     },
     "/a/b/m.so refused: the folder {}/a can be written by others (mode 0777) and is not sticky"},
    {"FolderOfAnotherUser", true,
     [](const Scratch& s) { s.folder("a", 0755, kOtherUser); return s.probe("trustedmodule_probe_first", "a/m.so"); },
     "/a/m.so refused: the folder {}/a belongs to user 65534, neither root nor this user"},
    {"FileOfAnotherUser", true,
     [](const Scratch& s) { s.folder("a"); return s.probe("trustedmodule_probe_first", "a/m.so", 0644, kOtherUser); },
     "/a/m.so refused: it belongs to user 65534, neither root nor this user"},
    {"FileOfAnotherUserInAStickyFolder", true,
     [](const Scratch& s) {
         // The sticky folder alone passes, as an earlier case shows, so what is refused here must
         // be the file's owner.
         s.folder("a", 01777);
         return s.probe("trustedmodule_probe_first", "a/m.so", 0755, kOtherUser);
     },
     "/a/m.so refused: it belongs to user 65534, neither root nor this user"},
    {"FileWritableByAll", false,
     [](const Scratch& s) { s.folder("a"); return s.probe("trustedmodule_probe_first", "a/m.so", 0666); },
     "/a/m.so refused: it can be written by others (mode 0666)"},
    {"FileWritableByGroup", false,
     [](const Scratch& s) { s.folder("a"); return s.probe("trustedmodule_probe_first", "a/m.so", 0775); },
     "/a/m.so refused: it can be written by others (mode 0775)"},
    {"ModuleIsASymbolicLink", false,
     [](const Scratch& s) {
         s.folder("a");
         s.probe("trustedmodule_probe_first", "a/m.so");
         // The link's target would load under its own name. As the last part of the path, though,
         // a link is refused whatever it points to.
         fs::create_symlink(s / "a/m.so", s / "a/link.so");
         return s / "a/link.so";
     },
     "/a/link.so refused: it is a symbolic link"},
    {"FolderThroughASymbolicLinkInATrustedFolder", false,
     [](const Scratch& s) {
         s.folder("a");
         s.probe("trustedmodule_probe_first", "a/m.so");
         // The relative target is resolved from the folder that holds the link, so it leads to the
         // "a" beside it. A link among the folders is followed, unlike one in the file's place.
         fs::create_directory_symlink("a", s / "link");
         return s / "link/m.so";
     },
     ""},
    {"FolderThroughASymbolicLinkInAFolderWritableByAll", false,
     [](const Scratch& s) {
         s.folder("a");
         s.folder("w", 0777);
         s.probe("trustedmodule_probe_first", "a/m.so");
         // The target folder "a" is in order; the folder at fault is "w", where others could
         // exchange the link. The refusal therefore names the folder holding the link, not the one
         // it leads to.
         fs::create_directory_symlink(s / "a", s / "w/link");
         return s / "w/link/m.so";
     },
     "/w/link/m.so refused: the folder {}/w can be written by others (mode 0777) and is not sticky"},
    {"NoRegularFile", false, [](const Scratch& s) { return s.folder("a/dir.so"); }, "/a/dir.so refused: it is no regular file"},
    {"Missing", false, [](const Scratch& s) { s.folder("a"); return s / "a/m.so"; },
     "/a/m.so cannot be opened: No such file or directory"},
};

std::string expanded(std::string text, const std::string& scratch)
{
    // Each search starts from the front again, which ends because a scratch path never contains
    // "{}" itself. With scratch folder /tmp/x, "the folder {}/a" becomes "the folder /tmp/x/a".
    for (std::size_t at = text.find("{}"); at != std::string::npos; at = text.find("{}"))
        text.replace(at, 2, scratch);
    return text;
}

class TrustedModuleCheck : public testing::TestWithParam<CheckCase>
{
};

// Runs one row of the table: builds its files, checks and loads the module, then expects either a
// working probe with no error or no handle and the exact message. The message is compared whole,
// so rewording a refusal means changing the table.
TEST_P(TrustedModuleCheck, RefusesWhatOthersCanHaveWrittenAndLoadsTheRest)
{
    const CheckCase& c = GetParam();
    if (c.needsRoot && !isRoot())
        GTEST_SKIP() << "needs root to give files and folders to user " << kOtherUser;
    Scratch scratch;
    ASSERT_FALSE(scratch.path().empty());
    const std::string path = c.make(scratch);

    TrustedModule module(path);
    void* handle = module.load(RTLD_NOW | RTLD_LOCAL);
    if (c.refusal.empty()) {
        EXPECT_TRUE(module.isTrusted()) << module.error();
        ASSERT_NE(handle, nullptr) << module.error();
        EXPECT_EQ(probeAnswer(handle), "first");
        EXPECT_EQ(module.error(), "");
        // Searching backwards from position 0 can match only at the start, so this asks whether
        // the path begins with the scratch folder. It holds for the linked folder too.
        EXPECT_EQ(module.path().rfind(scratch.path(), 0), 0u) << module.path();
        dlclose(handle);
    } else {
        EXPECT_FALSE(module.isTrusted());
        // Being refused is narrower than not being trusted: the missing file is not trusted, yet
        // its message says that it cannot be opened, so refused() must be false for it.
        EXPECT_EQ(module.refused(), c.refusal.find(" refused: ") != std::string::npos);
        EXPECT_EQ(handle, nullptr);
        EXPECT_EQ(module.error(), scratch.path() + expanded(c.refusal, scratch.path()));
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, TrustedModuleCheck, testing::ValuesIn(kCheckCases),
                         [](const testing::TestParamInfo<CheckCase>& info) { return std::string(info.param.name); });

TEST(TrustedModuleCheck, RelativePathIsRefused)
{
    // No such file is made, since the form of the path alone decides.
    TrustedModule module("Plugins/m.so");
    EXPECT_FALSE(module.isTrusted());
    EXPECT_EQ(module.load(RTLD_NOW), nullptr);
    EXPECT_EQ(module.error(), "Plugins/m.so refused: not the absolute path of a file");
}

// The name is given other code after the check, by a new file renamed over it or by a symbolic
// link: what loads is still the file that was checked, as the process's mappings show.
TEST(TrustedModuleLoad, AModuleSwappedAfterItsCheckLoadsAsChecked)
{
    const std::function<void(const Scratch&, const std::string&)> swaps[] = {
        [](const Scratch& s, const std::string& path) {
            // The rename puts a new file under the checked name, while the old file lives on
            // without a name for as long as something holds it open or mapped.
            fs::rename(s.probe("trustedmodule_probe_second", "a/new.so"), path);
        },
        [](const Scratch& s, const std::string& path) {
            s.probe("trustedmodule_probe_second", "a/other.so");
            // The name has to be free first, because creating a symbolic link fails where an entry
            // exists.
            fs::remove(path);
            fs::create_symlink(s / "a/other.so", path);
        },
    };
    for (const auto& swap : swaps) {
        // A new scratch folder for each swap, so the second one starts from an untouched module.
        Scratch scratch;
        scratch.folder("a");
        const std::string path = scratch.probe("trustedmodule_probe_first", "a/m.so");
        TrustedModule module(path);
        // The check must have passed before the swap, otherwise the test would say nothing about
        // the time between check and load.
        ASSERT_TRUE(module.isTrusted()) << module.error();
        swap(scratch, path);

        void* handle = module.load(RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(handle, nullptr) << module.error();
        EXPECT_EQ(probeAnswer(handle), "first");
        const std::string mapped = mappedFiles();
        // The checked file has lost its name to the swap, so its mapping carries the deleted mark.
        // The searches after it make sure that neither the replacement nor any file still found
        // under the module's path is mapped.
        EXPECT_NE(mapped.find(path + " (deleted)\n"), std::string::npos) << mapped;
        EXPECT_EQ(mapped.find(scratch / "a/new.so"), std::string::npos) << mapped;
        EXPECT_EQ(mapped.find(scratch / "a/other.so"), std::string::npos) << mapped;
        EXPECT_EQ(mapped.find(path + "\n"), std::string::npos) << mapped;
        dlclose(handle);
    }
}

// The dynamic loader knows a module loaded by its descriptor by the descriptor's name. Loaded
// again (as a device plug-in is when the devices are made anew, other files opened meanwhile) it
// is the same module, and a module loaded after that, once the checks' objects are gone, is still
// itself.
TEST(TrustedModuleLoad, ModulesLoadedOneAfterTheOtherAreEachThemselves)
{
    Scratch scratch;
    scratch.folder("a");
    const std::string firstPath = scratch.probe("trustedmodule_probe_first", "a/first.so");
    // The TrustedModule is destroyed when the lambda returns, so the handles used below have to
    // outlive the objects that loaded them.
    const auto loadOnce = [](const std::string& path) {
        TrustedModule module(path);
        void* handle = module.load(RTLD_NOW | RTLD_LOCAL);
        EXPECT_NE(handle, nullptr) << module.error();
        return handle;
    };
    void* first = loadOnce(firstPath);
    // Takes up a descriptor number between the loads. open hands out the lowest free one, so a
    // number given back by the first load would be in use again when the same module is loaded a
    // second time.
    const int other = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    void* again = loadOnce(firstPath);
    void* second = loadOnce(scratch.probe("trustedmodule_probe_second", "a/second.so"));
    ASSERT_TRUE(first && again && second);
    // dlopen gives the same handle for an object that is already loaded, so equal handles mean
    // that no second copy was made.
    EXPECT_EQ(again, first);
    EXPECT_NE(second, first);
    EXPECT_EQ(probeAnswer(first), "first");
    EXPECT_EQ(probeAnswer(second), "second");
    // The repeated load counts as a reference of its own, so three loads take three dlclose calls.
    for (void* handle : {second, again, first})
        dlclose(handle);
    ::close(other);
}

// A module that unload() lets go gives its descriptor back, so a host that loads and unloads it
// again and again keeps its count of open files.
TEST(TrustedModuleLoad, UnloadingGivesTheDescriptorBack)
{
    Scratch scratch;
    scratch.folder("a");
    const std::string path = scratch.probe("trustedmodule_probe_first", "a/m.so");
    const auto openFiles = [] {
        // Listing the folder opens a descriptor that is itself counted, but equally in both
        // counts, so it cancels out.
        return std::distance(fs::directory_iterator("/proc/self/fd"), fs::directory_iterator());
    };
    const auto before = openFiles();
    // A descriptor kept by each round would leave the count three higher.
    for (int round = 0; round < 3; ++round) {
        TrustedModule module(path);
        ASSERT_NE(module.load(RTLD_NOW | RTLD_LOCAL), nullptr) << module.error();
        module.unload();
    }
    EXPECT_EQ(openFiles(), before);
}

// As an installed plug-in finds its libraries through $ORIGIN: the library beside the module is
// checked too, and it is the one loaded.
TEST(TrustedModuleLoad, ALibraryBesideTheModuleIsCheckedAndLoadedFromThere)
{
    Scratch scratch;
    scratch.folder("bad");
    scratch.probe("trustedmodule_probe_library", "bad/trustedmodule_probe_library.so", 0666);
    // The module itself has the default mode 0755, so only the library beside it can be the cause
    // of the refusal.
    TrustedModule refused(scratch.probe("trustedmodule_probe_user", "bad/user.so"));
    EXPECT_EQ(refused.load(RTLD_NOW | RTLD_LOCAL), nullptr);
    EXPECT_TRUE(refused.refused());
    // The library's complete refusal is set inside the module's, so the message leads from the
    // module to the file at fault.
    EXPECT_EQ(refused.error(), scratch / "bad/user.so refused: its library " + scratch.path()
                                   + "/bad/trustedmodule_probe_library.so refused: it can be written by others (mode 0666)");

    scratch.folder("good");
    scratch.probe("trustedmodule_probe_library", "good/trustedmodule_probe_library.so");
    TrustedModule module(scratch.probe("trustedmodule_probe_user", "good/user.so"));
    void* handle = module.load(RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(handle, nullptr) << module.error();
    // The probe says "user" only if the library's function was reached and returned its expected
    // value.
    EXPECT_EQ(probeAnswer(handle), "user");
    EXPECT_NE(mappedFiles().find(scratch / "good/trustedmodule_probe_library.so\n"), std::string::npos);
    // The library of the same name in "bad" must not be mapped, neither by the refused load nor in
    // place of the good one.
    EXPECT_EQ(mappedFiles().find(scratch / "bad/"), std::string::npos);
    dlclose(handle);
}

} // namespace
