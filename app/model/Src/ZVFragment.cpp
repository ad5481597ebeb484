// The fragment's mass-fragmentation analyzer, made on demand.

#include "ZVGroupLikeThing.h"
#include "ZvAnalysisService.h"
#include "ZvSelection.h"

FragmentationAnalyzer* ZVFragment::GetFragmentationAnalyzer(bool create)
{
    if (m_analyzer == nullptr && create)
        m_analyzer = ZvServices::Analysis()->MakeFragmentationAnalyzer(*this);
    return m_analyzer.get();
}

double ZVFragment::GetMedianBondLength() const
{
    ZVObjectSet<ZVObject*> members;
    GetAllContainedObjects(members);
    return ZvSetSelection(GetPage(), members, false).FindMedianBond();
}
