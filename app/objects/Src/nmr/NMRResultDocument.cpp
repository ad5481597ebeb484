// The result document of a prediction: heading, copied structure with the engine's hydrogens,
// shift tags, legend, spectrum and protocol, and the pure pieces that compute their texts and
// points.

#include "NMRPrediction.h"

#include "NMRCoreTrip.h"

#include "AtomBondTable.h"
#include "BracketAnalysis.h"
#include "BracketObject.h"
#include "Cursors.h"
#include "CwDocument.h"
#include "DeferralGuards.h"
#include "DocScale.h"
#include "DocSettings.h"
#include "Document.h"
#include "DocumentWindowLife.h"
#include "LabelExpansion.h"
#include "NumberText.h"
#include "ObjectTagObject.h"
#include "Page.h"
#include "ScrapTextStyle.h"
#include "Spectrum.h"
#include "StructureCleanUp.h"
#include "StructureMoves.h"
#include "ZVAtom.h"
#include "ZVBond.h"
#include "ZVSpectrum.h"
#include "ZVText.h"
#include "ZVXDocument.h"
#include "ZVXDrawingSettings.h"
#include "ZvDocumentIOService.h"
#include "ZvGraphicService.h"
#include "ZvSelection.h"
#include "ZvServices.h"
#include "ZvTextObjectService.h"
#include "ZvToolService.h"
#include "qkMatrixTemplate.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace {

using Point = ZVObject::Point;
using Rect = ZVObject::Rect;

// Stands for an absent shift. IsValidShift also rejects a tenth of it for 13C and a hundredth for
// the other nucleus.
constexpr double kNoShift = 5000.0;
constexpr std::uint32_t kBracketCleanUp = 17920;
constexpr std::uint32_t kSproutCleanUp = 2369649;
constexpr std::int16_t kSuperscriptFace = 0x40;
constexpr const char* kHeadingPrefix = "Spinquill ";

bool Is13C(const SpinquillCalculator::Nucleus& nucleus) { return nucleus == SpinquillCalculator::nuc_13C; }

ZVObjectSet<ZVObject*> AllOf(const Page* page)
{
    ZVObjectSet<ZVObject*> all;
    if (page != nullptr)
        for (ZVObject* object : page->GetObjects())
            if (!object->IsDeleted())
                all.insert(object);
    return all;
}

// Comparing the page before and after a step finds the objects that step created, for calls whose
// new objects are not returned one by one.
ZVObjectSet<ZVObject*> Without(const ZVObjectSet<ZVObject*>& all, const ZVObjectSet<ZVObject*>& old)
{
    ZVObjectSet<ZVObject*> fresh;
    for (ZVObject* object : all)
        if (old.count(object) == 0)
            fresh.insert(object);
    return fresh;
}

Rect NMRBoundsOf(const Page* page, const ZVObjectSet<ZVObject*>& objects)
{
    if (objects.empty())
        return Rect();
    return ZvSetSelection(page, objects, false).GetActualObjectsRect();
}

void Translate(ZVObjectSet<ZVObject*>& objects, double dx, double dy)
{
    // An empty set or a zero distance returns early, so MoveStructure is not called for nothing.
    if (objects.empty() || (dx == 0 && dy == 0))
        return;
    qk::MatrixTemplate2D<double> m;
    m.e = dx;
    m.f = dy;
    MoveStructure(m, objects, false);
}

// Fixed-point text of the number with the decimals; never a decimal comma.
std::string Fixed(double value, int decimals)
{
    char text[64];
    const auto done = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
    // A number too long for the buffer gives an empty string rather than a cut-off one.
    return done.ec == std::errc() ? std::string(text, done.ptr) : std::string();
}

// The number with that many significant digits, as printf's %g writes it.
std::string Significant(double value, int digits)
{
    char text[64];
    const auto done = std::to_chars(text, text + sizeof text, value, std::chars_format::general, digits);
    return done.ec == std::errc() ? std::string(text, done.ptr) : std::string();
}

