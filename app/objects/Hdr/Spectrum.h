#pragma once
// The numeric content of a spectrum object: evenly spaced ordinates with their abscissa start and
// step, unit codes, optional axis titles and the peaks picked in them. The kinds choose how peaks
// are picked, which way the abscissa runs and what the axes are called by default.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// Abscissa unit codes, as the exchange tree stores them.
enum SpectrumXUnits : std::int32_t {
    kSpectrumXUnknown = 0,
    kSpectrumXWavenumbers = 1,
    kSpectrumXMicrons = 2,
    kSpectrumXHertz = 3,
    kSpectrumXMass = 4,
    kSpectrumXPartsPerMillion = 5,
    kSpectrumXOther = 6,
};

// Ordinate unit codes, as the exchange tree stores them.
enum SpectrumYUnits : std::int32_t {
    kSpectrumYUnknown = 0,
    kSpectrumYAbsorbance = 1,
    kSpectrumYTransmittance = 2,
    kSpectrumYPercentTransmittance = 3,
    kSpectrumYOther = 4,
    kSpectrumYArbitrary = 5,
};

// The most points a reader of outside data gives one spectrum: far above what instruments
// record, low enough that a file claiming billions of points cannot exhaust memory.
inline constexpr std::int32_t kMaxSpectrumPoints = 4 << 20;
// The limit the readers apply: kMaxSpectrumPoints, unless a harness lowers it to keep each of its
// many runs short.
std::int32_t MaxSpectrumPoints();
void SetMaxSpectrumPoints(std::int32_t limit);

// The abscissa extent of one peak, always low <= high.
class SpectrumPeak {
public:
    SpectrumPeak(double a, double b);
    virtual ~SpectrumPeak() = default;
    SpectrumPeak(const SpectrumPeak&) = default;
    SpectrumPeak& operator=(const SpectrumPeak&) = default;

    double low = 0;
    double high = 0;
};

class Spectrum {
public:
    Spectrum() = default;
    // Copies as assignment does: the titles stay empty.
    Spectrum(const Spectrum& other);
    virtual ~Spectrum() = default;

    // The whole spectrum, titles included, as a new object of the same kind.
    virtual std::unique_ptr<Spectrum> Clone() const = 0;
    // The class code of the exchange tree.
    virtual int TypeName() const { return 0; }
    virtual void PickPeaks() { }
    // True when the data form a line (stick) spectrum; the peaks are then picked as lines.
    virtual bool PickPeaksInLineSpectrum();
    // False when the abscissa grows to the left.
    virtual bool IsXAxisLowToHigh() const { return true; }
    virtual bool IsYAxisLabeled() const { return true; }
    // The stored title, else the kind's default; nothing when the axis has no title at all.
    virtual std::optional<std::string> GetXAxisLabel() const;
    virtual std::optional<std::string> GetYAxisLabel() const;
    virtual bool HasNonDefaultXAxisLabel() const { return !m_xTitle.empty(); }
    virtual bool HasNonDefaultYAxisLabel() const { return !m_yTitle.empty(); }
    virtual void SetXAxisLabel(const std::string& title) { m_xTitle = title; }
    virtual void SetYAxisLabel(const std::string& title) { m_yTitle = title; }
    // Points, spacing, units and peaks; the target keeps its own titles.
    Spectrum& operator=(const Spectrum& other);

    // Takes the ordinates and picks the peaks anew, so the kind, units, first abscissa and step
    // must be set before.
    void SetData(std::vector<double> ordinates);
    // Makes the step positive, reversing the ordinates when it was negative.
    Spectrum& Regularize();

