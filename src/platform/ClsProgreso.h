#pragma once
#include "platform/UiService.h"
#include <memory>
#include <string>

namespace kvo {

// The progress window of long loops, over the UI service.
class ClsProgreso {
public:
    // Opens the window (a second call replaces it). `opcion` is kept for the callers; it changes nothing.
    void MuestraProgreso(const std::string& titulo, int opcion = 0);
    // Shows the three texts and lets the window take the user's click; `cancelado` comes back true
    // when the user asked to cancel. Harmless when no window is open.
    void ActualizaProgreso(bool& cancelado, const std::string& titulo, const std::string& mensaje,
                           const std::string& detalle);
    // Closes the window; harmless when none is open.
    void CierraProgreso();
    // Whether the window is open.
    bool abierto() const { return window_ != nullptr; }

private:
    std::unique_ptr<ProgressWindow> window_;
    std::string texto_;   // the last text given, its room kept
};

} // namespace kvo
