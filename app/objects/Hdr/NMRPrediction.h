#pragma once
// Predicting the 1H or 13C NMR spectrum of a selection: the commands' body and enable test, the
// one-time loading of the shift engine's data, the adaptors through which the engine reads the
// selection's structure, and the result document (heading, structure with the added hydrogens,
// coloured shift tags, legend, spectrum and protocol).

#include "CommandStash.h"
#include "NMREngine.h"
#include "NMRResults.h"
#include "ZVColor.h"
#include "ZVObject.h"
#include "ZVObjectSet.h"

#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

class DerivedAtomBondTable;
class Document;
class EnableVisitor;
class Page;
class ZVAtom;
class ZVSpectrum;
class ZVText;
class ZvSelection;

// The commands of the two nuclei.
inline constexpr CommandNumber kPredict1HCommand = 370;
inline constexpr CommandNumber kPredict13CCommand = 371;

// Numbered strings: the data folder's name, the frequency dialog's title and prompt, the
// messages of an unknown element and a broken bond, and the alert strings of nothing to
// predict.
inline constexpr std::int16_t kNMRDataFolderString = 18;
inline constexpr std::int16_t kNMRFrequencyDialog = 321;
inline constexpr std::int16_t kNMRFrequencyTitleString = 801;
inline constexpr std::int16_t kNMRFrequencyPromptString = 802;
inline constexpr std::int16_t kNMRNoHydrogenStatus = 803;
inline constexpr std::int16_t kNMRNoCarbonStatus = 804;
inline constexpr std::int16_t kNMRUnknownElementString = 805;
inline constexpr std::int16_t kNMRBrokenBondString = 806;

// What the front end asks of the engine and of the user. The defaults call the engine, look up
// the data folder, poll the option key and run the frequency dialog; tests replace them.
struct SpinquillHooks {
    // The data folder's path with a final "/", or "" when there is none.
    std::function<std::string()> dataFolder;
    std::function<bool(const std::string& systemFolder, const std::string& userFolder)> loadData;
    std::function<bool(const std::string& folder)> hasDataFiles;
    std::function<std::string(Spinquill::Molecule*, int is13C, Spinquill::Results*, double frequency, int solvent,
                              bool systemData, bool userData, double lowX, double highX, int points, double lineWidth)>
        calc;
    std::function<void()> releaseData;
    std::function<bool()> optionKeyDown;
    // Shows the frequency dialog with the value (bound to its field); the item that ended it.
    std::function<short(int& value)> askFrequency;
};
SpinquillHooks& GetSpinquillHooks();
// The built-in hooks again, and every cached answer forgotten (the data released when loaded).
void ResetSpinquillForTesting();

// Loads the engine's data once; later calls give the first answer.
bool InitializeSpinquill();
// Whether the data folder holds the engine's files (examined once).
bool IsSpinquillAvailable();

class SpinquillMoleculeImpl;

class SpinquillAtomImpl : public Spinquill::Atom {
public:
    // A negative id takes the molecule's next id; either way the atom joins the molecule, which
    // owns it.
    SpinquillAtomImpl(SpinquillMoleculeImpl& molecule, int id);

    int GetId() const override { return m_id; }
    Spinquill::Point2 GetXy() const override { return m_xy; }
    Spinquill::Point3 GetXyz() const override { return m_xyz; }
    double GetCharge() const override { return m_charge; }
    std::string GetType() const override { return m_type; }
    int GetNumBonds() const override { return static_cast<int>(m_bonds.size()); }
    std::set<Spinquill::Bond*, Spinquill::PtrIsLess> GetBonds() const override { return m_bonds; }

    void SetXy(double x, double y) { m_xy = {x, y}; }
    void SetXyz(double x, double y, double z) { m_xyz = {x, y, z}; }
    void SetCharge(double charge) { m_charge = charge; }
    void SetType(const std::string& type) { m_type = type; }
    void AddBond(Spinquill::Bond* bond) { m_bonds.insert(bond); }

private:
    friend class SpinquillMoleculeImpl;
    int m_id = 0;
    Spinquill::Point2 m_xy;
    Spinquill::Point3 m_xyz;
    double m_charge = 0;
    std::string m_type;
    std::set<Spinquill::Bond*, Spinquill::PtrIsLess> m_bonds;  // not owned
};

