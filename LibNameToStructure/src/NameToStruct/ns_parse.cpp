// Segment parsing: the name's text cut into a token list.
#include "ChemNameException.h"
#include "nomIsotopes.h"
#include "nomManager.h"
#include "nomPending.h"

#include "qkCharUtils.h"
#include "vrAtom.h"
#include "vrStereoCIP.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>
#include <vector>

#include "nomChars.h"

using nomchar::InSet;
using nomchar::IsDigit;
using nomchar::IsLetter;
using nomchar::IsSpace;
using nomchar::IsVowel;
using nomchar::IsVowelOrY;
using nomchar::IsWordDelimiter;

namespace {

// Every descriptor of the name is applied by now: a centre none described and no drawn wedge
// shows is open. Left without a mark, the layout would keep whatever configuration the built
// coordinates happen to give it (an interior atom of a cage beside its described neighbours).
void nomLeaveUndescribedCentresOpen(LigandNode& f)
{
    vrSet drawn;
    for (int b = 0; b < f.mol.GetNB(); ++b)
        if (f.mol.GetBond(b)->GetGStereo() != 0)
            drawn.SetMem(f.mol.GetBond(b)->GetAtom1());
    for (int a = 0; a < f.mol.GetNA(); ++a)
        if (!drawn.IsMem(a) && f.mol.GetAtom(a)->GetFlags().GetStereoNG() == vrStereoCodesNG::NoValue)
            f.mol.GetAtom(a)->GetFlags().SetStereoNG(vrStereoCodesNG::Unspecified);
    f.mol.Modified();
}

bool IsDelimiterOrBracket(char c) { return IsWordDelimiter(c) || (c != '\0' && std::strchr("(){}[]", c) != nullptr); }

// Where a growing unknown word stops.
bool IsStopChar(char c) { return c == '\0' || std::strchr("(){}[]-_/|:;,.^#~&\n\r\t 0123456789'\"*", c) != nullptr; }

bool BeginsWithLetter(const std::string& text) { return !text.empty() && IsLetter(text[0]); }

bool IsUnknownOrOrdinal(const LigandNode* node) { return node && node->IsUnknownOrOrdinal(); }

bool IsDigitLed(const LigandNode* node) { return IsUnknownOrOrdinal(node) && node->BeginsWithDigit(); }

bool IsHalogenGroup(const LigandNode* node)
{
    if (!node || node->type != kTypeRoot || node->NumAtoms() != 1 || node->attachOut.size() != 1)
        return false;
    const int e = node->mol.GetAtom(0)->GetElement();
    return e == 9 || e == 17 || e == 35 || e == 53;
}

// A halogen written into an oxo-anion's word takes the place of one of its oxygens:
// "diethyl chlorophosphate" is (EtO)2P(O)Cl, never an O-chloro ester. True when the halogen
// words were taken into the anion and removed from the list.
bool FoldHalogensIntoAnion(Segment& list, LigandNode& anion)
{
    LigandNode* halo = list.LastChunkOf();
    if (!IsHalogenGroup(halo) || anion.HasAmideNitrogen())
        return false;
    LigandNode* count = halo->delimBefore == 'a' && halo->prev && halo->prev->type == kTypePrefix &&
            halo->prev->subtype == kSubPrefix && halo->prev->value > 1
        ? halo->prev
        : nullptr;
    const int wanted = count ? count->value : 1;
    std::vector<int> sites;
    for (const auto& [atom, order] : anion.attachOut)
        if (atom >= 0 && order == 1 && anion.mol.GetAtom(atom)->GetElement() == 8 && anion.Natch(atom) == 1 &&
            std::find(sites.begin(), sites.end(), atom) == sites.end())
            sites.push_back(atom);
    if (sites.empty())
        return false;
    // A centre with a valence of its own for a group ("phosphonite", "phosphonate") takes the
    // halogen there, in no oxygen's place.
    for (int x = 0; x < anion.NumAtoms(); ++x)
        if (anion.FindBond(x, sites.front()) >= 0 && anion.FreeValences(x, true, true) > 0)
            return false;
    // One site must stay for the ester or the cation the name goes on to give.
    if (wanted >= static_cast<int>(sites.size()))
        throw ChemNameExceptionVerbose("Too many halogens for the anion '" + anion.name + "'", 2);
    const int element = halo->mol.GetAtom(0)->GetElement();
    for (int k = 0; k < wanted; ++k) {
        const int site = sites[sites.size() - 1 - static_cast<size_t>(k)];
        anion.attachOut.Erase(site);
        anion.SetAtomType(site, element);
    }
    // The word keeps its halogens, so that the whole name is no longer a stored one without them
    // ("diethyl chlorophosphite" is not diethyl phosphite).
    anion.name = (count ? count->name : std::string()) + halo->name + anion.name;
    list.DeleteNode(halo, false);
    if (count)
        list.DeleteNode(count, false);
    return true;
}

void MakeIsotopeMarker(LigandNode* node)
{
    node->type = kTypeIsotope;
    node->subtype = node->name == "d" ? kSubDeutero : kSubTritio;
}

// After a "t" marker, a "d" reached over digit-led locants is deuterium too.
void MarkEarlierDeuterium(LigandNode* node)
{
    for (LigandNode* n = node->prev; n; n = n->prev) {
        if (IsDigitLed(n))
            continue;
        if (IsUnknownOrOrdinal(n) && n->name == "d")
            MakeIsotopeMarker(n);
        return;
    }
}

// A plural "s" after a word that makes a family of compounds.
bool CouldBeFamily(const char* after, const nomToken& token, const Segment& list)
{
    if (after[0] != 's' || IsLetter(after[1]))
        return false;
    if (token.type == kTypeSuffix || token.type == kTypeChargegiver || token.type == kTypeEnderaminoacid) {
        for (const LigandNode* n = list.first; n; n = n->next)
            if (n->HasAtoms() || n->IsNonMultiplyingPrefix())
                return true;
        return false;
    }
    return token.HasAtoms() || token.type == kTypeYlene || token.type == kTypeOrganometallicanion ||
        token.type == kTypeEndersugar || token.type == kTypeEndercyanic || token.type == kTypeStructsugarender;
}

bool IsPreferredStopOrNotHandled(Lexicon& lexicon, const std::string& text)
{
    if (text.empty() || !lexicon.IsKey(text))
        return false;
    const nomToken* t = lexicon.LookForFirstLigand(text);
    return t && (t->type == kTypeStopword || t->type == kTypeNotthisversion);
}

// The list's nodes are deleted when an error passes through the parser.
class NodeGuard {
public:
    explicit NodeGuard(Segment& list)
        : mList(list)
    {
    }
    ~NodeGuard()
    {
        if (!mReleased)
            mList.DeleteAll();
    }
    void Release() { mReleased = true; }

private:
    Segment& mList;
    bool mReleased = false;
};

}  // namespace

Segment nomManager::ParseSegmentAtDelims(const char* text, int start)
{
    if (qk::CloseForFirstParen(text))
        throw ChemNameException("Missing opening parenthesis", 0);
    Segment list(&lexicon);
    NodeGuard guard(list);
    const char* p = text + start;
    while (true) {
        while (*p && IsDelimiterOrBracket(*p))
            ++p;
        if (!*p)
            break;
        const char delimBefore = p == text ? '(' : (IsSpace(p[-1]) ? ' ' : 'a');
        const char* end = p;
        while (*end && !IsDelimiterOrBracket(*end))
            ++end;
        const std::string word(p, end);
        LigandNode* node = nullptr;
        if (word.size() < 3 || !lexicon.IsKey(word))
            node = new LigandNode(word, kTypeUnknown, kSubUnknown);
        else
            node = new LigandNode(*lexicon.LookForFirstLigand(word));
        node->delimBefore = delimBefore;
        list.Append(node);
        node->delimAfter = *end;
        p = end;
    }
    guard.Release();
    return list;
}

