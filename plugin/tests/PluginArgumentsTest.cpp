#include "PluginArguments.h"

#include <gtest/gtest.h>

TEST(Placeholder, Builds) { }
