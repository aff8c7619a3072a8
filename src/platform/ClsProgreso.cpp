#include "platform/ClsProgreso.h"

namespace kvo {

void ClsProgreso::MuestraProgreso(const std::string& titulo, int)
{
    CierraProgreso();
    window_ = ui().progress(titulo);
}

void ClsProgreso::ActualizaProgreso(bool& cancelado, const std::string& titulo, const std::string& mensaje,
                                    const std::string& detalle)
{
    cancelado = false;
    if (!window_)
        return;
    std::string text;
    for (const std::string* part : {&titulo, &mensaje, &detalle}) {
        if (part->empty())
            continue;
        if (!text.empty())
            text += '\n';
        text += *part;
    }
    window_->setText(text);
    cancelado = window_->cancelled();
}

void ClsProgreso::CierraProgreso()
{
    if (window_) {
        window_->close();
        window_.reset();
    }
}

} // namespace kvo
