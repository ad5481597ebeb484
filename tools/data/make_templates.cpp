// Writes the template documents that ship in the data tree's Templates folder: the common rings
// and the common groups, one template per page. The program draws them itself: it runs its own
// start-up headless (as `tolvarine --headless` does), opens each structure as a SMILES line
// through its open road (its own layout draws it; aromatic rings are given in a Kekulé form, so
// that they are drawn with alternating bonds as a chemist draws them), gathers the drawings as the pages of one
// template document and saves that through its own writer. Each written file is opened again
// through the program and its templates counted.
//
// Run by hand after a build, from the top of the checkout:
//   cmake --build --preset default --target make_templates
//   build/default/bin/make_templates data/share/tolvarine/SpecialPurpose/Templates
#include "AppGlobals.h"
#include "AppStartup.h"
#include "CommandStash.h"
#include "CwFile.h"
#include "Document.h"
#include "Page.h"
#include "ZVAtom.h"
#include "ZVXReader.h"
#include "ZVXWriter.h"
#include "ZvSelection.h"
#include "ZvServices.h"
#include "ZvViewService.h"

#include "compatAlerts.h"
#include "compatDataTree.h"
#include "compatEvents.h"
#include "compatPlatform.h"
#include "compatResources.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Entry {
    const char* smiles;
    const char* name;
};

struct TemplateFile {
    const char* file;
    int columns;
    std::vector<Entry> entries;
};

const std::vector<TemplateFile>& Files()
{
    static const std::vector<TemplateFile> files = {
        {"Rings.zwp",
         4,
         {{"C1CC1", "cyclopropane"},
          {"C1CCC1", "cyclobutane"},
          {"C1CCCC1", "cyclopentane"},
          {"C1CCCCC1", "cyclohexane"},
          {"C1CCCCCC1", "cycloheptane"},
          {"C1CCCCCCC1", "cyclooctane"},
          {"C1=CC=CC=C1", "benzene"},
          {"C1=CC=C2C=CC=CC2=C1", "naphthalene"},
          {"C1=CC=NC=C1", "pyridine"},
          {"C1=COC=C1", "furan"},
          {"C1=CSC=C1", "thiophene"},
          {"C1=CNC=C1", "pyrrole"}}},
        {"Groups.zwp",
         4,
         {{"CC(=O)O", "carboxylic acid"},
          {"CC(=O)OC", "methyl ester"},
          {"CC(N)=O", "amide"},
          {"CC=O", "aldehyde"},
          {"CC(C)=O", "ketone"},
          {"C[N+](=O)[O-]", "nitro"},
          {"CS(=O)(=O)O", "sulfonic acid"},
          {"CC#N", "nitrile"},
          {"CC(C)(C)C", "tert-butyl"},
          {"CC(C)C", "isopropyl"},
          {"COC", "ether"},
          {"CN(C)C", "tertiary amine"}}},
    };
    return files;
}

// Sends the command to the application's own handler, as a menu item does.
void RunCommand(CommandNumber command)
{
    compat::Event event;
    event.eventClass = kEventClassCommand;
    event.kind = kEventCommandProcess;
    event.command = command;
    AppEventHandler(nullptr, event);
    compat::ProcessPendingEvents();
}

// Opens the file through the program's open road, as one named on the command line.
Document* OpenThroughProgram(const fs::path& path)
{
    CwFile file;
    file.SetFullPathName(path.string());
    Document* document = nullptr;
    if (file.TestExist() != 0 || ZvServices::View()->App_OpenDocument(&document, &file, 0, 0) != 0)
        return nullptr;
    compat::ProcessPendingEvents();
    return document;
}

int CountAtoms(const Page* page)
{
    int atoms = 0;
    for (ZVObject* object : page->GetObjects())
        atoms += dynamic_cast<ZVAtom*>(object) != nullptr;
    return atoms;
}