    std::int32_t GetCount() const { return static_cast<std::int32_t>(m_data.size()); }
    const std::vector<double>& GetData() const { return m_data; }
    double GetStep() const { return m_step; }
    void SetStep(double step) { m_step = step; }
    double GetFirstX() const { return m_firstX; }
    void SetFirstX(double x) { m_firstX = x; }
    // The abscissa of point i.
    double X(std::int32_t i) const { return m_firstX + i * m_step; }
    std::int32_t GetXUnits() const { return m_xUnits; }
    void SetXUnits(std::int32_t units) { m_xUnits = units; }
    std::int32_t GetYUnits() const { return m_yUnits; }
    void SetYUnits(std::int32_t units) { m_yUnits = units; }
    const std::vector<SpectrumPeak>& GetPeaks() const { return m_peaks; }

protected:
    // Clone's copy: assignment plus the titles.
    template <typename Kind>
    static std::unique_ptr<Spectrum> CloneAs(const Kind& self)
    {
        auto copy = std::make_unique<Kind>();
        *copy = self;
        copy->m_xTitle = self.m_xTitle;
        copy->m_yTitle = self.m_yTitle;
        return copy;
    }
    const std::string& StoredXTitle() const { return m_xTitle; }
    const std::string& StoredYTitle() const { return m_yTitle; }
    void AddPeak(double a, double b) { m_peaks.emplace_back(a, b); }
    // The rules of the kinds: points above (or, going down, below) a threshold a fraction of the
    // smoothed range from the extreme are in a peak; narrowed peaks start one point late and
    // end two points early.
    void PickPeaksByLevel(double fraction, bool goDown, bool narrowed);

private:
    std::int32_t m_xUnits = kSpectrumXUnknown;
    std::int32_t m_yUnits = kSpectrumYUnknown;
    double m_step = 0;
    double m_firstX = 0;
    std::vector<double> m_data;
    std::string m_xTitle;
    std::string m_yTitle;
    std::vector<SpectrumPeak> m_peaks;
};

// Moving averages over 21 points (fewer near the ends, where the window is cut).
std::vector<double> BoxCarSmooth(const std::vector<double>& data);

// A spectrum of no particular kind: no peaks, no ordinate labels.
class SpectrumGeneric : public Spectrum {
public:
    std::unique_ptr<Spectrum> Clone() const override { return CloneAs(*this); }
    bool IsYAxisLabeled() const override { return false; }
    std::optional<std::string> GetXAxisLabel() const override;
    std::optional<std::string> GetYAxisLabel() const override;
};

// Infrared and UV/visible spectra: peaks are bands beyond a tenth of the range.
class SpectrumUVVisIR : public Spectrum {
public:
    void PickPeaks() override;
    bool IsYAxisLabeled() const override;
    std::optional<std::string> GetXAxisLabel() const override;
    std::optional<std::string> GetYAxisLabel() const override;
    // True when the bands are dips of the trace: the ordinates are transmittances.
    virtual bool PeaksGoDown() const;
};

class SpectrumIR : public SpectrumUVVisIR {
public:
    std::unique_ptr<Spectrum> Clone() const override { return CloneAs(*this); }
    int TypeName() const override { return 2; }
    bool IsXAxisLowToHigh() const override { return false; }
};

class SpectrumUVVis : public SpectrumUVVisIR {
public:
    std::unique_ptr<Spectrum> Clone() const override { return CloneAs(*this); }
    int TypeName() const override { return 3; }
};

class SpectrumMS : public Spectrum {
public:
    std::unique_ptr<Spectrum> Clone() const override { return CloneAs(*this); }
    int TypeName() const override { return 5; }
    void PickPeaks() override;
    bool IsYAxisLabeled() const override { return GetYAxisLabel().has_value(); }
    std::optional<std::string> GetXAxisLabel() const override;
    std::optional<std::string> GetYAxisLabel() const override;
};

class SpectrumNMR : public Spectrum {
public:
    std::unique_ptr<Spectrum> Clone() const override { return CloneAs(*this); }
    int TypeName() const override { return 6; }
    void PickPeaks() override;
    bool IsXAxisLowToHigh() const override { return GetXUnits() != kSpectrumXPartsPerMillion; }
    bool IsYAxisLabeled() const override { return false; }
    std::optional<std::string> GetXAxisLabel() const override;
    std::optional<std::string> GetYAxisLabel() const override;
};