long NextSizeStep(double size, bool up)
{
    // The size is in document units. The division gives points and the cast drops any fraction, so
    // 12.9 points is looked up as 12. Callers multiply the answer by kScreenScale again.
    const long points = static_cast<long>(size / kScreenScale);
    return up ? FontMgr_NextSize(points) : FontMgr_PrevSize(points);
}

Document* NewHiddenDocument(const Document* model)
{
    DocSettings settings;
    SetDefaultSettings(&settings);
    if (model != nullptr)
        GetSettingsFrom(model, &settings);
    Document* made = nullptr;
    // A window that fails half-way is closed here, so the caller gets either a usable document or
    // null. The settings are disposed of on both paths.
    if (NewDocWindow(&made, nullptr, kInvisibleDocumentKind, 0, settings, 0) != 0 && made != nullptr) {
        CloseDocWindow(made);
        made = nullptr;
    }
    DisposeParams(&settings);
    return made;
}

}  // namespace

bool SpinquillResults::IsValidShift(double shift, const SpinquillCalculator::Nucleus& nucleus)
{
    // Besides 5000, the values 500 for 13C and 50 for 1H count as no shift. The comparison is
    // exact, so 499.9 would pass.
    return shift != kNoShift && shift != (Is13C(nucleus) ? kNoShift / 10 : kNoShift / 100);
}

std::string SpinquillResults::GenerateShiftLabelText(const Spinquill::ShiftValue& value,
                                                     const SpinquillCalculator::Nucleus& nucleus)
{
    // Good estimates get one decimal more than the others. A 1H shift of 7.264 reads 7.26 with
    // quality 0 and 7.3 otherwise; a 13C shift of 128.53 reads 128.5 or 129.
    const int decimals = (Is13C(nucleus) ? 0 : 1) + (value.quality == 0 ? 1 : 0);
    std::string text = Fixed(value.shift1, decimals);
    if (IsValidShift(value.shift2, nucleus) && value.shift2 != value.shift1)
        text += ";" + Fixed(value.shift2, decimals);
    return text;
}

std::string SpinquillResults::GetShiftRange(const Spinquill::ShiftValue& value, double width, double tolerance)
{
    // Without a peak width the margin c widens both ends. For one shift of 7.26 and a tolerance of
    // 0.01, t and c are 0.02 and the text is "7.24-7.28,". With a width, half of it on each side
    // takes the place of c.
    const double t = 2 * tolerance;
    const double c = width > 0 ? 0 : t;
    const double h = width / 2;
    const auto thousandths = [](double x) { return static_cast<long long>(x * 1000 + 0.5); };
    double low = value.shift1 - h;
    double high = value.shift1 + h;
    // Two shifts that agree to three decimals count as one. Otherwise the range spans both and t
    // is added on each side, on top of c: 2.1 and 2.5 with tolerance 0.01 and no width give
    // "2.06-2.54,".
    if (value.shift2 != kNoShift && thousandths(value.shift1) != thousandths(value.shift2)) {
        low = std::min(value.shift1, value.shift2) - h - t;
        high = std::max(value.shift1, value.shift2) + h + t;
    }
    int digits = 3;
    // Keeps two decimals whatever the size of the number: 7 before the point needs 3 significant
    // digits, 128 needs 5. The test also keeps log10 from being taken of zero or a negative
    // number.
    if (const double whole = std::floor(high + c); whole > 0)
        digits = static_cast<int>(std::floor(std::log10(whole) + 3));
    return Significant(low - c, digits) + "-" + Significant(high + c, digits) + ",";
}

bool SpinquillResults::FindShiftRanges(const ShiftMap& shifts, const SpinquillCalculator::Nucleus& nucleus, double& min,
                                       double& max)
{
    bool found = false;
    for (const auto& [id, value] : shifts) {
        if (!IsValidShift(value.shift1, nucleus))
            continue;
        // When no shift is valid, min and max are left alone, and CreateSpectrumData relies on
        // that to keep its defaults of 0 and 3. A second shift counts only beside a valid first
        // one.
        if (!found) {
            min = max = value.shift1;
            found = true;
        }
        for (double shift : {value.shift1, value.shift2})
            if (IsValidShift(shift, nucleus)) {
                min = std::min(min, shift);
                max = std::max(max, shift);
            }
    }
    return found;
}

