/*
 * Replaces the program's services with in-memory doubles that answer from public maps and fields
 * and record calls made on them. A test creates one CommandServices, fills in the doubles, runs
 * command code and then reads back what was recorded. CommandServices puts the doubles into the
 * ZvServices slots through Scoped, which restores the earlier providers on destruction. Live and
 * Registrations take handlers out of the registry again; tests declare them after CommandServices,
 * so they are destroyed while the doubles are still installed.
 */
#pragma once
// What the command tests share: doubles for the slots the registry, dispatch and enabling ask,
// and keys that stand for pages, documents, objects, selections and GUI contexts (the command
// code only passes them on; it never looks inside them).

#include "CommandStash.h"
#include "ZvContextMenuService.h"
#include "ZvGuiModelService.h"
#include "ZvModelService.h"
#include "ZvSelectionService.h"
#include "ZvServices.h"
#include "ZvShellService.h"
#include "ZvToolService.h"
#include "ZvViewService.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace cmdtest {

// Turns a small number into an address that is only ever compared, never dereferenced:
// Key<Page>(2) is 0x2000. Zero gives a null pointer, so usable keys start at 1. The same number
// with two types gives the same address, which the maps keep apart by their key type.
template <class T>
T* Key(int n)
{
    return reinterpret_cast<T*>(static_cast<std::uintptr_t>(0x1000 * n));
}

// A shared pointer to a key that deletes nothing.
template <class T>
std::shared_ptr<T> SharedKey(int n)
{
    // The empty deleter is required: the address never came from new, so the default deleter would
    // destroy an object that does not exist. Separate calls with the same number share no
    // ownership but still compare equal.
    return std::shared_ptr<T>(Key<T>(n), [](T*) {});
}

// Answers lookups by the address of the argument. A key that the test has not entered gives null,
// 0 or an empty vector, so a test fills in only what its case needs.
class TestModel : public ZvModelService {
public:
    Document* PageDocument(const Page& page) override { return Find(pageDocuments, &page); }
    ZvSelection* PageLassoedOnly(const Page& page) override { return Find(pageLassoed, &page); }
    ZvSelection* DocumentLassoedOnly(const Document& document) override { return Find(documentLassoed, &document); }
    ZvSelection* DocumentAllObjects(const Document& document) override { return Find(documentAll, &document); }
    Page* SelectionPage(const ZvSelection& selection) override { return Find(selectionPages, &selection); }
    ZVObject* SelectionTitleBeingEdited(const ZvSelection& selection) override { return Find(titles, &selection); }
    long NumItemsLassoed(const ZvSelection& selection) override
    {
        const auto found = lassoedCounts.find(&selection);
        return found == lassoedCounts.end() ? 0 : found->second;
    }
    std::shared_ptr<ZvSelection> MakeSpecificObject(ZVObject& object) override
    {
        // The object is recorded before the number is taken, so the first call returns key 901 and
        // the second 902. Tests rely on this numbering to recognise the selection they get back.
        specificObjects.push_back(&object);
        return SharedKey<ZvSelection>(900 + static_cast<int>(specificObjects.size()));
    }
    // Numbered from 801, which keeps these apart from the selections of MakeSpecificObject for the
    // first 100 calls; the 101st would be key 901 as well.
    std::shared_ptr<ZvSelection> MakeEmptyLassoedOnly() override { return SharedKey<ZvSelection>(++emptyMade + 800); }
    DocScale* PageScale(const Page& page) override { return Find(scales, &page); }
    long SelectionAtomCount(const ZvSelection& selection) override
    {
        const auto found = atoms.find(&selection);
        return found == atoms.end() ? 0 : found->second;
    }
    std::vector<GeometryKind> SelectionGeometryKinds(const ZvSelection& selection) override
    {
        const auto found = geometries.find(&selection);
        return found == geometries.end() ? std::vector<GeometryKind>() : found->second;
    }

    // A miss returns nullptr, so this fits only maps whose values can be made from it. The counts
    // and the geometry lists therefore do their own lookup, with 0 or an empty vector as the
    // default.
    template <class Map, class KeyType>
    static typename Map::mapped_type Find(const Map& map, KeyType key)
    {
        const auto found = map.find(key);
        return found == map.end() ? nullptr : found->second;
    }

