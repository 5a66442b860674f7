#pragma once

#include "common/parameterif/parameterdescriptor.h"
#include "resultimageinfo.h"

#include <cstdint>

// The parameter table of a result image and the rules by which a result image reads it. Unlike
// a camera's groups, a result image searches the table itself; most rows are answered from the
// image's stored ResultImageInfo without a handler. Constant data, shared by all result images.

struct ResultImageParameterRow
{
    ParameterDescriptor descriptor;
    // Offset of the value in ResultImageInfo (its width follows from the value type: one byte
    // for a boolean, 32 bits for an integer, 64 for a double), or 0 for a row with its own getter.
    int32_t storedPosition;
};

constexpr int32_t kResultImageTableSize = 42;
// The rows with their own handlers keep null slots here; ResultImage binds them.
extern const ResultImageParameterRow kResultImageTable[kResultImageTableSize];

// The getter of the stored rows: does nothing and returns 0 (their values are read directly).
int32_t resultImageStoredGetter(ParameterBase* image, ParameterId id, void* values, int32_t start, int32_t count,
                                int32_t query);

// What a result image can say about its histogram: whether it carries one with the channel of
// the given histogram id (0x20000223 to 0x20000227) for its kind.
using ResultImageHistogramCheck = bool (*)(const void* image, ParameterId histogramId);

struct ResultImageTableView
{
    const ResultImageParameterRow* rows;
    int32_t count;
    const ResultImageInfo* info;
    ResultImageHistogramCheck hasHistogramChannel;
    const void* image;  // handed to hasHistogramChannel
};

// The first row with the id; a histogram row only when the image has that channel. Null: none.
const ResultImageParameterRow* findResultImageRow(const ResultImageTableView& table, ParameterId id);

// Integer (type 2) or double (type 3) get: -1904 not found, -1906 type, -1905 dimension, the
// stored value for query 0 on a one-element stored row, -1903 min/max unsupported, else the
// row's getter (group = image); -10307 when the row's getter is not bound.
int32_t getResultImageParameter(const ResultImageTableView& table, ParameterBase* image, ParameterId id,
                                void* values, int32_t start, int32_t count, int32_t query, int32_t requestedType);

// Spec query: -1911 not found, otherwise the report a ParameterBase gives from a
// descriptor (type, access, first index, element limit, kind, then its value-list handler if any).
int32_t getResultImageParameterSpec(const ResultImageTableView& table, ParameterBase* image, ParameterId id,
                                    int32_t* outType, int32_t* outAccess, int32_t* outFirstIndex,
                                    int32_t* outCount, int32_t* outKind, int32_t* values, int32_t* numValues);
