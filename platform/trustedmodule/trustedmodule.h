#pragma once

#include <string>
#include <vector>

#include <sys/stat.h>

class QObject;

// A module (shared library, plug-in) whose code nobody but this user or root can have written.
// Every folder from the root down to the module's own is owned by root or this user and writable
// by nobody else unless it is sticky (as /tmp is); the file, opened without following a symbolic
// link, is a regular file owned by root or this user and writable by nobody else. What is loaded
// is the open file that was checked, so a file swapped in later under the same name is not.
class TrustedModule
{
public:
    // Opens and checks the module at an absolute path.
    explicit TrustedModule(const std::string& path);
    // Closes the file; a loaded module stays loaded.
    ~TrustedModule();
    TrustedModule(const TrustedModule&) = delete;
    TrustedModule& operator=(const TrustedModule&) = delete;

    bool isTrusted() const { return m_fd >= 0; }
    // The module's path with its folders resolved.
    const std::string& path() const { return m_path; }
    // Why the module was refused or could not be loaded; empty while neither happened.
    const std::string& error() const { return m_error; }

    // Loads the checked file with these dlopen flags; the libraries it finds beside itself
    // through $ORIGIN are checked first in the same way. Null, with error(), on failure.
    void* load(int flags);
    // The root object of the loaded Qt plug-in; null, with error(), when the module is none.
    QObject* pluginInstance();

private:
    bool refuse(const std::string& reason);
    bool openFolder(const std::string& folder, int& fd);
    bool checkFolder(int fd, const std::string& name);
    bool checkFile();
    bool loadDependencies(int flags, std::vector<void*>& loaded);
    void* loadByName(int flags);
    void* loadByDescriptor(int flags);

    std::string m_path;
    std::string m_folder;
    std::string m_error;
    int m_fd = -1;
    struct stat m_status = {};
    void* m_handle = nullptr;
};
