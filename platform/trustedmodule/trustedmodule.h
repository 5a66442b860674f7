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
    // Closes the file unless it was loaded by its descriptor; a loaded module stays loaded.
    ~TrustedModule();
    TrustedModule(const TrustedModule&) = delete;
    TrustedModule& operator=(const TrustedModule&) = delete;

    bool isTrusted() const { return m_fd >= 0; }
    // The module or a library of it exists but failed the check (a missing file is not refused).
    bool refused() const { return m_refused; }
    // The module's path with its folders resolved.
    const std::string& path() const { return m_path; }
    // Why the module was refused or could not be loaded; empty while neither happened.
    const std::string& error() const { return m_error; }

    // Loads the checked file with these dlopen flags; the libraries it finds beside itself
    // through $ORIGIN are checked first in the same way. Null, with error(), on failure.
    void* load(int flags);
    // Loads a Qt plug-in as its loader would and answers its root object; null, with error(),
    // when the module cannot be loaded or is no Qt plug-in.
    QObject* loadPlugin();
    // Unloads what load() loaded (a plug-in's root object is to be deleted first); once the
    // module is gone from the process, its file is closed and nothing more can be loaded.
    void unload();

    // The name under which the process reaches the file of its open descriptor.
    static std::string descriptorName(int fd);

private:
    bool refuse(const std::string& reason);
    bool openFolder(const std::string& folder, int& fd);
    bool checkFolder(int fd, const std::string& name);
    bool checkFile();
    bool loadDependencies(int flags, std::vector<void*>& loaded);
    void* loadByName(int flags);
    void* loadByDescriptor(int flags);
    void* loadAs(const std::string& name, int flags);

    std::string m_path;
    std::string m_folder;
    std::string m_error;
    int m_fd = -1;
    struct stat m_status = {};
    void* m_handle = nullptr;
    bool m_refused = false;
    bool m_keepOpen = false;
};
