#pragma once

// Number texts of the toolkit read and written as in the C locale, whatever locale the hosting
// process set: option files and edit fields always use "." as the decimal point.
#include <string>

// printf formatting in the C locale.
std::string kitFormat(const char* format, ...) __attribute__((format(printf, 1, 2)));
// atof in the C locale.
double kitAtof(const char* text);
// sscanf in the C locale.
int kitScan(const char* text, const char* format, ...) __attribute__((format(scanf, 2, 3)));
