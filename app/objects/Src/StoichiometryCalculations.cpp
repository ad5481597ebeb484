// What a column computes after one of its values changed. Every rule reads the values as the
// rules before it left them; a value the user entered steers which rule applies, and a division
// by a quantity that is not positive falls through to the next rule.

#include "StoichiometryColumns.h"

#include <initializer_list>
#include <map>
#include <utility>
#include <vector>

namespace {

using Clearing = std::map<PropertyType, std::pair<std::vector<PropertyType>, std::vector<PropertyType>>>;

// Cleared before and after the calculation, by the kind that changed.
const Clearing& ReactantClearing()
{
    // For each kind, the first list is cleared before the rules run and the second after them. A
    // new molar mass clears the mass and moles beforehand but nothing afterwards, so the results
    // stay. Kinds without an entry, such as equivalents, clear nothing through this table.
    static const Clearing clearing = {
        {kMW, {{kReactantMass, kReactantMoles}, {}}},
        {kSampleMass, {{kReactantMass, kReactantMoles, kVolume, kDensity, kMolarity}, {kVolume, kDensity, kMolarity}}},
        {kPercentWeight, {{kMolarity, kDensity}, {kMolarity, kDensity}}},
        {kVolume, {{kSampleMass}, {kSampleMass}}},
        {kMolarity, {{kDensity}, {kDensity}}},
        {kDensity, {{kMolarity}, {kMolarity}}},
        {kReactantMoles, {{kSampleMass, kVolume}, {kSampleMass, kVolume}}},
        {kReactantMass, {{kSampleMass, kVolume}, {kSampleMass, kVolume}}},
    };
    return clearing;
}

// Alternatives clear each other: expected mass and expected moles form one such pair, and product
// mass, product moles and yield form a group in which each clears the other two.
const Clearing& ProductClearing()
{
    static const Clearing clearing = {
        {kMW, {{kExpectedMoles, kExpectedMass, kProductMass, kProductMoles}, {}}},
        {kExpectedMass, {{kExpectedMoles}, {kExpectedMoles}}},
        {kExpectedMoles, {{kExpectedMass}, {kExpectedMass}}},
        {kProductMass, {{kProductMoles, kPercentYield}, {kProductMoles, kPercentYield}}},
        {kProductMoles, {{kProductMass, kPercentYield}, {kProductMass, kPercentYield}}},
        {kPercentYield, {{kProductMass, kProductMoles}, {kProductMass, kProductMoles}}},
    };
    return clearing;
}

}  // namespace

