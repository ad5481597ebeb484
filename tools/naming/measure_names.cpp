// Names every SMILES of a file through the naming engine with the program's time limits, reads
// each name back through the name reader, and writes one tab-separated line per molecule:
// number, SMILES, "named" or "refused", the name or the refusal text, the read-back SMILES
// (empty when the reader gives none), the reader's message and the naming time in microseconds.
// tools/naming/summarize_names.py turns the lines into figures.
//
//   measure_names <lexicon.dat> <file.smi> > names.tsv
//
// With --read, each line of the file is a name instead, and the line written holds the name, the
// SMILES the reader makes of it (empty when it makes none) and the reader's message; with
// --read-verbose the message of a refusal names the step that gave up.
//
//   measure_names <lexicon.dat> --read|--read-verbose <names.txt>
//
// With --layout, each molecule is first given the 2D coordinates the program lays out for a
// SMILES it opens, so that the engine sees what it sees in the program: every double bond drawn
// with a geometry. A molecule whose layout failed (the program would show it as it came, or as
// far as the layout got) is still named, and its line says so at the head of the message field:
// "layout failed", with the layout's error text where it gave one.
//
//   measure_names <lexicon.dat> --layout <file.smi> > names.tsv
//
// With --drawn, each molecule takes the program's own road from a SMILES file to a name: the
// line is read as the program reads a SMILES file into a document, laid out as the page lays out
// atoms read without positions (keeping the line's stereo parities), saved as a ZVX document and
// opened again, and named from the drawing alone (coordinates, wedges, hashes and wavy bonds), as
// the page keeps no stored parity. A line the program cannot read is "unread". The message field
// begins "drawn as " and the SMILES of what the drawing shows; a layout failure is noted after it.
//
//   measure_names <lexicon.dat> --drawn <file.smi> > names.tsv

#include "NameToStruct.h"
#include "SdgStyles.h"
#include "VrMoleculeToZvx.h"
#include "ZVXBond.h"
#include "ZVXDataSink.h"
#include "ZVXDataSource.h"
#include "ZVXDocument.h"
#include "ZVXDocumentStorage.h"
#include "ZVXNode.h"
#include "ZvxToVrMolecule.h"
#include "ffReadAnyFile.h"
#include "sdgCleanUp.h"
#include "sdgModes.h"
#include "sn.h"

#include "vrBond.h"
#include "vrErr.h"
#include "vrMolToSmiles.h"
#include "vrMolecule.h"
#include "vrPeriodicTable.h"
#include "vrSet.h"
#include "vrSmilesTestSupport.h"
#include "vrStartup.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>

