// The fragment's mass-fragmentation analyzer, made on demand.

#include "ZVGroupLikeThing.h"
#include "ZvAnalysisService.h"

FragmentationAnalyzer* ZVFragment::GetFragmentationAnalyzer(bool create)
{
    if (m_analyzer == nullptr && create)
        m_analyzer = ZvServices::Analysis()->MakeFragmentationAnalyzer(*this);
    return m_analyzer.get();
}
