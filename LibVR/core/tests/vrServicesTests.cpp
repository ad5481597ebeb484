/*
 * Checks the slots through which the core reaches perception services it does not implement
 * itself. Factories are installed for a limited time, called through their slot or through a
 * connection table, and then replaced by what was there before. Ring information gets the closest
 * look: a recording class counts creations, builds and live objects in a shared log, so the tests
 * can follow who makes, stores, copies and destroys it. The test of unfilled slots relies on the
 * other tests restoring theirs.
 */
#include "vrTestSupport.h"

#include "vrDerivedTestSupport.h"
#include "vrMolBuilder.h"

#include "vrAdj.h"
#include "vrAromaticityInfo.h"
#include "vrCanonicalOrder.h"
#include "vrGraphicalStereo.h"
#include "vrRingInfo.h"
#include "vrServices.h"
#include "vrStereo.h"
#include "vrSymmetry.h"
#include "vrTautomerAnalysis.h"

#include <string>
#include <vector>

namespace {

// Installs a factory for the life of the object and puts back the one it replaced.
template <class Slot>
class Installed {
public:
    // Install hands back the factory it replaces, which is kept until the destructor returns it.
    // Several objects in one scope are undone in reverse order, so nested use of the same slot
    // also ends with the first factory.
    Installed(Slot& slot, typename Slot::Factory factory)
        : m_slot(slot)
        , m_previous(slot.Install(std::move(factory)))
    {
    }
    ~Installed() { m_slot.Install(std::move(m_previous)); }

private:
    Slot& m_slot;
    typename Slot::Factory m_previous;
};

// Ring information that records what is done with it.
struct RingLog {
    int made = 0;
    int built = 0;
    // Rises in both constructors and falls in the destructor, so it shows ownership; made rises
    // only for objects built from a table.
    int alive = 0;
    int lastType = -1;
    const vrMolecule* copiedFor = nullptr;
    bool failBuild = false;
    // When set, Build asks this table for its ring information again, imitating perception code
    // that needs rings while they are being made.
    vrAdj* reenter = nullptr;
    vrRingInfo* seenOnReentry = nullptr;
};

class RecordingRings : public vrRingInfo {
public:
    RecordingRings(const vrAdj& adj, PerceptionType type, RingLog& log)
        : vrRingInfo(adj, type)
        , m_log(log)
    {
        ++log.made;
        ++log.alive;
        log.lastType = type;
    }
    // A copy reports to the same log as its source but does not raise made, so copying stays
    // distinguishable from a new perception.
    RecordingRings(const RecordingRings& other, const vrMolecule* parent)
        : vrRingInfo(other, parent)
        , m_log(other.m_log)
    {
        ++m_log.alive;
        m_log.copiedFor = parent;
    }
    ~RecordingRings() override { --m_log.alive; }

    void Build() override
    {
        ++m_log.built;
        // The repeated request comes before the failure, so both can be observed in one build.
        if (m_log.reenter)
            m_log.seenOnReentry = m_log.reenter->GetRingInfo(0);
        if (m_log.failBuild)
            vrErr::Throw(".e.Ring system too complex");
    }
    std::unique_ptr<vrRingInfo> CopyFor(const vrMolecule* parent) const override
    {
        return std::make_unique<RecordingRings>(*this, parent);
    }

private:
    // Held by reference, so the log must outlive every ring object; the tests declare it before
    // the tables that own them.
    RingLog& m_log;
};

auto RingFactory(RingLog& log)
{
    // The factory keeps a reference to the log, not a copy, so counts are visible in the test at
    // once.
    return [&log](const vrAdj& adj, int type) -> std::unique_ptr<vrRingInfo> {
        return std::make_unique<RecordingRings>(adj, type, log);
    };
}

}  // namespace

TEST(vrServices, AnUnfilledSlotThrowsNamingTheService)
{
    auto mol = MakeMol(2, {{0, 1}});
    auto adj = MakeAdj(*mol);
    struct Case {
        const char* service;
        std::function<void()> request;
    } cases[] = {
        {"ring perception", [&] { adj->GetRingInfo(0); }},
        {"aromaticity perception", [&] { vrServices::Aromaticity()(*adj); }},
        {"drawn-stereo perception", [&] { vrServices::GraphicalStereo()(*mol); }},
        {"stereo perception", [&] { vrServices::Stereo()(*mol); }},
        {"symmetry perception", [&] { vrServices::Symmetry()(*mol, 0, 0); }},
        {"canonical ordering", [&] { vrServices::CanonicalOrder()(*mol, 0, nullptr, nullptr, 0, true); }},
        {"SMILES writing", [&] { vrServices::Smiles()(*mol, nullptr, 0); }},
        {"tautomer analysis", [&] { vrServices::Tautomers()(*mol, 0); }},
    };
    for (const Case& c : cases) {
        // Each request must end in the same program error, code 2210 and severity 3, with the
        // service named in the text.
        ThrownError e = CatchVrErr(c.request);
        EXPECT_TRUE(e.thrown) << c.service;
        EXPECT_EQ(2210, e.code) << c.service;
        EXPECT_EQ(3, e.severity) << c.service;
        EXPECT_EQ(std::string("Program error: ") + c.service + " is not available", e.text);
    }
    // The refused request must not leave anything stored that a later one would take for rings.
    EXPECT_FALSE(adj->HasRingInfo());
}