Segment nomManager::ParseSegmentWithoutParens(const char* text, int start)
{
    if (qk::CloseForFirstParen(text))
        throw ChemNameException("Missing opening parenthesis", 0);
    Segment list(&lexicon);
    if (std::strcmp(text, "-") == 0) {
        list.stereo.emplace_back("-", 1, "");
        return list;
    }
    NodeGuard guard(list);
    const std::string s(text);
    const size_t n = s.size();
    size_t p = std::min(static_cast<size_t>(std::max(start, 0)), n);
    Lexicon::Path path;
    LigandNode* prev = nullptr;
    auto at = [&s, n](size_t i) { return i < n ? s[i] : '\0'; };
    // Every word read covers at least one character: more words than that means the reading
    // stopped moving on, and the name is refused rather than read forever.
    size_t appended = 0;
    auto append = [&](LigandNode* node) {
        if (++appended > 2 * n + 16) {
            delete node;
            throw ChemNameException("Unexpected character found", 0);
        }
        list.Append(node);
    };

    while (p < n) {
        char delim = 'a';
        const nomToken* token = nullptr;
        bool fromPath = false;
        if (path.empty()) {
            const size_t skippedFrom = p;
            while (p < n && IsWordDelimiter(s[p]))
                ++p;
            if (p > skippedFrom) {
                // A lone d or t after a hyphen ("methanol-d", "toluene-t") labels deuterium or tritium.
                if (prev && (prev->name == "d" || prev->name == "t") && s[skippedFrom] == ' ' && skippedFrom >= 2 &&
                    s[skippedFrom - 2] == '-')
                    MakeIsotopeMarker(prev);
                prev = nullptr;
            }
            if (p >= n)
                break;
            if (p == 0)
                delim = '(';
            else if (IsSpace(s[p - 1]))
                delim = ' ';
            else if (s[p - 1] == ':' && IsDigit(s[p]))
                delim = ':';
            if (LigandNode* phane = PhaneParentAt(s, p)) {
                phane->delimBefore = delim;
                append(phane);
                p += 2;
                phane->delimAfter = IsLetter(at(p)) ? 'a' : '-';
                prev = phane;
                continue;
            }
            token = lexicon.LookUpToken(s.substr(p), path, nullptr, 0);
        } else {
            // The rest of the word was cut with the previous word.
            fromPath = true;
            token = path.back();
            path.pop_back();
        }

        // Readings that cannot stand here.
        bool droppedRoman = false;
        size_t romanLength = 0;
        if (token && token->type == kTypeHydroh && !(delim == 'a' && IsDigitLed(prev)))
            token = lexicon.LookForNextLigand(token);
        if (token && token->type == kTypeNotthisversion &&
            (token->subtype == kSubEquipment || token->subtype == kSubBiological) && delim == 'a')
            token = lexicon.LookForNextLigand(token);
        if (token && token->type == kTypeSequence && fromPath)
            token = lexicon.LookForNextLigand(token);
        if (token && token->type == kTypeOrdinal && BeginsWithLetter(token->name) && IsUnknownOrOrdinal(prev))
            token = nullptr;
        if (token && token->type == kTypeStopword && token->subtype == kSubToend && BeginsWithLetter(token->name) &&
            IsUnknownOrOrdinal(prev) && !prev->name.empty() && IsLetter(prev->name.back()))
            token = nullptr;
        if (token && token->type == kTypeAcid && token->subtype == kSubAte && delim != 'a' && path.empty())
            token = nullptr;
        if (token && prev && prev->type == kTypeUnknown) {
            if (token->type == kTypeRoman) {
                droppedRoman = true;
                romanLength = token->name.size();
                token = nullptr;
            } else if ((token->type == kTypeEndersugar || token->type == kTypeStructsugarender) &&
                       token->subtype == kSubAr) {
                token = nullptr;
            } else if (token->type != kTypeStopword && token->type != kTypeNotthisversion &&
                       BeginsWithLetter(token->name) && p > 0 && IsLetter(s[p - 1]) && BeginsWithLetter(prev->name)) {
                token = nullptr;
            }
        }

        LigandNode* current = nullptr;
        if (!token) {
            // A character no word covers.
            const char c = s[p];
            LigandNode* receiver = nullptr;
            size_t taken = 1;
            if (IsDigitLed(prev) && prev->subtype != kSubNatarrow && c == 'l' && IsDigit(at(p + 1))) {
                current = new LigandNode("l", kTypeLambda, kSubUnknown);
                current->delimBefore = delim;
                append(current);
                receiver = current;
            } else if (IsUnknownOrOrdinal(prev) && prev->subtype != kSubNatarrow &&
                       !((prev->name == "d" || prev->name == "t" || prev->name == "l") && IsDigit(c)) &&
                       !(prev->BeginsWithDigit() && !prev->name.empty() && prev->name.back() == '\'' && IsDigit(c))) {
                if (droppedRoman) {
                    taken = std::min(romanLength, n - p);
                    prev->name += s.substr(p, taken);
                } else {
                    prev->name += c;
                }
                const std::string& t = prev->name;
                if (c == 'a' && at(p + 1) != 'l' && t.size() >= 3 && IsDigit(t[t.size() - 3]) &&
                    t[t.size() - 2] == '\'' && t.back() == 'a')
                    std::swap(prev->name[t.size() - 2], prev->name[t.size() - 1]);
                current = prev;
                receiver = prev;
            } else {
                if (prev && (prev->name == "d" || prev->name == "t") && IsDigit(c) && p > 0 &&
                    s[p - 1] == prev->name[0]) {
                    MakeIsotopeMarker(prev);
                    if (prev->name == "t")
                        MarkEarlierDeuterium(prev);
                }
                if (IsUnknownOrOrdinal(prev) && prev->name == "l" && IsDigit(c))
                    prev->type = kTypeLambda;
                current = new LigandNode(std::string(1, c), kTypeUnknown, kSubUnknown);
                current->delimBefore = delim;
                append(current);
                receiver = current;
            }
            size_t q = p + taken;
            const char lastTaken = s[q - 1];
            if (!IsStopChar(lastTaken) && !receiver->name.empty() && !IsStopChar(receiver->name[0])) {
                // An unknown word runs on until the rest of its run is a stop word.
                while (q < n && !IsStopChar(s[q])) {
                    size_t e = q;
                    while (e < n && !IsStopChar(s[e]))
                        ++e;
                    if (IsPreferredStopOrNotHandled(lexicon, s.substr(q, e - q)))
                        break;
                    receiver->name += s[q];
                    ++q;
                }
            }
            path.clear();
            p = q;
        } else {
            const size_t tokenEnd = p + token->name.size();
            const std::string after = tokenEnd < n ? s.substr(tokenEnd) : std::string();
            const char* rest = after.c_str();
            if ((prev && (prev->IsGreek() || IsDigitLed(prev)) && token->name == "s") ||
                (IsUnknownOrOrdinal(prev) && !prev->BeginsWithDigit() && !prev->name.empty() && prev->name[0] != '<' &&
                 prev->name[0] != '>' && token->type == kTypeStopword && token->subtype == kSubPercent &&
                 !IsDigit(token->name.empty() ? '\0' : token->name[0]))) {
                prev->name += token->name;
                current = prev;
                p = std::min(tokenEnd, n);
            } else {
                auto* node = new LigandNode(*token);
                try {
                    const char nextPathFirst = path.empty() || path.back()->name.empty() ? '\0' : path.back()->name[0];
                    // The joining o of a compound acid stem ("phosphorothioic", "sulfonothioate") goes with the stem.
                    if ((node->type == kTypeDeriveracid || node->type == kTypeLoveracid) && rest[0] == 'o' &&
                        nextPathFirst != 'o')
                        node->name += 'o';
                    else if (node->type == kTypeOpfuser && rest[0] == 'o' && !node->name.empty() &&
                             !IsVowel(node->name.back()) && nextPathFirst != 'o')
                        node->name += 'o';
                    const std::string afterNode = p + node->name.size() < n ? s.substr(p + node->name.size()) : "";
                    if (CouldBeFamily(afterNode.c_str(), *node, list)) {
                        node->name += 's';
                        node->type = kTypeNotthisversion;
                        node->subtype = kSubFamily;
                    } else {
                        const char letter = afterNode.empty() ? '\0' : afterNode[0];
                        const bool marks = node->equalsMark || node->aneMark || node->tildeMark;
                        const bool eReader = !node->equalsMark && !node->tildeMark && node->subtype != kSubAminoacid &&
                            node->subtype != kSubAlkane &&
                            ((node->type == kTypeRoot && node->subtype != kSubNonmetal) ||
                             node->type == kTypeLoveracid || node->type == kTypeOpfuser ||
                             node->type == kTypeBuildable);
                        // The next word may itself begin with the letter ("benzene" + "ethanol"):
                        // the letter is this word's when the next word's text still follows it.
                        const std::string& nextPathName = path.empty() ? std::string() : path.back()->name;
                        const bool nextFollowsLetter = !nextPathName.empty() && afterNode.size() > 1 &&
                            afterNode.compare(1, nextPathName.size(), nextPathName) == 0;
                        if (((letter == 'a' && marks) || (letter == 'e' && eReader)) && node->name.size() >= 3 &&
                            !IsVowelOrY(node->name.back()) && (nextPathFirst != letter || nextFollowsLetter)) {
                            if (letter == 'e' && node->type == kTypeOpfuser) {
                                if (const nomToken* nextReading = lexicon.LookForNextLigand(node)) {
                                    auto* replacement = new LigandNode(*nextReading);
                                    delete node;
                                    node = replacement;
                                }
                                node->type = kTypeRoot;
                                if (node->subtype != kSubMonofunc && node->subtype != kSubPhenanthroline)
                                    node->subtype = kSubRoot;
                            }
                            node->name += letter;
                            const std::string afterLetter =
                                p + node->name.size() < n ? s.substr(p + node->name.size()) : "";
                            if (CouldBeFamily(afterLetter.c_str(), *node, list)) {
                                node->name += 's';
                                node->type = kTypeNotthisversion;
                                node->subtype = kSubFamily;
                            }
                        }
                    }
                    if (node->subtype == kSubSetvalence) {
                        node->subtype = kSubRoot;
                        node->value = node->HasAtoms() ? node->mol.GetAtom(0)->GetCharge() : 0;
                    }
                    if (node->type == kTypeStopword && node->subtype == kSubPercent && !node->BeginsWithDigit()) {
                        LigandNode* last = list.LastChunkOf();
                        const bool beforeOk = last &&
                            (IsDigitLed(last) ||
                             (!last->name.empty() && (last->name[0] == '<' || last->name[0] == '>')));
                        if (!beforeOk && !(last && lexicon.IsKey(last->name + node->name))) {
                            node->type = kTypeUnknown;
                            node->subtype = kSubUnknown;
                        }
                    }
                    if (delim == 'a' && node->type == kTypeCounterion && node->subtype == kSubIonable &&
                        FoldHalogensIntoAnion(list, *node))
                        prev = nullptr;
                    // An anion word starts a word of its own ("methyl phosphate"), except an
                    // amidate or a phosphonate (arsonate, phosphinate, boronate), whose own word names the
                    // groups on its nitrogen or phosphorus.
                    node->delimBefore = (node->type == kTypeCounterion &&
                                         (node->subtype == kSubOxide || node->subtype == kSubIonable) &&
                                         !node->HasAmideNitrogen() && !node->HasOpenAcidCentre())
                        ? ' '
                        : delim;
                } catch (...) {
                    delete node;
                    throw;
                }
                const size_t taken = node->name.size();
                // A reading that covers no text would be read again at the same place forever.
                if (taken == 0 && path.empty()) {
                    delete node;
                    throw ChemNameException("Unexpected character found", 0);
                }
                append(node);
                current = node;
                p = std::min(p + taken, n);
            }
        }

        // Neighbour rules once the node stands.
        if (current) {
            LigandNode* before = current->prev;
            if (before && current->delimBefore == ' ' &&
                ((before->type == kTypeInfix &&
                  (current->type == kTypeCounterion || current->subtype == kSubCounterion)) ||
                 before->IsNonMultiplyingPrefix() ||
                 (before->type == kTypeTert && current->type != kTypeNotthisversion)))
                current->delimBefore = 'a';
            if (before && before->type == kTypeYlene && current->name == "glycol" &&
                !std::isalnum(static_cast<unsigned char>(at(p)))) {
                while (current->type != kTypeUnknown && current->type != kTypeOrdinal && current->type != kTypeGlycol)
                    current = list.ReplaceWithNextLexName(current);
                current->delimBefore = 'a';
            }
            if (current->type == kTypePrefix && current->subtype == kSubRingmult && IsSpace(at(p)))
                current = list.ReplaceWithNextLexName(current);
            current->delimAfter = IsLetter(at(p)) ? 'a' : '-';
            prev = current;
        }
    }

    if (n >= 2 && s[n - 2] == '-') {
        LigandNode* last = list.LastChunkOf();
        if (IsUnknownOrOrdinal(last) && (last->name == "d" || last->name == "t")) {
            const bool tritium = last->name == "t";
            MakeIsotopeMarker(last);
            if (tritium)
                MarkEarlierDeuterium(last);
        }
    }
    guard.Release();
    return list;
}

