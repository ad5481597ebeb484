// Words that describe the sample rather than the structure ("95 wt %", "ca", a grade) are cut
// away before the passes; words for what cannot be drawn (mixtures, polymers, colours) say why.
#include "ChemNameException.h"
#include "nomLexicon.h"
#include "nomToken.h"

#include <cctype>
#include <cstdlib>
#include <string>

namespace {

constexpr int kStopwordFound = 19;

bool BeginsWithDigit(const std::string& s) { return !s.empty() && std::isdigit(static_cast<unsigned char>(s[0])); }

bool IsDigitOrdinal(const LigandNode* n) { return n && n->IsUnknownOrOrdinal() && BeginsWithDigit(n->name); }

bool IsPlainMultiplier(const LigandNode* n)
{
    return n && n->type == kTypePrefix && n->subtype != kSubPermult && n->subtype != kSubRingmult;
}

bool IsRootLikeOrAminoacid(const LigandNode* n) { return n && (n->IsRootLike() || n->subtype == kSubAminoacid); }

// A word that stands for part of the structure; whether a multiplier counts depends on the word
// after it.
bool IsStructureWord(const LigandNode* n, bool multiplierBeforeEnder)
{
    if (n->NumAtoms() > 1 || IsRootLikeOrAminoacid(n) || n->subtype == kSubRoot)
        return true;
    return IsPlainMultiplier(n) && n->next &&
        (n->next->type == kTypeSuffix || (multiplierBeforeEnder && n->next->type == kTypeEnderaminoacid));
}

// The words joined onto the one before w, collected into one text (they are deleted but the last).
std::string JoinedWordsBefore(Segment& list, LigandNode* w)
{
    std::string text;
    while (w->delimBefore == 'a' && w->prev && w->prev->prev && w->prev->delimBefore == 'a' &&
           w->prev->prev->type != kTypeInfix) {
        LigandNode* b = w->prev->prev;
        text = b->name + text;
        list.DeleteNode(b, false);
    }
    return text + (w->prev ? w->prev->name : std::string()) + w->name;
}

bool ElementSymbolLike(const std::string& text)
{
    if (text.empty() || text.size() > 3)
        return false;
    static const char* const kSymbols[] = {"H",  "He", "Li", "Be", "B",  "C",  "N",  "O",  "F",  "Ne", "Na", "Mg",
                                           "Al", "Si", "P",  "S",  "Cl", "Ar", "K",  "Ca", "Fe", "Cu", "Zn", "Br",
                                           "Ag", "Sn", "I",  "Pt", "Au", "Hg", "Pb", "Ni", "Co", "Mn", "Cr"};
    std::string s = text;
    s[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(s[0])));
    for (const char* e : kSymbols)
        if (s == e)
            return true;
    return false;
}

}  // namespace

