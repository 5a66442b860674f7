#pragma once

#include <cstddef>
#include <cstdint>

// The readable name of every public parameter identifier, for the API log's leave lines.
struct ParameterNameEntry
{
    const char* name;
    uint32_t id;
};

const ParameterNameEntry* parameterNameRows();
std::size_t parameterNameRowCount();

// The identifier's name, or "paramName not found".
const char* parameterName(uint32_t id);
