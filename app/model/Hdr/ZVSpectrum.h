#pragma once
// A spectrum on a page: a picture-like frame holding the plot of one spectrum, whose peaks are
// its sub-objects (hit, hovered, selected and assigned one by one).
// Declared here with what the drawing-object model asks of it; its own subsystem fills it in.

#include "ZVPictLikeThing.h"

#include <istream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

class Spectrum;
class ZVObjectTag;

// The tag name that links assigned peaks and the objects they are assigned to.
inline constexpr const char* kSpectrumAssignTag = "/QK/ZV/assign";

class ZVSpectrum : public ZVPictLikeThing {
public:
    using ZVPictLikeThing::ZVPictLikeThing;

    // The object takes over the spectrum (owned from here on) and shows it; null is ignored.
    virtual void SetSpect(Spectrum* spectrum) = 0;
    virtual const Spectrum* GetSpect() const = 0;
    // Per selected peak, in index order: its low abscissa, "-", its high abscissa and ",".
    virtual std::string GetSelectionString() const = 0;
    // The peak under the pointer exists and its extent meets one of the tag's intervals.
    virtual bool IsMatchingTag(const ZVObjectTag& tag) const = 0;
    // The object's assignment tags that match the peak under the pointer.
    virtual std::set<ZVObjectTag*> GetSelectedSubobjectTags() const = 0;

    // The abscissa intervals of an assignment value: each part before a "," holds a number, one
    // separator character and a second number; a last part without its "," is ignored.
    static std::vector<std::pair<double, double>> ExtractTagPairs(const std::string& text)
    {
        std::vector<std::pair<double, double>> pairs;
        std::string::size_type start = 0;
        for (std::string::size_type comma = text.find(',', start); comma != std::string::npos;
             comma = text.find(',', start)) {
            std::istringstream part(text.substr(start, comma - start));
            part.imbue(std::locale::classic());
            double low = 0;
            double high = 0;
            char separator = 0;
            part >> low;
            part.get(separator);
            part >> high;
            if (!part.fail())
                pairs.emplace_back(low, high);
            start = comma + 1;
        }
        return pairs;
    }
};
