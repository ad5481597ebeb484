// Spiro hydrocarbons named by their ring segments ("spiro[4.5]decane"): the open chain is closed
// into rings that share the spiro atoms, numbered along the chain.
#include "ChemNameException.h"
#include "nomToken.h"
#include "qkStringUtils.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace {

[[noreturn]] void SpiroError(const std::string& descriptor, const LigandNode* chain)
{
    throw ChemNameException("Contradictory spirocyclic definition: '" + descriptor + chain->name + "'", 2);
}

}  // namespace

void Segment::MakeSpiros()
{
    for (LigandNode* n = first; n && n->next;) {
        LigandNode* chain = FindNextRoot(n, false, false);
        const int omega = chain ? chain->LocantToAtomNum("omega", false, false, nullptr) : -1;
        if (n->type != kTypeSpiro || !chain || omega < 2) {
            n = n->next;
            continue;
        }
        const int k = n->multiplier;
        const int atoms = chain->NumAtoms();
        std::string descriptor = n->name + "[";
        int total = k;
        std::vector<LigandNode*> numbers;
        std::vector<std::pair<int, int>> superscripts;
        std::vector<LigandNode*> superscriptNodes;
        LigandNode* p = n->next;
        bool complete = true;
        for (int i = 0; i < 2 * k; ++i, p = p->next) {
            int v = 0;
            if (!p || !qk::IsInteger(p->name, &v)) {
                complete = false;
                break;
            }
            // A later segment's superscript run into its number in plain text ("5.1.58.36" for
            // 5.1.5^{8}.3^{6}): the number that fits no chain is the segment's count followed by
            // the locant of the spiro atom the segment closes on.
            if (atoms < v + total && i >= k) {
                // Later segment i - k closes on spiro atom k - 1 - (i - k) of the first numbers.
                int closes = 0;
                for (int j = 0; j <= 2 * k - 1 - i; ++j) {
                    int first = 0;
                    qk::IsInteger(numbers[j]->name, &first);
                    closes += first + (j > 0 ? 1 : 0);
                }
                const std::string text = p->name;
                const std::string locant = std::to_string(closes + 1);
                int head = 0;
                if (text.size() > locant.size() &&
                    text.compare(text.size() - locant.size(), locant.size(), locant) == 0 &&
                    qk::IsInteger(text.substr(0, text.size() - locant.size()), &head) && atoms >= head + total) {
                    p->name = text.substr(0, text.size() - locant.size());
                    superscripts.push_back({i - k, closes + 1});
                    descriptor += "." + p->name + "^{" + locant + "}";
                    total += head;
                    numbers.push_back(p);
                    continue;
                }
            }
            if (atoms < v + total) {
                // Two numbers written without their full stop ("spiro[45]decane").
                const std::string text = p->name;
                for (size_t l = 1; l < text.size(); ++l) {
                    int head = 0;
                    int tail = 0;
                    if (!qk::IsInteger(text.substr(0, l), &head) || !qk::IsInteger(text.substr(l), &tail))
                        continue;
                    if (atoms >= head + total + tail) {
                        auto* rest = new LigandNode(text.substr(l), p->type, p->subtype);
                        rest->delimBefore = 'a';
                        InsertNodeAfter(rest, p);
                        p->name = text.substr(0, l);
                        v = head;
                        break;
                    }
                }
            }
            if (i > 0)
                descriptor += ".";
            descriptor += p->name;
            total += v;
            numbers.push_back(p);
            // A superscript after a later segment ("4^{8}", enclosed by the clean-up) names the
            // spiro atom that segment closes on; it is checked against the chain's own reading.
            int at = 0;
            if (i >= k && p->next && p->next->subtype == kSubClosed && p->next->IsUnknownOrOrdinal() &&
                qk::IsInteger(p->next->name, &at)) {
                descriptor += "^{" + p->next->name + "}";
                superscripts.push_back({i - k, at});
                superscriptNodes.push_back(p = p->next);
            }
        }
        descriptor += "]";
        if (!complete) {
            // Not a ring-segment descriptor: a spiro union of named rings, for later steps.
            n = n->next;
            continue;
        }
        if (total != atoms)
            SpiroError(descriptor, chain);

        std::vector<int> values;
        for (LigandNode* number : numbers) {
            int v = 0;
            qk::IsInteger(number->name, &v);
            values.push_back(v);
        }
        std::vector<int> spiroAtoms;
        int s = 0;
        for (int j = 0; j < k; ++j) {
            s += values[j] + (j > 0 ? 1 : 0);
            spiroAtoms.push_back(s);
        }
        // The chain reading closes later segment j on spiro atom k - 1 - j; a superscript naming
        // another (a branched polyspiro system) is not read.
        for (const auto& [j, locant] : superscripts)
            if (locant != spiroAtoms[k - 1 - j] + 1)
                SpiroError(descriptor, chain);
        int sum = k;
        for (int j = 0; j < k; ++j)
            sum += values[j];
        try {
            chain->CreateBond(0, spiroAtoms[0], 1, false);
            for (int j = 0; j < k; ++j) {
                const int m = values[k + j];
                const int spiroAtom = spiroAtoms[k - 1 - j];
                const int a = m + sum - 1;
                if (a >= atoms || chain->FindBond(a, spiroAtom) >= 0)
                    SpiroError(descriptor, chain);
                chain->CreateBond(a, spiroAtom, 1, false);
                sum += m;
                if (sum < atoms) {
                    chain->CreateBond(sum, spiroAtom, 1, false);
                    chain->BreakBond(a, sum);
                }
            }
        } catch (const std::runtime_error&) {
            SpiroError(descriptor, chain);
        }
        // The loop left p on the node after the descriptor's last number or superscript.
        LigandNode* after = p;
        for (LigandNode* number : numbers)
            DeleteNode(number, true);
        for (LigandNode* number : superscriptNodes)
            DeleteNode(number, true);
        DeleteNode(n, true);
        chain->name = descriptor + chain->name;
        chain->subtype = kSubRoot;
        chain->RemoveOmegaLocants();
        n = after;
    }
}
