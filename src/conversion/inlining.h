#pragma once

// LUMO_ALWAYS_INLINE: a function that is built into each caller, where the compiler would rather
// call it: for the few steps that every line of a long list takes, whose values should stay in
// registers on their way from the input to the output.
#if defined(__GNUC__) || defined(__clang__)
#define LUMO_ALWAYS_INLINE inline __attribute__((always_inline))
#elif defined(_MSC_VER)
#define LUMO_ALWAYS_INLINE __forceinline
#else
#define LUMO_ALWAYS_INLINE inline
#endif