namespace {

int32_t CountCompoundWithWords(const Segment& list)
{
    int32_t count = 0;
    for (const LigandNode* n = list.first; n; n = n->next)
        count += n->type == kTypeCompoundwith ? 1 : 0;
    return count;
}

bool IsIntegerText(const std::string& text)
{
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return IsDigit(c); });
}

// One to three digits and a plus: the charge of a cation, as in "iron(3+)". The charge number of
// a complex anion ("ferrate(4-)") reads as its digits, which the complex-anion step takes.
bool IsCationChargeText(const std::string& text)
{
    return text.size() >= 2 && text.size() <= 4 && text.back() == '+' && IsIntegerText(text.substr(0, text.size() - 1));
}

bool IsChainablePrefix(const LigandNode* n) { return n && n->type == kTypePrefix && n->subtype == kSubChainable; }

bool IsStereoLetter(const std::string& text) { return text.size() == 1 && InSet(text[0], "rsez"); }

bool HasOnlyNode(const Segment& list) { return list.first && !list.first->next; }

// The words of one fusion prefix: its heteroatom prefixes with their counts and locants, then
// the prefix ("thiazolo", "[1,2,5]oxadiazolo").
bool IsLoneFusionPrefix(const Segment& list)
{
    const LigandNode* n = list.first;
    if (!n)
        return false;
    for (; n->next; n = n->next)
        if (!n->IsUnknownOrOrdinal() && n->type != kTypeReplacement && !n->IsNonMultiplyingPrefix())
            return false;
    return n->type == kTypeOpfuser;
}