void Segment::NukeStopwords(bool strict)
{
    LigandNode* w = first ? first->next : nullptr;
    while (w) {
        const bool freeWord = w->type == kTypeStopword &&
            (w->delimBefore != 'a' || (w->prev && w->prev->type == kTypeInfix)) && w->subtype != kSubPercent &&
            w->subtype != kSubIng && w->subtype != kSubGrade;
        if (freeWord) {
            LigandNode* after = w->next;
            const bool closed = !after || after->delimBefore != 'a' || IsDigitOrdinal(after) ||
                after->type == kTypeRoman || after->subtype == kSubNamedcharge || after->type == kTypeStopword;
            if (closed) {
                if (strict)
                    throw ChemNameException(w->name, kStopwordFound);
                if (w->subtype == kSubToend) {
                    TempSegment tail(lexicon);
                    Segment rest = SplitSegment(w);
                    tail.AppendSegment(rest);
                    DeleteNode(w, true);
                    return;
                }
                // Any other free word describes the sample and goes.
                DeleteNode(w, true);
                w = after;
                continue;
            }
        }
        if (w->type != kTypeStopword) {
            w = w->next;
            continue;
        }
        if (w->subtype == kSubPercent) {
            if (strict)
                throw ChemNameException(w->name, kStopwordFound);
            LigandNode* b = w->prev;
            if (b && (b->name == "wt" || b->name == "vol")) {
                DeleteNode(b, false);
            } else if (b && b->name == "v" && b->prev && b->prev->name == "w") {
                DeleteNode(b->prev, false);
                DeleteNode(b, false);
            }
            if (w->prev && w->prev->name == "+")
                DeleteNode(w->prev, false);
            for (int numbers = 0; w->prev && w->prev != first; ++numbers) {
                b = w->prev;
                const std::string& t = b->name;
                const bool number = !IsRootLikeOrAminoacid(b) && !t.empty() &&
                    (std::isdigit(static_cast<unsigned char>(t[0])) || t[0] == '<' || t[0] == '>');
                const bool isotopeMass =
                    numbers > 0 && number && std::atoi(t.c_str()) <= 69 && b->prev && b->prev->type == kTypeIsotope;
                if (!number || isotopeMass) {
                    if (t == "ca")
                        DeleteNode(b, false);
                    break;
                }
                DeleteNode(b, false);
            }
            if (w->prev && w->prev->name == "in" && w->prev->prev && w->prev->prev->name == "m") {
                DeleteNode(w->prev->prev, false);
                DeleteNode(w->prev, false);
            } else if (w->name == "%" && w->prev && w->prev != first && w->prev->delimBefore == ' ' &&
                       w->prev->subtype != kSubClosed && ElementSymbolLike(w->prev->name)) {
                DeleteNode(w->prev, false);
            }
            if (w->prev && w->prev != first && w->prev->name == "with")
                DeleteNode(w->prev, false);
            w->subtype = kSubToend;
            w->delimBefore = ' ';
            if (w->next)
                w->next->delimBefore = ' ';
            continue;
        }
        if (w->subtype == kSubIng || w->subtype == kSubGrade) {
            bool structure = false;
            for (LigandNode* b = w->prev; b && !structure; b = b->prev)
                structure = IsStructureWord(b, w->subtype == kSubIng);
            if (!structure) {
                w = w->next;
                continue;
            }
            if (w->subtype == kSubIng) {
                const std::string text = JoinedWordsBefore(*this, w);
                if (strict)
                    throw ChemNameException(text, kStopwordFound);
                if (w->prev && w->prev != first)
                    DeleteNode(w->prev, false);
            } else {
                while (
                    w->prev && w->prev != first &&
                    (w->prev->IsUnknownOrOrdinal() || w->prev->type == kTypeStopword || w->prev->type == kTypeRoman)) {
                    const std::string text = JoinedWordsBefore(*this, w);
                    if (strict)
                        throw ChemNameException(text, kStopwordFound);
                    DeleteNode(w->prev, false);
                }
            }
            w->subtype = kSubToend;
            w->delimBefore = ' ';
            continue;
        }
        w = w->next;
    }
}

void Segment::RecognizeNotThisVersion(bool strict)
{
    for (const LigandNode* n = first; n; n = n->next)
        if (n->type == kTypeNotthisversion && n->subtype == kSubFamily)
            throw ChemNameException(n->name, 18);
    for (const LigandNode* n = first; n; n = n->next) {
        if (n->type == kTypeNothandled && !strict)
            throw ChemNameExceptionVerbose(n->name, 3);
        if (n->type != kTypeNotthisversion && !(strict && n->type == kTypeNothandled))
            continue;
        if (n->subtype == kSubColor && n->delimBefore == 'a' && n->name.size() < 4)
            throw ChemNameException(std::string(), 20);
        int code = 4;
        switch (n->subtype) {
        case kSubMacromolecule:
            code = 5;
            break;
        case kSubMixture:
            code = 6;
            break;
        case kSubBulksolid:
            code = 7;
            break;
        case kSubColor:
            code = 10;
            break;
        case kSubInorgcomplex:
            code = 13;
            break;
        case kSubIsotope:
            code = 14;
            break;
        case kSubPolymer:
            code = 11;
            break;
        case kSubHemi:
            code = 15;
            break;
        case kSubFullerene:
            code = 16;
            break;
        case kSubEquipment:
            code = 8;
            break;
        case kSubBiological:
            code = 9;
            break;
        case kSubFamily:
            code = 18;
            break;
        default:
            break;
        }
        throw ChemNameException(n->name, code);
    }
}
