#pragma once
// While one hit is being built: for each pair of a query relative-stereo group and a target group,
// whether that pair has so far matched in the same sense (1) or inverted (-1). The first centre of
// a pair fixes the sense; later centres must agree. Empty (no impl) means nothing recorded.

#include "vrObject.h"

#include <map>
#include <memory>

class EnhancedStereoData_Impl {
public:
    using ToNone = std::map<int, Tristate>;
    using ToGroup = std::map<int, std::map<int, Tristate>>;

    EnhancedStereoData_Impl() = default;
    EnhancedStereoData_Impl(const EnhancedStereoData_Impl&) = default;
    EnhancedStereoData_Impl& operator=(const EnhancedStereoData_Impl&) = default;

    static void DeleteAndNull(EnhancedStereoData_Impl*& impl)
    {
        delete impl;
        impl = nullptr;
    }

    ToNone m_flag4ToNone;  // query "Or" group (never 0) -> target centres in no group
    ToNone m_flag3ToNone;  // query "And" group -> target centres in no group
    ToGroup m_flag4ToFlag4;  // query "Or" group (0: no group) -> target "Or" group
    ToGroup m_flag3ToFlag3;  // query "And" group -> target "And" group
    ToGroup m_flag4ToFlag3;  // query "Or" group (0: no group) -> target "And" group
};

class EnhancedStereoData {
public:
    EnhancedStereoData() = default;
    EnhancedStereoData(const EnhancedStereoData& other) { *this = other; }
    // A deep copy; copying an empty instance empties this one.
    EnhancedStereoData& operator=(const EnhancedStereoData& other)
    {
        if (this != &other)
            m_impl = other.m_impl ? std::make_unique<EnhancedStereoData_Impl>(*other.m_impl) : nullptr;
        return *this;
    }

    bool IsEmpty() const { return !m_impl; }
    void Clear() { m_impl.reset(); }
    void CreateImplIfNeeded()
    {
        if (!m_impl)
            m_impl = std::make_unique<EnhancedStereoData_Impl>();
    }
    EnhancedStereoData_Impl* GetImpl() { return m_impl.get(); }
    const EnhancedStereoData_Impl* GetImpl() const { return m_impl.get(); }

    static void DeleteAndNull(EnhancedStereoData*& data)
    {
        delete data;
        data = nullptr;
    }

private:
    std::unique_ptr<EnhancedStereoData_Impl> m_impl;
};
