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
    // Made where the last one was: a bulk add gives the texts twice an article.
    texto_.clear();
    for (const std::string* part : {&titulo, &mensaje, &detalle}) {
        if (part->empty())
            continue;
        if (!texto_.empty())
            texto_ += '\n';
        texto_ += *part;
    }
    window_->setText(texto_);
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
