/*
 * Turns typed handler functions into the untyped function pointers that a ParameterDescriptor
 * holds, at compile time. A row function such as intRow names the handlers as template arguments,
 * selects a slot function for each through the ...Of templates and passes the result to makeRow.
 * At run time the slot function casts the void pointer back and calls the handler. The row
 * function sets the type number and the slot together, which keeps the cast in step with the type
 * that the descriptor announces.
 */
#pragma once

#include "common/parameterif/parameterbase.h"

#include <cstdint>

// Builds the constant descriptor rows of the camera-class groups from typed handler functions.
// The handlers are template arguments, so every table stays constant data:
//   intRow<&getter, &setter, &spec>(id, access, value kind, min/max, first index, element limit)

namespace descriptorrows {

using IntGetter = int32_t (*)(ParameterBase*, uint32_t, int32_t*, int32_t, int32_t, int32_t);
using IntSetter = int32_t (*)(ParameterBase*, uint32_t, const int32_t*, int32_t, int32_t);
using DoubleGetter = int32_t (*)(ParameterBase*, uint32_t, double*, int32_t, int32_t, int32_t);
using DoubleSetter = int32_t (*)(ParameterBase*, uint32_t, const double*, int32_t, int32_t);
using StringGetter = int32_t (*)(ParameterBase*, uint32_t, char*, int32_t, int32_t);
using StringSetter = int32_t (*)(ParameterBase*, uint32_t, const char*, int32_t);
using SpecHandler = ParameterSpecHandler;

// Stored in the access field of a row. Access is given separately from the handlers, so a ReadOnly
// row may still carry a setter, as the customer name does.
enum Access : int32_t
{
    ReadOnly = 1,
    ReadWrite = 3,
};

// The number tells users of a descriptor what the void pointer has to point to. TypeBool and
// TypeInt both mean int32_t elements, TypeDouble means double and TypeString means char.
enum ValueType : int32_t
{
    TypeBool = 1,
    TypeInt = 2,
    TypeDouble = 3,
    TypeString = 4,
};

// One function is generated per handler, with exactly the signature of ParameterGetter. The cast
// is correct only if the caller passes int32_t elements, which is what TypeInt and TypeBool rows
// expect.
template <IntGetter F>
int32_t intGetterSlot(ParameterBase* group, uint32_t id, void* values, int32_t start, int32_t count,
                      int32_t query)
{
    return F(group, id, static_cast<int32_t*>(values), start, count, query);
}

template <IntSetter F>
int32_t intSetterSlot(ParameterBase* group, uint32_t id, const void* values, int32_t start,
                      int32_t count)
{
    return F(group, id, static_cast<const int32_t*>(values), start, count);
}

// The elements are double here, so a buffer of int32_t would be accessed with the wrong element
// size.
template <DoubleGetter F>
int32_t doubleGetterSlot(ParameterBase* group, uint32_t id, void* values, int32_t start,
                         int32_t count, int32_t query)
{
    return F(group, id, static_cast<double*>(values), start, count, query);
}

template <DoubleSetter F>
int32_t doubleSetterSlot(ParameterBase* group, uint32_t id, const void* values, int32_t start,
                         int32_t count)
{
    return F(group, id, static_cast<const double*>(values), start, count);
}

// String getters receive (buffer, length, start) in the value, start and count places.
template <StringGetter F>
int32_t stringGetterSlot(ParameterBase* group, uint32_t id, void* buffer, int32_t length,
                         int32_t start, int32_t /*query*/)
{
    // The query is dropped, because a string getter has no parameter for it and so cannot be asked
    // for a minimum or maximum.
    return F(group, id, static_cast<char*>(buffer), length, start);
}

// The handler gets no length, so the text has to be zero-terminated.
template <StringSetter F>
int32_t stringSetterSlot(ParameterBase* group, uint32_t id, const void* text, int32_t start,
                         int32_t /*count*/)
{
    return F(group, id, static_cast<const char*>(text), start);
}

// The untyped slot of a typed handler; a null handler stays null. Chosen by specialisation,
// not by comparing function pointers, so that the tables stay constant in every build.
template <typename Slot, Slot Typed>
struct SlotOf
{
    static constexpr Slot value = Typed;
};

// For a real handler, value is the address of the slot function generated for it.
template <IntGetter F>
struct IntGetterOf : SlotOf<ParameterGetter, &intGetterSlot<F>>
{};
// Without this case a null handler would give the address of intGetterSlot<nullptr>, which is not
// null and would call through a null pointer.
template <>
struct IntGetterOf<nullptr>
{
    static constexpr ParameterGetter value = nullptr;
};

template <IntSetter F>
struct IntSetterOf : SlotOf<ParameterSetter, &intSetterSlot<F>>
{};
// Used whenever a row is built without a setter, since S defaults to nullptr. The row then holds a
// null setter.
template <>
struct IntSetterOf<nullptr>
{
    static constexpr ParameterSetter value = nullptr;
};

template <DoubleGetter F>
struct DoubleGetterOf : SlotOf<ParameterGetter, &doubleGetterSlot<F>>
{};
template <>
struct DoubleGetterOf<nullptr>
{
    static constexpr ParameterGetter value = nullptr;
};

template <DoubleSetter F>
struct DoubleSetterOf : SlotOf<ParameterSetter, &doubleSetterSlot<F>>
{};
template <>
struct DoubleSetterOf<nullptr>
{
    static constexpr ParameterSetter value = nullptr;
};

// The string, double and integer families are kept apart because their handler types differ,
// although they all end in the same two slot types.
template <StringGetter F>
struct StringGetterOf : SlotOf<ParameterGetter, &stringGetterSlot<F>>
{};
template <>
struct StringGetterOf<nullptr>
{
    static constexpr ParameterGetter value = nullptr;
};

template <StringSetter F>
struct StringSetterOf : SlotOf<ParameterSetter, &stringSetterSlot<F>>
{};
template <>
struct StringSetterOf<nullptr>
{
    static constexpr ParameterSetter value = nullptr;
};

// The one place that knows the field order of ParameterDescriptor; the second field is 0 for every
// row built here. The fields are filled by position and several neighbours are int32_t, so after a
// change of order in the structure a wrong assignment could still compile.
constexpr ParameterDescriptor makeRow(uint32_t id, int32_t type, int32_t access, int32_t kind,
                                      bool minMax, int32_t first, int32_t limit,
                                      ParameterGetter getter, ParameterSetter setter,
                                      ParameterSpecHandler spec)
{
    return ParameterDescriptor{id,    0u,    type,   access, kind, minMax,
                               first, limit, getter, setter, spec};
}

// H needs no slot function, because SpecHandler is already the type stored in the descriptor.
template <IntGetter G, IntSetter S = nullptr, SpecHandler H = nullptr>
constexpr ParameterDescriptor intRow(uint32_t id, int32_t access, int32_t kind, bool minMax,
                                     int32_t first, int32_t limit)
{
    return makeRow(id, TypeInt, access, kind, minMax, first, limit, IntGetterOf<G>::value,
                   IntSetterOf<S>::value, H);
}

// Booleans are read and written through the integer calls.
template <IntGetter G, IntSetter S = nullptr, SpecHandler H = nullptr>
constexpr ParameterDescriptor boolRow(uint32_t id, int32_t access, int32_t kind, bool minMax,
                                      int32_t first, int32_t limit)
{
    // Only the type number differs from intRow. The handlers of a boolean therefore read and write
    // a whole int32_t and not a bool.
    return makeRow(id, TypeBool, access, kind, minMax, first, limit, IntGetterOf<G>::value,
                   IntSetterOf<S>::value, H);
}

template <DoubleGetter G, DoubleSetter S = nullptr, SpecHandler H = nullptr>
constexpr ParameterDescriptor doubleRow(uint32_t id, int32_t access, int32_t kind, bool minMax,
                                        int32_t first, int32_t limit)
{
    return makeRow(id, TypeDouble, access, kind, minMax, first, limit, DoubleGetterOf<G>::value,
                   DoubleSetterOf<S>::value, H);
}

// Strings take no handler for allowed values, so that field is null. For example,
// stringRow<&getString> with no second argument gives a row with a getter only.
template <StringGetter G, StringSetter S = nullptr>
constexpr ParameterDescriptor stringRow(uint32_t id, int32_t access, int32_t kind, bool minMax,
                                        int32_t first, int32_t limit)
{
    return makeRow(id, TypeString, access, kind, minMax, first, limit, StringGetterOf<G>::value,
                   StringSetterOf<S>::value, nullptr);
}

} // namespace descriptorrows
