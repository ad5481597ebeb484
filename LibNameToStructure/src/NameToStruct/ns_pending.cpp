// Steps of the connection-table operations and of the merging passes that this build does not
// hold yet. Each fails with the engine's own error, so that a name that needs one gives a clear
// failure instead of a made-up structure; the work that builds a step replaces its line here.
#include "ChemNameException.h"
#include "nomToken.h"

void Segment::FuseMultiChunks() { nomNotBuilt("Segment::FuseMultiChunks"); }

void Segment::NukeStopwords(bool) { nomNotBuilt("Segment::NukeStopwords"); }

void Segment::RecognizeNotThisVersion(bool) { nomNotBuilt("Segment::RecognizeNotThisVersion"); }

void Segment::FindLongUnknowns() { nomNotBuilt("Segment::FindLongUnknowns"); }

void Segment::DoCompoundWith() { nomNotBuilt("Segment::DoCompoundWith"); }

void Segment::ConsolidateChunks(bool, bool) { nomNotBuilt("Segment::ConsolidateChunks"); }

void Segment::MergeImplicitEsters() { nomNotBuilt("Segment::MergeImplicitEsters"); }

void Segment::MergeStandaloneGroups() { nomNotBuilt("Segment::MergeStandaloneGroups"); }

void Segment::MarkLeftoverRadicals() { nomNotBuilt("Segment::MarkLeftoverRadicals"); }

void Segment::DoStereo(bool) { nomNotBuilt("Segment::DoStereo"); }

void Segment::CheckExacts() { nomNotBuilt("Segment::CheckExacts"); }

void Segment::PurgeHeldStereo() { nomNotBuilt("Segment::PurgeHeldStereo"); }

void Segment::MaybeMergeIsotope(LigandNode*, LigandNode*, bool) { nomNotBuilt("Segment::MaybeMergeIsotope"); }

void Segment::BuildPrefixChains() { nomNotBuilt("Segment::BuildPrefixChains"); }

void Segment::DoPoly(LigandNode*, Segment&, Segment*) { nomNotBuilt("Segment::DoPoly"); }

void Segment::MergeAmbig(LigandNode*, bool, bool) { nomNotBuilt("Segment::MergeAmbig"); }

void Segment::LinkSpiros() { nomNotBuilt("Segment::LinkSpiros"); }
