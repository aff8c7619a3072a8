// KvoDbGrid: properties, their stored settings, and the members that work on the whole control.
#include "data/Globales.h"
#include "dbgrid/CellEditor.h"
#include "dbgrid/KvoDbGrid.h"

namespace kvo {
namespace {

// Reads one stored key; an unreadable one is passed over.
template <class F>
void leer(const KvoDbGrid::PropertyBag& bag, const char* key, const Variant& porDefecto, F&& aplicar)
{
    // The try covers both the lookup and aplicar, so a failed conversion ends only this key and
    // the next one is still read. porDefecto stands in for a missing key, not for an unreadable
    // one: after a failed conversion the member keeps the value it had.
    try {
        auto it = bag.find(key);
        aplicar(it == bag.end() ? porDefecto : it->second);
    } catch (...) {
    }
}

} // namespace

// The text is not kept in the grid: it serves only to open the connection, and PropertyChanged
// goes out even when the connection was already open.
void KvoDbGrid::setConString(const std::string& texto)
{
    // The program owns the main connection; the grid only opens it when nobody has.
    if (!gDB->gOpenFlag)
        gDB->OpenServerADODB(false, 3, texto, true, true);
    emit PropertyChanged("ConString");
}

void KvoDbGrid::setSQL(const std::string& sql)
{
    // The added space is stored with the text by WriteProperties. ReadProperties assigns mSQL
    // directly instead of calling this setter, so a save and reload does not add a second one.
    mSQL = sql + " ";
    emit PropertyChanged("SQL");
}

void KvoDbGrid::setPrimaryKey(const std::string& clave)
{
    mPrimaryKey = clave;
    emit PropertyChanged("PrimaryKey");
}

// The choice is marked before mostrarMenus runs, and mFind is assigned before
// salirDeBusquedaGeneral, which therefore starts with the new value in place.
void KvoDbGrid::setFind(int valor)
{
    textosBuscar_.marcar(valor);
    mostrarMenus();
    mFind = valor;
    salirDeBusquedaGeneral();
    emit PropertyChanged("Find");
}

void KvoDbGrid::setOrder(int valor)
{
    textosOrden_.marcar(valor);
    mostrarMenus();
    mOrder = valor;
    emit PropertyChanged("Order");
}

void KvoDbGrid::setAlignCommandBar(long valor)
{
    mAlignCommandBar = valor;
    emit PropertyChanged("AlignCommandBar");
}

void KvoDbGrid::setAlignFilterBar(long valor)
{
    mAlignFilterBar = valor;
    emit PropertyChanged("AlignFilterBar");
}

void KvoDbGrid::setPageSize(long valor)
{
    paging_.PageSize = valor;
    emit PropertyChanged("PageSize");
}

void KvoDbGrid::setAnchoColFijo(bool valor)
{
    mAnchoColFijo = valor;
    emit PropertyChanged("AnchoColFijo");
}

// Only stores the list. cmdColumnas_Click writes mCamposSel directly and then calls CargarCampos
// and CargarGrid itself.
void KvoDbGrid::setCamposSel(const std::string& valor)
{
    mCamposSel = valor;
    emit PropertyChanged("CamposSel");
}

void KvoDbGrid::setCampos(const std::string& valor)
{
    mCampos = valor;
    emit PropertyChanged("Campos");
}

void KvoDbGrid::setOrdinalSel(const std::string& valor)
{
    mOrdinalSel = valor;
    emit PropertyChanged("OrdinalSel");
}

void KvoDbGrid::setColumnas(bool valor)
{
    mColumnas = valor;
    emit PropertyChanged("Columnas");
}

void KvoDbGrid::setOcultarOrdenar(bool valor)
{
    mOcultarOrdenar = valor;
    emit PropertyChanged("OcultarOrdenar");
}

void KvoDbGrid::setOrderBy(const std::string& valor)
{
    mOrderBy = valor;
    emit PropertyChanged("OrderBy");
}

void KvoDbGrid::setOrdenSent(int valor)
{
    mOrdenSent = valor;
    emit PropertyChanged("OrdenSent");
}

// The value is a CONVERT style number, which the Excel export also uses to read the date texts:
// 103 gives day first, 101 month first and 120 ISO order.
void KvoDbGrid::setFormatDate(int valor)
{
    mFormatDate = valor;
    emit PropertyChanged("FormatDate");
}

// Find and Order go through their setters so that the menus follow; the other defaults are
// assigned directly and emit no PropertyChanged.
void KvoDbGrid::InitProperties()
{
    mSQL.clear();
    mPrimaryKey = "ID";
    setFind(2);
    setOrder(1);
    mAlignCommandBar = 2;
    mAlignFilterBar = 1;
    paging_.PageSize = 4000;
    mFormatDate = 103;
}

void KvoDbGrid::ReadProperties(const PropertyBag& bag)
{
    leer(bag, "SQL", "", [&](const Variant& v) { mSQL = v.toText(); });
    leer(bag, "PrimaryKey", "ID", [&](const Variant& v) { mPrimaryKey = v.toText(); });
    leer(bag, "Find", 2, [&](const Variant& v) { setFind(static_cast<int>(v.toInt())); });
    leer(bag, "Order", 1, [&](const Variant& v) { setOrder(static_cast<int>(v.toInt())); });
    leer(bag, "AlignCommandBar", 2, [&](const Variant& v) { mAlignCommandBar = static_cast<long>(v.toInt()); });
    leer(bag, "AlignFilterBar", 1, [&](const Variant& v) { mAlignFilterBar = static_cast<long>(v.toInt()); });
    // A bag without this key gives 5, not the 4000 of InitProperties; WriteProperties writes the
    // size whatever its value.
    leer(bag, "PageSize", 5, [&](const Variant& v) { paging_.PageSize = static_cast<long>(v.toInt()); });
    leer(bag, "AnchoColFijo", true, [&](const Variant& v) { mAnchoColFijo = v.toBool(); });
    leer(bag, "CamposSel", "", [&](const Variant& v) { mCamposSel = v.toText(); });
    leer(bag, "Campos", "", [&](const Variant& v) { mCampos = v.toText(); });
    leer(bag, "OrdinalSel", "", [&](const Variant& v) { mOrdinalSel = v.toText(); });
    leer(bag, "Columnas", false, [&](const Variant& v) { setColumnas(v.toBool()); });
    leer(bag, "OcultarOrdenar", false, [&](const Variant& v) { mOcultarOrdenar = v.toBool(); });
    leer(bag, "OrderBy", "", [&](const Variant& v) { setOrderBy(v.toText()); });
    leer(bag, "OrdenSent", 0, [&](const Variant& v) { setOrdenSent(static_cast<int>(v.toInt())); });
    leer(bag, "FormatDate", 103, [&](const Variant& v) { setFormatDate(static_cast<int>(v.toInt())); });
    // Comes last because many of the keys above are assigned straight to their members, with no
    // update of the display.
    aplicarLayout();
}

void KvoDbGrid::WriteProperties(PropertyBag& bag) const
{
    // A value equal to its default is left out, and leer supplies it again: Find 2 is not written
    // and reads back as 2. The defaults here must therefore match those in ReadProperties, or a
    // reloaded control changes its setting.
    auto escribir = [&](const char* key, const Variant& valor, const Variant* porDefecto = nullptr) {
        if (porDefecto && valor == *porDefecto)
            return;
        bag[key] = valor;
    };
    const Variant dos = 2, uno = 1;
    escribir("SQL", mSQL);
    escribir("PrimaryKey", mPrimaryKey);
    escribir("Find", mFind, &dos);
    escribir("Order", mOrder, &uno);
    escribir("AlignCommandBar", mAlignCommandBar, &dos);
    escribir("AlignFilterBar", mAlignFilterBar, &uno);
    escribir("PageSize", paging_.PageSize);
    escribir("AnchoColFijo", mAnchoColFijo);
    escribir("CamposSel", mCamposSel);
    escribir("Campos", mCampos);
    escribir("OrdinalSel", mOrdinalSel);
    escribir("Columnas", mColumnas);
    escribir("OcultarOrdenar", mOcultarOrdenar);
    escribir("OrderBy", mOrderBy);
    escribir("OrdenSent", mOrdenSent);
    escribir("FormatDate", mFormatDate);
}

std::string KvoDbGrid::EquiCampo(const std::string& Campo, bool Equivalencia) const
{
    return mAlias.EquiCampo(Campo, Equivalencia);
}

// Empties and disables the control but keeps its SQL, key and column settings. It stays disabled
// until setEnabled(true) is called.
void KvoDbGrid::Inicializa()
{
    grid_.Clear();
    setEnabled(false);
    txtEdit1->clear();
    txtEdit1->hide();
    mOrdenSent = 3;
}

} // namespace kvo