class SpinquillBondImpl : public Spinquill::Bond {
public:
    // Type 1 single, 2 double, 3 triple, 4 aromatic. A negative id takes the molecule's next id;
    // the bond joins the molecule, which owns it, but not yet its atoms' bond sets.
    SpinquillBondImpl(SpinquillMoleculeImpl& molecule, int id, int type, SpinquillAtomImpl* first,
                      SpinquillAtomImpl* second);

    int GetId() const override { return m_id; }
    int GetType() const override { return m_type; }
    int GetAttr() const override { return m_attribute; }
    Spinquill::Atom* GetAtom1() const override { return m_first; }
    Spinquill::Atom* GetAtom2() const override { return m_second; }
    int GetAtomId1() const override { return m_first->GetId(); }
    int GetAtomId2() const override { return m_second->GetId(); }

private:
    friend class SpinquillMoleculeImpl;
    int m_id = 0;
    int m_type = 1;
    int m_attribute = 0;
    SpinquillAtomImpl* m_first;
    SpinquillAtomImpl* m_second;
};

class SpinquillMoleculeImpl : public Spinquill::Molecule {
public:
    explicit SpinquillMoleculeImpl(std::unique_ptr<DerivedAtomBondTable> table);
    ~SpinquillMoleculeImpl() override;
    SpinquillMoleculeImpl(const SpinquillMoleculeImpl&) = delete;
    SpinquillMoleculeImpl& operator=(const SpinquillMoleculeImpl&) = delete;

    std::set<Spinquill::Atom*, Spinquill::PtrIsLess> GetAtoms() const override { return m_atoms; }
    std::set<Spinquill::Bond*, Spinquill::PtrIsLess> GetBonds() const override { return m_bonds; }
    const std::vector<Spinquill::SproutedAtom>& GetSproutedAtoms() const override { return m_sprouted; }
    std::vector<Spinquill::SproutedAtom>& GetSproutedAtoms() override { return m_sprouted; }

    // Enters the atom or bond (owned from here on) under the id, or the next one for a negative
    // id; an id at or above the counter moves the counter past it. The id used.
    int Add(SpinquillAtomImpl* atom, int id);
    int Add(SpinquillBondImpl* bond, int id);
    SpinquillAtomImpl* GetAtomById(int id) const;
    int NumAtoms() const { return static_cast<int>(m_atoms.size()); }

    const DerivedAtomBondTable& GetTable() const { return *m_table; }
    // The result document's atom made for each hydrogen the engine added, by the engine's id.
    std::map<int, ZVAtom*>& SproutedEditorAtoms() { return m_sproutedEditorAtoms; }

private:
    std::set<Spinquill::Atom*, Spinquill::PtrIsLess> m_atoms;
    std::set<Spinquill::Bond*, Spinquill::PtrIsLess> m_bonds;
    std::vector<Spinquill::SproutedAtom> m_sprouted;
    int m_nextId = 0;
    std::map<int, SpinquillAtomImpl*> m_atomById;
    std::unique_ptr<DerivedAtomBondTable> m_table;
    std::map<int, ZVAtom*> m_sproutedEditorAtoms;
};

class SpinquillResults;

class SpinquillCalculator {
public:
    struct Nucleus {
        std::string text;
        bool operator==(const Nucleus& other) const { return text == other.text; }
    };
    static const Nucleus nuc_13C;
    static const Nucleus nuc_1H;

    class InitializationError : public std::runtime_error {
    public:
        InitializationError()
            : std::runtime_error("the NMR data could not be loaded")
        {
        }
    };

    // The one calculator, made on first use; null while the engine's data cannot be loaded.
    static SpinquillCalculator* GetInstance();
    static void DisposeInstance();

    // Predicts the selection's spectrum into a new hidden result document handed out in results
    // (or none); the status.
    std::int16_t Calculate(const ZvSelection& selection, const Nucleus& nucleus,
                           std::unique_ptr<SpinquillResults>& results);
    // The engine's molecule for the objects (none for an empty set or one without atoms), with
    // the counts of carbons and hydrogens that decide whether there is anything to predict.
    static std::int16_t ConvertForSpinquill(const ZVObjectSet<ZVObject*>& objects,
                                            std::unique_ptr<SpinquillMoleculeImpl>& molecule, int& carbons,
                                            int& hydrogens);

private:
    SpinquillCalculator();
    bool m_initialized = false;
    static SpinquillCalculator* m_instance;
};