    std::map<const Page*, Document*> pageDocuments;
    std::map<const Page*, ZvSelection*> pageLassoed;
    std::map<const Document*, ZvSelection*> documentLassoed;
    std::map<const Document*, ZvSelection*> documentAll;
    std::map<const ZvSelection*, Page*> selectionPages;
    std::map<const ZvSelection*, ZVObject*> titles;
    std::map<const ZvSelection*, long> lassoedCounts;
    std::map<const Page*, DocScale*> scales;
    std::map<const ZvSelection*, long> atoms;
    std::map<const ZvSelection*, std::vector<GeometryKind>> geometries;
    std::vector<ZVObject*> specificObjects;
    int emptyMade = 0;
};

class TestView : public ZvViewService {
public:
    Document* FrontDocument() override { return front; }
    bool DocumentExists(const Document& document) override { return open.count(&document) != 0; }
    void CheckDataChange(Document& document, bool force) override { dataChecks.emplace_back(&document, force); }
    qk::RectTemplate<long> GetDrawingPaneRect(const Document&) override { return pane; }

    Document* front = nullptr;
    // The documents DocumentExists says yes to. Setting front does not add to it, so a test that
    // needs an existing front document must set both.
    std::set<const Document*> open;
    // Calls of CheckDataChange in order, repeats included, each with its force flag.
    std::vector<std::pair<Document*, bool>> dataChecks;
    qk::RectTemplate<long> pane;
};

class TestContextMenus : public ZvContextMenuService {
public:
    Page* GetContextMenuPage() override { return page; }
    void HandleCompletedContextMenu(Document& document) override { completions.push_back(&document); }
    Page* page = nullptr;
    std::vector<Document*> completions;
};

// Keeps contexts, texts and data sources in memory. hasContext is set by hand and not derived from
// current: by default SHasContext is true while SGetCurrentContext returns null.
class TestGuiModel : public ZvGuiModelService {
public:
    bool SHasContext() override { return hasContext; }
    std::shared_ptr<ToolbarContext::Context> GetAssociatedGUIContext(Document& document) override
    {
        const auto found = documentContexts.find(&document);
        return found == documentContexts.end() ? nullptr : found->second;
    }
    std::shared_ptr<ToolbarContext::Context> SGetCurrentContext() override { return current; }
    void SSetCurrentContext(const std::shared_ptr<ToolbarContext::Context>& context) override { current = context; }
    std::optional<std::string> SGetUserViewableString(std::uint32_t command) override
    {
        const auto found = commandTexts.find(command);
        return found == commandTexts.end() ? std::nullopt : std::optional<std::string>(found->second);
    }
    std::optional<std::string> SGetLocalizedText(const std::string& key) override
    {
        const auto found = localized.find(key);
        return found == localized.end() ? std::nullopt : std::optional<std::string>(found->second);
    }
    void InstallDataSource(int number, int type, const std::string& tag) override
    {
        installed.push_back({number, type, tag});
        // The size is read before the insertion, so sources are numbered from 1 and 0 is left to
        // mean an unknown tag. emplace leaves an existing tag alone: installing a, b and a again
        // gives a = 1 and b = 2, while installed holds three entries.
        sources.emplace(tag, static_cast<int>(sources.size()) + 1);
    }
    int SGetDataSourceFromTag(const std::string& tag) override
    {
        const auto found = sources.find(tag);
        return found == sources.end() ? 0 : found->second;
    }
    void SSetSourcedString(int source, const std::optional<std::string>& text) override
    {
        // A missing text is recorded as nullopt, distinct from an empty string. The source is not
        // checked against sources, so 0 is recorded like any other number.
        published.emplace_back(source, text);
    }

    struct Installed {
        int number;
        int type;
        std::string tag;
    };
    bool hasContext = true;
    std::map<const Document*, std::shared_ptr<ToolbarContext::Context>> documentContexts;
    std::shared_ptr<ToolbarContext::Context> current;
    std::map<std::uint32_t, std::string> commandTexts;
    std::map<std::string, std::string> localized;
    std::vector<Installed> installed;
    std::map<std::string, int> sources;
    std::vector<std::pair<int, std::optional<std::string>>> published;
};

class TestShell : public ZvShellService {
public:
    void App_InvalMenus() override { ++menuInvalidations; }
    int menuInvalidations = 0;
};

class TestUndo : public ZvSelectionService {
public:
    bool UndoEnabled(const Document&) override { return canUndo; }
    bool RedoEnabled(const Document&) override { return canRedo; }
    bool canUndo = true;
    bool canRedo = false;
};

