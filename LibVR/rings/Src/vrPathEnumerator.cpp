#include "vrPathEnumerator.h"

#include "vrAdj.h"
#include "vrMolecule.h"

vrPathEnumerator_Impl::vrPathEnumerator_Impl(const vrMolecule& mol)
    : m_adj(mol.GetAdjInfo())
    , m_numAtoms(m_adj->GetNumAtoms())
{
}

bool vrPathEnumerator_Impl::InPath(int atom, int depth) const
{
    for (int k = 0; k < depth; ++k)
        if (m_path[static_cast<size_t>(k)] == atom)
            return true;
    return false;
}

void vrPathEnumerator_Impl::Begin(int n)
{
    m_n = n;
    m_reported = 0;
    m_pending = false;
    m_started = false;
    m_path.assign(static_cast<size_t>(n > 0 ? n : 0), -1);
    m_choice.assign(m_path.size(), -1);
    if (Step()) {
        ++m_reported;
        m_pending = true;
    }
}

bool vrPathEnumerator_Impl::Next()
{
    if (m_pending) {
        m_pending = false;
        return true;
    }
    if (!m_started || !Step())
        return false;
    ++m_reported;
    return true;
}

void vrPathEnumerator_Impl::Enumerate(int n, Callback callback, void* data)
{
    m_callback = callback;
    m_data = data;
    Begin(n);
    for (bool more = Next(); more; more = Next())
        if (m_callback && !m_callback(m_path, m_data))
            break;
}

bool vrPathEnumerator_Impl::Step()
{
    if (m_n <= 0)
        return false;
    if (m_n == 1) {
        const int start = m_started ? m_path[0] + 1 : 0;
        m_started = true;
        if (start >= m_numAtoms)
            return false;
        m_path[0] = start;
        return true;
    }
    int depth;
    if (!m_started) {
        m_started = true;
        if (m_numAtoms < 2)
            return false;
        m_path[0] = 0;
        depth = 1;
        m_choice[1] = -1;
    } else {
        if (m_path[0] < 0)
            return false;
        depth = m_n - 1;
    }
    for (;;) {
        if (depth == 0) {
            // No later atom can end a path that starts at the last one.
            if (++m_path[0] >= m_numAtoms - 1) {
                m_path[0] = -1;
                return false;
            }
            depth = 1;
            m_choice[1] = -1;
            continue;
        }
        const size_t d = static_cast<size_t>(depth);
        const vrAdj::Atchs& at = m_adj->GetAtchs(m_path[d - 1]);
        int i = m_choice[d] + 1;
        while (i < at.Count() && InPath(at.Atom(i), depth))
            ++i;
        if (i >= at.Count()) {
            --depth;
            continue;
        }
        m_choice[d] = i;
        m_path[d] = at.Atom(i);
        if (depth == m_n - 1) {
            if (m_path[d] > m_path[0])
                return true;
            continue;
        }
        ++depth;
        m_choice[static_cast<size_t>(depth)] = -1;
    }
}

vrPathEnumerator::vrPathEnumerator(const vrMolecule& mol)
    : m_impl(std::make_unique<vrPathEnumerator_Impl>(mol))
{
}

vrPathEnumerator::~vrPathEnumerator() = default;