int SpinquillResults::CreateSpectrumData(const ShiftMap& shifts, const Ossen_Plot* plot,
                                         const SpinquillCalculator::Nucleus& nucleus, double& low, double& high,
                                         double& step, std::vector<double>& points)
{
    points.clear();
    // No plot means no points. The caller's low, high and step are not written, so they must be
    // set beforehand.
    if (plot == nullptr)
        return 0;
    double min = 0;
    double max = 3.0;
    FindShiftRanges(shifts, nucleus, min, max);
    // The stated number of points is capped by the intensities actually present, so the copy below
    // cannot read past their end.
    const int n = std::min(plot->nPoints, static_cast<int>(plot->intensities.size()));
    const double first = plot->firstX;
    const double last = plot->lastX;
    // One point or a plot running backwards has no spacing; it is drawn as sticks.
    if (n >= 2 && last > first) {
        const std::vector<double>& I = plot->intensities;
        // n points enclose n - 1 intervals: 5 points from 0 to 2 give a step of 0.5.
        step = (last - first) / (n - 1);
        high = max > 3 ? std::ceil(last) : 3.0;
        low = 0;
        if (first < 0) {
            // k is the index at or just below zero on the shift axis: a plot from -1 in steps of
            // 0.5 gives 2. The loop looks from there towards the start, and one intensity above
            // 0.001 is enough to keep the negative part. Otherwise the axis starts at 0.
            auto k = static_cast<long long>(std::floor(-first / step));
            if (k < 0 || k >= n)
                k = 0;
            for (long long j = k; j >= 1; --j)
                if (I[static_cast<std::size_t>(j)] > 0.001) {
                    low = first;
                    break;
                }
        }
        // The added 1 counts both ends: 0 to 3 in steps of 0.5 makes 7 points.
        const auto count = static_cast<long long>(std::floor((high - low) / step + 1));
        if (count <= 0)
            return 0;
        points.assign(static_cast<std::size_t>(count), 0.0);
        // start is where the plot begins on the new axis, and source is the plot's own index
        // there. With a step of 0.5 and low at 0, a plot from 1 gives start 2 and source 0, while
        // one from -1 gives start 0 and source 2. Points that the plot does not cover stay zero.
        const auto start = static_cast<long long>(std::floor((std::max(first, low) - low) / step));
        auto source = static_cast<long long>(std::floor((std::max(first, low) - first) / step));
        const auto end = static_cast<long long>(std::floor((std::min(last, high) - low) / step));
        for (long long out = std::max(start, 0LL); source < n && out <= end && out < count; ++out, ++source)
            if (source >= 0)
                points[static_cast<std::size_t>(out)] = I[static_cast<std::size_t>(source)];
        return static_cast<int>(count);
    }
    step = Is13C(nucleus) ? 0.1 : 0.01;
    // The axis leaves room beyond the outermost shifts: a largest shift of 128.5 gives 129 * 1.1 =
    // 141.9, and a smallest of -1.2 gives -2. Zero is on the axis in every case.
    high = std::max(0.0, std::ceil(max) * 1.1);
    low = std::min(0.0, std::ceil(min) - 1);
    const auto count = static_cast<long long>(std::floor((high - low) / step + 1));
    if (count <= 0)
        return 0;
    points.assign(static_cast<std::size_t>(count), 0.0);
    for (long long i = 0; i < count; ++i) {
        const double x = low + static_cast<double>(i) * step;
        // Grid positions carry rounding error, so a shift is matched within a tenth of a step and
        // not by equality. An atom with two shifts adds 2 at its first one, and atoms at the same
        // place add up.
        for (const auto& [id, value] : shifts)
            if (IsValidShift(value.shift1, nucleus) && std::fabs(value.shift1 - x) < step / 10)
                points[static_cast<std::size_t>(i)] += value.shift2 != kNoShift ? 2 : 1;
    }
    return static_cast<int>(count);
}