void CReactant::OnPropertyChange(const PropertyType& type)
{
    const auto clearing = ReactantClearing().find(type);
    if (clearing != ReactantClearing().end())
        for (PropertyType cleared : clearing->second.first)
            ClearProperty(cleared, false);
    if (type == kEquivalents) {
        // New equivalents make the amounts follow them, whatever the user entered there.
        const CPropertyData* limiting = GetCell(kLimiting);
        // The limiting reactant keeps its sample mass and volume here, while its mass and moles
        // are cleared like those of the others. A missing limiting cell counts as not limiting.
        if (limiting == nullptr || !limiting->m_value.AsBool()) {
            ClearProperty(kSampleMass, true);
            ClearProperty(kVolume, true);
        }
        ClearProperty(kReactantMass, true);
        ClearProperty(kReactantMoles, true);
    }

    const double LM = Value(kLimitMoles);
    const double MW = Value(kMW);
    const CPropertyData* limitingCell = GetCell(kLimiting);
    const bool isLimiting = limitingCell != nullptr && limitingCell->m_value.AsBool();
    // Read after the clearing and before the first rule writes, so that every rule below steers by
    // the same flags.
    const bool eEq = Edited(kEquivalents);
    const bool eSM = Edited(kSampleMass);
    const bool eW = Edited(kPercentWeight);
    const bool eV = Edited(kVolume);
    const bool eM = Edited(kMolarity);
    const bool eD = Edited(kDensity);
    const bool en = Edited(kReactantMoles);
    const bool em = Edited(kReactantMass);

    if (!eEq) {
        const double SM = Value(kSampleMass), W = Value(kPercentWeight), V = Value(kVolume);
        const double M = Value(kMolarity), D = Value(kDensity), n = Value(kReactantMoles), m = Value(kReactantMass);
        // Stays 1 for the limiting reactant and while no limiting moles are known.
        double eq = 1;
        if (LM > 0 && !isLimiting) {
            // The first matching rule wins, with entered moles ahead of the others: 0.02 over a
            // limit of 0.01 gives 2. The factor 1000 turns litres into millilitres, so a volume of
            // 50 at molarity 2 is 0.1 moles.
            if (en)
                eq = n / LM;
            else if (eSM && eM && eD && D > 0)
                eq = (SM * M / (1000 * D)) / LM;
            else if (em && eM && eD && W > 0 && D > 0)
                eq = (m * M / (1000 * D * W)) / LM;
            else if (eV && eM)
                eq = (V / 1000 * M) / LM;
            else if (em && MW > 0)
                eq = m / MW / LM;
            else if (eSM && MW > 0)
                eq = W * SM / MW / LM;
            else if (eV && eD && MW > 0)
                eq = W * (D * V / MW) / LM;
        }
        SetPropertyValue(kEquivalents, eq);
    }

    if (!en) {
        const double SM = Value(kSampleMass), W = Value(kPercentWeight), V = Value(kVolume);
        const double M = Value(kMolarity), D = Value(kDensity), m = Value(kReactantMass), Eq = Value(kEquivalents);
        // The starting value uses the equivalents just settled above, so this rule has to follow
        // that one: a limit of 0.01 and 2 equivalents give 0.02. Entered amounts override it in
        // the order below.
        double n = LM > 0 ? LM * Eq : 0;
        if (eV && eM)
            n = V / 1000 * M;
        else if (eSM && eW && MW > 0)
            n = SM / MW * W;
        else if (em && MW > 0)
            n = m / MW;
        else if (eSM && MW > 0)
            n = SM * W / MW;
        else if (eV && eD && MW > 0)
            n = V * D * W / MW;
        SetPropertyValue(kReactantMoles, n);
    }

    if (!eSM) {
        const double W = Value(kPercentWeight), V = Value(kVolume), M = Value(kMolarity), D = Value(kDensity);
        const double n = Value(kReactantMoles), m = Value(kReactantMass);
        // Percent weight is used as a fraction: 0.02 moles at a molar mass of 100 and a weight of
        // 0.5 need a sample of 4.
        double SM = MW > 0 && W > 0 ? n * MW / W : 0;
        if (eV && eD)
            SM = D * V;
        else if (en && eM && eD && M > 0)
            SM = D * 1000 * (n / M);
        else if (em && !eM && W > 0)
            SM = m / W;
        SetPropertyValue(kSampleMass, SM);
    }

    if (!em) {
        const double SM = Value(kSampleMass), W = Value(kPercentWeight), V = Value(kVolume);
        const double M = Value(kMolarity), D = Value(kDensity), n = Value(kReactantMoles);
        // The sample mass is final by now, so 4 at a weight of 0.5 gives 2. Entered moles take
        // precedence over the rules after them.
        double m = SM * W;
        if (en && MW > 0)
            m = n * MW;
        else if (eM && eV && MW > 0)
            m = M * (V / 1000) * MW;
        else if (eSM && eM && eD && D > 0 && MW > 0)
            m = M * SM / (D * 1000) * MW;
        else if (eV && eD)
            m = D * V * W;
        else if (en && eM && eD && M > 0)
            m = D * 1000 * (n / M) * W;
        SetPropertyValue(kReactantMass, m);
    }

    if (!eW) {
        const double SM = Value(kSampleMass), M = Value(kMolarity), D = Value(kDensity), m = Value(kReactantMass);
        // A pure substance is assumed unless the entries say otherwise. Masses of 2 and 4 give
        // 0.5; molarity 2, density 1 and molar mass 100 give 100 / (1000 / 2) = 0.2.
        double W = 1;
        if (eSM && em && SM > 0)
            W = m / SM;
        else if (eM && eD && D > 0 && M > 0)
            W = MW / (D * 1000 / M);
        SetPropertyValue(kPercentWeight, W);
    }

    {
        // Volume follows mass and density or moles and molarity even when it was entered.
        const double SM = Value(kSampleMass), M = Value(kMolarity), D = Value(kDensity), n = Value(kReactantMoles);
        // Runs last because it uses the sample mass and moles settled above. Sample mass 10 at
        // density 2 gives 5; 0.1 moles at molarity 2 give 50. An entered volume is kept only if
        // neither rule fits.
        if (eD && D > 0 && SM > 0)
            SetPropertyValue(kVolume, SM / D);
        else if (eM && M > 0 && n > 0)
            SetPropertyValue(kVolume, n * 1000 / M);
        else if (!eV)
            SetPropertyValue(kVolume, 0.0);
    }

    if (clearing != ReactantClearing().end())
        for (PropertyType cleared : clearing->second.second)
            ClearProperty(cleared, false);
    SetMaxWidth();
}

void CProduct::OnPropertyChange(const PropertyType& type)
{
    const auto clearing = ProductClearing().find(type);
    if (clearing != ProductClearing().end())
        for (PropertyType cleared : clearing->second.first)
            ClearProperty(cleared, false);

    // The rules run from expected moles to expected mass, then to the product amounts and the
    // yield, each needing the ones before it.
    const double LM = Value(kLimitMoles);
    const double MW = Value(kMW);
    const bool eMM = Edited(kMeasuredMass);

    // Limiting moles of 0.01 with 1 equivalent and a completion of 0.8 give 0.008. Without
    // limiting moles nothing can be expected, so the result is zero.
    if (!Edited(kExpectedMoles))
        SetPropertyValue(kExpectedMoles, LM > 0 ? LM * Value(kEquivalents) * Value(kPercentCompletion) : 0.0);
    SetPropertyValue(kExpectedMass, Value(kExpectedMoles) * MW);
    const double MM = Value(kMeasuredMass);
    const double P = Value(kPurity);
    // Purity is a fraction, so a measured mass of 1.6 at 0.5 counts as 0.8 of product. The moles
    // below follow only from an entered measured mass and a positive molar mass.
    SetPropertyValue(kProductMass, MM * P);
    SetPropertyValue(kProductMoles, eMM && MW > 0 ? MM / MW * P : 0.0);

    const double EM = Value(kExpectedMass);
    const double En = Value(kExpectedMoles);
    // The yield is a fraction too: 0.8 of pure product against an expected mass of 1 gives 0.8. It
    // stays zero when there is nothing to compare with.
    double yield = 0;
    if (eMM && EM > 0)
        yield = MM * P / EM;
    else if (Edited(kProductMoles) && En > 0)
        yield = Value(kProductMoles) / En;
    SetPropertyValue(kPercentYield, yield);

    if (clearing != ProductClearing().end())
        for (PropertyType cleared : clearing->second.second)
            ClearProperty(cleared, false);
    SetMaxWidth();
}
