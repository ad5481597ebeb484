// The lexicon file and its loader.
#include "nomLexicon.h"
#include "nomManager.h"
#include "vrPeriodicTable.h"

#include "vrAtom.h"
#include "vrBond.h"

#include <exception>
#include <istream>
#include <memory>
#include <vector>

namespace {

int ReadByte(std::istream& in)
{
    const int c = in.get();
    return c == std::char_traits<char>::eof() ? 0 : c;
}

signed char ReadSigned(std::istream& in) { return static_cast<signed char>(ReadByte(in)); }

// A count: a negative one (which a sound file never holds) counts as none.
int ReadCount(std::istream& in)
{
    const int n = ReadLexiconNumber(in);
    return n < 0 ? 0 : n;
}

void Skip(std::istream& in, long long bytes)
{
    if (bytes > 0)
        in.ignore(static_cast<std::streamsize>(bytes));
}

void ReadAttachList(std::istream& in, BondOrderMap& list, bool full)
{
    const int count = ReadByte(in) & 0x7F;
    if (!full) {
        Skip(in, 2LL * count);
        return;
    }
    for (int i = 0; i < count && in; ++i) {
        const int atom = ReadSigned(in);
        const int order = ReadSigned(in);
        list.AddAttachment(atom, static_cast<short>(order), false);
    }
}

bool ValidAtom(const nomToken& token, int atom) { return atom >= 0 && atom < token.mol.GetNA(); }

// Fills the root-atom and functional-group sets of a token read in full.
void AdjustRootAtoms(nomToken& token)
{
    const int n = token.mol.GetNA();
    token.rootAtoms = vrSet();
    token.functionalGroupAtoms = vrSet();
    for (int i = 0; i < n; ++i)
        token.rootAtoms.SetMem(i);
    if (token.subtype == kSubDiacid || token.subtype == kSubPolyacid || token.type == kTypeLoveracid) {
        for (const auto& pair : token.attachIn) {
            if (pair.first < 0)
                continue;
            token.rootAtoms.SetMem(pair.first, false);
            token.functionalGroupAtoms.SetMem(pair.first);
        }
    }
    if (n < 2)
        return;
    // Numbered marker locants; the numbering stops at its first gap.
    for (int i = 1; i < n; ++i) {
        const auto it = token.locants.find("+fg" + std::to_string(i));
        if (it == token.locants.end())
            break;
        if (it->second < 0)
            continue;
        token.rootAtoms.SetMem(it->second, false);
        token.functionalGroupAtoms.SetMem(it->second);
    }
    for (int i = 1; i < n; ++i) {
        const auto it = token.locants.find("-root" + std::to_string(i));
        if (it == token.locants.end())
            break;
        if (it->second >= 0)
            token.rootAtoms.SetMem(it->second, false);
    }
}

}  // namespace

int ReadLexiconNumber(std::istream& in)
{
    const int low = ReadByte(in);
    const int high = ReadByte(in);
    const int number = low | (high << 8);
    return (number & 0x0800) ? 2048 - number : number;
}

std::string ReadLexiconString(std::istream& in)
{
    const int length = ReadByte(in) & 0x7F;
    std::string text;
    text.reserve(static_cast<size_t>(length));
    bool ended = false;
    for (int i = 0; i < length && in; ++i) {
        const int c = in.get();
        if (c == std::char_traits<char>::eof())
            break;
        if (c == 0)
            ended = true;
        if (!ended)
            text += static_cast<char>(c);
    }
    return text;
}

