// inline: the marker for the codec's small per-byte functions (the one-byte integer
// form, the cursor checks, the ASCII scan), which must fold into their callers for
// decoding and encoding to run at memory speed. Compilers without the attribute get
// a plain `inline`.
#pragma once

#if defined(__GNUC__) || defined(__clang__)
#define QF_WIRE_INLINE [[gnu::always_inline]] inline
#else
#define QF_WIRE_INLINE inline
#endif
