#pragma once
#include "platform/UiService.h"
#include "platform/Variant.h"
#include <string>
#include <vector>

namespace kvo {

// One row of an option list: its text and whether it starts ticked.
struct FilaOpcion {
    std::string texto;
    bool tildada = false;
    bool operator==(const FilaOpcion&) const = default;
};

// The list lookup dialog as the lookup service drives it: public fields set before it is shown
// and read after it hid itself. The Qt dialog implements it; the service only ever holds this.
// Valores and Cantidades are always lists (empty after Cancelar), never absent.
class ListLookupDialog : public ModalDialog {
public:
    std::string dialogName() const override { return "Lib_FrmCons3"; }

    Variant StkNivel1;                       // text colours of the stock levels of article rows
    Variant StkNivel2;
    Variant StkNivel3;
    Variant StkNivel4;
    std::string MuestraStock;                // "SI" (any case): stock colouring on
    std::string SQL;                         // the statement; empty for an option list
    std::string CampoDevuelto;               // caption of the column whose value is returned
    std::vector<std::string> CmpsDevueltos;  // captions of further columns returned in Valores
    bool CheckBoxes = false;                 // several rows may be ticked and returned
    std::string gConnString;                 // handed over; the dialog reads through gDB
    Variant ValorDevuelto;                   // out: the chosen value; "" after Cancelar
    std::string FiltroInicial;               // text put into the first search box after loading
    std::string CampoBusqueda;               // the service's search column
    bool OrdenarPorLwv = false;              // the list sorts its rows itself
    std::vector<Variant> Valores;            // out: the returned values
    std::vector<Variant> Cantidades;         // out: stays empty
    bool UsaCantidades = false;              // the quantity keys are active
    std::string ValoresDefault;              // rows with these returned values start ticked
    bool CfgUsaConsultaLIKE = false;         // new searches match text anywhere in the field
    bool GrabarCfg = false;                  // store the column widths when closing
    bool UsarUDBC = false;                   // read through gDB2 instead of gDB

    // An option list instead of a statement (the service's CheckOpciones and MenuOpciones): the
    // fields above are set (SQL empty, CampoDevuelto the title, CheckBoxes as wanted); the dialog
    // takes `Titulo` as its title and as the caption of its one column, hides "Nueva Busqueda",
    // lists `filas` in order (ticked as given when CheckBoxes) and takes `anchoTwips` as its width,
    // or the screen's width when that is smaller. Called once, before the dialog is shown.
    virtual void MuestraOpciones(const std::string& Titulo, const std::vector<FilaOpcion>& filas, long anchoTwips) = 0;
};

} // namespace kvo
