/*
 * Resets a property record to its default state, and caps five of its text fields to one shared
 * capacity on a copy that is returned to the caller.
 */
#include "Dunprop3.h"

#include <utility>

#include "Wm01.h"

namespace Dunprop3 {

void Callpropertiesnull(Propertyrecord& record) { record = Propertyrecord{}; }

Propertyrecord Capped(Propertyrecord record)
{
    for (std::string* text : {&record.Propertynote, &record.Propertyunit, &record.Propertyreferences,
                              &record.Propertyname, &record.Propertycondition})
        *text = Wm01::Capped(std::move(*text), Property_text_capacity);
    return record;
}

void init() { Wm01::init(); }

}  // namespace Dunprop3