// The template document of the entries: the drawing of each on a page of its own.
bool MakeTemplateFile(const TemplateFile& wanted, const fs::path& scratch, const fs::path& out)
{
    std::vector<std::string> drawings;
    std::vector<int> atomCounts;
    for (const Entry& entry : wanted.entries) {
        const fs::path line = scratch / (std::string(entry.name) + ".smi");
        std::ofstream(line) << entry.smiles << " " << entry.name << "\n";
        Document* drawn = OpenThroughProgram(line);
        if (!drawn) {
            std::cerr << "make_templates: " << entry.smiles << " did not open\n";
            return false;
        }
        std::ostringstream zvx;
        if (WriteZVX(drawn->GetMainPage()->AllObjects(), zvx, kZVXWriteDocument) != 0) {
            std::cerr << "make_templates: " << entry.name << " was not written\n";
            return false;
        }
        drawings.push_back(zvx.str());
        atomCounts.push_back(CountAtoms(drawn->GetMainPage()));
        ZvServices::View()->CloseMyWindow(drawn->GetWindow());
    }

    RunCommand(GetCommandForName("newDocument"));
    Document* document = ZvServices::View()->FrontDocument();
    if (!document)
        return false;
    const auto count = static_cast<std::int16_t>(wanted.entries.size());
    const auto columns = static_cast<std::int16_t>(wanted.columns);
    const auto rows = static_cast<std::int16_t>((count + columns - 1) / columns);
    document->SetTemplatePaneHeight(static_cast<std::int16_t>(rows * 50 + 5));
    document->SetTemplateGrid(rows, columns, 50, 50);
    Page* first = document->GetMainPage();
    while (document->GetTopLevelPages().size() < wanted.entries.size()) {
        auto extra = std::make_unique<Page>(document, nullptr);
        extra->SetInternRect(first->GetPageInternRectInContainingCoords());
        document->AddPage(std::move(extra));
    }
    for (std::size_t i = 0; i < drawings.size(); ++i) {
        std::istringstream in(drawings[i]);
        if (ReadZVX(document->GetTopLevelPages()[i], &in, kZVXReadInsert, 0, nullptr, {0, 0, 0}) != 0) {
            std::cerr << "make_templates: " << wanted.entries[i].name << " was not placed\n";
            return false;
        }
    }
    {
        std::ofstream file(out, std::ios::binary);
        if (!file || WriteZVX(first->AllObjects(), file, kZVXWriteDocument) != 0) {
            std::cerr << "make_templates: " << out << " was not written\n";
            return false;
        }
    }
    document->ClearModified();
    ZvServices::View()->CloseMyWindow(document->GetWindow());

    // Read again through the program: a template document with every template drawn.
    Document* reread = OpenThroughProgram(out);
    if (!reread || !reread->IsTemplate() || reread->GetTopLevelPages().size() < wanted.entries.size()) {
        std::cerr << "make_templates: " << out << " does not open as a template document of " << count
                  << " templates\n";
        return false;
    }
    for (std::size_t i = 0; i < wanted.entries.size(); ++i)
        if (CountAtoms(reread->GetTopLevelPages()[i]) != atomCounts[i]) {
            std::cerr << "make_templates: template " << wanted.entries[i].name << " reads back with "
                      << CountAtoms(reread->GetTopLevelPages()[i]) << " atoms, not " << atomCounts[i] << "\n";
            return false;
        }
    ZvServices::View()->CloseMyWindow(reread->GetWindow());
    std::cout << out.string() << ": " << count << " templates\n";
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: make_templates <Templates folder>\n";
        return 2;
    }
    const fs::path target = fs::absolute(argv[1]);
    fs::create_directories(target);
    const fs::path scratch = fs::temp_directory_path() / ("make_templates-" + std::to_string(::getpid()));
    fs::remove_all(scratch);
    fs::create_directories(scratch / "profile" / ".config");
    fs::create_directories(scratch / "profile" / "Documents");
    ::setenv("HOME", (scratch / "profile").c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (scratch / "profile" / ".config").c_str(), 1);
    ::setenv("XDG_DOCUMENTS_DIR", (scratch / "profile" / "Documents").c_str(), 1);
    int result = 1;
    try {
        compat::StartPlatform({argv[0], "--headless"});
        compat::OpenApplicationResourceFile(compat::DataTreeDirectory());
        compat::SetAlertsToStandardError(true);
        SetUp(true);
        result = 0;
        for (const TemplateFile& file : Files())
            if (!MakeTemplateFile(file, scratch, target / file.file))
                result = 1;
        App_Exit();
    } catch (const ExitRequest&) {
    } catch (const std::exception& error) {
        std::cerr << "make_templates: " << error.what() << "\n";
        result = 1;
    }
    fs::remove_all(scratch);
    return result;
}
