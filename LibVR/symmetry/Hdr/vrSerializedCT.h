#pragma once
// vrSerCtOut: the serialized connection table, a compact bit-packed form of a molecule. The
// canonical flavour (atoms in canonical order, fragments sorted, no drawing data) is the
// canonical code and is compared byte for byte; the plain flavour walks the atoms from the
// lowest-numbered one and may carry what is needed to rebuild the drawing (extras). Only a
// writer exists. The writer's classes are in vrSerializedCTWriter.h.

#include "vrObject.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class cSerCtiOut;
class vrMolecule;
class vrSet;
class vrSetArray;

class vrSerCtOut : public vrObject {
public:
    // Version 0 stands for the default version (31). A canonical writer never has extras.
    vrSerCtOut(unsigned short version, unsigned criteria, bool withHeader, bool extras, bool canonical);
    vrSerCtOut(const vrSerCtOut&) = delete;
    vrSerCtOut& operator=(const vrSerCtOut&) = delete;
    ~vrSerCtOut() override;

    // A molecule with its reduced sets and canonical orders; only the canonical writer acts on it.
    void SetStructure(const vrMolecule& mol, const vrSet& reducedAtoms, const vrSet& reducedBonds,
                      const std::vector<int>& atomOrder, const std::vector<int>& bondOrder,
                      const vrSetArray* colouring);

    // Empty until a structure is set, and when nothing could be written.
    const std::vector<uint8_t>& BinaryRepresentation() const;
    unsigned short GetVersion() const;
    unsigned GetEquivCriteria() const;
    bool GetWithHeader() const;

    // False while the representation is empty: a code that could not be made.
    bool IsValid() const override;
    int ObjType() const override { return 0; }

    cSerCtiOut& GetWriter() { return *m_writer; }
    const cSerCtiOut& GetWriter() const { return *m_writer; }

    // Room for either writer (checked where they are made).
    static constexpr std::size_t kWriterRoom = 1536;

private:
    // The writer is made in the object: a code lives as long as its writer, and a block of
    // its own cost an allocation per code.
    alignas(16) unsigned char m_writerRoom[kWriterRoom];
    cSerCtiOut* m_writer;
};
