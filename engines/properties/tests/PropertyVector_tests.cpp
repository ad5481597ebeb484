/*
 * Pins how CDBVector stores property records, numbered from 1 to 100. The tests build records with
 * one helper, append them with Addproperty or overwrite them by number, and read them back field
 * by field or as a whole Propertyrecord. A number that is unused or out of range reads as zeros
 * and empty strings, which one shared check verifies. Count follows appending alone, and the
 * full-text buffer is reserved separately from the records.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "CDBVector.h"

namespace {

using Dunprop3::Propertyrecord;

// The standard error is a tenth of the value, so the two fields differ for any value but zero:
// 1.75 gives 0.175. Status, note, references and condition keep the defaults of Propertyrecord.
Propertyrecord Record(int32_t type, int32_t method, double value, std::string name = "")
{
    Propertyrecord r;
    r.Proptype = type;
    r.Propmethod = method;
    r.Propvalue = value;
    r.Standarderror = value / 10;
    r.Propertyname = std::move(name);
    r.Propertyunit = "[K]";
    return r;
}

// Goes through the getters one by one, so a field that was forgotten when clearing is named in the
// failure. The number may lie outside the vector.
void ExpectCleared(CDBVector const& v, int16_t i)
{
    EXPECT_EQ(v.Getstatus(i), 0);
    EXPECT_EQ(v.Getproptype(i), 0);
    EXPECT_EQ(v.Getpropmethod(i), 0);
    EXPECT_EQ(v.Getpropvalue(i), 0.0);
    EXPECT_EQ(v.Getstandarderror(i), 0.0);
    EXPECT_EQ(v.Getpropertynote(i), "");
    EXPECT_EQ(v.Getpropertyunit(i), "");
    EXPECT_EQ(v.Getpropertyreferences(i), "");
    EXPECT_EQ(v.Getpropertyname(i), "");
    EXPECT_EQ(v.Getpropertycondition(i), "");
}

TEST(PropertyVector, CreateEmptiesAVectorThatHeldRecords)
{
    auto v = std::make_unique<CDBVector>();
    // The buffer and one record are put in before Create, so that there is something for it to
    // clear.
    v->Addfulltextreport();
    v->Addproperty(Record(Dunprop3::Proptype_boiling_point, Dunprop3::Method_joback, 373.2, "Boiling point"));
    v->Create();
    EXPECT_EQ(v->Count, 0);
    EXPECT_EQ(v->Fulltextreport, nullptr);
    // Looks at the slot that was filled, the one after it and the last one.
    for (int16_t i : {1, 2, 100})
        ExpectCleared(*v, i);
}

TEST(PropertyVector, KeepsAppendedRecordsInOrderAndCutsTheirTexts)
{
    auto v = std::make_unique<CDBVector>();
    v->Create();
    Propertyrecord long_note = Record(Dunprop3::Proptype_logp, Dunprop3::Method_crippen, 1.5, "logP");
    // The note is longer than the 255 characters that are kept; the excess is dropped from the end
    // without an error.
    long_note.Propertynote = std::string(300, 'n');
    v->Addproperty(long_note);
    v->Addproperty(Record(Dunprop3::Proptype_logp, Dunprop3::Method_broto, 1.75, "logP"));
    ASSERT_EQ(v->Count, 2);

    EXPECT_EQ(v->Getpropertynote(1), std::string(255, 'n'));
    EXPECT_EQ(v->Getpropmethod(1), Dunprop3::Method_crippen);
    EXPECT_EQ(v->Getpropmethod(2), Dunprop3::Method_broto);
    EXPECT_DOUBLE_EQ(v->Getpropvalue(2), 1.75);
    EXPECT_DOUBLE_EQ(v->Getstandarderror(2), 0.175);
    EXPECT_EQ(v->Getpropertyunit(2), "[K]");

    Propertyrecord back;
    // Fills the caller's record from slot 2 in one call.
    v->Getallproperties(2, back);
    EXPECT_EQ(back.Propertyname, "logP");
    EXPECT_EQ(back.Proptype, Dunprop3::Proptype_logp);
}

TEST(PropertyVector, WritersChangeARecordWithoutTouchingTheCount)
{
    auto v = std::make_unique<CDBVector>();
    v->Create();
    v->Addproperty(Record(1, 11, 1.0));
    v->Addproperty(Record(1, 12, 2.0));
    // Slot 3 lies beyond the two appended records. The write is kept and readable, yet Count stays
    // 2, as only appending raises it.
    v->Setallproperties(3, Record(2, 11, 30.5, "Molar refraction"));
    EXPECT_EQ(v->Count, 2);
    EXPECT_EQ(v->Getpropertyname(3), "Molar refraction");

    // The fields get values that differ from each other, so a setter that wrote to the wrong field
    // would show in the record read back below.
    v->Setstatus(1, -4);
    v->Setproptype(1, 9);
    v->Setpropmethod(1, 10);
    v->Setpropvalue(1, -12.25);
    v->Setstandarderror(1, 0.5);
    v->Setpropertynote(1, "note");
    v->Setpropertyunit(1, "[kcal/mol]");
    // One character over the limit: 256 go in and 255 come back.
    v->Setpropertyreferences(1, std::string(256, 'r'));
    v->Setpropertyname(1, "Heat of Formation");
    v->Setpropertycondition(1, "298.15 K");
    Propertyrecord r;
    v->Getallproperties(1, r);
    EXPECT_EQ(r.Status, -4);
    EXPECT_EQ(r.Proptype, 9);
    EXPECT_EQ(r.Propmethod, 10);
    EXPECT_EQ(r.Propvalue, -12.25);
    EXPECT_EQ(r.Standarderror, 0.5);
    EXPECT_EQ(r.Propertynote, "note");
    EXPECT_EQ(r.Propertyunit, "[kcal/mol]");
    EXPECT_EQ(r.Propertyreferences.size(), 255u);
    EXPECT_EQ(r.Propertyname, "Heat of Formation");
    EXPECT_EQ(r.Propertycondition, "298.15 K");
    // The neighbouring record must not change when record 1 is rewritten.
    EXPECT_EQ(v->Getpropvalue(2), 2.0);
}

TEST(PropertyVector, HoldsAHundredRecordsAndNoMore)
{
    auto v = std::make_unique<CDBVector>();
    v->Create();
    // Each value equals its position, so slot 100 holding 100.0 shows that the last record went
    // where it belongs.
    for (int i = 1; i <= 100; ++i)
        v->Addproperty(Record(1, 11, i));
    EXPECT_EQ(v->Count, 100);
    EXPECT_EQ(v->Getpropvalue(100), 100.0);
    // The record after the hundredth is dropped; it must neither raise Count nor replace the last
    // one.
    v->Addproperty(Record(1, 11, 101));
    EXPECT_EQ(v->Count, 100);
    EXPECT_EQ(v->Getpropvalue(100), 100.0);
}

TEST(PropertyVector, NumbersOutsideTheVectorReadClearedAndWriteNothing)
{
    auto v = std::make_unique<CDBVector>();
    v->Create();
    // The numbers lie just outside both ends, and one is negative. Each write has to be ignored
    // without touching memory near the array.
    v->Setpropvalue(0, 5.0);
    v->Setpropertyname(101, "x");
    v->Setallproperties(-1, Record(1, 11, 1.0, "y"));
    for (int16_t i : {0, -1, 101})
        ExpectCleared(*v, i);
    // The array has an element 0 that no record number uses. It is read directly because the
    // getter gives zero for number 0 whatever is stored there.
    EXPECT_EQ(v->Properties[0].Propvalue, 0.0);
}

TEST(PropertyVector, FullTextBufferIsReservedOnceAndDroppedByDestroy)
{
    auto v = std::make_unique<CDBVector>();
    v->Create();
    v->Addfulltextreport();
    // The raw address is kept to show below that a second request returns the same buffer and does
    // not allocate again.
    char const* first = v->Fulltextreport.get();
    ASSERT_NE(first, nullptr);
    // Reading the last byte shows that the buffer has its full size and is zeroed to the end.
    EXPECT_EQ(first[CDBVector::Fulltext_size - 1], 0);
    v->Addfulltextreport();
    EXPECT_EQ(v->Fulltextreport.get(), first);
    v->Addproperty(Record(1, 11, 1.0));
    v->Destroy();
    EXPECT_EQ(v->Fulltextreport, nullptr);
    // Destroy clears the records along with the buffer.
    ExpectCleared(*v, 1);
}

}  // namespace
