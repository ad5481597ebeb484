#pragma once
// The molecule model asks the later parts of the chemistry core for what it cannot compute
// itself (rings, aromaticity, drawn and perceived stereo, symmetry, canonical order, SMILES,
// tautomers, atom mapping) through one slot per service. The part that provides a service installs its
// factory in the slot at start-up; a request to a slot that nobody filled throws vrErr2 2210
// naming the service, so no request is ever answered with made-up data.

#include "vrErr.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class vrAdj;
class vrAromaticityInfo;
class vrCanonicalOrder;
class vrGraphicalStereo;
class qkTimeout;
class vrMolecule;
class vrReaction;
class vrRingInfo;
class vrSet;
class vrStereo;
class vrSymmetry;
class vrTautomerAnalysis;

// Throws vrErr2 2210: "Program error: <service> is not available".
[[noreturn]] void vrThrowServiceNotInstalled(const char* serviceName);

template <class Signature>
class vrService;

template <class R, class... A>
class vrService<R(A...)> {
public:
    using Factory = std::function<R(A...)>;

    explicit vrService(const char* name)
        : m_name(name)
    {
    }
    vrService(const vrService&) = delete;
    vrService& operator=(const vrService&) = delete;

    // Installs a factory (an empty one clears the slot) and returns the one it replaces.
    Factory Install(Factory factory)
    {
        m_factory.swap(factory);
        return factory;
    }
    bool IsInstalled() const { return static_cast<bool>(m_factory); }
    const char* GetName() const { return m_name; }

    R operator()(A... args) const
    {
        if (!m_factory)
            vrThrowServiceNotInstalled(m_name);
        return m_factory(std::forward<A>(args)...);
    }

private:
    const char* m_name;
    Factory m_factory;
};

class vrServices {
public:
    // Prepares the ring information of a connection table for a perception type; the caller
    // stores it and then calls its Build.
    static vrService<std::unique_ptr<vrRingInfo>(const vrAdj&, int perceptionType)>& Rings();
    static vrService<std::unique_ptr<vrAromaticityInfo>(const vrAdj&)>& Aromaticity();
    static vrService<std::unique_ptr<vrGraphicalStereo>(const vrMolecule&)>& GraphicalStereo();
    // Built after the molecule's drawn-stereo perception exists.
    static vrService<std::unique_ptr<vrStereo>(const vrMolecule&)>& Stereo();
    static vrService<std::unique_ptr<vrSymmetry>(const vrMolecule&, unsigned options, unsigned short timeLimit)>&
    Symmetry();
    static vrService<std::unique_ptr<vrCanonicalOrder>(const vrMolecule&, unsigned options, const vrSet* atoms,
                                                       const vrSet* bonds, unsigned short timeLimit, bool)>&
    CanonicalOrder();
    static vrService<std::string(const vrMolecule&, const vrSet* atoms, unsigned options)>& Smiles();
    // The SMILES of a molecule with an atom-map number per atom (-1: none), for reactions.
    using MappedSmilesSlot =
        vrService<std::string(const vrMolecule&, const std::vector<int>& mapNumbers, unsigned options)>;
    static MappedSmilesSlot& MappedSmiles();
    static vrService<std::unique_ptr<vrTautomerAnalysis>(const vrMolecule&, unsigned flags)>& Tautomers();
    // Maps a reaction: adds the pairs found to its atom map and sets its mapping version and
    // incomplete mark (vrReaction::MakeAtomAtomMap). The time limit may be null.
    using AtomMapperSlot =
        vrService<void(vrReaction&, qkTimeout* timeLimit, unsigned short version, unsigned directives)>;
    static AtomMapperSlot& AtomMapper();
};
