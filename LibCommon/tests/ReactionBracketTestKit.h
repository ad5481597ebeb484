#pragma once

// The reaction, R-logic, bracket, border and annotation classes in the drawn-object test
// factory, and the round trip every class must survive.

#include <memory>
#include <string>
#include <typeinfo>

#include <gtest/gtest.h>

#include "DrawnObjectTestKit.h"
#include "HexBytes.h"
#include "ZVXAnnotation.h"
#include "ZVXBorder.h"
#include "ZVXBracketedGroup.h"
#include "ZVXRLogic.h"
#include "ZVXReactionStep.h"

namespace bracketkit {

using namespace testkit;

template <class T>
ZVXObject* Create(std::uint16_t, std::int32_t id)
{
    return new T(id);
}

inline void AddReactionAndBracketClasses()
{
    static const bool added = [] {
        ZVXObjectFactory& f = Factory();
        f.AddFactory(kZVXObj_ReactionScheme, &Create<ZVXReactionScheme>);
        f.AddFactory(kZVXObj_ReactionStep, &Create<ZVXReactionStep>);
        f.AddFactory(kZVXObj_RLogic, &Create<ZVXRLogic>);
        f.AddFactory(kZVXObj_RLogicItem, &Create<ZVXRLogicItem>);
        f.AddFactory(kZVXObj_BracketedGroup, &Create<ZVXBracketedGroup>);
        f.AddFactory(kZVXObj_BracketAttachment, &Create<ZVXBracketAttachment>);
        f.AddFactory(kZVXObj_CrossingBond, &Create<ZVXCrossingBond>);
        f.AddFactory(kZVXObj_Border, &Create<ZVXBorder>);
        f.AddFactory(kZVXObj_Annotation, &Create<ZVXAnnotation>);
        return true;
    }();
    (void)added;
}

// Written, read back and written again, both forms give the same bytes and text; a clone
// writes the same as the original.
inline void ExpectRoundTrips(const ZVXObject& object)
{
    AddReactionAndBracketClasses();
    const std::string binary = WriteBinary(object);
    const std::string xml = WriteXML(object);
    EXPECT_EQ(ToHex(WriteBinary(*ReadBinary(binary))), ToHex(binary));
    EXPECT_EQ(WriteXML(*ReadXML(xml)), xml);
    std::unique_ptr<ZVXObject> copy(object.Clone());
    const ZVXObject& copied = *copy;
    EXPECT_EQ(typeid(copied), typeid(object));
    EXPECT_EQ(ToHex(WriteBinary(*copy)), ToHex(binary));
    EXPECT_EQ(WriteXML(*copy), xml);
}

}  // namespace bracketkit
