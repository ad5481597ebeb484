// The S-group class (context) of residues, which the molfile and the sketch writers both write.
#pragma once

#include <string>

#include "ZVXGroupOrFragment.h"
#include "ZVXNode.h"

namespace mdlcontext {

// A peptide residue whose name starts in lower case is a D amino acid.
inline const char* AminoAcidContext(const std::string& name)
{
    return !name.empty() && name[0] >= 'a' && name[0] <= 'z' ? "dAA" : "AA";
}

// The context of a residue or terminus attached by this connection type; null for none.
inline const char* ResidueContext(int connectionType, const std::string& name)
{
    switch (connectionType) {
    case kZVXExternalConnectionType_Peptide:
        return AminoAcidContext(name);
    case kZVXExternalConnectionType_DNA:
        return "DNA";
    case kZVXExternalConnectionType_RNA:
        return "RNA";
    case kZVXExternalConnectionType_Terminus:
        return "LGRP";
    default:
        return nullptr;
    }
}

// The context of a residue in a fragment of this sequence type; null for none.
inline const char* SequenceContext(int sequenceType, const std::string& name)
{
    switch (sequenceType) {
    case kZVXSeqType_RNA:
        return "RNA";
    case kZVXSeqType_DNA:
        return "DNA";
    case kZVXSeqType_Peptide1:
    case kZVXSeqType_Peptide3:
        return AminoAcidContext(name);
    default:
        return nullptr;
    }
}

}  // namespace mdlcontext
