/*
 * Answers questions about reactions through the StoichiometryGridServices interface by passing
 * them to the RxnInterpreter that a selection holds. Schemes and plus signs are both read from the
 * interpreter's GetSchemes, so they rest on the same reading of the arrows. A selection without an
 * interpreter counts as having no reactions.
 */
#include "RxnServices.h"

#include "RxnInterpreter.h"
#include "RxnMapServices.h"
#include "StoichiometryGridCommands.h"
#include "ZVSymbol.h"
#include "ZvReactionService.h"
#include "ZvSelection.h"

#include <algorithm>

namespace {

class ReactionServices : public StoichiometryGridServices {
public:
    std::shared_ptr<RxnInterpreter> MakeRxnInterpreter(const ZvSelection& selection) override
    {
        return std::make_shared<RxnInterpreter>(selection);
    }

    // Copies: the interpreter goes with the selection's caches, a caller may keep its schemes.
    std::vector<std::shared_ptr<const RxnScheme>> GetReactionSchemes(const ZvSelection& selection) override
    {
        std::vector<std::shared_ptr<const RxnScheme>> copies;
        if (const RxnInterpreter* interpreter = selection.GetRxnInterpreter())
            for (const RxnScheme& scheme : interpreter->GetSchemes())
                copies.push_back(std::make_shared<const RxnScheme>(scheme));
        return copies;
    }

    // A sign counts by address, not by its text, and has to be mapped to a component in a step of
    // some scheme; a plus drawn elsewhere gives false.
    bool IsReactionPlus(const ZvSelection& selection, const ZVSymbol& symbol) override
    {
        const RxnInterpreter* interpreter = selection.GetRxnInterpreter();
        if (interpreter == nullptr)
            return false;
        for (const RxnScheme& scheme : interpreter->GetSchemes())
            for (const std::unique_ptr<RxnReactionStep>& step : scheme.steps)
                for (const auto& [component, signs] : step->plusses)
                    if (std::find(signs.begin(), signs.end(), &symbol) != signs.end())
                        return true;
        return false;
    }
};

}  // namespace

void InstallReactionServices() { ZvServices::Reactions().Install(std::make_shared<ReactionServices>()); }
