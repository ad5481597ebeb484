/*
 * Gathers the substituent search, similarity, coupling and Ossen functions into one
 * PredictionStages value, through which a caller can run them. Functions whose signature differs
 * from that of the stage are wrapped in small lambdas.
 */
#include "NMRCouplings.h"
#include "NMREngine.h"
#include "NMRExchange.h"
#include "NMRResults.h"
#include "NMRSimilarity.h"
#include "NMRSpinAtoms.h"
#include "NMRSubstituents.h"
#include "Ossen.h"
#include "OssenInput.h"

namespace Spinquill {

PredictionStages BuiltInStages()
{
    PredictionStages stages;
    stages.searchSubstituents = SearchSubstituents;
    stages.similarityVectors = SimilarityVectors;
    stages.similarityCorrections = SimilarityCorrections;
    // CreateReverseSimVector works in place, so the stage changes a copy and the caller's vector
    // stays as it was.
    stages.createReverseSimVector = [](const std::string& vector) {
        std::string reverse = vector;
        CreateReverseSimVector(reverse);
        return reverse;
    };
    stages.diastereotopicSimVector = DiastereotopicSimVector;
    stages.findExchangeHIndex = FindExchangeHIndex;
    stages.estimateCouplingConstants = EstimateCouplingConstants;
    stages.correctCouplingConstants = CorrectCouplingConstants;
    stages.convertToOssen2 = [](ExchangeType* exchange, std::vector<std::string>& lines, double frequency,
                                double lowerLimit, double upperLimit, int points, double halfWidth) {
        Lorimel::ConvertToOssen2(SpinAtoms{exchange}, lines, frequency, lowerLimit, upperLimit, points, halfWidth);
    };
    // The pointer is dereferenced without a test, so callers must pass a plot.
    stages.ossen = [](std::vector<std::string>& lines, Ossen_Plot* plot) { return Ossen(lines, *plot); };
    return stages;
}

}  // namespace Spinquill
