#pragma once
// Installs ring and aromaticity perception for a test and puts the previous factories back.

#include "vrPerceivedAromaticity.h"
#include "vrRingTestSupport.h"
#include "vrServices.h"

#include <gtest/gtest.h>

class AromaticityInstalled : public ::testing::Test {
protected:
    AromaticityInstalled()
        : m_previous(vrServices::Aromaticity().Install(nullptr))
    {
        vrInstallAromaticityPerception();
    }
    ~AromaticityInstalled() override { vrServices::Aromaticity().Install(std::move(m_previous)); }

private:
    RingPerceptionInstalled m_rings;
    vrService<std::unique_ptr<vrAromaticityInfo>(const vrAdj&)>::Factory m_previous;
};
