/*
 * Holds a bounded list of property records, numbered from 1, and an optional text buffer for a
 * full report. Create has to run before records are added, because it sets the count to zero.
 * Reads go through At, which answers a bad index with a blank record, and text is cut to the
 * property text capacity before it is stored.
 */
#include "CDBVector.h"

#include "Wm01.h"

namespace {

// At returns a reference, so the blank record has to outlive the call.
CDBVector::Record const kCleared{};

std::string CappedText(std::string const& s) { return Wm01::Capped(s, Dunprop3::Property_text_capacity); }

}  // namespace

void CDBVector::Create()
{
    Fulltextreport.reset();
    Count = 0;
    for (auto& r : Properties)
        Dunprop3::Callpropertiesnull(r);
}

// Count keeps its value here; Create is what sets it back to 0.
void CDBVector::Destroy()
{
    Fulltextreport.reset();
    for (auto& r : Properties)
        Dunprop3::Callpropertiesnull(r);
}

// A second call keeps the buffer and its text. A new buffer is filled with zeros, so it reads as
// an empty string.
void CDBVector::Addfulltextreport()
{
    if (!Fulltextreport)
        Fulltextreport = std::make_unique<char[]>(Fulltext_size);
}

// Count is raised before storing, so the first record lands at index 1 and index 0 stays unused.
// When the list is full the record is dropped without a signal; compare Count before and after to
// notice it.
void CDBVector::Addproperty(Record const& record)
{
    if (Count >= Capacity)
        return;
    ++Count;
    Properties[static_cast<size_t>(Count)] = Dunprop3::Capped(record);
}

CDBVector::Record const& CDBVector::At(int16_t index) const
{
    return Valid(index) ? Properties[static_cast<size_t>(index)] : kCleared;
}

// Gives null for a bad index instead of the shared blank record, so that a write can never change
// kCleared.
CDBVector::Record* CDBVector::Slot(int16_t index)
{
    return Valid(index) ? &Properties[static_cast<size_t>(index)] : nullptr;
}

// With a bad index the caller's record is overwritten with the blank one, not left as it was.
void CDBVector::Getallproperties(int16_t index, Record& record) const { record = At(index); }

void CDBVector::Setallproperties(int16_t index, Record const& record)
{
    if (Record* r = Slot(index))
        *r = Dunprop3::Capped(record);
}

// The single-field getters return the blank record's value for a bad index, which looks the same
// as a stored blank.
int16_t CDBVector::Getstatus(int16_t index) const { return At(index).Status; }
int32_t CDBVector::Getproptype(int16_t index) const { return At(index).Proptype; }
int32_t CDBVector::Getpropmethod(int16_t index) const { return At(index).Propmethod; }
double CDBVector::Getpropvalue(int16_t index) const { return At(index).Propvalue; }
double CDBVector::Getstandarderror(int16_t index) const { return At(index).Standarderror; }
std::string CDBVector::Getpropertynote(int16_t index) const { return At(index).Propertynote; }
std::string CDBVector::Getpropertyunit(int16_t index) const { return At(index).Propertyunit; }
std::string CDBVector::Getpropertyreferences(int16_t index) const { return At(index).Propertyreferences; }
std::string CDBVector::Getpropertyname(int16_t index) const { return At(index).Propertyname; }
std::string CDBVector::Getpropertycondition(int16_t index) const { return At(index).Propertycondition; }

// The setters pass a member pointer to Store, so the index handling sits in one place. Numbers go
// in unchanged; the text setters below cut their value first.
void CDBVector::Setstatus(int16_t index, int16_t value) { Store(index, &Record::Status, value); }
void CDBVector::Setproptype(int16_t index, int32_t value) { Store(index, &Record::Proptype, value); }
void CDBVector::Setpropmethod(int16_t index, int32_t value) { Store(index, &Record::Propmethod, value); }
void CDBVector::Setpropvalue(int16_t index, double value) { Store(index, &Record::Propvalue, value); }
void CDBVector::Setstandarderror(int16_t index, double value) { Store(index, &Record::Standarderror, value); }
void CDBVector::Setpropertynote(int16_t index, std::string const& value)
{
    Store(index, &Record::Propertynote, CappedText(value));
}
void CDBVector::Setpropertyunit(int16_t index, std::string const& value)
{
    Store(index, &Record::Propertyunit, CappedText(value));
}
void CDBVector::Setpropertyreferences(int16_t index, std::string const& value)
{
    Store(index, &Record::Propertyreferences, CappedText(value));
}
void CDBVector::Setpropertyname(int16_t index, std::string const& value)
{
    Store(index, &Record::Propertyname, CappedText(value));
}
void CDBVector::Setpropertycondition(int16_t index, std::string const& value)
{
    Store(index, &Record::Propertycondition, CappedText(value));
}