// Fusion and von Baeyer descriptors: brackets whose contents are locants of the word before.
bool IsSimpleBracket(const LigandNode* anchor, const std::string& s, size_t open, size_t close)
{
    if (!anchor)
        return false;
    bool simple = false;
    const std::string contents = s.substr(open + 1, close - open - 1);
    switch (anchor->type) {
    case kTypeBenzo:
        simple = true;
        break;
    case kTypeOpfuser:
        simple = !(contents.size() == 1 && InSet(contents[0], "ersz") && open > 0 && IsDigit(s[open - 1]));
        break;
    case kTypeAcene:
        // A row with attachments, or the prefix form of one ("tetraceno[2,3-i]").
        simple = !anchor->attachOut.empty() || (!anchor->name.empty() && anchor->name.back() == 'o');
        break;
    case kTypeIsotope:
        simple = anchor->next == nullptr;
        break;
    default:
        simple = anchor->prev && anchor->prev->subtype == kSubCyclo &&
            ((anchor->type == kTypeRoot &&
              (anchor->subtype == kSubAlkane || anchor->subtype == kSubAlthet || anchor->subtype == kSubBranchedalk)) ||
             anchor->IsNonMultiplyingPrefix());
        break;
    }
    if (simple && close >= 2 && s[close - 1] == 'h' && IsDigit(s[close - 2]))
        simple = false;
    return simple;
}

bool IsElementOfOxygenGroup(const vrMolecule& mol, int atom)
{
    if (atom < 0 || atom >= mol.GetNA())
        return false;
    const int element = mol.GetAtom(atom)->GetElement();
    return element == 8 || element == 16 || element == 34 || element == 52;
}

}  // namespace

