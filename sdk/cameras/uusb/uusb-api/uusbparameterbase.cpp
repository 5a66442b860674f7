/*
 * Looks up a parameter by key and runs the access checks before calling its getter or setter. The
 * checks stop at the first failure, so a handler sees a value count equal to its row's numValues,
 * and limit queries reach rows that declare limits.
 */
#include "uusbparameterbase.h"

namespace {

enum : int32_t
{
    kSetNotFound = -110201,
    kSetAccess = -110202,
    kSetNoHandler = -110203,
    kSetNumValues = -110204,
    kGetNotFound = -110205,
    kGetNoHandler = -110206,
    kGetNoMinMax = -110207,
    kGetNumValues = -110209,
};

} // namespace

void UUsbParameterBase::registerRows(std::vector<Row> rows)
{
    // Rows added later win over earlier ones with the same key, because find stops at the first
    // match. Inserting invalidates Row pointers from find, so a handler must not register rows
    // while it runs.
    m_rows.insert(m_rows.begin(), std::make_move_iterator(rows.begin()), std::make_move_iterator(rows.end()));
}

const UUsbParameterBase::Row* UUsbParameterBase::find(uint64_t key) const
{
    const int32_t id = int32_t(uint32_t(key));
    const int32_t group = int32_t(uint32_t(key >> 32));
    for (const Row& row : m_rows) {
        if (row.id == id && row.group == group)
            return &row;
    }
    return nullptr;
}

bool UUsbParameterBase::hasParameter(uint64_t key) const
{
    return find(key) != nullptr;
}

int32_t UUsbParameterBase::setParameter(uint64_t key, int32_t value)
{
    return setParameterArray(key, &value, 1);
}

int32_t UUsbParameterBase::setParameterArray(uint64_t key, const int32_t* values, int32_t count)
{
    const Row* row = find(key);
    if (!row)
        return kSetNotFound;
    if (!row->writable)
        return kSetAccess;
    if (count != row->numValues)
        return kSetNumValues;
    if (!row->setter)
        return kSetNoHandler;
    return row->setter(row->id, values);
}

int32_t UUsbParameterBase::getParameter(uint64_t key, int32_t* values, int32_t count, int32_t query)
{
    const Row* row = find(key);
    if (!row)
        return kGetNotFound;
    if (!row->getter)
        return kGetNoHandler;
    // Values of query other than 1 and 2 pass this check, so a getter must deal with them itself.
    if ((query == 1 || query == 2) && !row->hasMinMax)
        return kGetNoMinMax;
    if (count != row->numValues)
        return kGetNumValues;
    return row->getter(row->id, values, query);
}
