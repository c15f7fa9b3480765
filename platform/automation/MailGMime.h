#pragma once
// GMime's headers pull in GIO, whose structures use a member named like Qt's
// `signals` keyword.
#pragma push_macro("signals")
#undef signals
#include <gmime/gmime.h>
#pragma pop_macro("signals")

// GMime is set up once per process, whichever mail piece comes first.
void EnsureGMime();