// ---- the document ----

SpinquillResults::SpinquillResults(const ZvSelection& selection, const SpinquillCalculator::Nucleus& nucleus)
    : m_nucleus(nucleus)
{
    m_good = ZVColor(RGBColor{0, 0, 65535});
    m_medium = ZVColor(RGBColor{65535, 0, 65535});
    m_rough = ZVColor(RGBColor{65535, 0, 0});
    const Page* source = selection.GetPage();
    // If no document can be made, the set of result objects stays empty. ConvertForSpinquill then
    // yields no molecule and Calculate ends without calling the engine.
    m_document = NewHiddenDocument(source != nullptr ? source->GetDocument() : nullptr);
    if (m_document == nullptr)
        return;
    Page* page = m_document->GetMainPage();
    if (page == nullptr)
        return;
    m_heading = page->MakeZVTitle(nullptr, -1);
    if (m_heading != nullptr) {
        ZvServices::TextObjects()->SetTitleDefaults(*m_heading, Point(500, 600, 0));
        const std::string prefix = kHeadingPrefix;
        m_heading->SetText(prefix + m_nucleus.text + " Estimation", false);
        std::vector<CaptionStyleElement> runs = m_heading->GetStyles();
        // A heading without runs falls back to a default one, so there is always a first run to
        // copy.
        CaptionStyleElement first = runs.empty() ? CaptionStyleElement() : runs.front();
        first.start = 0;
        first.font = static_cast<std::int16_t>(page->GetDrawSetting(kZVXProp_LabelStyleFont).AsInt());
        first.size = static_cast<double>(NextSizeStep(first.size, true)) * kScreenScale;
        CaptionStyleElement raised = first;
        raised.face = static_cast<std::int16_t>(raised.face | kSuperscriptFace);
        // The three runs split the heading at the mass number. The prefix has 10 characters, so
        // for 13C the raised run starts at 10 and the plain one at 12; for 1H the plain run starts
        // at 11.
        raised.start = static_cast<std::int16_t>(prefix.size());
        CaptionStyleElement plain = first;
        plain.face = static_cast<std::int16_t>(plain.face & ~kSuperscriptFace);
        std::size_t digits = 0;
        while (digits < m_nucleus.text.size() && std::isdigit(static_cast<unsigned char>(m_nucleus.text[digits])))
            ++digits;
        plain.start = static_cast<std::int16_t>(prefix.size() + digits);
        m_heading->SetStyles({first, raised, plain});
    }
    CopyMoleculeToDocument(selection);
}

SpinquillResults::~SpinquillResults()
{
    // A document that was never shown has no other way to be closed, so it goes with this object.
    // Once visible it is left open.
    if (m_document != nullptr && !CwDocument::SIsDocumentVisible(m_document))
        CloseDocWindow(m_document);
}

