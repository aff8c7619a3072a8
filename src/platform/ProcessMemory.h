#pragma once

namespace kvo {

// Keeps the memory the program frees for its next use, instead of handing it back to the system
// at once. A list of tens of thousands of vouchers, a report or a long statement is built and freed
// many times a day; given back after each one and faulted in again on the next (every page cleared
// by the system first), the same fill cost from one to three times as much, with the load of the
// machine. Called once, at the start of the process.
void keepFreedMemory();

} // namespace kvo
