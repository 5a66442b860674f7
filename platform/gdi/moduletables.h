#pragma once

// Tables that the stand-ins keep for as long as the module holding their copy is loaded. They are
// never freed while it runs, since static destructors may still use them. When that module is a
// shared object (the host bridge, a filter), they are freed as it is unloaded, after its last
// static destructor, so a host that unloads it keeps nothing of the old copy; in a program they
// last until the process ends.

namespace moduletables {

using Deleter = void (*)(void*);

// Adds a table to this module's list; its deleter runs when the module is unloaded.
void keep(void* table, Deleter deleter);

} // namespace moduletables

// Hands a table made with new to this module's list and answers it.
template <class T>
T* keepForModule(T* table, moduletables::Deleter deleter = [](void* p) { delete static_cast<T*>(p); })
{
    moduletables::keep(table, deleter);
    return table;
}