TEST(vrServices, InstalledFactoriesAnswerAndCanBeTakenBack)
{
    auto mol = MakeMol(2, {{0, 1}});
    auto& slot = vrServices::Smiles();
    EXPECT_FALSE(slot.IsInstalled());
    {
        Installed smiles(slot, [](const vrMolecule& m, const vrSet*, unsigned options) {
            return std::to_string(m.GetNA()) + "/" + std::to_string(options);
        });
        EXPECT_TRUE(slot.IsInstalled());
        // Two atoms and option value 5 give 2/5, which proves that both arguments reach the
        // factory through the slot.
        EXPECT_EQ("2/5", slot(*mol, nullptr, 5));
    }
    EXPECT_FALSE(slot.IsInstalled());

    struct Drawn : vrGraphicalStereo {
        explicit Drawn(const vrMolecule& m)
            : vrGraphicalStereo(m, NoPerception())
        {
        }
    };
    struct Perceived : vrStereo {
        explicit Perceived(const vrMolecule& m)
            : vrStereo(m)
        {
        }
    };
    auto adj = MakeAdj(*mol);
    // Declared before the installed factories that refer to it, so it is destroyed after them.
    ServiceLog seen;
    Installed a(vrServices::Aromaticity(),
                [&seen](const vrAdj& t) { return std::make_unique<RecordingAromaticity>(t, seen); });
    Installed g(vrServices::GraphicalStereo(), [](const vrMolecule& m) { return std::make_unique<Drawn>(m); });
    Installed s(vrServices::Stereo(), [](const vrMolecule& m) { return std::make_unique<Perceived>(m); });
    Installed t(vrServices::Tautomers(),
                [&seen](const vrMolecule& m, unsigned f) { return std::make_unique<RecordingTautomers>(m, f, seen); });
    EXPECT_EQ(mol.get(), vrServices::Aromaticity()(*adj)->GetMolecule());
    EXPECT_EQ(mol.get(), vrServices::GraphicalStereo()(*mol)->GetMolecule());
    EXPECT_EQ(mol.get(), vrServices::Stereo()(*mol)->GetMolecule());
    EXPECT_EQ(3u, vrServices::Tautomers()(*mol, 3)->GetOptionFlags());
}

TEST(vrServices, RingInformationIsMadeOnceStoredBeforeBuildAndOwnedByTheTable)
{
    RingLog log;
    Installed rings(vrServices::Rings(), RingFactory(log));
    auto mol = MakeMol(6, RingBonds(6));
    auto adj = MakeAdj(*mol);
    // Set before the first request, so that Build comes back to the table while the object is
    // unfinished. If the table stored it only after Build, that inner request would make another
    // object and build again without end.
    log.reenter = adj.get();

    vrRingInfo* info = adj->GetRingInfo(2);
    EXPECT_EQ(1, log.made);
    EXPECT_EQ(1, log.built);
    EXPECT_EQ(2, log.lastType);
    EXPECT_EQ(info, log.seenOnReentry) << "a request from inside Build gets the one under construction";
    EXPECT_EQ(mol.get(), info->GetMolecule());
    EXPECT_EQ(info, adj->GetRingInfo(0)) << "later requests get the stored one whatever their type";
    EXPECT_EQ(1, log.made);
    EXPECT_TRUE(adj->HasRingInfo());

    vrMolecule other(*mol);
    vrAdj copy(*adj, &other);
    EXPECT_FALSE(copy.HasRingInfo()) << "a copied table leaves the rings behind";
    // The copy is made for the molecule of the receiving table, so its ring information must name
    // other and not mol.
    copy.CloneRingInfo(*info);
    EXPECT_EQ(&other, log.copiedFor);
    EXPECT_EQ(&other, copy.PeekRingInfo()->GetMolecule());
    // One object belongs to each table; destroying the first table below brings the count down to
    // 1.
    EXPECT_EQ(2, log.alive);
    EXPECT_EQ(1, log.built) << "a copy is not perceived again";

    // Clears the pointer to the table before that table is destroyed.
    log.reenter = nullptr;
    adj.reset();
    EXPECT_EQ(1, log.alive);
}

TEST(vrServices, RingsThatFailToBuildAreKeptForLaterRequests)
{
    // One ring object per connection table: a build cut short is served again (the ring
    // information itself tells whether it is complete).
    RingLog log;
    log.failBuild = true;
    Installed rings(vrServices::Rings(), RingFactory(log));
    auto mol = MakeMol(3, RingBonds(3));
    auto adj = MakeAdj(*mol);
    // The error passes through GetRingInfo to the caller, yet the object was already stored and
    // stays alive. The marker at the front of the thrown text is not part of the message received.
    ThrownError e = CatchVrErr([&] { adj->GetRingInfo(0); });
    EXPECT_TRUE(e.thrown);
    EXPECT_EQ("Ring system too complex", e.text);
    EXPECT_TRUE(adj->HasRingInfo());
    EXPECT_EQ(1, log.alive);

    // Even with building allowed again the stored object is returned and no second one is made.
    log.failBuild = false;
    EXPECT_EQ(adj->PeekRingInfo(), adj->GetRingInfo(0));
    EXPECT_EQ(1, log.made);
}
