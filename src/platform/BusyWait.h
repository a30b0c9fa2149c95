// How long the program's busy wait lasts on a real backend: a fixed time per pass, so that the title
// prompt's 1600 and 6000 passes are 160 and 600 ms on every machine, as they were on the PC the game was
// timed on, and the prompt keeps the proportion of its two phases.
#pragma once

namespace crossnumber {

inline constexpr double msPerBusyWaitPass = 0.1;

// The length of a wait of `passes` passes; none for no passes.
constexpr double busyWaitMs(long passes) { return passes > 0 ? static_cast<double>(passes) * msPerBusyWaitPass : 0.0; }

}  // namespace crossnumber
