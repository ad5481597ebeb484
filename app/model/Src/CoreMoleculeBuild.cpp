/*
 * Runs a caller's build function and hands over its molecule only if it validates, turning most
 * failures into null while a few chosen errors still reach the caller.
 */
#include "CoreMoleculeBuild.h"

#include "ZvAnalysisService.h"
#include "ZvServices.h"

#include "vrErr.h"
#include "vrMolecule.h"

namespace {

constexpr int kMissingPerception = 2210;

}  // namespace

std::shared_ptr<vrMolecule> CheckedCoreMolecule(const std::function<std::shared_ptr<vrMolecule>()>& build)
{
    try {
        std::shared_ptr<vrMolecule> molecule = build();
        if (molecule != nullptr && molecule->Validate(0, kvrErrDiscard, kvrErrDiscard))
            return molecule;
    } catch (const MissingService&) {
        // The first matching handler wins, so the rethrowing ones must stay ahead of the
        // std::exception handler that ends in null.
        throw;
    } catch (const NotBuilt&) {
        throw;
    } catch (const vrErr2& error) {
        if (error.GetErr() != nullptr && error.GetErr()->GetCode() == kMissingPerception)
            throw;
    } catch (const std::exception&) {
        // A table the core cannot take has no core molecule: callers treat null as that.
    }
    return nullptr;
}

std::shared_ptr<vrMolecule> CheckedCoreMoleculeOfTable(const AtomBondTable& table)
{
    // Capturing by reference is enough, since build is called before CheckedCoreMolecule returns.
    return CheckedCoreMolecule([&table] {
        auto molecule = std::make_shared<vrMolecule>();
        ZvServices::Analysis()->Abt2vrMol(table, *molecule);
        return molecule;
    });
}