void ReadLexiconToken(std::istream& in, nomToken& token, bool full)
{
    if (!full)
        token.lexiconPos = in.tellg();
    token.name = ReadLexiconString(in);
    token.type = static_cast<nomTokenType>(ReadByte(in));
    token.subtype = static_cast<nomTokenSubtype>(ReadByte(in));
    token.value = ReadLexiconNumber(in);

    const int locantCount = ReadByte(in);
    for (int i = 0; i < locantCount && in; ++i) {
        const std::string text = ReadLexiconString(in);
        const int atom = ReadSigned(in);
        if (text == "~")
            token.tildeMark = true;
        else if (text == "=")
            token.equalsMark = true;
        else if (text == "Ane")
            token.aneMark = true;
        else if (text == "Ine")
            token.ineMark = true;
        else
            token.locants.emplace(text, atom);
    }

    if (full) {
        token.attachIn.clear();
        token.attachOut.clear();
        token.mol.Empty();
    }
    ReadAttachList(in, token.attachIn, full);
    ReadAttachList(in, token.attachOut, full);

    const int atomCount = ReadSigned(in);
    const bool build = full || atomCount <= 0;
    if (build) {
        for (int i = 0; i < atomCount && in; ++i)
            token.mol.AddAtom(vrMolecule::MakeAtom(ReadSigned(in), 0.0, 0.0, 0.0));
    } else {
        Skip(in, atomCount);
    }

    const int charges = ReadCount(in);
    const int isotopes = ReadCount(in);
    const int atomStereo = ReadCount(in);
    const int radicals = ReadCount(in);
    const int valences = ReadCount(in);
    if (!build) {
        Skip(in, 3LL * (charges + isotopes + valences) + 2LL * (atomStereo + radicals));
        Skip(in, 3LL * ReadCount(in));
        Skip(in, 2LL * ReadCount(in));
        token.loaded = false;
        return;
    }

    // Records naming an atom or bond outside the table are read and ignored.
    for (int i = 0; i < charges && in; ++i) {
        const int atom = ReadSigned(in);
        const int charge = ReadLexiconNumber(in);
        if (ValidAtom(token, atom))
            token.mol.GetAtom(atom)->SetCharge(charge);
    }
    for (int i = 0; i < isotopes && in; ++i) {
        const int atom = ReadSigned(in);
        const int mass = ReadLexiconNumber(in);
        if (ValidAtom(token, atom))
            token.mol.GetAtom(atom)->SetMassNumber(mass);
    }
    for (int i = 0; i < atomStereo && in; ++i) {
        const int atom = ReadSigned(in);
        const char mark = static_cast<char>(ReadByte(in));
        if (ValidAtom(token, atom))
            token.mol.GetAtom(atom)->GetFlags().SetStereoNG(mark == '1' ? vrStereoCodesNG::P1 : vrStereoCodesNG::P2);
    }
    for (int i = 0; i < radicals && in; ++i) {
        const int atom = ReadSigned(in);
        const char mark = static_cast<char>(ReadByte(in));
        if (!ValidAtom(token, atom))
            continue;
        if (mark == '1')
            token.mol.GetAtom(atom)->SetRadical(vrRadical::Singlet);
        else if (mark == '2')
            token.mol.GetAtom(atom)->SetRadical(vrRadical::Doublet);
        else if (mark == '3')
            token.mol.GetAtom(atom)->SetRadical(vrRadical::Triplet);
    }
    for (int i = 0; i < valences && in; ++i) {
        const int atom = ReadSigned(in);
        const int valence = ReadLexiconNumber(in);
        if (ValidAtom(token, atom))
            token.mol.GetAtom(atom)->SetValenceOverride(valence == 0 ? 0 : valence + 1);
    }
    const int bonds = ReadCount(in);
    for (int i = 0; i < bonds && in; ++i) {
        const int a1 = ReadSigned(in);
        const int a2 = ReadSigned(in);
        const int order = ReadSigned(in);
        if (ValidAtom(token, a1) && ValidAtom(token, a2) && a1 != a2)
            token.mol.AddBond(vrMolecule::MakeBond(a1, a2, order));
    }
    const int bondStereo = ReadCount(in);
    for (int i = 0; i < bondStereo && in; ++i) {
        const int bond = ReadSigned(in);
        const char mark = static_cast<char>(ReadByte(in));
        if (bond >= 0 && bond < token.mol.GetNB())
            token.mol.GetBond(bond)->GetFlags().SetStereoNG(mark == '1' ? vrStereoCodesNG::P1 : vrStereoCodesNG::P2);
    }
    token.mol.Modified();
    token.loaded = full;
    if (full)
        AdjustRootAtoms(token);
}

Lexicon::Lexicon() = default;

Lexicon::~Lexicon() { Unload(); }

void Lexicon::Insert(std::unique_ptr<nomToken> token)
{
    const std::string key = token->name;
    tokens.emplace_hint(tokens.upper_bound(key), key, std::move(token));
}

void Lexicon::Unload() { tokens.clear(); }