void SpinquillResults::CopyMoleculeToDocument(const ZvSelection& selection)
{
    Page* page = m_document->GetMainPage();
    // The heading is on the page already, so this snapshot keeps it out of the structure's
    // objects.
    const ZVObjectSet<ZVObject*> before = AllOf(page);
    const ZVXDocument* tree = selection.GetZVXDocumentObject();
    std::unique_ptr<ZVXDocument> remade;
    bool expandedBrackets = false;
    // Just selections with brackets take the trip through the core; any other tree is read in as
    // it is.
    if (tree != nullptr && !selection.RefreshCachedBrackets().empty() && selection.GetPage() != nullptr) {
        const BracketAnalyzer brackets(selection.GetPage()->AllObjects());
        for (const auto& group : brackets.Groups()) {
            for (const AnalysedBracket* member : group->members)
                if (member->bracket != nullptr && selection.Contains(member->bracket)) {
                    // One selected bracket of any group is enough to ask for expansion of the
                    // whole tree.
                    expandedBrackets = true;
                    break;
                }
            if (expandedBrackets)
                break;
        }
        // Repeat units are expanded by a trip through the chemistry core.
        remade = ThroughChemistryCore(*tree, expandedBrackets);
        // Without a structure nothing is copied, so no result document comes of it.
        tree = remade.get();
    }
    if (tree == nullptr)
        return;
    ZvServices::DocumentIO()->ReadZVX(*page, *tree, 1, 2, nullptr, Point(0, 0, 0));
    ZVObjectSet<ZVObject*> fresh = Without(AllOf(page), before);
    if (expandedBrackets && !fresh.empty())
        CleanUp(ZvSetSelection(page, fresh, false), kBracketCleanUp, false, nullptr, nullptr, true);
    if (!fresh.empty())
        ExpandLabel(fresh, true);
    // Expanding labels can change which objects are on the page, so the set is taken anew instead
    // of reusing the one from before.
    m_resultObjects = Without(AllOf(page), before);
    const Rect bounds = NMRBoundsOf(page, m_resultObjects);
    // Keeps the left edge at 1000 or more: a structure starting at 400 moves right by 600.
    if (!m_resultObjects.empty() && bounds.left < 1000)
        Translate(m_resultObjects, 1000 - bounds.left, 0);
    ZvServices::Tools()->NothingLassoed(*page);
}

void SpinquillResults::ProcessResultData(const Spinquill::Results& results, SpinquillMoleculeImpl& molecule)
{
    if (results.shifts.empty() || m_document == nullptr)
        return;
    Page* page = m_document->GetMainPage();
    if (page == nullptr)
        return;
    const double bondLength = page->GetDrawSetting(kZVXProp_BondLength).AsDouble();
    // The order matters. Hydrogens must exist before the tags that are put on them, and the
    // spectrum must exist because CreateObjectTags gives it tags as well. Layout follows from top
    // to bottom, each item placed by the bounds of the one above.
    SproutAtoms(page, results.sproutedAtoms, molecule);
    double step = 0;
    m_spectrum = CreateSpectrum(page, results, step);
    CreateObjectTags(page, molecule, results, Is13C(m_nucleus) ? 0.1 : 0.01);
    const double headingBottom = m_heading != nullptr ? m_heading->GetBounds().bottom : 0;
    PositionMolecule(Point(2 * bondLength, headingBottom + 500, 0));

    const Rect structure = NMRBoundsOf(page, m_resultObjects);
    const double headingSize =
        m_heading != nullptr && !m_heading->GetStyles().empty() ? m_heading->GetStyles().front().size : 0;
    // The legend uses the next font size below the heading's and sits one bond length under the
    // structure.
    m_legend = MakeCaption(page, Point(bondLength, structure.bottom + bondLength, 0),
                           static_cast<std::int16_t>(page->GetDrawSetting(kZVXProp_LabelStyleFont).AsInt()),
                           static_cast<double>(NextSizeStep(headingSize, false)) * kScreenScale);
    if (m_legend != nullptr) {
        const std::string lead = "Estimation quality is indicated by color: ";
        m_legend->SetText(lead + "good" + ", " + "medium" + ", " + "rough", false);
        std::vector<CaptionStyleElement> runs = m_legend->GetStyles();
        const CaptionStyleElement first = runs.front();
        std::vector<CaptionStyleElement> styled{first};
        // Each run is a copy of the first with its own start and colour, so font and size stay the
        // same throughout.
        const auto run = [&](std::size_t start, const ZVColor& color) {
            CaptionStyleElement next = first;
            next.start = static_cast<std::int16_t>(start);
            next.color = color;
            styled.push_back(next);
        };
        // The offsets are counted by hand: 4 for "good", 6 for "medium" and 2 for each comma with
        // its space. Whoever changes the words must change these numbers too.
        std::size_t at = lead.size();
        run(at, m_good);
        at += 4;
        run(at, first.color);
        at += 2;
        run(at, m_medium);
        at += 6;
        run(at, first.color);
        at += 2;
        run(at, m_rough);
        m_legend->SetStyles(styled);
        m_legend->Validate();
    }
    if (m_spectrum != nullptr && m_legend != nullptr)
        m_spectrum->SetPos(Point(bondLength, m_legend->GetPos().y + bondLength, 0));

    // The protocol goes under the lowest item that exists: the spectrum, or failing that the
    // legend, or the top of the page.
    const double below = m_spectrum != nullptr ? m_spectrum->GetBounds().bottom
                                               : (m_legend != nullptr ? m_legend->GetBounds().bottom : 0);
    m_protocol = MakeCaption(page, Point(bondLength, below + bondLength, 0), GetCourierFontFamily(), 9 * kScreenScale);
    if (m_protocol != nullptr) {
        std::string text = Internationalize(results.protocolText, true, true, true);
        // Line feeds become carriage returns one for one before the text is set, so its length
        // stays the same.
        std::replace(text.begin(), text.end(), '\n', '\r');
        m_protocol->SetText(text, false);
        std::vector<CaptionStyleElement> runs = m_protocol->GetStyles();
        // Reducing the runs to one gives the whole protocol a single style.
        runs.resize(1);
        m_protocol->SetStyles(runs);
        m_protocol->Validate();
    }
}