class SpinquillResults {
public:
    using Point = ZVObject::Point;
    using ShiftMap = std::map<int, Spinquill::ShiftValue>;

    // The hidden result document with its heading and a copy of the selection's structure.
    SpinquillResults(const ZvSelection& selection, const SpinquillCalculator::Nucleus& nucleus);
    // Closes the document unless it is shown.
    ~SpinquillResults();
    SpinquillResults(const SpinquillResults&) = delete;
    SpinquillResults& operator=(const SpinquillResults&) = delete;

    // Adds the hydrogens, tags, legend, spectrum and protocol; nothing without shifts.
    void ProcessResultData(const Spinquill::Results& results, SpinquillMoleculeImpl& molecule);
    // Shows the finished document as an ordinary untitled one.
    void CreateDocument();

    Document* GetDocument() const { return m_document; }
    ZVText* GetHeading() const { return m_heading; }
    ZVText* GetLegend() const { return m_legend; }
    ZVText* GetProtocol() const { return m_protocol; }
    ZVSpectrum* GetSpectrum() const { return m_spectrum; }
    const ZVObjectSet<ZVObject*>& GetResultObjects() const { return m_resultObjects; }

    // Neither the no-value mark 5000 nor the nucleus's own mark (50 for 1H, 500 for 13C).
    static bool IsValidShift(double shift, const SpinquillCalculator::Nucleus& nucleus);
    // The tag text: the shift (and a different second one after ";") with one more decimal for
    // 1H and for a good estimate.
    static std::string GenerateShiftLabelText(const Spinquill::ShiftValue& value,
                                              const SpinquillCalculator::Nucleus& nucleus);
    // The tag value: "low-high," of the shift widened by the multiplet width (ppm) or, without
    // one, by twice the tolerance.
    static std::string GetShiftRange(const Spinquill::ShiftValue& value, double width, double tolerance);
    // The spectrum points from the simulated plot, or a stick spectrum when it has no points;
    // nothing without a plot. The number of points.
    static int CreateSpectrumData(const ShiftMap& shifts, const Ossen_Plot* plot,
                                  const SpinquillCalculator::Nucleus& nucleus, double& low, double& high, double& step,
                                  std::vector<double>& points);
    // Widens min and max to every valid shift; false (and both untouched) when there is none.
    static bool FindShiftRanges(const ShiftMap& shifts, const SpinquillCalculator::Nucleus& nucleus, double& min,
                                double& max);

private:
    void CopyMoleculeToDocument(const ZvSelection& selection);
    void SproutAtoms(Page* page, const std::list<Spinquill::SproutedAtom>& sprouted, SpinquillMoleculeImpl& molecule);
    ZVSpectrum* CreateSpectrum(Page* page, const Spinquill::Results& results, double& step);
    void CreateObjectTags(Page* page, SpinquillMoleculeImpl& molecule, const Spinquill::Results& results,
                          double tolerance);
    void PositionMolecule(const Point& point);
    ZVText* MakeCaption(Page* page, const Point& at, std::int16_t font, double size);

    Document* m_document = nullptr;
    ZVText* m_heading = nullptr;
    ZVObjectSet<ZVObject*> m_resultObjects;
    const SpinquillCalculator::Nucleus& m_nucleus;
    ZVText* m_legend = nullptr;
    ZVSpectrum* m_spectrum = nullptr;
    ZVText* m_protocol = nullptr;
    ZVColor m_good;
    ZVColor m_medium;
    ZVColor m_rough;
};

// The commands' body: predicts the selection's spectrum for command 370 (1H) or 371 (13C);
// command 370 with the option key held only asks for the spectrometer frequency.
std::int16_t DoSpinquill(const ZvSelection& selection, CommandNumber command);
// Enabled like a selection of atoms or bonds, when the data are there and the selection holds
// nothing the engine cannot read.
EnableStatus EnableIfNMRDoableOnSelection(EnableVisitor* visitor);
