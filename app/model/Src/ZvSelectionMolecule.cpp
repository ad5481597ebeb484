// The selection's core molecule and its exchange tree, each kept until the selection's
// chemistry or document is invalidated.

#include "AtomBondTable.h"
#include "CoreMoleculeBuild.h"
#include "ZVXWriter.h"
#include "ZvAnalysisService.h"
#include "ZvSelection.h"
#include "ZvServices.h"

#include "ZVXDocument.h"

const ZVXDocument* ZvSelection::GetZVXDocumentObject() const
{
    if (m_zvxDocument == nullptr) {
        std::unique_ptr<ZVXDocument> holder;
        if (WriteZVX(*this, holder, kZVXWriteSelection) == 0 && holder != nullptr) {
            m_zvxDocument = std::move(holder);
            NoteCached();
        }
    }
    return m_zvxDocument.get();
}

const vrMolecule* ZvSelection::GetVrMolecule() const
{
    if (m_coreMolecule == nullptr) {
        // The atom-bond table leaves repeat brackets out; the line-notation reading of the
        // exchange tree expands them.
        if (RefreshCachedBrackets().empty()) {
            m_coreMolecule = CheckedCoreMoleculeOfTable(GetDerivedAtomBondTable().table);
        } else {
            m_coreMolecule = CheckedCoreMolecule([this]() -> std::shared_ptr<vrMolecule> {
                const ZVXDocument* tree = GetZVXDocumentObject();
                return tree != nullptr ? ZvServices::Analysis()->LineNotationMolecule(*tree) : nullptr;
            });
        }
        NoteCached();
    }
    return m_coreMolecule.get();
}
