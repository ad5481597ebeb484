// Names the structure namer writes that must read back: the metal element words of its salts and
// the stereo descriptors of its stereo names, each read or refused by name rather than given a
// wrong structure.
#include "NameToStruct.h"
#include "nomNameTestKit.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class StereoWordsLateTest : public nomkit::NameTest<NameToStruct> { };

// Every metal the namer names by its element name is an element word; gold, palladium, the
// lanthanides and actinides and the others had been unknown words, so "gold(III) chloride" the
// namer writes was refused.
TEST_F(StereoWordsLateTest, EveryMetalTheNamerNamesIsAnElementWord)
{
    const Case cases[] = {
        {"gold(I) chloride", "[Au+].[Cl-]"},
        {"gold(III) chloride", "[Au+3].[Cl-].[Cl-].[Cl-]"},
        {"palladium(II) chloride", "[Pd+2].[Cl-].[Cl-]"},
        {"cadmium(II) chloride", "[Cd+2].[Cl-].[Cl-]"},
        {"indium(III) chloride", "[In+3].[Cl-].[Cl-].[Cl-]"},
        {"zirconium(IV) chloride", "[Zr+4].[Cl-].[Cl-].[Cl-].[Cl-]"},
        {"tungsten(IV) chloride", "[W+4].[Cl-].[Cl-].[Cl-].[Cl-]"},
        {"uranium(III) chloride", "[U+3].[Cl-].[Cl-].[Cl-]"},
        {"lanthanum(III) chloride", "[La+3].[Cl-].[Cl-].[Cl-]"},
        {"beryllium chloride", "[Be+2].[Cl-].[Cl-]"},
        {"francium chloride", "[Fr+].[Cl-]"},
        {"radium chloride", "[Ra+2].[Cl-].[Cl-]"},
        {"thallium(I) chloride", "[Tl+].[Cl-]"},
    };
    Check(std::begin(cases), std::end(cases));
}

}  // namespace
