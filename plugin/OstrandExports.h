#pragma once
// The exports of libOstrand.so, with the C calling convention of the platform. The names and
// results are fixed by their callers: the voxel editor and outside plug-in hosts.

#include <stdint.h>

#define OSTRAND_EXPORT __attribute__((visibility("default")))

extern "C" {

// Runs the full animation editor on the HVA file `FileName` and returns when it has ended:
// 0 then. When it cannot be started, the system's error number ("CreateProcess error:<code>"),
// or -1 for any other failure; the message is on standard error. Nothing leaves as an
// exception, and no file of the program stays behind on any path.
OSTRAND_EXPORT int32_t QUOLM_Link_HVA(const char* FileName);

// The plug-in host's interface version: 140.
OSTRAND_EXPORT int32_t MurAPIVer(void);
// Copies at most MaxLen characters of the plug-in's name into *Buffer, with no terminating
// zero; returns the name's full length.
OSTRAND_EXPORT int32_t MurGetPlugInName(int32_t MaxLen, char** Buffer);
// 2 when Ext (no dot) is "hva" in any case, else 0.
OSTRAND_EXPORT int32_t MurSupportExtension(const char* Ext);
OSTRAND_EXPORT int32_t MurIsValid(int32_t Ignored);
// For a FileName ending in ".hva" exactly: copies the model's name (".vxl"), at most 255
// characters, into *Buffer with no terminating zero and returns its length; else 0.
OSTRAND_EXPORT int32_t MurAlsoNeed(const char* FileName, char** Buffer);
// Runs the reduced animation editor with Argument in the folder of Path and returns 0 when it
// has ended, or -1 when it could not be started.
OSTRAND_EXPORT int32_t MurEdit(intptr_t Unused1, const char* Path, const char* Argument,
                               intptr_t Unused4, intptr_t Unused5, intptr_t Unused6,
                               intptr_t Unused7, intptr_t Unused8);
}