ZVText* SpinquillResults::MakeCaption(Page* page, const Point& at, std::int16_t font, double size)
{
    ZVText* caption = page->MakeZVTitle(nullptr, -1);
    if (caption == nullptr)
        return nullptr;
    // The defaults come first, since the font and size given by the caller have to override them.
    // Exactly one run is left, which the legend code relies on when it reads the first.
    ZvServices::TextObjects()->SetTitleDefaults(*caption, at);
    std::vector<CaptionStyleElement> runs = caption->GetStyles();
    if (runs.empty())
        runs.emplace_back();
    runs.resize(1);
    runs.front().start = 0;
    runs.front().font = font;
    runs.front().size = size;
    caption->SetStyles(runs);
    return caption;
}

void SpinquillResults::SproutAtoms(Page* page, const std::list<Spinquill::SproutedAtom>& sprouted,
                                   SpinquillMoleculeImpl& molecule)
{
    const ZVObjectSet<ZVObject*> before = AllOf(page);
    for (const Spinquill::SproutedAtom& record : sprouted) {
        // The engine's base is an id starting at 1, hence the subtraction. An atom without a drawn
        // object cannot carry a new bond, so its record is skipped.
        auto* parent = const_cast<ZVAtom*>(molecule.GetTable().atomMap[record.base - 1]);
        if (parent == nullptr)
            continue;
        ZVAtom* hydrogen = page->MakeZVAtom(Point(record.loc.x, record.loc.y, record.loc.z), parent->GetOwnGroup(), -1);
        // The entry is made even if the hydrogen could not be created, so a reader of this map has
        // to expect null.
        molecule.SproutedEditorAtoms()[record.id] = hydrogen;
        if (hydrogen == nullptr)
            continue;
        const UpdateDeferral deferred;
        page->MakeZVBond(parent, hydrogen, 1, 1, -1, -1, -1);
        if (ZVText* label = hydrogen->MakeLabel(nullptr))
            label->SetText("H", false);
        // The engine's molecule gets the same hydrogen under the engine's own id. CreateObjectTags
        // goes through the molecule's atoms and would otherwise miss its shift. The molecule owns
        // both the atom and the bond.
        auto* atom = new SpinquillAtomImpl(molecule, record.id);
        const Point at = hydrogen->GetPos();
        atom->SetXy(at.x, at.y);
        atom->SetXyz(at.x, at.y, at.z);
        if (SpinquillAtomImpl* host = molecule.GetAtomById(record.base)) {
            auto* bond = new SpinquillBondImpl(molecule, -1, 1, host, atom);
            host->AddBond(bond);
            atom->AddBond(bond);
        }
        parent->AdjustHydrogensInLabel(nullptr, 0, nullptr);
    }
    const ZVObjectSet<ZVObject*> fresh = Without(AllOf(page), before);
    if (fresh.empty())
        return;
    // The clean-up also needs the atoms the new bonds hang on, so these join the layout set. Just
    // the new objects are added to the result objects.
    ZVObjectSet<ZVObject*> layout = fresh;
    for (ZVObject* object : fresh) {
        m_resultObjects.insert(object);
        if (auto* bond = dynamic_cast<ZVBond*>(object)) {
            layout.insert(bond->GetAtom1());
            layout.insert(bond->GetAtom2());
        }
    }
    CleanUp(ZvSetSelection(page, layout, false), kSproutCleanUp, false, nullptr, nullptr, true);
}

