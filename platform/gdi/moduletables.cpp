/*
 * Keeps tables with their deleters and frees them, newest first, when a module other than the main
 * program is unloaded.
 */
#include "moduletables.h"

#include <dlfcn.h>
#include <sys/auxv.h>

#include <mutex>
#include <vector>

namespace {

// AT_PHDR gives an address inside the main executable, so equal load bases mean the same file.
bool inMainProgram(const void* address)
{
    Dl_info self{}, program{};
    return dladdr(address, &self) && dladdr(reinterpret_cast<const void*>(getauxval(AT_PHDR)), &program) &&
           self.dli_fbase == program.dli_fbase;
}

bool g_gone = false;

class ModuleTables
{
public:
    void keep(void* table, moduletables::Deleter deleter)
    {
        if (g_gone)
            return;
        std::lock_guard<std::mutex> lock(m_mutex);
        m_tables.push_back({table, deleter});
    }
    // Built before every other static object of the module, so destroyed after all of them.
    ~ModuleTables()
    {
        // Set first, so that a late keep returns before touching the mutex.
        g_gone = true;
        if (inMainProgram(this))
            return;
        for (auto it = m_tables.rbegin(); it != m_tables.rend(); ++it)
            it->deleter(it->table);
    }

private:
    struct Kept
    {
        void* table;
        moduletables::Deleter deleter;
    };
    std::mutex m_mutex;
    std::vector<Kept> m_tables;
};

// 101 is the earliest priority open to programs.
ModuleTables g_tables __attribute__((init_priority(101)));

} // namespace

void moduletables::keep(void* table, Deleter deleter) { g_tables.keep(table, deleter); }