namespace {

std::string WithoutMarkup(std::string name)
{
    // A Symbol-font letter is the Greek letter the program shows: l the lambda of a bonding
    // number, a, b, g, d, e the letters of locants and residue words, p and t histidine's ring
    // nitrogens'.
    for (const auto& [latin, greek] : {std::pair<const char*, const char*>{"l", "\xce\xbb"},
                                       {"a", "\xce\xb1"},
                                       {"b", "\xce\xb2"},
                                       {"g", "\xce\xb3"},
                                       {"d", "\xce\xb4"},
                                       {"e", "\xce\xb5"},
                                       {"p", "\xcf\x80"},
                                       {"t", "\xcf\x84"}})
        for (const std::string letter = std::string("<font face=\"Symbol\">") + latin + "</font>";
             name.find(letter) != std::string::npos;)
            name.replace(name.find(letter), letter.size(), greek);
    for (const char* tag : {"<i>", "</i>", "<sup>", "</sup>", "<sub>", "</sub>"})
        for (size_t at = name.find(tag); at != std::string::npos; at = name.find(tag))
            name.erase(at, std::string(tag).size());
    return name;
}

std::string OneLine(std::string text)
{
    for (char& c : text)
        if (c == '\t' || c == '\n' || c == '\r')
            c = ' ';
    return text;
}

// Every stored stereo parity of the tree's nodes and bonds goes, as the page's own writer keeps
// none: what stays is the drawing.
void DropStoredParities(ZVXObject* object)
{
    for (const auto& [tag, child] : object->Children()) {
        if (auto* node = dynamic_cast<ZVXNode*>(child); node != nullptr && node->NodeType == kZVXNodeType_Element &&
            node->Geometry == kZVXAtomGeometry_Tetrahedral) {
            node->BondOrdering.reset();
            node->Geometry = kZVXAtomGeometry_Unknown;
        } else if (auto* bond = dynamic_cast<ZVXBond*>(child)) {
            bond->BondCircularOrdering.reset();
        }
        DropStoredParities(child);
    }
}

void DropStereoCodes(vrMolecule& mol)
{
    for (int a = 0; a < mol.GetNA(); ++a)
        mol.GetAtom(a)->GetFlags().SetStereoNG(0);
    for (int b = 0; b < mol.GetNB(); ++b)
        mol.GetBond(b)->GetFlags().SetStereoNG(0);
    mol.Modified();
}

// The molecule of a document as the program reads one; null, with `missing` as the reason, when
// the document holds none (or is none).
std::unique_ptr<vrMolecule> MoleculeOfTree(const ZVXDocument* tree, const char* missing, std::string& reason)
{
    vrErr* error = nullptr;
    std::unique_ptr<vrMoleculeOrReaction> read(
        tree ? ZvxToVrMolecule(tree, nullptr, nullptr, ZvxToVrOptions::kLenient | ZvxToVrOptions::kNoCleanup, nullptr,
                               &error)
             : nullptr);
    delete error;
    if (!read || read->IsRxn()) {
        if (reason.empty())
            reason = missing;
        return nullptr;
    }
    return std::unique_ptr<vrMolecule>(static_cast<vrMolecule*>(read.release()));
}

// The program's road from a line of a SMILES file to the molecule its name command sees; null
// (with the reason) when the program could not read the line. A failed layout is noted in
// layoutNote, and the molecule is named as far as the layout got.
std::unique_ptr<vrMolecule> DrawnMolecule(const std::string& smiles, std::string& reason, std::string& layoutNote)
{
    // Read as a SMILES file's line is read into a document.
    static const std::vector<std::string> kSMILESOnly = {"chemical/x-daylight-smiles"};
    std::istringstream line(smiles);
    std::unique_ptr<ZVXObject> read;
    ffReadAnyFile(&line, kSMILESOnly.front(), kSMILESOnly, read, 0, &reason);
    const auto* tree = dynamic_cast<const ZVXDocument*>(read.get());
    std::unique_ptr<vrMolecule> mol =
        MoleculeOfTree(tree, tree ? "the document holds no molecule" : "not a SMILES", reason);
    if (!mol)
        return nullptr;

    // Laid out as the page lays out atoms read without positions: with the line's parities, at
    // the page's bond length and chain angle. A double bond keeps its "either" mark only where
    // the document gave it one.
    std::vector<bool> either(static_cast<size_t>(mol->GetNB()));
    for (int b = 0; b < mol->GetNB(); ++b)
        either[static_cast<size_t>(b)] = mol->GetBond(b)->GetGStereo() == vrGStereo::Either;
    if (mol->GetNA() > 1) {
        vrSet atoms(mol->GetNA());
        for (int a = 0; a < mol->GetNA(); ++a)
            atoms.SetMem(a);
        vrSet bonds(mol->GetNB());
        for (int b = 0; b < mol->GetNB(); ++b)
            bonds.SetMem(b);
        SdgStyles styles;
        styles.chainAngleDeg = 120;
        styles.dbPlacements.assign(static_cast<size_t>(mol->GetNB()), SdgStyles::kNoSide);
        sdgException error(sdgException::kNoError, "");
        if (!SDG_CleanUp(mol.get(), kN2S, mol->GetNB() > 0 ? &atoms : nullptr, mol->GetNB() > 0 ? &bonds : nullptr, 600,
                         &styles, nullptr, &error))
            layoutNote =
                error.type == sdgException::kNoError ? "layout failed" : "layout failed: " + OneLine(error.what());
    }
    for (int b = 0; b < mol->GetNB() && b < static_cast<int>(either.size()); ++b) {
        vrBond* bond = mol->GetBond(b);
        if (bond->GetCode() == vrBondCodes::Double && bond->GetGStereo() == vrGStereo::Either &&
            !either[static_cast<size_t>(b)])
            bond->SetGStereo(vrGStereo::NoStereo);
    }
    DropStereoCodes(*mol);

    // Saved as a ZVX document and opened again.
    std::unique_ptr<ZVXDocument> drawn = VrMoleculeToZvx(*mol, nullptr, nullptr, nullptr, 0, false, nullptr, nullptr);
    if (!drawn) {
        reason = "the drawing could not be written";
        return nullptr;
    }
    DropStoredParities(drawn.get());
    std::stringstream file;
    ZVXostream sink(file);
    ZVXWriteDocToStorage(drawn.get(), sink);
    ZVXistream source(file);
    const std::unique_ptr<ZVXDocument> opened = ZVXReadDocFromStorage(source, false);
    std::unique_ptr<vrMolecule> onPage = MoleculeOfTree(
        opened.get(), opened ? "the opened document holds no molecule" : "the saved document could not be opened",
        reason);
    if (!onPage)
        return nullptr;
    DropStereoCodes(*onPage);
    return onPage;
}

}  // namespace