ZVSpectrum* SpinquillResults::CreateSpectrum(Page* page, const Spinquill::Results& results, double& step)
{
    ZVSpectrum* object = page->MakeZVSpectrum(-1);
    if (object == nullptr)
        return nullptr;
    auto spectrum = std::make_unique<SpectrumNMR>();
    double low = 0;
    double high = 0;
    std::vector<double> points;
    const int count = CreateSpectrumData(results.shifts, results.plot, m_nucleus, low, high, step, points);
    // With a count of 0 the spectrum is still created, but with no data.
    points.resize(static_cast<std::size_t>(std::max(count, 0)));
    spectrum->SetStep(step);
    spectrum->SetFirstX(low);
    spectrum->SetXUnits(kSpectrumXPartsPerMillion);
    spectrum->SetYUnits(kSpectrumYUnknown);
    object->SetInternalRect(Rect(0, 0, 4000, 9000));
    spectrum->SetData(std::move(points));
    spectrum->SetXAxisLabel("PPM");
    spectrum->SetYAxisLabel("Unknown");
    // The drawn object takes over ownership here, so the local pointer must not be used
    // afterwards.
    object->SetSpect(spectrum.release());
    object->SetInternalRect(object->GetBounds());
    return object;
}

void SpinquillResults::CreateObjectTags(Page* page, SpinquillMoleculeImpl& molecule, const Spinquill::Results& results,
                                        double tolerance)
{
    const DerivedAtomBondTable& table = molecule.GetTable();
    // Every adaptor atom, the added hydrogens too, by id.
    std::vector<int> ids;
    for (const Spinquill::Atom* adaptor : molecule.GetAtoms())
        ids.push_back(adaptor->GetId());
    for (const int id : ids) {
        const auto found = results.shifts.find(id);
        if (found == results.shifts.end() || !IsValidShift(found->second.shift1, m_nucleus))
            continue;
        const Spinquill::ShiftValue& value = found->second;
        double width = 0;
        if (const Ossen_Plot* plot = results.plot; plot != nullptr && plot->frequency > 0) {
            // The smallest of the three counts bounds the loop, so neither list is read past its
            // end.
            const std::size_t n = std::min(
                {static_cast<std::size_t>(std::max(plot->nPeaks, 0)), plot->peakIds.size(), plot->peakRanges.size()});
            for (std::size_t k = 0; k < n; ++k)
                if (plot->peakIds[k] == id) {
                    // Dividing by the frequency brings the peak's range to the scale of the
                    // shifts: 12 at a frequency of 300 gives 0.04, which GetShiftRange spreads as
                    // 0.02 to each side.
                    width = plot->peakRanges[k] / plot->frequency;
                    break;
                }
        }
        auto* atom = id >= 1 ? const_cast<ZVAtom*>(table.atomMap[id - 1]) : nullptr;
        if (atom == nullptr) {
            // Hydrogens added by SproutAtoms are not in the table's map of drawn atoms and are
            // looked up by id instead.
            const auto sprouted = molecule.SproutedEditorAtoms().find(id);
            if (sprouted != molecule.SproutedEditorAtoms().end())
                atom = sprouted->second;
        }
        // A hydrogen written in a label is tagged at its labelled atom.
        if (atom == nullptr && id >= 1 && id - 1 < static_cast<int>(table.table.atoms.size()) &&
            table.table.atoms[static_cast<std::size_t>(id - 1)].bonds.size() == 1) {
            const std::size_t b =
                static_cast<std::size_t>(table.table.atoms[static_cast<std::size_t>(id - 1)].bonds[0]);
            if (b < table.table.bonds.size()) {
                const BondTabEntry& bond = table.table.bonds[b];
                // The entry has a single bond, and its other end is the atom that carries the
                // label.
                const int other = bond.begin == id - 1 ? bond.end : bond.begin;
                atom = const_cast<ZVAtom*>(table.atomMap[other]);
            }
        }
        if (atom == nullptr)
            continue;
        const std::string range = GetShiftRange(value, width, tolerance);

        // The atom's tag shows the shift and holds the range as its value; the spectrum's tag
        // holds the same range text, which ties the two together.
        std::unique_ptr<ZVObjectTag> made = ZvServices::Graphics()->MakeObjectTag(page, kSpectrumAssignTag);
        if (auto* tag = dynamic_cast<ZVObjectTagObject*>(made.get())) {
            tag->SetLabelDefaultsButNotAtom(*atom);
            tag->SetText(GenerateShiftLabelText(value, m_nucleus), false);
            // Quality 0 is good and 2 is rough; every other value is shown as medium.
            const ZVColor& color = value.quality == 0 ? m_good : value.quality == 2 ? m_rough : m_medium;
            std::vector<CaptionStyleElement> runs = tag->GetStyles();
            if (!runs.empty()) {
                runs.front().size *= 0.75;
                for (CaptionStyleElement& run : runs)
                    run.color = color;
                tag->SetStyles(runs);
            }
            tag->SetTagValue(range);
            tag->SetColor(color);
            tag->SetJust(1);
            tag->Validate();
            tag->SetVisible(true);
            // Ownership passes to the atom at this point. A tag of another type fails the cast,
            // stays with the unique pointer and is deleted by it.
            atom->SetTag(kSpectrumAssignTag, made.release(), true);
        }
        if (m_spectrum == nullptr)
            continue;
        // The first tag now belongs to the atom, so the spectrum needs one of its own.
        std::unique_ptr<ZVObjectTag> peak = ZvServices::Graphics()->MakeObjectTag(page, kSpectrumAssignTag);
        if (auto* tag = dynamic_cast<ZVObjectTagObject*>(peak.get())) {
            tag->SetTagValue(range);
            m_spectrum->SetTag(kSpectrumAssignTag, peak.release(), true);
        }
    }
}

