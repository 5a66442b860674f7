#include "kitsystem.h"

#include "savefile.h"
#include "win32.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#endif

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

std::string lower(std::string s)
{
    for (char& c : s)
        c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
    return s;
}

bool exists(const std::string& path)
{
    struct stat info{};
    return !path.empty() && stat(path.c_str(), &info) == 0;
}

std::string profileValue(const char* key)
{
    char value[4096];
    GetPrivateProfileStringA("Settings", key, "", value, sizeof value, KitProfileFile().c_str());
    return value;
}

// Walks a folder in directory order, calling found(name) for each file whose lower-case name
// contains one of the patterns; found returns false to stop.
template<class Found>
bool eachImageFile(const std::string& folder, std::initializer_list<const char*> patterns, Found found)
{
    DIR* dir = opendir(folder.c_str());
    if (!dir)
        return false;
    while (dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        const std::string low = lower(name);
        struct stat info{};
        if (stat((folder + "/" + name).c_str(), &info) != 0 || !S_ISREG(info.st_mode))
            continue;
        if (std::any_of(patterns.begin(), patterns.end(), [&](const char* p) { return low.find(p) != std::string::npos; })
            && !found(name))
            break;
    }
    closedir(dir);
    return true;
}

} // namespace

std::string KitProfileFile() { return win32ProfileFile("HostBridge"); }

char* KitReadFile(const std::string& path, uint32_t* size)
{
    if (size)
        *size = 0;
    if (path.empty())
        return nullptr;
    const int fd = open(path.c_str(), O_RDWR);
    if (fd < 0)
        return nullptr;
    struct stat info{};
    char* data = nullptr;
    if (fstat(fd, &info) == 0 && info.st_size > 0 && info.st_size < INT32_MAX) {
        const size_t length = static_cast<size_t>(info.st_size);
        data = new char[length + 4]();
        if (read(fd, data, length) != static_cast<ssize_t>(length)) {
            delete[] data;
            data = nullptr;
        } else if (size) {
            *size = static_cast<uint32_t>(length);
        }
    }
    close(fd);
    return data;
}

bool KitReplaceFile(const std::string& path, const void* data, size_t size)
{
    if (path.empty() || (!data && size != 0))
        return false;
    // A short write must not cost the old file: the new one replaces it only when complete.
    return SaveFile::writeWhole(path, data, size);
}

uint32_t KitWriteFile(const std::string& path, const void* data, uint32_t size)
{
    if (size == 0 || path.empty() || !data)
        return 0;
    return KitReplaceFile(path, data, size) ? size : 0;
}

bool KitFileChanged(KitFileStamp& stamp, const std::string& path)
{
    if (path != stamp.path) {
        stamp.path = path;
        stamp.lastWrite = 0;
        return false;
    }
    struct stat info{};
    if (stat(path.c_str(), &info) != 0 || info.st_mtime == stamp.lastWrite)
        return false;
    stamp.lastWrite = info.st_mtime;
    return true;
}

std::string KitFolderDialog(const std::string& title)
{
    static std::string s_folder;
    BROWSEINFOA info{};
    info.lpszTitle = title.c_str();
    info.ulFlags = 0x3D;
    if (PIDLIST_ABSOLUTE list = SHBrowseForFolderA(&info)) {
        char path[4096];
        if (SHGetPathFromIDListA(list, path)) {
            s_folder = path;
            WritePrivateProfileStringA("Settings", "ExPath", path, KitProfileFile().c_str());
        }
        ILFree(list);
    }
    return s_folder;
}

std::string KitFileDialog(const std::string& key, const std::string& extension, std::string& folder,
                          const std::string& filter, const std::string& fileName, bool open, void* parent)
{
    char file[4096];
    snprintf(file, sizeof file, "%s", fileName.c_str());
    OPENFILENAMEA info{};
    info.hwndOwner = parent;
    info.lpstrFilter = filter.c_str();
    info.lpstrFile = file;
    info.nMaxFile = sizeof file;
    info.lpstrInitialDir = folder.c_str();
    info.lpstrTitle = key.c_str();
    info.Flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT;
    info.lpstrDefExt = extension.c_str();
    if (!(open ? GetOpenFileNameA(&info) : GetSaveFileNameA(&info)))
        return {};
    std::string drive, directory, name, ext;
    KitSplitPath(file, drive, directory, name, ext);
    folder = name;
    WritePrivateProfileStringA("Settings", key.c_str(), directory.c_str(), KitProfileFile().c_str());
    return file;
}

void KitSortStrings(std::list<std::string>& list, int selector)
{
    std::vector<std::string> texts(list.begin(), list.end());
    if (selector == 0)
        std::stable_sort(texts.begin(), texts.end(),
                         [](const std::string& a, const std::string& b) { return atoi(a.c_str()) < atoi(b.c_str()); });
    else
        std::stable_sort(texts.begin(), texts.end(),
                         [](const std::string& a, const std::string& b) { return lower(a) < lower(b); });
    list.assign(texts.begin(), texts.end());
}