Segment nomManager::ParseSegmentWithPossibleParens(const char* text, int start, bool passOn, bool polymer)
{
    // Each bracket level is one call deeper; names never nest this far.
    if (mBracketDepth >= kMaxBracketDepth)
        throw ChemNameException("Brackets nested too deeply", 0);
    ++mBracketDepth;
    struct DepthGuard {
        int& depth;
        ~DepthGuard() { --depth; }
    } depthGuard{mBracketDepth};
    Segment result(&lexicon);
    NodeGuard guard(result);
    const std::string s(text);
    size_t pos = std::min(static_cast<size_t>(std::max(start, 0)), s.size());
    const size_t firstSpace = s.find(' ');
    bool spacePending = false;
    size_t rememberedBracket = std::string::npos;

    auto join = [&](Segment& part, bool beforeBracket) {
        if (beforeBracket) {
            bool hasStopword = false;
            for (const LigandNode* n = part.first; n; n = n->next)
                hasStopword = hasStopword || n->type == kTypeStopword;
            if (!hasStopword)
                part.RecognizeNotThisVersion(false);
        }
        if (spacePending && part.first) {
            part.first->delimBefore = ' ';
            spacePending = false;
        }
        LigandNode* last = result.LastChunkOf();
        LigandNode* head = part.first;
        if (head && last && IsStereoLetter(head->name) && !last->name.empty() &&
            (IsDigit(last->name.back()) || last->name.back() == '\'')) {
            last->name += head->name;
            part.DeleteNode(head, true);
            if (!beforeBracket && last->subtype == kSubClosed && IsDigitLed(last) && IsUnknownOrOrdinal(last->prev)) {
                last->prev->name += last->name;
                result.DeleteNode(last, true);
            }
        }
        result.AppendSegment(part);
    };

    while (pos < s.size()) {
        const char* open = qk::StartOfFirstParen(s.c_str() + pos);
        if (!open) {
            Segment rest = ParseSegmentWithoutParens(s.c_str() + pos, 0);
            TempSegment restOwner(rest);
            join(restOwner, false);
            break;
        }
        const size_t openPos = static_cast<size_t>(open - s.c_str());
        const std::string before = s.substr(pos, openPos - pos);
        if (!before.empty() && before != "-") {
            Segment part = ParseSegmentWithoutParens(before.c_str(), 0);
            TempSegment partOwner(part);
            join(partOwner, true);
            rememberedBracket = std::string::npos;
        }
        const char* close = qk::CloseForFirstParen(s.c_str() + openPos);
        if (!close)
            throw ChemNameException("Missing closing parenthesis", 0);
        const size_t closePos = static_cast<size_t>(close - s.c_str());
        const std::string contents = s.substr(openPos + 1, closePos - openPos - 1);
        const bool passed = passOn && !(firstSpace != std::string::npos && firstSpace < pos);
        result.FuseMultiChunks();

        // A charge number after a word ("iron(3+)") is no word of the lexicon but a number with its
        // sign, like a locant; the charge-giving step puts it on the element before it.
        if (IsCationChargeText(contents) && result.LastChunkOf()) {
            auto* charge = new LigandNode(contents, kTypeChargegiver, kSubNamedcharge);
            charge->value = std::stoi(contents.substr(0, contents.size() - 1));
            charge->delimBefore = openPos > 0 && IsSpace(s[openPos - 1]) ? ' ' : '(';
            result.Append(charge);
            pos = closePos + 1;
            continue;
        }

        // The anchor: the last word before the bracket, at the head of a run of chainable prefixes.
        LigandNode* last = result.LastChunkOf();
        LigandNode* anchor = last;
        while (anchor && anchor->IsUnknownOrOrdinal())
            anchor = anchor->prev;
        while (IsChainablePrefix(anchor) && IsChainablePrefix(anchor->prev))
            anchor = anchor->prev;

        TempSegment inner(&lexicon);
        LigandNode* nodeBefore = last;
        if (IsSimpleBracket(anchor, s, openPos, closePos)) {
            const bool hasBracket = qk::StartOfFirstParen(contents.c_str()) != nullptr;
            Segment parsed(&lexicon);
            if (!hasBracket && (anchor == last || (IsChainablePrefix(anchor) && IsChainablePrefix(anchor->next)))) {
                parsed = ParseSegmentAtDelims(contents.c_str(), 0);
            } else {
                if (hasBracket && !qk::CloseForFirstParen(qk::StartOfFirstParen(contents.c_str())))
                    throw ChemNameException("Missing closing parenthesis", 0);
                parsed = ParseSegmentWithPossibleParens(contents.c_str(), 0, passed, false);
            }
            inner.AppendSegment(parsed);
            // A lone number or Roman numeral in brackets is an oxidation state or a count ("iron(III)"): it is closed
            // so that nothing joins it.
            if (HasOnlyNode(inner) && (IsIntegerText(inner.first->name) || inner.first->type == kTypeRoman)) {
                inner.first->delimBefore = 'a';
                inner.first->SetAsClosed();
            }
        } else {
            // A run of substituent prefixes before the bracket is chained first; its last node
            // multiplies the bracket.
            char rememberedDelim = '\0';
            int rememberedMultiplier = 1;
            LigandNode* runEnd = last;
            if (runEnd && runEnd->subtype == kSubKis && runEnd->prev && runEnd->prev->IsNonMultiplyingPrefix())
                runEnd = runEnd->prev;
            // Only a run that ends at the bracket multiplies it: in "dichloro(methyl)silane" the
            // count belongs to the chloro before the bracket.
            LigandNode* runStart = runEnd && runEnd->IsNonMultiplyingPrefix() ? runEnd : nullptr;
            while (runStart && runStart->prev && runStart->prev->IsNonMultiplyingPrefix())
                runStart = runStart->prev;
            if (runStart && runStart->IsNonMultiplyingPrefix() &&
                !(runStart->prev && runStart->prev->type == kTypeCyclo)) {
                Segment run = result.SplitSegment(runStart->prev);
                TempSegment runOwner(run);
                runOwner.BuildPrefixChains();
                result.AppendSegment(runOwner);
                nodeBefore = result.LastChunkOf();
                // "dispiro" holds its count itself; the bracket after it is not multiplied.
                if (nodeBefore->type != kTypeSpiro) {
                    rememberedDelim = nodeBefore->delimBefore;
                    rememberedMultiplier = nodeBefore->value;
                }
            }
            last = result.LastChunkOf();
            const bool polymerBracket = last && last->type == kTypePolymer && last->subtype != kSubPolymer &&
                last->subtype != kSubPolymerof && last->subtype != kSubPolymerwith;
            {
                Segment parsed = ParseSegmentWithPossibleParens(contents.c_str(), 0, passed, polymerBracket);
                inner.AppendSegment(parsed);
            }
            // A counted fusion prefix in brackets before its descriptor ("bis(thiazolo)[4,5-b:5',4'-e]",
            // "bis([1,2,5]oxadiazolo)[3,4-c:3',4'-g]") is counted as "difuro" is: its words stay in
            // the list after the count for the fusion step. Built alone, the prefix fused onto nothing.
            if (rememberedMultiplier > 1 && closePos + 1 < s.size() && s[closePos + 1] == '[' &&
                IsLoneFusionPrefix(inner)) {
                result.AppendSegment(inner);
                pos = closePos + 1;
                continue;
            }
            bool joinedToLocant = false;
            if (HasOnlyNode(inner) && last && inner.first->IsUnknownOrOrdinal() &&
                IsIntegerText(inner.first->UnPrime()) && last->IsUnknownOrOrdinal() && last->UnPrime() == "n") {
                last->name += inner.first->name;
                inner.DeleteAll();
                joinedToLocant = true;
            } else if (HasOnlyNode(inner) && last && IsStereoLetter(inner.first->name) && openPos > 0 &&
                       (IsDigit(s[openPos - 1]) || s[openPos - 1] == '\'')) {
                last->name += inner.first->name;
                inner.DeleteAll();
                joinedToLocant = true;
            }
            if (!joinedToLocant && polymerBracket) {
                if (last->subtype >= kSubCopolymeralt && last->subtype <= kSubRandom) {
                    if (!last->prev)
                        last = result.ReplaceWithNextLexName(last);
                } else {
                    // The polymer word is replaced by its unit: nothing may read it afterwards.
                    if (nodeBefore == last)
                        nodeBefore = nullptr;
                    result.DoPoly(last, inner, nullptr);
                }
                result.AppendSegment(inner);
            } else if (!joinedToLocant) {
                // "endo" and "exo" join the locants they follow.
                LigandNode* x = inner.first;
                auto isWord = [](const LigandNode* n) {
                    return n && n->IsUnknownOrOrdinal() && (n->name == "endo" || n->name == "exo");
                };
                auto isNumber = [](const LigandNode* n) {
                    return n && n->IsUnknownOrOrdinal() && IsIntegerText(n->name);
                };
                bool allowed = true;
                if (isNumber(x) && isWord(x->next) && x->next->next)
                    allowed = isNumber(x->next->next) && isWord(x->next->next->next);
                while (allowed && isNumber(x) && isWord(x->next)) {
                    x->name += x->next->name;
                    inner.DeleteNode(x->next, true);
                    x = x->next;
                }
            }

            const bool innerPassed = passed && !(firstSpace != std::string::npos && firstSpace < openPos);
            // A counted ending in brackets ("ethanebis(thioamide)", "pyridine-2,6-bis(carbothioamide)")
            // is the counted ending itself: the word joins its parent as "dithioamide" would.
            const LigandNode* lone = HasOnlyNode(inner) ? inner.first : nullptr;
            const bool countedEnding = lone && rememberedMultiplier > 1 && lone->type == kTypeAcid &&
                lone->subtype == kSubAcid && lone->HasAtoms() && lone->mol.GetAtom(0)->GetElement() == 7;
            if (!countedEnding) {
                inner.FuseMultiChunks();
                inner.ConsolidateChunks(true, innerPassed);
                if (inner.first && inner.first->IsRootLike())
                    inner.MaybeMergeIsotope(inner.first, nullptr, true);

                bool spaceBefore = false;
                for (size_t k = rememberedBracket != std::string::npos ? rememberedBracket : openPos; k-- > 0;) {
                    const char c = s[k];
                    if (IsSpace(c)) {
                        spaceBefore = true;
                        break;
                    }
                    if (!InSet(c, "([{-_|:;,.^~\n\r\t "))
                        break;
                }
                // A lone descriptor right after another one that follows a space ("(r)-(z)-" after
                // an ester's group word) stays with it for the word after them: given to the whole
                // name, an E or Z would take the first open double bond, maybe the group word's.
                const LigandNode* lastKept = result.LastChunkOf();
                const bool descriptorRun = !spaceBefore && HasOnlyNode(inner) && IsStereoLetter(inner.first->name) &&
                    openPos >= 2 && s[openPos - 1] == '-' && s[openPos - 2] == ')' && lastKept &&
                    lastKept->subtype == kSubClosed && lastKept->delimBefore != 'a' && IsStereoLetter(lastKept->name) &&
                    (lastKept->delimBefore == ' ' ||
                     (lastKept->prev && lastKept->prev->subtype == kSubClosed && IsStereoLetter(lastKept->prev->name)));
                if (!polymer && !descriptorRun) {
                    const bool mergeHere = !spaceBefore || inner.FindLastRoot() ||
                        (nodeBefore &&
                         (nodeBefore->type == kTypeCompoundwith ||
                          (nodeBefore->type == kTypeEster && nodeBefore->subtype == kSubEsterwith)));
                    if (mergeHere) {
                        for (LigandNode* n = inner.first; n;) {
                            LigandNode* following = n->next;
                            inner.MergeAmbig(n, false, true);
                            n = following;
                        }
                        inner.DoStereo(false);
                    }
                }
                if (inner.first && !(nodeBefore && nodeBefore->type == kTypeSpiro) && inner.FindLastRoot()) {
                    for (const LigandNode* n = inner.first; n; n = n->next)
                        if (n->type == kTypeHydrolocant)
                            throw ChemNameExceptionVerbose("Could not attach hydro locants", 1);
                }
                LigandNode* head = inner.first;
                LigandNode* rLast = result.LastChunkOf();
                if (head && HasOnlyNode(inner) && (IsIntegerText(head->name) || head->type == kTypeRoman) && rLast &&
                    rLast->type == kTypeOrganometallicanion) {
                    head->delimBefore = 'a';
                    head->SetAsClosed();
                    for (int i = 0; i < head->mol.GetNA(); ++i)
                        head->rootAtoms.SetMem(i);
                } else if (head) {
                    head->delimBefore = spaceBefore ? ' ' : '(';
                    const bool excluded =
                        (head->type == kTypeRoot &&
                         (head->subtype == kSubOxime || head->subtype == kSubAzine || head->subtype == kSubPeroxide)) ||
                        head->subtype == kSubMethanobridge || head->subtype == kSubMetheno ||
                        head->type == kTypeCounterion || head->subtype == kSubCounterion || head->type == kTypeSuffix ||
                        head->type == kTypeIsotope || head->type == kTypeNotthisversion ||
                        head->type == kTypeStopword || head->subtype == kSubIte || head->subtype == kSubMetal ||
                        head->subtype == kSubNonmetal || head->subtype == kSubHydrochloride || head->subtype == kSubAte;
                    if (HasOnlyNode(inner) && !excluded) {
                        inner.MergeAmbig(head, false, true);
                        head = inner.first;
                        if (head) {
                            if (rememberedMultiplier == 1)
                                head->RemoveOmegaLocants();
                            // Only points on chalcogens stay attach-in points.
                            if (head->subtype == kSubInfix) {
                                head->CreateAttachOut(head->attachOut.empty() ? 0 : head->attachOut.front().first);
                            } else {
                                BondOrderMap kept;
                                for (const auto& point : head->attachIn)
                                    if (IsElementOfOxygenGroup(head->mol, point.first))
                                        kept.push_back(point);
                                head->attachIn = kept;
                            }
                            if (head->type != kTypeInfix) {
                                bool openValence = false;
                                if (head->subtype == kSubDoublebondable || head->subtype == kSubCarbonyl)
                                    for (const auto& point : head->attachOut)
                                        openValence = openValence || head->FreeValences(point.first) > 0;
                                if (!openValence)
                                    head->SetAsClosed();
                            }
                        }
                    }
                }
            }
            LigandNode* head = inner.first;
            if (head && rememberedMultiplier != 1 && !head->IsUnknownOrOrdinal() && head->multiplier == 1) {
                head->multiplier = rememberedMultiplier;
                // Each copy of a multiplied bracket carries its own stereo: "bis[(2R)-2-hydroxypropyl]" names two R
                // centres.
                const std::vector<StereoObj> once = inner.stereo;
                const bool heldOnWord = rememberedMultiplier > 1 && inner.HoldMultipliedAnionStereo();
                for (int k = 1; k < rememberedMultiplier && !heldOnWord; ++k)
                    inner.stereo.insert(inner.stereo.end(), once.begin(), once.end());
                result.DeleteNode(result.LastChunkOf(), true);
                nodeBefore = nullptr;
            }
            if (head && rememberedDelim != '\0')
                head->delimBefore = rememberedDelim;
            if (!inner.first) {
                if (rememberedBracket == std::string::npos)
                    rememberedBracket = openPos;
                if (openPos > 0 && s[openPos - 1] == ' ')
                    spacePending = true;
            } else {
                spacePending = false;
                rememberedBracket = std::string::npos;
            }
            if (nodeBefore && nodeBefore->type == kTypeSpiro) {
                LigandNode* spiro = nodeBefore;
                LigandNode* prefix = spiro->prev;
                if (prefix && prefix->IsNonMultiplyingPrefix() && prefix->subtype != kSubKis) {
                    spiro->multiplier = prefix->value;
                    spiro->name = prefix->name + spiro->name;
                    result.DeleteNode(prefix, true);
                }
                Segment fromSpiro = result.SplitSegment(spiro->prev);
                inner.PrependSegment(fromSpiro);
                inner.LinkSpiros();
            }
        }

        // After either kind of bracket.
        // A list of bare R, S, E and Z after a space ("methyl (R,E)-2-hydroxyhex-4-en-1-yl
        // hydrogen phosphate") is closed as one letter alone is: left open, its letters could not
        // be told from words, stayed in the word after it and joined that word to the next.
        if (inner.first && inner.first->next && openPos > 0 && IsSpace(s[openPos - 1]) && !result.IsEmpty()) {
            bool letters = true;
            for (const LigandNode* n = inner.first; n && letters; n = n->next)
                letters = n->IsUnknownOrOrdinal() && IsStereoLetter(n->name);
            if (letters)
                for (LigandNode* n = inner.first; n; n = n->next)
                    n->SetAsClosed();
        }
        LigandNode* rLast = result.LastChunkOf();
        if (!inner.first && inner.stereo.size() == 1 && inner.stereo[0].locant.empty() && IsDigitLed(rLast) &&
            rLast->name.size() < 4)
            inner.stereo[0].locant = rLast->name;
        if (rLast && rLast->type == kTypeIsotope && rLast->multiplier == 1 &&
            (!inner.first || (HasOnlyNode(inner) && inner.first->name == "+"))) {
            rLast->type = kTypeUnknown;
            rLast->subtype = kSubUnknown;
        } else if (IsUnknownOrOrdinal(rLast) && (rLast->name == "d" || rLast->name == "l") && !inner.first &&
                   !inner.stereo.empty()) {
            rLast->type = kTypeStereo;
        }
        const bool hadNodes = !result.IsEmpty();
        // A bracketed descriptor leaves no node behind: the component it stands in is kept, so
        // that each component of a "compound with" name takes its own.
        const int32_t component = CountCompoundWithWords(result);
        for (StereoObj& d : inner.stereo)
            d.component = component;
        result.AppendSegment(inner);
        if (hadNodes)
            rememberedBracket = std::string::npos;
        pos = closePos + 1;
    }
    guard.Release();
    return result;
}