void SpinquillResults::PositionMolecule(const Point& point)
{
    if (m_document == nullptr || m_resultObjects.empty())
        return;
    const Rect bounds = NMRBoundsOf(m_document->GetMainPage(), m_resultObjects);
    // The point is where the top left corner of the structure's bounds should end up, so the move
    // is the difference: from 1000 to 1400 is 400.
    Translate(m_resultObjects, point.x - bounds.left, point.y - bounds.top);
}

void SpinquillResults::CreateDocument()
{
    // The protocol is the last item ProcessResultData makes, so without it there is no finished
    // result. The document then stays hidden and the destructor closes it.
    if (m_protocol == nullptr || m_document == nullptr)
        return;
    const Rect bounds = m_protocol->GetBounds();
    // The protocol is also the lowest item on the page, so making room for its bottom edge makes
    // room for the items above it.
    m_document->ExpandToFit(Point(bounds.left, bounds.bottom, 0));
    if (ChangeDocWindowKind(m_document, kDocumentWindowKind) != 0)
        return;
    m_document->Untitled(kUntitledTitleString);
    m_document->SetModified();
    if (compat::Window* window = m_document->GetWindow())
        window->Show();
    m_document->SelectWindow();
    CwPortBase* port = m_document->GetPort();
    m_document->DoScrolling(port, nullptr, nullptr);
    if (Page* page = m_document->GetMainPage())
        page->InvalWindow(m_document->GetPageRect());
    // Cleared last, so that undo cannot take the generated page apart step by step.
    m_document->ClearUndoStack();
}
