/*
 * Turns a set of numbers into a text listing, on one line or several. qkSetToText walks the
 * members in rising order and chooses between single numbers and ranges, while SetTextWriter holds
 * the growing text, the start of the current line and the previous number. Separator has to be
 * asked before each member but the first, since its false answer ends the listing.
 */
#include "qkDumpFormat.h"

#include "vrSet.h"

#include "qkStringUtils.h"

#include <algorithm>

namespace {

std::string FormatMember(int m, const std::string& format)
{
    return qk::NumToStr(m, format.empty() ? nullptr : format.c_str());
}

class SetTextWriter {
public:
    SetTextWriter(const vrSet& set, const qkDumpFormat& f)
        : m_set(set)
        , m_f(f)
    {
        if (f.m_showCount)
            m_text = "[" + qk::NumToStr(set.Count()) + "] ";
    }

    // Writes one number; the separator before it is the caller's.
    void Number(int m)
    {
        std::string t = FormatMember(m, m_f.m_numberFormat);
        std::string shown = t;
        // The comparison uses the previous number in full, not as it was shortened. In plain
        // digits 1234, 1235, 1240, 1241 come out as 1234,'5,1240,'1: at 1240 the shared length
        // drops from 3 to 2, so that number is written whole and a new run can begin.
        if (m_f.m_abbreviatePrefixes && !m_previous.empty() && t.size() == m_previous.size()) {
            size_t k = 0;
            while (k < t.size() && t[k] == m_previous[k])
                ++k;
            if (k >= 2 && k < t.size() && (m_abbreviated == 0 || k == m_abbreviated)) {
                shown = "'" + t.substr(k);
                m_abbreviated = k;
            } else {
                m_abbreviated = 0;
            }
        } else {
            m_abbreviated = 0;
        }
        m_previous = t;
        m_text += shown;
    }

    // Before every member but the first: false when the listing must stop.
    bool Separator(char sep)
    {
        int limit = m_f.m_lengthLimit;
        if (limit > 0 && static_cast<int>(m_text.size() - m_lineStart) > limit) {
            if (m_f.m_wrap) {
                m_text += sep;
                m_text += "\r\n";
                m_lineStart = m_text.size();
                return true;
            }
            Truncate(limit);
            return false;
        }
        m_text += sep;
        return true;
    }

    void Dash() { m_text += '-'; }

    std::string Take() { return std::move(m_text); }

private:
    void Truncate(int limit)
    {
        if (!m_f.m_showCount)
            m_text.insert(0, "[" + qk::NumToStr(m_set.Count()) + "] ");
        size_t most = static_cast<size_t>(std::max(limit, 3));
        // Members are cut from the end until the dots fit. With limit 10 and a set of eight, "[8]
        // 1,2,3,4,5,6" shrinks to "[8] 1,2...", exactly 10 characters. The count and the first
        // number stay even when they alone are too long.
        while (m_text.size() + 3 > most) {
            size_t cut = m_text.find_last_of(",-");
            if (cut == std::string::npos)
                break;
            m_text.resize(cut);
        }
        m_text += "...";
    }

    const vrSet& m_set;
    const qkDumpFormat& m_f;
    std::string m_text;
    size_t m_lineStart = 0;
    std::string m_previous;
    size_t m_abbreviated = 0;
};

}  // namespace

std::string qkSetToText(const vrSet& set, const qkDumpFormat& format)
{
    if (set.IsEmpty())
        return "empty";
    SetTextWriter w(set, format);
    bool first = true;
    for (int m = set.NextMem(-1); m >= 0;) {
        if (!first && !w.Separator(','))
            break;
        first = false;
        w.Number(m);
        int last = m;
        if (format.m_rangesMode == 1) {
            // No clear member after m means that the run reaches the end of the set.
            int gap = set.FirstClearMem(m);
            last = gap < 0 ? set.Size() - 1 : gap - 1;
        }
        // A run of two is written as two members; three or more as first-last.
        if (last - m >= 2) {
            w.Dash();
            w.Number(last);
            m = set.NextMem(last);
        } else {
            m = set.NextMem(m);
        }
    }
    return w.Take();
}