// ---- The parse driver

namespace {

bool NamesAnIon(const std::string& name)
{
    size_t at = name.find("ion");
    if (at == std::string::npos)
        return false;
    size_t begin = at;
    if (at >= 2 && name.compare(at - 2, 5, "anion") == 0)
        begin = at - 2;
    else if (at >= 3 && name.compare(at - 3, 6, "cation") == 0)
        begin = at - 3;
    const size_t end = at + 3;
    const bool letterBefore = begin > 0 && IsLetter(name[begin - 1]);
    const bool letterAfter = end < name.size() && IsLetter(name[end]);
    return !letterBefore && !letterAfter;
}

// Iodine in a ring is read only as its iodonium cation ("dibenzo[b,d]iodol-5-ium"): built neutral
// from "...iodole" it took ring double bonds or a hydrogen that no chemist draws.
bool HasNeutralRingIodine(const nomToken& t)
{
    for (int a = 0; a < t.NumAtoms(); ++a)
        if (t.mol.GetAtom(a)->GetElement() == 53 && t.mol.GetAtom(a)->GetCharge() == 0 && t.IsInRing(a))
            return true;
    return false;
}

// A sulfur of two single bonds on an oxygen of an acid centre, an O-S ester of a sulfenic acid:
// "diethyl chlorothiophosphate", "diethyl methylthiophosphate" and "methylthio acetate" had read
// the thio word as a linking sulfur on the acid's oxygen, where those names mean the thio acid
// (P=S, S-methyl). An acid centre is P or As, or a C or S with a double bond to O or S. A ring
// sulfur is left alone: its two bonds are ring bonds the ring's own name gives ("1,2-oxathiolan-5-one").
bool HasSulfanylOnAnAcidOxygen(const nomToken& t)
{
    const auto doublyBondedChalcogen = [&](int c) {
        for (int i = 0; i < t.Natch(c); ++i) {
            const int e = t.mol.GetAtom(t.Aatch(c, i))->GetElement();
            if ((e == 8 || e == 16) && t.BondOrder(t.Batch(c, i)) == 2)
                return true;
        }
        return false;
    };
    for (int o = 0; o < t.NumAtoms(); ++o) {
        if (t.mol.GetAtom(o)->GetElement() != 8 || t.Natch(o) != 2)
            continue;
        int sulfanyl = -1;
        int centre = -1;
        for (int i = 0; i < 2; ++i) {
            const int n = t.Aatch(o, i);
            const int e = t.mol.GetAtom(n)->GetElement();
            if (e == 16 && t.mol.GetAtom(n)->GetCharge() == 0 && t.Natch(n) == 2 && t.BondOrder(t.Batch(n, 0)) == 1 &&
                t.BondOrder(t.Batch(n, 1)) == 1 && !t.IsInRing(n))
                sulfanyl = n;
            else if (e == 15 || e == 33 || ((e == 6 || e == 16) && doublyBondedChalcogen(n)))
                centre = n;
        }
        if (sulfanyl >= 0 && centre >= 0)
            return true;
    }
    return false;
}

// A descriptor that could not be placed stands beside a structure whose configuration the name's
// own word fixes (the retained names of one isomer): handing that structure over would answer
// "(Z)-chalcone" with the E isomer. An E or Z (R or S) agrees only unlocated and when every fixed
// double bond (centre) already shows it; other kinds of term keep their caution alone.
bool DiscardedTermsMeetFixedConfiguration(const vrMolecule& mol, const std::vector<StereoObj>& terms)
{
    vrStereoCIP cip(mol, vrStereoCIP::kUnspecifiedToo, true, false, false);
    std::vector<vrCIPBondType> bondLabels;
    std::vector<vrCIPAtomType> atomLabels;
    for (int b = 0; b < mol.GetNB(); ++b)
        if (const vrCIPBondType code = cip.GetBondStereo(b, true);
            code == vrCIPBondTypes::E || code == vrCIPBondTypes::Z)
            bondLabels.push_back(code);
    for (int a = 0; a < mol.GetNA(); ++a)
        if (const vrCIPAtomType code = cip.GetAtomStereo(a, true);
            code == vrCIPAtomTypes::R || code == vrCIPAtomTypes::S)
            atomLabels.push_back(code);
    if (bondLabels.empty() && atomLabels.empty())
        return true;
    for (const StereoObj& d : terms) {
        const bool checked =
            d.kind == StereoObj::kE || d.kind == StereoObj::kZ || d.kind == StereoObj::kR || d.kind == StereoObj::kS;
        if (checked && !d.locant.empty())
            return false;
        if (d.kind == StereoObj::kE || d.kind == StereoObj::kZ) {
            const vrCIPBondType want = d.kind == StereoObj::kE ? vrCIPBondTypes::E : vrCIPBondTypes::Z;
            if (bondLabels.empty() ||
                std::any_of(bondLabels.begin(), bondLabels.end(), [want](vrCIPBondType c) { return c != want; }))
                return false;
        } else if (d.kind == StereoObj::kR || d.kind == StereoObj::kS) {
            const vrCIPAtomType want = d.kind == StereoObj::kR ? vrCIPAtomTypes::R : vrCIPAtomTypes::S;
            if (atomLabels.empty() ||
                std::any_of(atomLabels.begin(), atomLabels.end(), [want](vrCIPAtomType c) { return c != want; }))
                return false;
        }
    }
    return true;
}

int RadicalAtoms(const vrMolecule& mol)
{
    int count = 0;
    for (int i = 0; i < mol.GetNA(); ++i)
        count += mol.GetAtom(i)->GetRadical() != 0 ? 1 : 0;
    return count;
}

// Atoms whose stated valence leaves an odd count of unbonded electrons ("sulfur trichloride": a
// sulfur of three bonds): unpaired electrons that carry no radical mark. Metals are left out,
// whose inner shells this count does not see.
int OddStatedValenceAtoms(const vrMolecule& mol)
{
    int count = 0;
    for (int i = 0; i < mol.GetNA(); ++i) {
        const vrAtom* atom = mol.GetAtom(i);
        const int z = atom->GetElement();
        const bool nonmetal =
            (z >= 5 && z <= 10) || (z >= 14 && z <= 18) || (z >= 33 && z <= 36) || (z >= 52 && z <= 54);
        if (nonmetal && atom->GetValenceOverride() > 0 && atom->GetRadical() == 0 &&
            (z - atom->GetCharge() - (atom->GetValenceOverride() - 1)) % 2 != 0)
            ++count;
    }
    return count;
}

// Whether the name's last word says it is a group, a radical or an ion ("propan-2-yl",
// "methylidene", "hydroxyl radical", "methyl cation"), so that an unpaired electron is meant.
bool EndsAsRadicalOrIon(const std::string& name)
{
    if (name.find("radical") != std::string::npos)
        return true;
    size_t end = name.size();
    while (end > 0 && !IsLetter(name[end - 1]))
        --end;
    size_t begin = end;
    while (begin > 0 && IsLetter(name[begin - 1]))
        --begin;
    std::string word = name.substr(begin, end - begin);
    for (char& c : word)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    auto endsWith = [&word](const char* ending) {
        const size_t n = std::strlen(ending);
        return word.size() >= n && word.compare(word.size() - n, n, ending) == 0;
    };
    return endsWith("yl") || endsWith("ylidene") || endsWith("ylidyne") || endsWith("ylene") || word == "ion" ||
        word == "anion" || word == "cation";
}

// Anion words whose structure the words do not give.
// "sodium dimethylamide", "lithium dibutylamide": a metal word, then groups and an amide word with
// no acid among them. The amide word is an acid's; read so, the groups took the metal's place.
// The stored metal amides ("lithium diisopropylamide") are whole names, read before this.
void RefuseUnstatedAnionWords(const Segment& list)
{
    // "perborate", "percarbonate": peroxy anions whose structure the word does not state (the
    // lexicon holds the ones it knows whole, "persulfate"); read on, the bare anion was left.
    for (const LigandNode* n = list.first; n && n->next; n = n->next)
        if (((n->type == kTypePrefix && n->subtype == kSubPermult) || n->type == kTypePeracid) &&
            n->next->type == kTypeCounterion)
            nomNotBuilt("Segment::ConsolidateChunks for a per-anion word (\"per\" before an anion word)");
    // "glyceryl" is stored as the glycerol its esters are made of; with no anion word after it
    // that would give glycerol for the group word.
    for (const LigandNode* n = list.first; n; n = n->next)
        if (n->name == "glyceryl" && n->type == kTypeRoot && (!n->next || n->next->delimBefore != ' '))
            nomNotBuilt("Segment::ConsolidateChunks for the glyceryl group without the anion word of its ester");
    const LigandNode* metal = list.first;
    if (!metal || !metal->next || !metal->IsMetal() || metal->next->delimBefore != ' ')
        return;
    const LigandNode* last = metal->next;
    for (; last->next; last = last->next)
        if (last->type == kTypeAcid || last->type == kTypePart2acid || last->type == kTypeLoveracid ||
            (last != metal->next && last->delimBefore == ' '))
            return;
    if (last->name != "amide" || (last != metal->next && last->delimBefore == ' '))
        return;
    if (last == metal->next)
        nomNotBuilt("Segment::ConsolidateChunks for a metal amide (an amide anion after a metal)");
    nomNotBuilt("Segment::ConsolidateChunks for a metal amide (an amide anion with groups after a metal)");
}

void AppendCaution(std::string& message, const char* text)
{
    if (!message.empty())
        message += '\n';
    message += text;
}

}  // namespace

