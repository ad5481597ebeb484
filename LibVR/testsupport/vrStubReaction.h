#pragma once
// The least a reaction of the tests' own must answer: an empty reaction that changes nothing.
// Tests derive from it and override what they look at.

#include "vrMoleculeOrReaction.h"

class StubReaction : public vrMoleculeOrReaction {
public:
    int ObjType() const override { return 8; }
    bool IsRxn() const override { return true; }
    void Modified() override { }
    vrMoleculeOrReaction* CloneByTransfer() override { return nullptr; }
    bool IsStructureViable(ViableFlags, vrErr**) const override { return true; }
    bool IsEmpty() const override { return true; }
    int GetNA() const override { return 0; }
    int GetNB() const override { return 0; }
};
