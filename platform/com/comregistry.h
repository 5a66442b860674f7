#pragma once

// The per-user registry of in-process servers and filter categories: one text file of keys
// ("[CLSID\{…}\InprocServer32]") with named values ("ThreadingModel=Both", "@" for the default
// value). Every change re-reads the file under a lock and replaces it atomically, so programs
// that register and programs that create objects see one consistent state.
#include <map>
#include <string>
#include <vector>

namespace comreg {

// $XDG_CONFIG_HOME (else ~/.config) + "/Kestrix/comregistry".
std::string registryFile();

// Creates the key (and its parents) as needed; false when the file cannot be written.
bool setValue(const std::string& key, const std::string& name, const std::string& value);
bool getValue(const std::string& key, const std::string& name, std::string* value);
// The key's values, empty when it does not exist.
std::map<std::string, std::string> values(const std::string& key);
// Removes the key with everything below it; true also when it did not exist.
bool deleteKey(const std::string& key);
// Names of the direct sub-keys.
std::vector<std::string> subKeys(const std::string& key);
bool keyExists(const std::string& key);

} // namespace comreg