vrMolecule* nomManager::NameCleanedToMolecule(const std::string& name, std::string& message, bool cleanUp, bool verbose,
                                              bool lenient, bool* ambiguous)
{
    if (ambiguous)
        *ambiguous = false;
    TempSegment list(&lexicon);
    list.keptAnionHydrogens = mKeptAnionHydrogens;
    vrMolecule* result = nullptr;
    bool accepted = false;
    bool caught = true;
    // What stopped a name that threw nothing: parts left unjoined, or a structure with no layout.
    std::string stopped;
    try {
        {
            // An isotope descriptor in front ("(2h3)methanol") labels the compound after it, as a
            // label after the name does.
            const std::string placed = PlacePhaneParents(name);
            std::string rest;
            TempSegment labels(&lexicon);
            const bool descriptor = nomSplitIsotopeDescriptor(placed, lexicon, rest, labels);
            Segment parsed = ParseSegmentWithPossibleParens(descriptor ? rest.c_str() : placed.c_str(), 0, true, false);
            list.AppendSegment(parsed);
            list.AppendSegment(labels);
        }
        // Radicals the words themselves hold ("nitric oxide") are meant, whatever the ending; so
        // are the open ends of a group word that ends the name ("methoxy", "acetyl").
        int wordRadicals = 0;
        const LigandNode* lastWord = nullptr;
        for (const LigandNode* n = list.first; n; n = n->next) {
            wordRadicals += RadicalAtoms(n->mol);
            if (!n->IsUnknownOrOrdinal())
                lastWord = n;
        }
        // An anion word's sites are no group's open end ("ethylene sulfide" is no radical).
        const bool endsAsGroup = lastWord && lastWord->HasAttachOut() && lastWord->type != kTypeCounterion;
        list.FuseMultiChunks();
        list.NukeStopwords(!lenient);
        list.RecognizeNotThisVersion(!lenient);
        list.CheckComponentExacts();
        nomReadLabelledHydrogens(list);
        list.FindLongUnknowns();
        // A name written as a stored whole name is that entry before its words are read one by
        // one: alone they may fail ("peroxide" wants groups) or build something else.
        list.CheckExacts();
        RefuseUnstatedAnionWords(list);
        list.DoCompoundWith();
        list.ConsolidateChunks(false, true);
        list.MergeImplicitEsters();
        list.MergeStandaloneGroups();
        nomRefuseGroupWordsAfterTheirParent(list);
        list.MarkLeftoverRadicals();
        list.DoStereo(false);
        list.DoStereo(false);
        list.CheckExacts();
        list.PurgeHeldStereo();

        LigandNode* f = list.first;
        if (f && (f->IsRootLike() || f->type == kTypeInfix)) {
            f->Dekek();
            list.MaybeMergeIsotope(f, nullptr, false);
            f = list.first;
        }
        bool acceptable = f != nullptr;
        if (f && f->next) {
            // A count left before a whole word ("tridimethylamine"): no group of the word was
            // counted by it, and a bare "failure" would not say why.
            if (f->type == kTypePrefix && f->subtype == kSubPrefix && !f->next->next && f->next->IsRootLike())
                throw ChemNameExceptionVerbose(
                    "The count \"" + f->name + "\" before \"" + f->next->name + "\" has nothing to count", 1);
            if (f->next->next || f->next->type != kTypeSalt)
                acceptable = false;
            else
                throw ChemNameException(f->name + " " + f->next->name, 18);
        } else if (f) {
            if (f->multiplier != 1 || f->tildeMark || f->equalsMark || !(f->IsRootLike() || f->type == kTypeInfix) ||
                f->subtype == kSubOxime || f->subtype == kSubKetone ||
                (f->HasRootType() && (f->subtype == kSubDiacid || f->subtype == kSubPolyacid)))
                acceptable = false;
        }
        if (!acceptable) {
            for (const LigandNode* n = f; n && stopped.size() < 200; n = n->next)
                stopped += (stopped.empty() ? "'" : ", '") + n->name + "'";
            stopped = f && f->next ? "The name's parts were not joined into one structure: " + stopped
                                   : "The name's last part is no whole structure: " + stopped;
        }
        if (acceptable && cleanUp) {
            f->value = -1;
            nomLeaveUndescribedCentresOpen(*f);
            f->CleanMol(true, false);
            const int na = f->mol.GetNA();
            if (na >= 2) {
                const auto& p0 = f->mol.GetAtom(0)->GetPos();
                bool allOnOnePoint = true;
                for (int i = 1; i < na && allOnOnePoint; ++i) {
                    const auto& pi = f->mol.GetAtom(i)->GetPos();
                    allOnOnePoint = pi.x == p0.x && pi.y == p0.y;
                }
                if (allOnOnePoint) {
                    f->mol.Empty(true);
                    stopped = "The structure was read but could not be laid out in two dimensions";
                }
            }
        }
        // An atom carrying more bonds than its element allows (a neutral nitrogen with four bonds from
        // "N,N,N-trimethyl..." on an amine) is a structure no chemist meant: refuse it rather than
        // hand it over with a caution.
        if (acceptable && !f->mol.IsEmpty() && !f->ConfirmValences())
            throw ChemNameExceptionVerbose("Valence appears to be exceeded", 1);
        if (acceptable && HasNeutralRingIodine(*f))
            throw ChemNameExceptionVerbose("Uncharged iodine in a ring is not read", 1);
        if (acceptable && HasSulfanylOnAnAcidOxygen(*f))
            throw ChemNameExceptionVerbose("A sulfanyl group on an acid's oxygen (an O-S ester) is not read", 1);
        const int radicals = acceptable ? RadicalAtoms(f->mol) : 0;
        const bool radical = radicals > 0;
        // An unpaired electron no word holds is a group's open end that nothing took: unless the
        // name itself ends as a group or radical, the name was misread, and that structure is not
        // handed over.
        if (radicals > wordRadicals && !endsAsGroup && !EndsAsRadicalOrIon(name))
            throw ChemNameException("A radical the name does not name appears to be present", 0);
        if (acceptable && !f->mol.IsEmpty() && !list.stereo.empty() &&
            !DiscardedTermsMeetFixedConfiguration(f->mol, list.stereo))
            throw ChemNameException("Stereochemical terms contradict the configuration the name fixes", 0);
        if (acceptable && !f->mol.IsEmpty()) {
            if (ambiguous)
                *ambiguous = f->arbitraryChoice;
            result = new vrMolecule(f->mol);
            accepted = true;
            if (!list.stereo.empty()) {
                std::string terms;
                for (const StereoObj& d : list.stereo) {
                    if (!terms.empty())
                        terms += ", ";
                    terms += d.locant + d.descriptor;
                }
                message = "Caution: Stereochemical terms discarded: " + terms;
            }
            if (f->TotalCharge() != 0 && !NamesAnIon(name))
                AppendCaution(message, "Caution: A net charge appears to be present");
            if ((radical || OddStatedValenceAtoms(f->mol) > 0) && name.find("radical") == std::string::npos)
                AppendCaution(message, "Caution: A radical appears to be present");
        }
        caught = false;
    } catch (const ChemNameException& e) {
        message = e.ErrMsg();
    } catch (const ChemNameExceptionVerbose& e) {
        message = verbose ? e.ErrMsg() : "failure";
    } catch (const vrErr2& e) {
        message = verbose ? std::string("An unexpected error occurred in vr: ") + e.what() + ">" : "failure";
    } catch (const std::exception& e) {
        message = verbose ? std::string("An unexpected error occurred: ") + e.what() : "failure";
    } catch (...) {
        // Not a std::exception: it has no text to pass on.
        message = verbose ? "Crash" : "failure";
    }
    if (!accepted && !caught)
        message = verbose && !stopped.empty() ? stopped : "failure";
    return result;
}

int LCM(int a, int b)
{
    if (a == 0 || b == 0)
        return 0;
    const int larger = std::max(a, b);
    const int smaller = std::min(a, b);
    int sum = 0;
    do
        sum += larger;
    while (sum % smaller != 0);
    return sum;
}

void AdjustSetForDeletedMember(vrSet& set, int deleted)
{
    set.SetMem(deleted, false);
    set.ShiftBits(-1, deleted + 1);
}
