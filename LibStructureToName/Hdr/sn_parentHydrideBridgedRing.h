#pragma once
// SNParentHydrideBridgedRing: a polycyclic system named by the von Baeyer rules
// (bicyclo[2.2.1]heptane, tricyclo[3.3.1.1<sup>3,7</sup>]decane). The main ring, main bridge
// and secondary bridges are chosen by the descriptor's rules over every candidate; the numberings
// of the best descriptor are kept for the lowest-locant rules to choose from.

#include "sn_parentHydrideRing.h"

#include <string>
#include <vector>

class SNParentHydrideBridgedRing : public SNParentHydrideRing {
public:
    SNParentHydrideBridgedRing(const SNParentOwner* owner, const vrSet& atoms, molecularBaseType kind);
    SNParentHydrideBridgedRing(const SNParentOwner* owner, const SNAtomSequences& sequences, molecularBaseType kind);

    // The von Baeyer descriptor of one numbering; lower sorts first.
    struct Descriptor {
        int rings = 0;
        int largerBranch = 0;
        int smallerBranch = 0;
        int mainBridge = 0;
        std::vector<int> secondarySizes;
        std::vector<std::pair<int, int>> secondaryLocants;
        bool operator<(const Descriptor& other) const;
        bool operator==(const Descriptor& other) const;
    };

    void UpdateChainData() override;
    bool UseIndicatedHydrogen() const override { return false; }
    using SNParentHydrideRing::GetBridgeheadAtoms;
    const vrSet& GetBridgeheadAtoms() const override { return bridgeheadAtoms; }
    // The ring-count prefix and bracketed descriptor: "bicyclo[2.2.1]".
    const std::string& GetName(bool&, bool&, std::string&, std::string&, std::string&) override;
    void GetPossibleChains() const override;

private:
    vrSet bridgeheadAtoms;
    mutable std::vector<std::vector<int>> bestOrders;
    mutable Descriptor best;
    mutable bool analysed = false;
    void Analyse() const;
};

// Whether the atoms hold two rings of five or more atoms that share exactly one bond: a fused
// system that a bridged fused name would bridge. Without one, a bridged system takes a von
// Baeyer name.
bool HasOrthoFusedPair(const vrMolecule& mol, const vrSet& atoms);
