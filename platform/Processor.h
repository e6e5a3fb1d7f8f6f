#pragma once
// What the processor offers beyond the instructions every build may use, for the few loops
// that are built twice, with the instruction and without, and choose when the program runs.

// Marks a function built to use the processor's population count instruction (POPCNT on
// x86), so that std::popcount in it and in what it inlines is that one instruction rather
// than a call. Call such a function only when ProcessorHasPopcount() says so.
#if defined(__x86_64__) || defined(__i386__)
#define QUOLM_WITH_POPCOUNT __attribute__((target("popcnt")))
#else
#define QUOLM_WITH_POPCOUNT
#endif

namespace quolm {

// Whether the processor the program runs on has that instruction.
bool ProcessorHasPopcount();

} // namespace quolm
