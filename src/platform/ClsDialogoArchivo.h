#pragma once
#include <string>

namespace kvo {

// The open-file dialog, shown through the UI service. Set the title and the filter
// ("Description |*.ext"), call AbreDialogo, then read ArchivoElegido or DialogoCancelado.
class ClsDialogoArchivo {
public:
    std::string TituloDialogo;
    std::string FiltroDialogo;
    std::string ArchivoElegido;
    bool DialogoCancelado = false;

    void AbreDialogo();
};

} // namespace kvo
