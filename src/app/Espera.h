#pragma once
#include <cstdint>

namespace kvo {

// Waits the given milliseconds while the windows keep answering: queued events (the caller's own
// handlers included) run during the wait. Zero or a negative count returns at once.
void EsperaMilisegundos(int16_t milisegundos);

} // namespace kvo
