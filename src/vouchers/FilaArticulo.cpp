// One article row of the loading: what is open of it, the columns from the source row, its header
// and the article master, and in lumber mode its measures and the fold into an equal row.
#include "app/Formato.h"
#include "app/SharedObjects.h"
#include "data/Cfg.h"
#include "data/ConfigValues.h"
#include "data/Globales.h"
#include "dbgrid/CellText.h"
#include "dbgrid/GridModel.h"
#include "numbering/Letra.h"
#include "platform/GrillasComprobante.h"
#include "stock/ModStock.h"
#include "vouchers/CargaInterna.h"
#include <algorithm>

namespace kvo {
namespace {

namespace G = GrillaArticulos;

std::string numero(double v) { return cellText(Variant(v)); }
std::string numero(Amount v) { return cellText(Variant(v)); }

// Accepts a flag stored as a number or as text. Null and empty are false; text is true when
// TextoABooleano reads it so or when its number is not 0.
bool esVerdadero(const Variant& v)
{
    if (v.isNull() || v.isEmpty())
        return false;
    if (v.isText())
        return TextoABooleano(recorta(v.toText()), Variant(false)) || gFunciones->TextoADoble(v) != 0;   // a stored text
    return v.toDouble() != 0;
}

std::string siNo(const Variant& v) { return esVerdadero(v) ? "-1" : "0"; }

constexpr OleColor kBlanco = 16777215;

} // namespace

// Sets aplicada_, the part of the source quantity Q that is not to be loaded; columnaCantidad
// subtracts it. A case that matches no branch leaves 0, so the row loads in full. restante_
// carries what is left of each article from one row to the next.
void Carga::cantidadAplicada(double Q)
{
    aplicada_ = 0;
    const std::string_view tc = recorta(tc_);
    const bool rmNp = igualSinMayusculas(tc, "RM") || igualSinMayusculas(tc, "NP");
    const bool fpFc = igualSinMayusculas(tc, "FP") || igualSinMayusculas(tc, "FC");
    const bool menosUno = idReparto_ && *idReparto_ == -1;
    const bool cero = idReparto_ && *idReparto_ == 0;
    const std::string articulo = texto(R_, "IdArticulo");
    const std::string clave = gFunciones->FormatoClave(Variant(articulo), 25);

    // What is open (or applied) of an article is spread over its rows in source order, each row
    // taking at most its own quantity: repeated rows carry together what is open and no more.
    auto pendiente = [&] {
        // The first row of an article fetches its total and later rows use what is left. The
        // prefixes P and A keep the two kinds of remainder apart in one map.
        auto it = restante_.find("P" + clave);
        if (it == restante_.end())
            it = restante_.emplace("P" + clave, CantRepartoPend(tc_, id_, articulo)).first;
        if (Q <= 0)
            return;
        // What is open is in the article's unit; the row shows its own.
        const double factor = unidadesDelArticulo(articulo, texto(R_, "IdUnidad"));
        // Say Q is 10, the factor 12 and 60 are open: min(120, 60) takes 60 and aplicada_ is 10 -
        // 60/12 = 5, so 5 load. A second row of 10 then finds 0 open, gets aplicada_ 10 and loads
        // 0.
        const double parte = std::min(Q * factor, it->second);
        it->second -= parte;
        aplicada_ = Q - parte / factor;
    };
    auto aplicadoEnEntregas = [&] {
        auto it = restante_.find("A" + clave);
        if (it == restante_.end()) {
            double a = 0;
            abre(sentencias::aplicado(id_, clave), aux_);
            if (!aux_.Eof())
                a = gFunciones->TextoAMoneda(valor(aux_, "CantidadAplicada")).toDouble();
            gDB->CierraRecordset(aux_);
            it = restante_.emplace("A" + clave, a).first;
        }
        if (Q <= 0)
            return;
        // With 7 applied and two rows of 5, the first takes 5 and loads nothing; the second takes
        // the other 2 and loads 3.
        const double parte = std::min(Q, it->second);
        it->second -= parte;
        aplicada_ = parte;
    };

    // The order of the tests matters: an FP or FC source stops at the second branch and does not
    // reach the prepared quantity. An unset idReparto_ is neither -1 nor 0, so in the first branch
    // it goes to aplicadoEnEntregas.
    if (!p_.Compras && entregaParcialRemito_ && !descargaStockRemitos_ && rmNp) {
        if (menosUno)
            pendiente();
        else
            aplicadoEnEntregas();
    } else if (!p_.Compras && fpFc) {
        if (menosUno)
            pendiente();
    } else if (!p_.Compras && menosUno && descargaStockRemitos_) {
        pendiente();
    } else if (!p_.Compras && cero) {
        const Variant preparada = campo(R_, "CANTIDADPREPARADA");
        aplicada_ = preparada.isNull() ? 0 : gFunciones->TextoADoble(preparada);
    }
}

// With Q 10 and 4 applied the cell gets 6. With cargaNegativa_ aplicada_ becomes -4 and the cell
// gets -10 + 4 = -6, while aplicadaOriginal_ keeps the 4 for the remainder that segundaMitad
// writes.
void Carga::columnaCantidad(int r, double Q)
{
    aplicadaOriginal_ = aplicada_;
    if (cargaNegativa_) {
        aplicada_ = -aplicada_;
        g2_.setTextMatrix(r, G::Cantidad, numero(-Q - aplicada_));
        return;
    }
    g2_.setTextMatrix(r, G::Cantidad, numero(Q - aplicada_));
    // The applied part can exceed the row, as with 8 prepared on a row of 5; the -3 is then
    // replaced by 0.
    if (gFunciones->TextoAMoneda(g2_.TextMatrix(r, G::Cantidad)) < Amount()) {
        // A negative delivery-note row with nothing applied keeps its quantity.
        if (!(igualSinMayusculas(tc_, "RM") && Q < 0 && aplicada_ == 0))
            g2_.setTextMatrix(r, G::Cantidad, "0");
    }
}

// Fills one grid row from the current record of R_. cantidadAplicada must run before
// columnaCantidad, and the quantity cell must be written before the steps that read it back.
void Carga::filaArticulo()
{
    if (!pideDeposito_)
        paso([&] { pideDeposito_ = igualSinMayusculas(Cfg("PideDepositoEnCptes"), "SI"); });
    // A last row without an article is filled instead of adding another, so no blank row is left
    // above the loaded ones.
    if (!recorta(g2_.TextMatrix(g2_.Rows() - 1, G::IdArticulo)).empty())
        g2_.setRows(g2_.Rows() + 1);
    const int r = g2_.Rows() - 1;
    double Q = 0;
    aplicada_ = 0;
    aplicadaOriginal_ = 0;
    paso([&] {
        const Variant cantidad = campo(R_, "Cantidad");
        if (cantidad.isNull())
            throw std::invalid_argument("Uso no válido de Null");
        Q = gFunciones->TextoADoble(cantidad);
        cantidadAplicada(Q);
    });
    paso([&] { g2_.setTextMatrix(r, G::IdArticulo, texto(R_, "IdArticulo")); });
    paso([&] { g2_.setTextMatrix(r, G::Descripcion, texto(R_, "Descripcion")); });
    paso([&] { g2_.setTextMatrix(r, G::IdUnidad, texto(R_, "IdUnidad")); });
    paso([&] { g2_.setTextMatrix(r, G::AuxIdUnidadOriginal, texto(R_, "IdUnidad")); });
    paso([&] { g2_.setTextMatrix(r, G::AuxSecuenciaOrigen, texto(R_, "Secuencia")); });
    paso([&] { columnaCantidad(r, Q); });
    paso([&] { g2_.setTextMatrix(r, G::IdUnidadEquiv, texto(R_, "IdUnidadBase")); });
    paso([&] {
        // The base-unit quantity follows the part of the row that is loaded, as column 7 does.
        const Variant ud = valor(R_, "CantidadUd");
        if (Q == 0 || (ud.isText() && recorta(ud.toText()).empty())) {
            g2_.setTextMatrix(r, G::CantidadEquiv, texto(R_, "CantidadUd"));
            return;
        }
        // A CantidadUd of 120 on a row of 10 of which 6 load gives 0.6 and so 72; a reversed load
        // of -6 gives -72. The test above keeps a Q of 0 out of this division.
        const double parte = gFunciones->TextoADoble(g2_.TextMatrix(r, G::Cantidad)) / Q;
        g2_.setTextMatrix(r, G::CantidadEquiv, numero(gFunciones->TextoADoble(ud) * parte));
    });
    paso([&] {
        g2_.setTextMatrix(r, G::ArtImporte,
                          p_.ConvertirMoneda ? numero(porCotizacion(valor(R_, "Importe"))) : texto(R_, "Importe"));
    });
    paso([&] {
        const Variant exento = campo(R_, "Exento");
        if (exento.isNull() || esVerdadero(exento))
            return;
        // The letter depends on the configuration and the header, not on the row, so the first row
        // that needs it works it out and letraB_ keeps the answer.
        if (!letraB_)
            letraB_ = igualSinMayusculas(ast::ObtieneLetraComprobante(Cfg("CONDIVA"), texto(H_, "Condicioniva")), "B");
        if (!*letraB_)
            return;
        g2_.setTextMatrix(r, G::AuxPrecioConIVA,
                          p_.ConvertirMoneda ? numero(porCotizacion(valor(R_, "Importe"))) : texto(R_, "Importe"));
    });
    if (!esCompras_) {
        paso([&] { g2_.setTextMatrix(r, G::PorcDtoArticulo, texto(R_, "PorcDto")); });
        paso([&] { g2_.setTextMatrix(r, G::IdListaPrecioArticulo, texto(R_, "IdLista")); });
        paso([&] { g2_.setTextMatrix(r, G::EnComodato, texto(H_, "EnComodato") == "1" ? "1" : "0"); });
        if (pideDeposito_.value_or(false))
            paso([&] { g2_.setTextMatrix(r, G::IdDepositoArt, texto(R_, "IdDeposito")); });
    }
    primeraMitad(r, Q);
    segundaMitad(r, Q);
    paso([&] {
        // The last row is looked up again instead of using r, because in lumber mode segundaMitad
        // ends with the fold, after which r need not be the last row.
        g2_.setRow(g2_.Rows() - 1);
        CalculaCantidadesEquivalentesFila(g2_);
    });
}

// The flags of the article master.
void Carga::primeraMitad(int r, double)
{
    bool encontrado = false;
    paso([&] {
        abre(sentencias::maestro(gFunciones->FormatoClave(Variant(texto(R_, "IdArticulo")), 25)), aux_);
        encontrado = !aux_.Eof();
    });
    if (encontrado) {
        ado::Recordset& M = aux_;
        paso([&] { g2_.setTextMatrix(r, G::AuxPresentacion, texto(M, "Presentacion")); });
        paso([&] { g2_.setTextMatrix(r, G::AuxPideSerie, siNo(M.Fields("UsaSerie").Value())); });
        paso([&] {
            g2_.setTextMatrix(r, G::AuxPidelote, gAsignaLoteAutomatico ? "-1" : siNo(M.Fields("UsaLote").Value()));
        });
        paso([&] { g2_.setTextMatrix(r, G::Auxesperecedero, siNo(M.Fields("Perecedero").Value())); });
        // segundaMitad leaves this "1" in place when the row's unit is already the base unit.
        g2_.setTextMatrix(r, G::AuxCoeficiente, "1");
        g2_.setTextMatrix(r, G::AuxTipoCoeficiente, "*");
        paso([&] { g2_.setTextMatrix(r, G::AuxPideTalle, siNo(M.Fields("UsaTalle").Value())); });
        paso([&] { g2_.setTextMatrix(r, G::AuxPideEquivalencia, siNo(M.Fields("PideEquivalencia").Value())); });
        paso([&] { g2_.setTextMatrix(r, G::AuxPesable, siNo(M.Fields("pesable").Value())); });
        paso([&] { g2_.setTextMatrix(r, G::AuxCodigoBarra, texto(M, "CodigoBarra")); });
        paso([&] {
            g2_.setTextMatrix(r, G::AuxIdTipo,
                              gDB->DatosTabla("V_TA_TipoArticulo", valor(M, "IdTipo").toText(), "Descripcion",
                                              "IdTipo")
                                  .toText());
        });
    }
    // Closed also when no article was found, because segundaMitad opens aux_ again for the price
    // list.
    paso([&] { gDB->CierraRecordset(aux_); });
}

// Several steps read cells back from the grid, so this must follow columnaCantidad and
// primeraMitad. Its own order counts too: the coefficient before the second unit's quantity, and
// Total before the total with taxes.
void Carga::segundaMitad(int r, double Q)
{
    const bool ventas = !esCompras_;
    paso([&] {
        // The unit's coefficient to the base unit, the one stock posting writes, for both sources.
        const Variant x = campo(R_, "Equiv_UDBase");
        if (x.isNull())
            g2_.setTextMatrix(r, G::AuxCoeficiente, "1");
        else if (!igualSinMayusculas(texto(R_, "IdUnidadBase"), texto(R_, "IdUnidad")))
            g2_.setTextMatrix(r, G::AuxCoeficiente, texto(R_, "Equiv_UDBase"));
    });
    paso([&] {
        if (campo(R_, "IdUnidadBase").isNull())
            g2_.setTextMatrix(r, G::AuxIdUnidadBase, g2_.TextMatrix(r, G::IdUnidad));
        else
            g2_.setTextMatrix(r, G::AuxIdUnidadBase, texto(R_, "IdUnidadBase"));
    });
    paso([&] {
        // The second unit's quantity, as a typed line has it: a line whose second unit is its own
        // unit its quantity; else the source's for the part loaded (column 10 above), or without
        // one the quantity at the unit's coefficient.
        const std::string& cantidad = g2_.TextMatrix(r, G::Cantidad);
        if (campo(R_, "IdUnidadBase").isNull()) {
            g2_.setTextMatrix(r, G::AuxCantidadUD, cantidad);
            return;
        }
        if (!recorta(g2_.TextMatrix(r, G::CantidadEquiv)).empty()) {
            g2_.setTextMatrix(r, G::AuxCantidadUD, g2_.TextMatrix(r, G::CantidadEquiv));
            return;
        }
        // For example 6 at a coefficient of 12 gives 72; an empty coefficient counts as 1.
        const std::string& coeficiente = g2_.TextMatrix(r, G::AuxCoeficiente);
        const double q = gFunciones->TextoADoble(cantidad);
        g2_.setTextMatrix(r, G::AuxCantidadUD,
                          numero(recorta(coeficiente).empty() ? q : q * gFunciones->TextoADoble(coeficiente)));
    });
    paso([&] {
        if (!campo(R_, "Presentacion").isNull())
            g2_.setTextMatrix(r, G::AuxPresentacion, texto(R_, "Presentacion"));
    });
    // Serves both branches below. In the loops campo is the source column's name and hides the
    // function campo; the init captures are there because a C++17 lambda cannot capture structured
    // bindings.
    const std::pair<int, const char*> importes[] = {{G::AuxCosto, "Costo"},
                                                     {G::AuxPrecioSinIVA, "Importe_S_IVA"},
                                                     {G::Impuestos, "Impuestos"},
                                                     {G::ITC, "iTC"},
                                                     {G::Total, "Total"}};
    if (p_.ConvertirMoneda) {
        for (const auto& [c, campo] : importes)
            paso([&, c = c, campo = campo] {
                const Variant v = valor(R_, campo);
                // A Null fuel tax reads 0 before the product.
                g2_.setTextMatrix(r, c, numero(porCotizacion(c == G::ITC ? Variant(gFunciones->TextoAMoneda(v)) : v)));
            });
    } else {
        for (const auto& [c, campo] : importes)
            paso([&, c = c, campo = campo] { g2_.setTextMatrix(r, c, texto(R_, campo)); });
        bool conLista = false;
        paso([&] { conLista = ventas && !campo(R_, "IdLista").isNull(); });
        if (conLista) {
            paso([&] {
                abre(sentencias::listaConIva(valor(R_, "IdArticulo").toText(), valor(R_, "IdLista").toText()), aux_);
            });
            paso([&] {
                g2_.setTextMatrix(r, G::AuxListaConIVA,
                                  !aux_.Eof() && esVerdadero(aux_.Fields("CONIVA").Value()) ? "-1" : "0");
            });
            paso([&] {
                if (g2_.TextMatrix(r, G::AuxListaConIVA) != "-1")
                    return;
                const Amount sinIva = gFunciones->TextoAMoneda(valor(R_, "Importe_S_IVA"));
                const Amount conIva = gFunciones->TextoAMoneda(valor(R_, "Importe"));
                const Amount totalFinal = gFunciones->TextoAMoneda(valor(R_, "TotalFinal"));
                const Amount total = gFunciones->TextoAMoneda(valor(R_, "Total"));
                // Acts only when the amounts with and without tax are equal yet the final total is
                // higher. With 100 in both, Total 1000, TotalFinal 1210 and quantity 10, the row
                // gets Total 1210 and a unit amount of 121.
                if (!(sinIva == conIva && totalFinal > total))
                    return;
                g2_.setTextMatrix(r, G::Total, texto(R_, "TotalFinal"));
                // A row of quantity 0 keeps its unit amount.
                const double cantidad = gFunciones->TextoADoble(texto(R_, "Cantidad"));
                // Divides by the source quantity, not the loaded one, because TotalFinal belongs
                // to the whole source row.
                if (cantidad != 0)
                    g2_.setTextMatrix(r, G::ArtImporte, FmtMoneda(Amount::fromDouble(totalFinal.toDouble() / cantidad), -1));
            });
        }
    }
    if (!igualSinMayusculas(recorta(tc_), "NP")) {
        const std::pair<int, const char*> lotes[] = {{G::AuxNroLote, "Nro_Lote"},
                                                      {G::AuxNroSerie, "Nro_Serie"},
                                                      {G::Lote_Aduana, "ControladoPor"},
                                                      {G::Lote_Origen, "IdOrigen"}};
        for (const auto& [c, campo] : lotes)
            paso([&, c = c, campo = campo] { g2_.setTextMatrix(r, c, texto(R_, campo)); });
    }
    paso([&] { g2_.setTextMatrix(r, G::AuxEsExento, siNo(campo(R_, "Exento"))); });
    // Impuestos and ITC are multiplied by the quantity, Total is taken as it stands: Total 1000,
    // quantity 10 and taxes of 5 and 2 give 1000 + 50 + 20 = 1070.
    auto totalConImpuestos = [&] {
        const Amount cantidad = gFunciones->TextoAMoneda(g2_.TextMatrix(r, G::Cantidad));
        const Amount total = gFunciones->TextoAMoneda(g2_.TextMatrix(r, G::Total)) +
                             cantidad * gFunciones->TextoAMoneda(g2_.TextMatrix(r, G::Impuestos)) +
                             cantidad * gFunciones->TextoAMoneda(g2_.TextMatrix(r, G::ITC));
        g2_.setTextMatrix(r, G::TotalConImpuestos, numero(total));
    };
    if (ventas) {
        paso([&] { g2_.setTextMatrix(r, G::AuxTasaIVA, texto(R_, "AlicIVA")); });
        paso(totalConImpuestos);
    } else {
        paso([&] {
            const Variant lista = campo(R_, "Precio_Lista");
            if (lista.isNull())
                return;
            g2_.setTextMatrix(r, G::AuxPrecioLista,
                              p_.ConvertirMoneda ? numero(porCotizacion(lista)) : cellText(lista));
        });
        paso(totalConImpuestos);
        paso([&] { g2_.setTextMatrix(r, G::AuxCodigoArtProveedor, cellText(valor(R_, "CodigoArtProveedor"))); });
    }
    // What is still to apply: the open quantity, also when it loads with its sign reversed.
    paso([&] {
        // With Q 10 and 4 applied both cases give 6. A reversed load has turned aplicada_ into -4,
        // which would give 14, hence the original.
        g2_.setTextMatrix(r, G::AuxRestoPorAplicar, numero(Q - (cargaNegativa_ ? aplicadaOriginal_ : aplicada_)));
    });
    g2_.setTextMatrix(r, G::AuxSucNroLetraOrigen, std::string(recorta(id_)));
    // The source's type (four characters) and number: stock posting names it on the line's
    // movements, so that what the line delivers is no longer open in the source.
    g2_.setTextMatrix(r, G::AuxCpteOrigen,
                      gFunciones->FormatoClave(Variant(std::string(recorta(tc_))), 4) + std::string(recorta(id_)));
    if (ventas && gMaderera)
        madera(r);
}

// Adds the lumber columns to row r and then tries the fold. An article that asks for no measures
// still gets Ud_Pr and Importe_Ud.
void Carga::madera(int r)
{
    bool pideMedidas = false;
    paso([&] {
        std::string t(recorta(gDB->DatosTabla("V_MA_ARTICULOS", valor(R_, "IdArticulo").toText(), "PIDEMEDIDAS",
                                              "IDARTICULO")
                                  .toText()));
        if (t.empty())
            t = "FALSO";
        pideMedidas = TextoABooleano(t, Variant(true));
    });
    g2_.setTextMatrix(r, G::PideMedidas, pideMedidas ? "1" : "0");
    // The colour goes to the grid's current cell, so column and row are moved first; filaArticulo
    // sets the row again afterwards.
    auto colorea = [&](int c) {
        g2_.setCol(c);
        g2_.setRow(r);
        g2_.setCellForeColor(kBlanco);
    };
    if (pideMedidas) {
        paso([&] { g2_.setTextMatrix(r, G::Espesor, texto(R_, "ESPESOR")); });
        paso([&] { g2_.setTextMatrix(r, G::Ancho, texto(R_, "Ancho")); });
        paso([&] { g2_.setTextMatrix(r, G::AuxIdUnidadOriginal, texto(R_, "IdUnidad")); });
        paso([&] {
            // Only the unit held in gMadTiras takes the source's coefficient here; for another
            // unit the value already in the cell stays, with its text turned white.
            if (g2_.TextMatrix(r, G::IdUnidad) == gMadTiras)
                g2_.setTextMatrix(r, G::AuxCoeficiente, texto(R_, "Equiv_UDBase"));
            else
                colorea(G::AuxCoeficiente);
        });
    } else {
        for (int c : {int(G::Espesor), int(G::Ancho), int(G::AuxCoeficiente)})
            paso([&] { colorea(c); });
    }
    paso([&] { g2_.setTextMatrix(r, G::Ud_Pr, texto(R_, "Ud_Pr")); });
    paso([&] {
        g2_.setTextMatrix(r, G::Importe_Ud,
                          p_.ConvertirMoneda ? numero(porCotizacion(valor(R_, "Importe_Ud"))) : texto(R_, "Importe_Ud"));
    });
    // Kept at the end: the steps above address the row by its number r, which may no longer hold
    // after a fold.
    paso([&] { FusionaFilaRepetida(g2_); });
}

} // namespace kvo