class TestTools : public ZvToolService {
public:
    void ModifiedLasso(Page& page) override { modifiedLassos.push_back(&page); }
    std::vector<Page*> modifiedLassos;
};

// Puts a provider into a slot for its own lifetime, then puts back what Install handed over.
// Scopes on the same slot must end in reverse order, or one would reinstall a provider whose scope
// is already over. The slot is held by reference and must outlive this object.
template <class Interface>
class Scoped {
public:
    Scoped(ZvService<Interface>& slot, std::shared_ptr<Interface> provider)
        : m_slot(slot)
        , m_previous(slot.Install(std::move(provider)))
    {
    }
    ~Scoped() { m_slot.Install(m_previous); }
    // A copy would restore the previous provider a second time, possibly over one installed since.
    Scoped(const Scoped&) = delete;
    Scoped& operator=(const Scoped&) = delete;

private:
    ZvService<Interface>& m_slot;
    std::shared_ptr<Interface> m_previous;
};

// Every double installed for a test's span; the last command is forgotten at both ends.
class CommandServices {
public:
    // The body runs after the members are built, so the doubles are already installed when the
    // command is cleared.
    CommandServices() { ForgetLastCommand(); }
    // The body runs before the members are destroyed, so the doubles still answer here; only
    // afterwards do the Scoped members restore the old providers.
    ~CommandServices() { ForgetLastCommand(); }

    // Forgets the last command without a GUI context, so nothing is published.
    void ForgetLastCommand()
    {
        // Saved and restored rather than set to true, because a test may have switched it off
        // itself.
        const bool context = gui->hasContext;
        gui->hasContext = false;
        CommandHandler::SSetLastCommand(0);
        gui->hasContext = context;
        // Drops everything published so far, so a test that calls this midway loses its earlier
        // records too.
        gui->published.clear();
    }

    // The doubles must stay declared above the Scoped members: members are initialised in
    // declaration order, and each Scoped copies a pointer that has to be set by then.
    std::shared_ptr<TestModel> model = std::make_shared<TestModel>();
    std::shared_ptr<TestView> view = std::make_shared<TestView>();
    std::shared_ptr<TestContextMenus> contextMenus = std::make_shared<TestContextMenus>();
    std::shared_ptr<TestGuiModel> gui = std::make_shared<TestGuiModel>();
    std::shared_ptr<TestShell> shell = std::make_shared<TestShell>();
    std::shared_ptr<TestUndo> undo = std::make_shared<TestUndo>();
    std::shared_ptr<TestTools> tools = std::make_shared<TestTools>();

private:
    Scoped<ZvModelService> m_model{ZvServices::Model(), model};
    Scoped<ZvViewService> m_view{ZvServices::View(), view};
    Scoped<ZvContextMenuService> m_contextMenus{ZvServices::ContextMenus(), contextMenus};
    Scoped<ZvGuiModelService> m_gui{ZvServices::GuiModel(), gui};
    Scoped<ZvShellService> m_shell{ZvServices::Shell(), shell};
    Scoped<ZvSelectionService> m_undo{ZvServices::Selection(), undo};
    Scoped<ZvToolService> m_tools{ZvServices::Tools(), tools};
};

// A test's handler that unregisters itself as it goes, when it is still the one registered: the
// registry keeps the handlers that die registered (static ones at exit), and removing a dead
// one later would read it.
template <class Handler>
class Live : public Handler {
public:
    using Handler::Handler;
    // Runs before the Handler base is destroyed, so GetCommandID still works. If a later handler
    // has taken the number, the registered pointer differs from this and that handler stays.
    ~Live() override
    {
        if (CommandStash::Instance().GetHandler(this->GetCommandID()) == this)
            RemoveHandler(this->GetCommandID());
    }
    Live(const Live&) = delete;
    Live& operator=(const Live&) = delete;
};

// Removes the numbers it was given when the test ends.
class Registrations {
public:
    Registrations(std::initializer_list<CommandNumber> numbers)
        : m_numbers(numbers)
    {
    }
    // Tests declare this before their Live handlers, so it runs after them and also passes numbers
    // already removed, or never registered, such as 9309 in OnePassTable.
    ~Registrations()
    {
        for (const CommandNumber number : m_numbers)
            RemoveHandler(number);
    }
    Registrations(const Registrations&) = delete;
    Registrations& operator=(const Registrations&) = delete;

private:
    std::vector<CommandNumber> m_numbers;
};

}  // namespace cmdtest
