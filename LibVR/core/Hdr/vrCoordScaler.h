#pragma once
// Coordinate scalers: maps of points and boxes from one window (box) onto another, per axis
// p' = (p + pre) × scale + post; and the factor that makes a structure's coordinates fit 32-bit
// integers.

#include "vrExtents3D.h"

class vrMoleculeOrReaction;

// The scale that fits coordinates to integers when nothing limits it.
extern double kvrCoordScale_default;

class vrCoordScaler {
public:
    // Maps the source's left-top-front corner onto the target's, each axis by the ratio of the
    // ranges (1 for an axis of no range). Uniform: every axis takes the smallest factor (in
    // absolute value) with its own sign, axes of no range left out.
    void SetUp_WindowToWindow(const vrExtents3D& source, const vrExtents3D& target, bool uniform);
    void ScalePoint(vrPoint3D& p) const;
    // Top stays the smaller y when the y factor is negative.
    void ScaleRect(vrExtents3D& box) const;
    void ScaleRect(vrRect2D& rect) const;

    double m_scale[3] = {1.0, 1.0, 1.0};
    double m_preOffset[3] = {0.0, 0.0, 0.0};
    double m_postOffset[3] = {0.0, 0.0, 0.0};
};

// The map that brings a structure to a standard bond length inside a target box, its top left
// corner (bottom left when flipped) at the target's, optionally mirrored top to bottom.
class vrCoordScaler_BondLength {
public:
    // Source: the structure's smallest box. Without a bond length the source maps onto the
    // target (the source itself when none is given). With one, the median bond length becomes
    // it, as far as the target's ranges allow.
    void SetUp(const vrMoleculeOrReaction& structure, bool flipVertically, const double* bondLength = nullptr,
               const vrExtents3D* target = nullptr);

    const vrCoordScaler& GetScaler() const { return m_scaler; }
    double GetFactor() const { return m_factor; }
    const vrExtents3D& GetSource() const { return m_source; }
    const vrExtents3D& GetTarget() const { return m_target; }

private:
    bool m_flip = false;
    vrExtents3D m_source;
    vrExtents3D m_target;
    double m_factor = 1.0;
    vrCoordScaler m_scaler;
};

// The factor (at most the default) that brings the structure's largest right or bottom edge
// within 2147483392; returns whether the structure has z coordinates.
bool vrComputeCoordinateScalingFactor(const vrMoleculeOrReaction& structure, double& factor);
