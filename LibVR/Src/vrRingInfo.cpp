/*
 * Ties ring information to its molecule and perception type, and lets a copy belong to another
 * molecule.
 */
#include "vrRingInfo.h"

#include "vrAdj.h"

vrRingInfo::vrRingInfo(const vrAdj& adj, PerceptionType type) : m_mol(adj.GetMolecule()), m_perceptionType(type) {}

vrRingInfo::vrRingInfo(const vrRingInfo& other, const vrMolecule* newParent)
    : vrObject(other), m_mol(newParent), m_perceptionType(other.m_perceptionType)
{
}

vrRingInfo::~vrRingInfo() = default;
