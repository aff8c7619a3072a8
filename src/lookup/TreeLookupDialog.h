#pragma once
#include "platform/UiService.h"
#include "platform/Variant.h"
#include <string>
#include <vector>

namespace kvo {

// The tree lookup dialog as the lookup service drives it: public fields set before it is shown
// and read after it hid itself. The Qt dialog implements it. Valores is always a list (empty
// after Cancelar), never absent.
class TreeLookupDialog : public ModalDialog {
public:
    std::string dialogName() const override { return "Lib_FrmCons3Tree"; }

    std::string SQL;                         // the statement the tree is built from
    std::string CampoDevuelto;               // "IDFAMILIA", "IDPOSICION" or "CODIGO"
    bool CheckBoxes = false;                 // several nodes may be ticked and returned
    Variant ValorDevuelto;                   // out: the chosen code; "" when none
    std::vector<Variant> Valores;            // out: the ticked codes, in tree order
    std::vector<std::string> CmpsDevueltos;  // only cleared by Cancelar
};

} // namespace kvo
