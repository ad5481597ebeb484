#pragma once
// The C functions a host program or a browser-side bridge calls to find an instance, read and
// replace its drawing and ask for masses and formula texts. A handle is a live instance; any
// other (null, never issued, destroyed) is answered like an empty document. Texts are new[]
// buffers ending in a zero byte, given back through ZVP_FreeData. Main thread only.

#include <cstdint>

extern "C" {
void* ZVP_GetPeer(std::int32_t id);
// The text's length (its zero byte not counted); 0, the pointer untouched, when there is none.
std::int32_t ZVP_GetData(void* handle, std::int32_t format, char** text);
void ZVP_FreeData(char* buffer);
void ZVP_PutData(void* handle, std::int32_t format, const char* data, std::int32_t length);
void ZVP_Clear(void* handle);
// Selection flag 0: all objects of the current page; any other: the current selection.
double ZVP_GetExactMass(void* handle, std::int32_t selection);
double ZVP_GetMolWeight(void* handle, std::int32_t selection);
// The text's length plus one (the zero byte counted); 0 when there is none.
std::int32_t ZVP_GetFormula(void* handle, std::int32_t selection, char** text);
std::int32_t ZVP_GetAnalysis(void* handle, std::int32_t selection, char** text);
}
