#pragma once

// The property vector: the records of one request, in the order they were appended.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "Dunprop3.h"

class CDBVector {
public:
    static constexpr int16_t Capacity = 100;
    static constexpr size_t Fulltext_size = 40001;

    using Record = Dunprop3::Propertyrecord;

    // Empty: no full-text buffer, count 0, every record cleared.
    void Create();
    // Drops the full-text buffer and clears every record.
    void Destroy();
    // Reserves the full-text buffer when there is none.
    void Addfulltextreport();

    // Stores a copy of record as the next record. A full vector keeps its 100 records and the
    // new one is dropped.
    void Addproperty(Record const& record);

    // Whole records by number 1 to 100, whatever the count. A number outside reads as a
    // cleared record and writes nothing.
    void Getallproperties(int16_t index, Record& record) const;
    void Setallproperties(int16_t index, Record const& record);

    int16_t Getstatus(int16_t index) const;
    int32_t Getproptype(int16_t index) const;
    int32_t Getpropmethod(int16_t index) const;
    double Getpropvalue(int16_t index) const;
    double Getstandarderror(int16_t index) const;
    std::string Getpropertynote(int16_t index) const;
    std::string Getpropertyunit(int16_t index) const;
    std::string Getpropertyreferences(int16_t index) const;
    std::string Getpropertyname(int16_t index) const;
    std::string Getpropertycondition(int16_t index) const;

    void Setstatus(int16_t index, int16_t value);
    void Setproptype(int16_t index, int32_t value);
    void Setpropmethod(int16_t index, int32_t value);
    void Setpropvalue(int16_t index, double value);
    void Setstandarderror(int16_t index, double value);
    void Setpropertynote(int16_t index, std::string const& value);
    void Setpropertyunit(int16_t index, std::string const& value);
    void Setpropertyreferences(int16_t index, std::string const& value);
    void Setpropertyname(int16_t index, std::string const& value);
    void Setpropertycondition(int16_t index, std::string const& value);

    std::array<Record, Capacity + 1> Properties{};  // records 1 to 100, entry 0 unused
    std::unique_ptr<char[]> Fulltextreport;  // null or Fulltext_size bytes
    int16_t Count = 0;  // records appended since Create

private:
    static bool Valid(int16_t index) { return index >= 1 && index <= Capacity; }
    Record const& At(int16_t index) const;
    Record* Slot(int16_t index);
    template <typename T>
    void Store(int16_t index, T Record::*field, T value)
    {
        if (Record* r = Slot(index))
            r->*field = std::move(value);
    }
};
