#pragma once

// The toolkit's plain functions around files, folders, dialogs, the shell and the processor.
// The application profile is "HostBridge" (an INI file, see win32ProfileFile).
#include <cstddef>
#include <cstdint>
#include <ctime>
#include <list>
#include <string>

// The file and 4 zeroed bytes behind it (caller frees with delete[]), or null.
char* KitReadFile(const std::string& path, uint32_t* size);
// Writes the whole file beside the path and renames it over the path once complete, so a failed
// write keeps the previous file and leaves no partial one.
bool KitReplaceFile(const std::string& path, const void* data, size_t size);
// As KitReplaceFile; the size written, 0 on failure or for no data.
uint32_t KitWriteFile(const std::string& path, const void* data, uint32_t size);

struct KitFileStamp
{
    std::string path;
    time_t lastWrite = 0;
};
// True once each time the remembered file's last-write time changes.
bool KitFileChanged(KitFileStamp& stamp, const std::string& path);

// Title of the folder dialog; the chosen folder is kept and stored as "Settings"/"ExPath".
std::string KitFolderDialog(const std::string& title);
std::string KitFileDialog(const std::string& key, const std::string& extension, std::string& folder,
                          const std::string& filter, const std::string& fileName, bool open, void* parent);

// Selector 0: by leading decimal number; else case-insensitive. Stable.
void KitSortStrings(std::list<std::string>& list, int selector);
std::string KitFolderOf(const std::string& path);
std::string KitProgramFolder();
std::string KitTempFolder();
void KitSplitPath(const std::string& path, std::string& drive, std::string& directory, std::string& name,
                  std::string& extension);
uint32_t KitFileSize(const std::string& path);
uint32_t KitFindFile(std::string& path, const std::string& subFolder);
int KitGetImageFile(const std::string& folder, std::string& name, int n);
int KitGetImageFiles(const std::string& folder, std::list<std::string>& list);
std::string KitDriveList();
std::string KitCurrentDirectory();
bool KitRunProgram(const std::string& commandLine);
bool KitShellOpen(const std::string& file, const std::string& parameters);
bool KitOpenBesideProgram(const std::string& file, const std::string& subFolder, const std::string& parameters);
std::string KitResolveBesideProgram(const std::string& path, const std::string& subFolder);
std::string KitFileName(const std::string& path);
bool KitBaseName(std::string& path);
unsigned KitProcessorId();
unsigned KitProcessorCount();
std::string KitProfileFile();
