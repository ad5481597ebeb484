#pragma once

// Helpers of the measured-value database's look-up and record readers.

#include "Basefunc.h"
#include "Db0.h"

#include <array>
#include <cstdint>
#include <string>

namespace Db1 {

// 1 equal, 2 the query sorts before the stored code, 3 after it. Kind 1 skips element 29 and
// takes a query that ends (255) where the stored code holds 253 as equal.
int16_t Comparison_of_new_code_and_code_from_database(PropertyEngine::CanonicalCode const& query,
                                                      PropertyEngine::CanonicalCode const& stored, int16_t kind);
// Sorts values[1..n] ascending (n at most 32000).
void Shell(int16_t n, std::array<int16_t, 32001>& values);
// 1 when a = b, 3 when a < b, 2 when a > b.
int16_t Values_comparisson(int32_t a, int32_t b);

// Decodes the kinds of sub-item structures 1..count (at most 10) in place and copies the kind
// characters and the decoded kind into the matching value slots.
void Assignment_of_type_of_subitems_from_itemstructure_into_item(int16_t count, char* structures, char* slots);
// Reads the sub-item values of a data record, on from the file's position, into slots 1..count;
// false when a value is not all there or a text length lies outside the format.
bool Counting_of_items_according_to_type(PropertyEngine::DbFile& file, int16_t count, char const* structures,
                                         char* slots);

// What the sub-items of the record in hand contributed to the measured-data block.
struct Textlines {
    bool Flag = false;
    std::array<std::string, 51> Line;  // 1..50, at most 255 characters each; empty lines unused
};
struct Flaggedtext {
    bool Flag = false;
    std::string Text;
};
extern Textlines Literature, Note;
extern Flaggedtext Temperature, Deviation;
extern int16_t Unit_inp, Unit_out;
extern double Value_inp, Value_out;
// The order in which the block writes its items; 50 and 51 are formula and weight.
extern std::array<int16_t, 14> Itemsorder;

void init();
void fini();

}  // namespace Db1