void Lexicon::LoadSingleMolecule(nomToken& token)
{
    if (token.lexiconPos == std::streampos(std::streamoff(-1)) || !file.is_open())
        return;
    file.clear();
    file.seekg(token.lexiconPos);
    ReadLexiconToken(file, token, true);
    AdjustRootAtoms(token);
}

namespace {

// The lexicon holds the sulfur word of a chalcogen link ("diethyl sulfide") but not its selenium
// and tellurium forms ("diethyl selenide", "triphenylphosphane telluride"): each is the sulfur
// word's reading with the element changed.
void AddHeavyChalcogenides(Lexicon& lexicon)
{
    static const struct {
        const char* word;
        int element;
    } kWords[] = {{"selenide", 34}, {"telluride", 52}};
    for (const auto& w : kWords) {
        if (lexicon.IsKey(w.word))
            continue;
        std::vector<std::unique_ptr<nomToken>> made;
        const auto range = lexicon.tokens.equal_range("sulfide");
        for (auto it = range.first; it != range.second; ++it) {
            nomToken& sulfur = *it->second;
            if (!sulfur.loaded)
                lexicon.LoadSingleMolecule(sulfur);
            auto token = std::make_unique<nomToken>(sulfur);
            token->name = w.word;
            token->lexiconPos = std::streampos(std::streamoff(-1));
            token->loaded = true;
            for (int a = 0; a < token->mol.GetNA(); ++a)
                if (token->mol.GetAtom(a)->GetElement() == 16)
                    token->mol.GetAtom(a)->SetElement(w.element);
            token->mol.Modified();
            made.push_back(std::move(token));
        }
        for (auto& token : made)
            lexicon.Insert(std::move(token));
    }
}

}  // namespace

// Element locants and valences read the element table, which may not be loaded yet.
nomManager::nomManager() { vrEnsureElementTable(); }

nomManager::~nomManager()
{
    typos.clear();
    typoLikeStrings.clear();
}

bool nomManager::LoadLexiconFromBinaryFile(const char* path)
{
    // A second lexicon would take the file from under the first one's lazy reads.
    if (!path || lexicon.file.is_open()) {
        lexiconError = path ? "A lexicon is already loaded" : "No lexicon file was given";
        return false;
    }
    lexiconError.clear();
    lexicon.file.open(path, std::ios::in | std::ios::binary);
    if (lexicon.file.fail()) {
        lexicon.file.close();
        lexicon.file.clear();
        lexiconError = std::string("The lexicon file cannot be opened: ") + path;
        return false;
    }
    lexicon.Unload();
    // Nothing of a bad file stays: a part-read lexicon would misread names without saying so.
    auto fail = [&](std::string why) {
        lexicon.Unload();
        typos.clear();
        typoLikeStrings.clear();
        lexicon.file.close();
        lexicon.file.clear();
        lexiconError = std::move(why) + ": " + path;
        return false;
    };
    try {
        std::istream& in = lexicon.file;
        long long count = 0;
        in >> count;
        if (!in || count < 0)
            return fail("The lexicon file does not start with its record count");
        in.get();
        for (long long i = 0; i < count; ++i) {
            if (!in || in.peek() == std::char_traits<char>::eof())
                return fail("The lexicon file is cut short after " + std::to_string(i) + " of its " +
                            std::to_string(count) + " records");
            auto token = std::make_unique<nomToken>("name", kTypeUnknown, kSubUnknown);
            ReadLexiconToken(in, *token, false);
            if (!in)
                return fail("The lexicon file is cut short inside record " + std::to_string(i + 1) + " of its " +
                            std::to_string(count));
            lexicon.Insert(std::move(token));
        }
        const int pairs = ReadCount(in);
        auto* map = &typos;
        for (int i = 0; i < pairs && in; ++i) {
            const std::string key = ReadLexiconString(in);
            const std::string replacement = ReadLexiconString(in);
            if (key == "DIVIDER")
                map = &typoLikeStrings;
            else
                map->emplace(key, replacement);
        }
        if (!in)
            return fail("The lexicon file is cut short in its typo corrections");
        AddHeavyChalcogenides(lexicon);
    } catch (const std::exception& e) {
        return fail(std::string("The lexicon file cannot be read (") + e.what() + ")");
    }
    return true;
}
