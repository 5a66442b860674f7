#include "win32shell.h"
#include "win32sync.h"

#include "savefile.h"

#include <spawn.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <deque>
#include <fstream>
#include <mutex>
#include <sstream>
#include <thread>

extern char** environ;

namespace {

std::mutex g_mutex;
std::deque<std::string> g_answers;
std::vector<Win32DialogCall> g_calls;

void copyOut(const std::string& text, LPSTR buffer, DWORD size)
{
    const size_t n = std::min<size_t>(text.size(), size - 1);
    memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
}

// Section and key names compare exactly; the file is small and read whole each time.
std::vector<std::string> readLines(const std::string& file)
{
    std::vector<std::string> lines;
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

bool takeAnswer(const Win32DialogCall& call, std::string& answer)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    g_calls.push_back(call);
    if (g_answers.empty())
        return false;
    answer = g_answers.front();
    g_answers.pop_front();
    return !answer.empty();
}

BOOL fileDialog(OPENFILENAMEA* info, const char* kind)
{
    if (!info || !info->lpstrFile || info->nMaxFile == 0)
        return FALSE;
    std::string answer;
    if (!takeAnswer({kind, info->lpstrTitle ? info->lpstrTitle : "", info->lpstrInitialDir ? info->lpstrInitialDir : "",
                     info->Flags},
                    answer) || answer.size() >= info->nMaxFile)
        return FALSE;
    copyOut(answer, info->lpstrFile, info->nMaxFile);
    return TRUE;
}

BOOL spawn(const std::vector<std::string>& words)
{
    if (words.empty())
        return FALSE;
    std::vector<char*> argv;
    for (const std::string& w : words)
        argv.push_back(const_cast<char*>(w.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
        return FALSE;
    std::thread([pid] { waitpid(pid, nullptr, 0); }).detach(); // reaped, never waited for
    return TRUE;
}

} // namespace

std::string win32ProfileFile(const std::string& name)
{
    const char* config = getenv("XDG_CONFIG_HOME");
    std::string folder = config && *config ? config : std::string(getenv("HOME") ? getenv("HOME") : "") + "/.config";
    return folder + "/" + name + ".ini";
}

DWORD GetPrivateProfileStringA(LPCSTR section, LPCSTR key, LPCSTR fallback, LPSTR buffer, DWORD size, LPCSTR file)
{
    if (!buffer || size == 0)
        return 0;
    std::string value = fallback ? fallback : "";
    std::string current;
    std::lock_guard<std::mutex> lock(g_mutex);
    for (const std::string& line : readLines(file ? file : "")) {
        if (!line.empty() && line[0] == '[') {
            current = line.substr(1, line.find(']') - 1);
            continue;
        }
        const size_t eq = line.find('=');
        if (eq == std::string::npos) // lines without '=' are skipped
            continue;
        if (section && key && current == section && line.compare(0, eq, key) == 0 && eq == strlen(key))
            value = line.substr(eq + 1);
    }
    copyOut(value, buffer, size);
    return static_cast<DWORD>(std::min<size_t>(value.size(), size - 1));
}

BOOL WritePrivateProfileStringA(LPCSTR section, LPCSTR key, LPCSTR value, LPCSTR file)
{
    if (!section || !key || !file)
        return FALSE;
    std::lock_guard<std::mutex> lock(g_mutex);
    std::vector<std::string> lines = readLines(file);
    std::string current;
    size_t sectionEnd = std::string::npos;
    bool done = false;
    for (size_t i = 0; i < lines.size() && !done; ++i) {
        if (!lines[i].empty() && lines[i][0] == '[') {
            current = lines[i].substr(1, lines[i].find(']') - 1);
            if (current == section)
                sectionEnd = i + 1;
            continue;
        }
        if (current != section)
            continue;
        sectionEnd = i + 1;
        const size_t eq = lines[i].find('=');
        if (eq != std::string::npos && lines[i].compare(0, eq, key) == 0 && eq == strlen(key)) {
            if (value)
                lines[i] = std::string(key) + "=" + value;
            else
                lines.erase(lines.begin() + static_cast<long>(i));
            done = true;
        }
    }
    if (!done && value) {
        const std::string entry = std::string(key) + "=" + value;
        if (sectionEnd == std::string::npos) {
            lines.push_back(std::string("[") + section + "]");
            lines.push_back(entry);
        } else {
            lines.insert(lines.begin() + static_cast<long>(sectionEnd), entry);
        }
    }
    std::string text;
    for (const std::string& line : lines)
        text += line + '\n';
    // The profile is replaced whole or not at all.
    return SaveFile::writeWhole(file, text.data(), text.size()) ? TRUE : FALSE;
}

PIDLIST_ABSOLUTE SHBrowseForFolderA(BROWSEINFOA* info)
{
    std::string answer;
    if (!info || !takeAnswer({"folder", info->lpszTitle ? info->lpszTitle : "", "", info->ulFlags}, answer))
        return nullptr;
    return strdup(answer.c_str());
}

BOOL SHGetPathFromIDListA(PIDLIST_ABSOLUTE list, LPSTR path)
{
    if (!list || !path)
        return FALSE;
    copyOut(static_cast<const char*>(list), path, 4096);
    return TRUE;
}

void ILFree(PIDLIST_ABSOLUTE list) { free(list); }

BOOL GetOpenFileNameA(OPENFILENAMEA* info) { return fileDialog(info, "open"); }
BOOL GetSaveFileNameA(OPENFILENAMEA* info) { return fileDialog(info, "save"); }

void win32QueueDialogAnswer(const std::string& path)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    g_answers.push_back(path);
}

std::vector<Win32DialogCall> win32DialogCalls()
{
    std::lock_guard<std::mutex> lock(g_mutex);
    return g_calls;
}

void win32ClearDialogs()
{
    std::lock_guard<std::mutex> lock(g_mutex);
    g_calls.clear();
    g_answers.clear();
}

BOOL win32RunProgram(LPCSTR commandLine)
{
    std::vector<std::string> words;
    std::string word;
    bool quoted = false, any = false;
    for (const char* p = commandLine ? commandLine : ""; *p; ++p) {
        if (*p == '"') {
            quoted = !quoted;
            any = true;
        } else if ((*p == ' ' || *p == '\t') && !quoted) {
            if (any)
                words.push_back(word);
            word.clear();
            any = false;
        } else {
            word += *p;
            any = true;
        }
    }
    if (any)
        words.push_back(word);
    return spawn(words);
}

BOOL win32ShellOpen(LPCSTR file)
{
    if (!file || !*file)
        return FALSE;
    return spawn({"xdg-open", file});
}

DWORD GetLogicalDrives() { return 1u << 2; }

UINT GetDriveTypeA(LPCSTR root)
{
    return root && (root[0] == 'C' || root[0] == 'c') ? DRIVE_FIXED : DRIVE_UNKNOWN;
}

BOOL GetVolumeInformationA(LPCSTR root, LPSTR name, DWORD nameSize, DWORD* serial, DWORD* maxComponent,
                           DWORD* flags, LPSTR fileSystem, DWORD fileSystemSize)
{
    if (GetDriveTypeA(root) != DRIVE_FIXED)
        return FALSE;
    struct statvfs info{};
    statvfs("/", &info);
    if (name && nameSize)
        copyOut("", name, nameSize);
    if (serial)
        *serial = static_cast<DWORD>(info.f_fsid);
    if (maxComponent)
        *maxComponent = static_cast<DWORD>(info.f_namemax);
    if (flags)
        *flags = 0;
    if (fileSystem && fileSystemSize)
        copyOut("", fileSystem, fileSystemSize); // not known from statvfs
    return TRUE;
}

BOOL GetDiskFreeSpaceExA(LPCSTR root, ULONGLONG* availableToCaller, ULONGLONG* total, ULONGLONG* totalFree)
{
    struct statvfs info{};
    if (GetDriveTypeA(root) != DRIVE_FIXED || statvfs("/", &info) != 0)
        return FALSE;
    if (availableToCaller)
        *availableToCaller = ULONGLONG{info.f_bavail} * info.f_frsize;
    if (total)
        *total = ULONGLONG{info.f_blocks} * info.f_frsize;
    if (totalFree)
        *totalFree = ULONGLONG{info.f_bfree} * info.f_frsize;
    return TRUE;
}
