#pragma once
// vrRingInfo: the ring information of a connection table, owned by its vrAdj. Ring perception
// supplies the implementation through vrServices::Rings; the connection table stores what the
// service returns before calling Build, so a request that re-enters during Build receives the
// information under construction.

#include "vrObject.h"

#include <memory>

class vrAdj;
class vrMolecule;

class vrRingInfo : public vrObject
{
public:
    using PerceptionType = int;

    ~vrRingInfo() override;

    // Perceives the rings within the molecule's time limit.
    virtual void Build() = 0;
    // A copy re-pointed at another molecule.
    virtual std::unique_ptr<vrRingInfo> CopyFor(const vrMolecule* newParent) const = 0;

    const vrMolecule* GetMolecule() const { return m_mol; }
    PerceptionType GetPerceptionType() const { return m_perceptionType; }

protected:
    vrRingInfo(const vrAdj& adj, PerceptionType type);
    vrRingInfo(const vrRingInfo& other, const vrMolecule* newParent);

private:
    const vrMolecule* m_mol;
    PerceptionType m_perceptionType;
};