int main(int argc, char** argv)
{
    const bool verbose = argc == 4 && std::string(argv[2]) == "--read-verbose";
    const bool readNames = argc == 4 && (std::string(argv[2]) == "--read" || verbose);
    const bool layout = argc == 4 && std::string(argv[2]) == "--layout";
    const bool drawnRoad = argc == 4 && std::string(argv[2]) == "--drawn";
    if (argc != 3 && !readNames && !layout && !drawnRoad) {
        std::cerr << "usage: measure_names <lexicon.dat> [--layout|--drawn] <file.smi> | measure_names <lexicon.dat> "
                     "--read|--read-verbose <names.txt>\n";
        return 2;
    }
    vrEnsureElementTable();
    vrInstallCoreServices();
    // The program's own time limits for queries and for one naming run.
    if (!StructureToName_Initialize(100, 1000)) {
        std::cerr << "the naming engine does not start\n";
        return 1;
    }
    NameToStruct reader;
    if (!reader.LoadLexiconFromBinaryFile(argv[1])) {
        std::cerr << "cannot load the lexicon " << argv[1] << "\n";
        return 1;
    }
    std::ifstream in(argv[argc - 1]);
    if (!in) {
        std::cerr << "cannot read " << argv[argc - 1] << "\n";
        return 1;
    }
    std::string line;
    if (readNames) {
        while (std::getline(in, line)) {
            std::string cleaned, message;
            bool ambiguous = false;
            std::unique_ptr<vrMolecule> read(
                reader.NameToMolecule(line, cleaned, message, true, verbose, false, &ambiguous));
            std::cout << line << '\t' << (read ? vrGetSmilesForMolecule_Priv(read.get(), nullptr, 0) : "") << '\t'
                      << OneLine(message) << '\n';
        }
        return 0;
    }
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        std::istringstream fields(line);
        std::string smiles;
        fields >> smiles;
        if (smiles.empty())
            continue;
        std::unique_ptr<vrMolecule> mol;
        std::string layoutNote;
        try {
            if (drawnRoad) {
                std::string reason;
                mol = DrawnMolecule(smiles, reason, layoutNote);
                if (!mol)
                    throw std::runtime_error(reason);
                // What the drawing shows, to tell a drawing that lost or gained stereo from a
                // name that reads the drawing wrong.
                const std::string drawn = "drawn as " + vrGetSmilesForMolecule_Priv(mol.get(), nullptr, 0);
                layoutNote = layoutNote.empty() ? drawn : drawn + "; " + layoutNote;
            } else {
                mol = vrMoleculeFromSmiles(smiles);
            }
        } catch (const std::exception& e) {
            std::cout << number << '\t' << smiles << "\tunread\t" << OneLine(e.what()) << "\t\t\t0\n";
            continue;
        }
        if (layout && mol->GetNA() > 1) {
            sdgException error(sdgException::kNoError, "");
            if (!SDG_CleanUp(mol.get(), kDeNovo, nullptr, nullptr, 0, nullptr, nullptr, &error))
                layoutNote =
                    error.type == sdgException::kNoError ? "layout failed" : "layout failed: " + OneLine(error.what());
        }
        // The note goes before the reader's message, which it does not replace.
        auto withLayoutNote = [&layoutNote](const std::string& message) {
            return layoutNote.empty() ? message : message.empty() ? layoutNote : layoutNote + "; " + message;
        };
        const auto start = std::chrono::steady_clock::now();
        const std::string name = StructureToName_GetName(*mol);
        const auto micros =
            std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start).count();
        if (name.empty() || name.front() == '%') {
            std::cout << number << '\t' << smiles << "\trefused\t" << OneLine(name) << "\t\t" << withLayoutNote("")
                      << '\t' << micros << '\n';
            continue;
        }
        const std::string plain = WithoutMarkup(name);
        std::string cleaned, message, back;
        bool ambiguous = false;
        std::unique_ptr<vrMolecule> read;
        try {
            read.reset(reader.NameToMolecule(plain, cleaned, message, true, false, false, &ambiguous));
            if (read)
                back = vrGetSmilesForMolecule_Priv(read.get(), nullptr, 0);
        } catch (const std::exception& e) {
            message = e.what();
        }
        std::cout << number << '\t' << smiles << "\tnamed\t" << OneLine(plain) << '\t' << back << '\t'
                  << withLayoutNote(OneLine(message)) << '\t' << micros << '\n';
    }
    StructureToName_Dispose();
    return 0;
}
