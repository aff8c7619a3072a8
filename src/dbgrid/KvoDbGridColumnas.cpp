// KvoDbGrid: the "Columnas" button with its chooser, and the choice kept per program and user.
#include "app/StartupHooks.h"
#include "data/Globales.h"
#include "dbgrid/DbGridSource.h"
#include "dbgrid/FrmCampos.h"
#include "dbgrid/KvoDbGrid.h"
#include "dbgrid/StoredColumnChoice.h"
#include <QPushButton>

namespace kvo {
namespace {

// The row of this program, as started, and of the database user of the main connection.
StoredColumnChoice::Clave claveEleccion()
{
    const StartupHooks& h = startupHooks();
    return StoredColumnChoice::clave(h.executableName(), h.commandLine(), gDB->gUsuario);
}

// "[A], [B],[FECHA], ID" as the chooser takes it: "[A]|[B]|[FECHA]|ID|".
std::string listaConBarras(const std::string& lista)
{
    std::string out;
    for (size_t i = 0; i < lista.size(); ++i) {
        if (lista[i] == ',') {
            out += '|';
            if (i + 1 < lista.size() && lista[i + 1] == ' ')
                ++i;
        } else {
            out += lista[i];
        }
    }
    return out + "|";
}

} // namespace

void KvoDbGrid::LeerCampos()
{
    if (std::optional<std::string> campos = StoredColumnChoice::LeerCampos(claveEleccion()))
        mCamposSel = *campos;
}

void KvoDbGrid::GrabaCampos()
{
    // A failure has been shown to the user; the choice stays in force for this grid.
    StoredColumnChoice::GrabaCampos(claveEleccion(), mCamposSel);
}

void KvoDbGrid::cmdColumnas_Click()
{
    FrmCampos frm(listaConBarras(mTodosCampos), mCamposElegidos, mOrdinalSel, window());
    ui().showModal(frm);
    const ColumnChooser& eleccion = frm.campos();
    if (eleccion.Cancelar)
        return;

    // The chosen columns as the database describes them; applying an empty choice asks for
    // every column of the table.
    const std::string lista = mAlias.ExpandirAlias(eleccion.gCamposSel.empty() ? std::string("*") : eleccion.gCamposSel);
    std::optional<std::vector<FieldDesc>> campos = DbGridSource::campos("SELECT TOP 1 " + lista + " FROM " + mTabla);
    if (!campos) {
        // The database layer has said why; the choice in force (and the stored one) stays.
        return;
    }
    // The last field is the key, which always ends the list under its own name.
    if (!campos->empty())
        campos->pop_back();
    const ColumnChooser::Listas listas = ColumnChooser::listasElegidas(*campos, mPrimaryKey, mFormatDate);
    mCamposSel = listas.camposSel;
    mCamposElegidos = listas.camposElegidos;
    mOrdinalSel = eleccion.gOrdinalSel;

    CargarCampos();
    if (!cmdColumnas->isHidden())
        GrabaCampos();
    mOrdenSent = 0;
    CargarGrid();
}

} // namespace kvo
