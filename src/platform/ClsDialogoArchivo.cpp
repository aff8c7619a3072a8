/*
 * Asks for a file and treats an empty path as a cancel, clearing any earlier choice.
 */
#include "platform/ClsDialogoArchivo.h"
#include "platform/UiService.h"

namespace kvo {

void ClsDialogoArchivo::AbreDialogo()
{
    const auto chosen = ui().openFile(TituloDialogo, FiltroDialogo);
    DialogoCancelado = !chosen || chosen->empty();
    ArchivoElegido = DialogoCancelado ? std::string() : *chosen;
}

} // namespace kvo
