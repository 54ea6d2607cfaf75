#pragma once

// One field of a settings record, as the record's layout (RecordLayout.h) describes it once: its
// place, its type, its caption and the values it may take. The record's getters and setters reach
// its bytes only through it, its save names it by its caption and its loader checks its value.

#include "platform/text/RecordFields.h"

#include <span>
#include <stdexcept>

namespace qel::text {

struct FieldRow {
    int id = -1;                        // its place in the layout: the value of the record's field enum
    FieldType type = FieldType::Byte;
    int offset = 0;
    const char* caption = nullptr;      // as the windows name it; a run's with "%1" for an element
    int capacity = 0;                   // characters, for a text
    int count = 1;                      // a run of like fields, one after another
    std::span<const char* const> names; // a run's elements by name; without, by number from 1
    bool ranged = false;                // a number may hold only `min` to `max`: anything else is damage
    double min = 0;
    double max = 0;

    constexpr int width() const { return FieldWidth(type, capacity); }
    // Where element `element` of the run lies.
    constexpr int at(int element) const
    {
        if (element < 0 || element >= count)
            throw std::out_of_range("settings field index");
        return offset + element * width();
    }

    template <typename Id>
    static constexpr FieldRow flag(Id id, int offset, const char* caption)
    {
        return of(id, FieldType::Flag, offset, caption).within(0, 1);
    }
    template <typename Id>
    static constexpr FieldRow byte(Id id, int offset, const char* caption)
    {
        return of(id, FieldType::Byte, offset, caption);
    }
    template <typename Id>
    static constexpr FieldRow byte(Id id, int offset, const char* caption, int min, int max)
    {
        return of(id, FieldType::Byte, offset, caption).within(min, max);
    }
    template <typename Id>
    static constexpr FieldRow int16(Id id, int offset, const char* caption)
    {
        return of(id, FieldType::Int16, offset, caption);
    }
    template <typename Id>
    static constexpr FieldRow int16(Id id, int offset, const char* caption, int min, int max)
    {
        return of(id, FieldType::Int16, offset, caption).within(min, max);
    }
    template <typename Id>
    static constexpr FieldRow int32(Id id, int offset, const char* caption, int min, int max)
    {
        return of(id, FieldType::Int32, offset, caption).within(min, max);
    }
    template <typename Id>
    static constexpr FieldRow real(Id id, int offset, const char* caption)
    {
        return of(id, FieldType::Real, offset, caption);
    }
    template <typename Id>
    static constexpr FieldRow real(Id id, int offset, const char* caption, double min, double max)
    {
        return of(id, FieldType::Real, offset, caption).within(min, max);
    }
    template <typename Id>
    static constexpr FieldRow text(Id id, int offset, int capacity, const char* caption)
    {
        FieldRow field = of(id, FieldType::Text, offset, caption);
        field.capacity = capacity;
        return field;
    }

    // A run of `n` like fields, numbered in their captions.
    constexpr FieldRow times(int n) const
    {
        FieldRow run = *this;
        run.count = n;
        return run;
    }
    // A run of one field per name.
    constexpr FieldRow named(std::span<const char* const> elementNames) const
    {
        FieldRow run = *this;
        run.count = int(elementNames.size());
        run.names = elementNames;
        return run;
    }

private:
    template <typename Id>
    static constexpr FieldRow of(Id id, FieldType type, int offset, const char* caption)
    {
        FieldRow field;
        field.id = int(id);
        field.type = type;
        field.offset = offset;
        field.caption = caption;
        return field;
    }
    constexpr FieldRow within(double least, double most) const
    {
        FieldRow field = *this;
        field.ranged = true;
        field.min = least;
        field.max = most;
        return field;
    }
};

// A field of a layout known to hold a `T`: a getter or setter that names a field of another type
// does not build.
template <FieldType T>
class FieldOf {
public:
    consteval FieldOf(const FieldRow& row) : row_(&row)
    {
        if (row.type != T)
            throw "the field holds another type";
    }

    constexpr const FieldRow& row() const { return *row_; }
    constexpr int at(int element) const { return row_->at(element); }

private:
    const FieldRow* row_;
};

// Element `element` of the run `field`.
template <FieldType T>
struct FieldElement {
    FieldOf<T> field;
    int element = 0;
};

// Runs that read as one list though they lie apart (a later version put its new elements after
// the fields of its time): how many elements they hold, and where the `i`th lies.
template <FieldType T>
constexpr int ElementCount(std::span<const FieldOf<T>> runs)
{
    int count = 0;
    for (const FieldOf<T>& run : runs)
        count += run.row().count;
    return count;
}

template <FieldType T>
constexpr FieldElement<T> ElementOf(std::span<const FieldOf<T>> runs, int i)
{
    if (i >= 0)
        for (const FieldOf<T>& run : runs) {
            if (i < run.row().count)
                return {run, i};
            i -= run.row().count;
        }
    throw std::out_of_range("settings field index");
}

} // namespace qel::text
