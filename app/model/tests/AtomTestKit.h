#pragma once
// A page of the test document with real atoms and bonds made by the page's factories, and labels
// the atoms own.

#include "AppModelTestBed.h"

#include "ZVAtom.h"
#include "ZVBond.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace testbed {

// The four sides in their stored order (top, left, bottom, right), for comparing rectangles.
template <class T>
std::array<T, 4> Sides(const qk::RectTemplate<T>& r)
{
    return {r.top, r.left, r.bottom, r.right};
}

struct AtomPageTest : ::testing::Test {
    TestServices services;
    TestDocument document;
    Page& page = document.NewPage();

    ZVAtom* AtomAt(double x, double y, ZVGroupLikeThing* group = nullptr)
    {
        return page.MakeZVAtom(ZVObject::Point(x, y, 0), group, -1);
    }
    ZVBond* Bond(ZVAtom* a, ZVAtom* b, std::int8_t order = 1, std::int8_t type = 1, std::int8_t beginChar = -1,
                 std::int8_t endChar = -1)
    {
        return page.MakeZVBond(a, b, order, type, beginChar, endChar, -1);
    }
    // A label text owned by the atom (not a page object).
    TestText& Label(ZVAtom* atom, std::string text)
    {
        // On the atom's own page: a label registered with another page would outlive it.
        auto* label = new TestText(atom->GetPage());
        label->text = std::move(text);
        label->position = atom->GetPos();
        atom->AdoptLabel(label);
        return *label;
    }
    TestFragment* FragmentOf(const ZVObject* object) { return dynamic_cast<TestFragment*>(object->GetOwnGroup()); }
};

}  // namespace testbed
