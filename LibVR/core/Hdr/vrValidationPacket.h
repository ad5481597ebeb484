#pragma once
// Structure validation: vrValidationPacket carries the options, the molecule, the problems
// found and the "modified" mark between the molecule's validation driver and the Validate
// members of its atoms, bonds and constraints. Each object checks itself, stops at its first
// problem and, in repair mode, patches what it can.

#include "vrErr.h"

class vrMolecule;

class vrValidationPacket {
public:
    // Validation flags.
    enum : unsigned {
        kQueryIsError = 0x1,  // query atoms and bonds fail (error 2064)
        kRepair = 0x8,  // patch what can be patched
        kTolerateUndefined = 0x10,  // the connection table skips empty slots
        kSkipSuperatomDetails = 0x80,  // only the checks common to all atoms for superatoms
        kReportUnboundSuperatoms = 0x100,
    };

    vrValidationPacket(unsigned flags, const vrMolecule* mol, bool* modified)
        : m_flags(flags)
        , m_mol(mol)
        , m_repair((flags & kRepair) != 0)
        , m_modified(modified)
    {
    }
    vrValidationPacket(const vrValidationPacket&) = delete;
    vrValidationPacket& operator=(const vrValidationPacket&) = delete;
    ~vrValidationPacket() { delete m_errors; }

    // Puts a problem in front of those found so far.
    void Add(vrErr* err) { SetFRE(&m_errors, err); }
    bool HasErrors() const { return m_errors != nullptr; }
    // Hands the problems to the caller.
    vrErr* Release()
    {
        vrErr* e = m_errors;
        m_errors = nullptr;
        return e;
    }
    void ClearErrors()
    {
        delete m_errors;
        m_errors = nullptr;
    }
    void MarkModified() { *m_modified = true; }
    bool IsModified() const { return *m_modified; }

    unsigned m_flags;
    const vrMolecule* m_mol;
    bool m_repair;
    vrErr* m_errors = nullptr;
    bool* m_modified;
};
