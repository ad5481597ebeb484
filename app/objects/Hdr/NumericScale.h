#pragma once
// The scales of the axis beside a gel plate: a logical position turned into the text of a tick.

#include <string>
#include <utility>

class NumericScale {
public:
    explicit NumericScale(std::string name)
        : m_name(std::move(name))
    {
    }
    virtual ~NumericScale() = default;

    virtual std::string GetTextAtPosition(double x) const = 0;
    virtual std::string GetUnit() const = 0;
    virtual std::string GetName() const { return m_name; }
    virtual void SetRange(double low, double high);
    virtual bool ShowAtBothSides() const { return false; }
    virtual bool HasUnit() const { return true; }

    // log10 of each end of the range; an end that is not positive gives 0 (low) or 5 (high).
    void GetLogRange(double& low, double& high) const;
    // "%.2f" for 2 decimals.
    static std::string GetFormatString(int decimals);

protected:
    double RangeLow() const { return m_rangeLow; }
    double RangeHigh() const { return m_rangeHigh; }
    // The value with the decimals, the same in every locale; empty when it is no number.
    static std::string Fixed(double value, int decimals);

private:
    std::string m_name;
    double m_rangeLow = 0;
    double m_rangeHigh = 5;
};

// Ticks labelled with the logarithm of the mass.
class LinearScale : public NumericScale {
public:
    LinearScale()
        : NumericScale("log(Mass/kDa)")
    {
    }
    std::string GetTextAtPosition(double x) const override;
    std::string GetUnit() const override { return {}; }
};

// Ticks labelled with the mass itself.
class PowerScale : public NumericScale {
public:
    PowerScale()
        : NumericScale("Mass(kDa)")
    {
    }
    std::string GetTextAtPosition(double x) const override;
    std::string GetUnit() const override { return " kDa"; }
};

// Ticks labelled with the fraction of the logarithmic range travelled.
class FractionScale : public NumericScale {
public:
    FractionScale()
        : NumericScale("Distance")
    {
    }
    std::string GetTextAtPosition(double x) const override;
    std::string GetUnit() const override { return {}; }
};