std::string KitFolderOf(const std::string& path)
{
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

std::string KitProgramFolder()
{
    char self[PATH_MAX];
    const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    return KitFolderOf(std::string(self, n > 0 ? static_cast<size_t>(n) : 0));
}

std::string KitTempFolder()
{
    const char* tmp = getenv("TMPDIR");
    return std::string(tmp && *tmp ? tmp : "/tmp") + "/";
}

void KitSplitPath(const std::string& path, std::string& drive, std::string& directory, std::string& name,
                  std::string& extension)
{
    drive.clear(); // no drives here
    const size_t slash = path.find_last_of('/');
    directory = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    const std::string file = slash == std::string::npos ? path : path.substr(slash + 1);
    const size_t dot = file.find_last_of('.');
    name = dot == std::string::npos ? file : file.substr(0, dot);
    extension = dot == std::string::npos ? std::string() : file.substr(dot);
}

uint32_t KitFileSize(const std::string& path)
{
    struct stat info{};
    return stat(path.c_str(), &info) == 0 ? static_cast<uint32_t>(info.st_size) : 0;
}

uint32_t KitFindFile(std::string& path, const std::string& subFolder)
{
    if (!exists(path)) {
        std::string drive, directory, name, extension;
        KitSplitPath(path, drive, directory, name, extension);
        path = KitProgramFolder() + "/" + subFolder + "/" + name + extension;
    }
    return KitFileSize(path);
}

int KitGetImageFile(const std::string& folder, std::string& name, int n)
{
    int index = 0;
    bool found = false;
    eachImageFile(folder, {".bmp", ".jpg"}, [&](const std::string& file) {
        if (index++ < n)
            return true;
        name = file;
        found = true;
        return false;
    });
    return found ? n : -1;
}

int KitGetImageFiles(const std::string& folder, std::list<std::string>& list)
{
    eachImageFile(folder, {".bmp", ".jpg", ".gif"}, [&](const std::string& file) {
        list.push_back(file);
        return true;
    });
    return static_cast<int>(list.size());
}

std::string KitDriveList()
{
    static std::string s_lines;
    s_lines.clear();
    const DWORD drives = GetLogicalDrives();
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        if (!(drives & (1u << (letter - 'A'))))
            continue;
        const char root[] = {letter, ':', '/', '\0'};
        char volume[256] = "", fileSystem[256] = "";
        DWORD serial = 0;
        GetVolumeInformationA(root, volume, sizeof volume, &serial, nullptr, nullptr, fileSystem, sizeof fileSystem);
        ULONGLONG available = 0, total = 0, totalFree = 0;
        GetDiskFreeSpaceExA(root, &available, &total, &totalFree);
        const double mib = 1.0 / (1 << 20);
        const int id = static_cast<int>(serial);
        char line[1024];
        switch (GetDriveTypeA(root)) {
        case DRIVE_REMOVABLE:
            snprintf(line, sizeof line,
                     "%c: - DRIVE_REMOVABLE (USB) FS(%s) Name(%s) ID(%d) Free(%0.3f) Total(%0.3f) TotalFree(%0.3f)\n",
                     letter, fileSystem, volume, id, available * mib, total * mib, totalFree * mib);
            break;
        case DRIVE_FIXED:
            snprintf(line, sizeof line, "%c: - DRIVE_FIXED (HD) FS(%s) Name(%s) ID(%d) Total(%0.3f) TotalFree(%0.3f)\n",
                     letter, fileSystem, volume, id, total * mib, totalFree * mib);
            break;
        case DRIVE_REMOTE:
            snprintf(line, sizeof line, "%c: - DRIVE_REMOTE (NET) FS(%s) Name(%s) ID(%d) Total(%0.3f) TotalFree(%0.3f)\n",
                     letter, fileSystem, volume, id, total * mib, totalFree * mib);
            break;
        case DRIVE_CDROM:
            snprintf(line, sizeof line,
                     "%c: - DRIVE_CDROM (Optical) FS(%s) Name(%s) ID(%d) Total(%0.3f) TotalFree(%0.3f)\n", letter,
                     fileSystem, volume, id, total * mib, totalFree * mib);
            break;
        default:
            continue;
        }
        s_lines += line;
    }
    return s_lines;
}

std::string KitCurrentDirectory()
{
    char path[PATH_MAX];
    return getcwd(path, sizeof path) ? path : "";
}

bool KitRunProgram(const std::string& commandLine)
{
    if (commandLine.empty())
        return false;
    win32RunProgram(commandLine.c_str());
    return true;
}

// The opener takes the file only; parameters have no place on its command line.
bool KitShellOpen(const std::string& file, const std::string&) { return win32ShellOpen(file.c_str()); }

bool KitOpenBesideProgram(const std::string& file, const std::string& subFolder, const std::string& parameters)
{
    std::string path = KitProgramFolder() + "/" + subFolder + "/" + file;
    if (!exists(path))
        path = profileValue("ExPath") + "/" + file;
    return KitShellOpen(path, parameters);
}

std::string KitResolveBesideProgram(const std::string& path, const std::string& subFolder)
{
    if (exists(path))
        return path;
    std::string drive, directory, name, extension;
    KitSplitPath(path, drive, directory, name, extension);
    return KitProgramFolder() + "/" + subFolder + "/" + name + extension;
}

std::string KitFileName(const std::string& path)
{
    std::string drive, directory, name, extension;
    KitSplitPath(path, drive, directory, name, extension);
    return name + extension;
}

bool KitBaseName(std::string& path)
{
    std::string drive, directory, extension;
    KitSplitPath(std::string(path), drive, directory, path, extension);
    return true;
}

unsigned KitProcessorId()
{
#if defined(__x86_64__) || defined(__i386__)
    unsigned a = 0, b = 0, c = 0, d = 0;
    if (__get_cpuid(1, &a, &b, &c, &d))
        return (b >> 24) & 0xFF;
#endif
    return 0;
}

unsigned KitProcessorCount()
{
    SYSTEM_INFO info;
    GetSystemInfo(&info);
    return info.dwNumberOfProcessors;
}
