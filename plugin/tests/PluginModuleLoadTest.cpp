// The module as a browser opens it: loaded by path, its entry points and C exports found by name.
#include "compatNpapi.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <dlfcn.h>

TEST(PluginModuleFile, ExportsItsEntryPointsByName)
{
#ifndef TOLVARINE_PLUGIN_MODULE
    GTEST_SKIP() << "the plug-in module is not built in this configuration";
#else
    void* module = dlopen(TOLVARINE_PLUGIN_MODULE, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(module, nullptr) << dlerror();
    using Description = const char* (*)();
    auto description = reinterpret_cast<Description>(dlsym(module, "NP_GetMIMEDescription"));
    ASSERT_NE(description, nullptr);
    EXPECT_EQ(std::string(description()).rfind("chemical/x-zvx:zvx:Zelvane Document;", 0), 0u);
    for (const char* name :
         {"NP_Initialize", "NP_GetEntryPoints", "NP_Shutdown", "ZVP_GetPeer", "ZVP_GetData", "ZVP_FreeData",
          "ZVP_PutData", "ZVP_Clear", "ZVP_GetExactMass", "ZVP_GetMolWeight", "ZVP_GetFormula", "ZVP_GetAnalysis"})
        EXPECT_NE(dlsym(module, name), nullptr) << name;
    // Nothing else of ours is exported.
    EXPECT_EQ(dlsym(module, "_Z15InitializeNetscapePluginv"), nullptr);
    // Before any instance exists there is nothing to find.
    using GetPeer = void* (*)(std::int32_t);
    auto getPeer = reinterpret_cast<GetPeer>(dlsym(module, "ZVP_GetPeer"));
    ASSERT_NE(getPeer, nullptr);
    EXPECT_EQ(getPeer(1), nullptr);
    dlclose(module);
#endif
}
