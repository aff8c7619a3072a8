/*
 * Composes the SQL that finalises an Insert: it publishes offers into price rows, marks the lines
 * finalised and reads back what was published. The functions only return text or append values,
 * and the caller runs them. Each upsert is split into a text, the same for a whole run, and the
 * values of one article, so the order of the markers in one half must match the order of the
 * values in the other. Insert numbers and line IDs are written in as integers, while texts are
 * either bound or quoted.
 */
#include "offers/SentenciasFinaliza.h"
#include "data/SqlText.h"

namespace kvo::sentencias {
namespace {

std::string numero(int64_t n) { return std::to_string(n); }

// Both forms share the test and the update; only the insert differs.
std::string siExisteActualiza(int clase, const PrecioArticuloLista& p)
{
    // Holds five markers: article and list for the test, then offer, list and article for the
    // update. The text ends in an open "else", so the INSERT must follow it directly. A row that
    // exists keeps its name, group and description, which the update does not touch.
    return " if Exists(Select * from @admin_v_ma_Precios where idarticulo=? and idlista=?)\r\n"
           " Update @admin_v_ma_Precios set Precio" + std::to_string(clase) + "=? , FhOfertaDesde=" + sqltext::quoted(p.desde)
         + " , FhOfertaHasta=" + sqltext::quoted(p.hasta) + " , Idinsert=" + sqltext::quoted(numero(p.idInsert))
         + " , DESDETRIGGER=0  Where idlista=? and idarticulo=? else \r\n";
}

// Each value is made where it stands in `valores` (a list of values would copy every text once more).
void valoresSiExisteActualiza(const PrecioArticuloLista& p, std::vector<Variant>& valores)
{
    // The test takes the article before the list and the update takes the list before the article.
    // Both are texts, so a swap would raise no type error and would simply match the wrong rows.
    valores.emplace_back(p.idArticulo);
    valores.emplace_back(p.idLista);
    valores.emplace_back(p.oferta);
    valores.emplace_back(p.idLista);
    valores.emplace_back(p.idArticulo);
}

// The test's and the update's values, then the new row's (the group's name only in the group form).
void valoresUpsert(const PrecioArticuloLista& p, bool conGrupo, std::vector<Variant>& valores)
{
    // Ten values in all for the list form and eleven for the group form, the group standing third
    // among the new row's values as GRUPO does in its column list.
    valoresSiExisteActualiza(p, valores);
    valores.emplace_back(p.idLista);
    valores.emplace_back(p.nombre);
    if (conGrupo)
        valores.emplace_back(p.grupo);
    valores.emplace_back(p.idArticulo);
    valores.emplace_back(p.descripcion);
    valores.emplace_back(p.oferta);
}

// The validity and the Insert's number that close a new row's values.
std::string vigenciaEInsert(const PrecioArticuloLista& p)
{
    // Starts with a comma because it follows the last marker, and leaves the parenthesis open for
    // the caller to add the DESDETRIGGER value and close it.
    return " ," + sqltext::quoted(p.desde) + " ," + sqltext::quoted(p.hasta) + " ," + sqltext::quoted(numero(p.idInsert));
}

} // namespace

std::string textoUpsertLista(int clase, const PrecioArticuloLista& p)
{
    return siExisteActualiza(clase, p) + " INSERT INTO @admin_v_ma_Precios (IDLISTA,NOMBRE,IDARTICULO,DESCRIPCIONARTICULO,Precio"
         + std::to_string(clase) + ", FhOfertaDesde,FhOfertaHasta,IdInsert,DESDETRIGGER) VALUES(? ,? ,? ,? ,?"
         + vigenciaEInsert(p) + " ,0 )";
}

void valoresUpsertLista(const PrecioArticuloLista& p, std::vector<Variant>& valores)
{
    valoresUpsert(p, false, valores);
}

std::string upsertLista(int clase, const PrecioArticuloLista& p, std::vector<Variant>& valores)
{
    // The values are appended and nothing is cleared, so `valores` must come in empty for each
    // article or the markers would take those of the one before.
    valoresUpsertLista(p, valores);
    return textoUpsertLista(clase, p);
}

std::string textoUpsertGrupo(int clase, const PrecioArticuloLista& p)
{
    return siExisteActualiza(clase, p)
         + " INSERT INTO @admin_v_ma_Precios (IDLISTA,NOMBRE,GRUPO,IDARTICULO,DESCRIPCIONARTICULO,Precio"
         + std::to_string(clase) + ", FhOfertaDesde,FhOfertaHasta,IDInsert, DESDETRIGGER) VALUES(? ,? ,? ,? ,? ,?"
         + vigenciaEInsert(p) + " , 0 )";
}

void valoresUpsertGrupo(const PrecioArticuloLista& p, std::vector<Variant>& valores)
{
    valoresUpsert(p, true, valores);
}

std::string upsertGrupo(int clase, const PrecioArticuloLista& p, std::vector<Variant>& valores)
{
    valoresUpsertGrupo(p, valores);
    return textoUpsertGrupo(clase, p);
}

const std::string& listasDelGrupo()
{
    static const std::string texto =
        "Select v_ma_Precios.idlista,v_ma_Precios.nombre,v_ma_Precios.moneda from v_ma_Precioscab inner join v_ma_Precios on "
        "v_ma_precioscab.idlista=v_ma_Precios.idlista  where v_ma_Precios.idarticulo=? and v_ma_Precioscab.grupo=?";
    return texto;
}

std::string marcaFinalizado(int64_t n) { return "UPDATE v_mv_volanda set finalizado=1 where idinsert=" + numero(n); }

std::string lineasAFinalizar(int64_t n, int64_t desdeId, long cuantas, const std::string& idLista)
{
    // Pages by key: the caller passes the last ID it read, so gaps in the IDs do no harm. With
    // `desdeId` 57 and `cuantas` 100 it reads the first 100 lines whose ID is above 57.
    if (idLista.empty())
        return "SELECT TOP " + std::to_string(cuantas) + " ID, IdArticulo, DescripcionArticulo, PrecioOferta "
               "FROM V_MV_VOLANDA WHERE IDInsert=" + numero(n) + " AND ID > " + numero(desdeId) + " ORDER BY ID";
    // The LEFT JOIN keeps a line whose article the list does not price; its Moneda then comes back
    // NULL.
    return "SELECT TOP " + std::to_string(cuantas) + " V.ID, V.IdArticulo, V.DescripcionArticulo, V.PrecioOferta, "
           "P.MONEDA AS Moneda FROM V_MV_VOLANDA V LEFT JOIN V_MA_PRECIOS P ON P.IDLISTA = " + sqltext::quoted(idLista)
         + " AND P.IDARTICULO = V.IdArticulo WHERE V.IDInsert=" + numero(n) + " AND V.ID > " + numero(desdeId)
         + " ORDER BY V.ID";
}

std::string articulosPublicados(int64_t n)
{
    // DISTINCT because one article may be published in several lists: 3 articles in 4 lists each
    // count as 3, not 12.
    return "SELECT COUNT(DISTINCT IDARTICULO) AS Publicados FROM V_MA_PRECIOS WHERE IDINSERT=" + numero(n);
}

std::string lineasPublicadas(int64_t n, const std::vector<int64_t>& ids)
{
    // IDs 5 and 9 give "5,9". At least one ID is needed, since an empty list would leave "IN ()",
    // which is not valid SQL.
    std::string lista;
    for (const int64_t id : ids)
        lista += (lista.empty() ? "" : ",") + numero(id);
    return "SELECT V.IdArticulo FROM V_MV_VOLANDA V WHERE V.IDInsert=" + numero(n) + " AND V.ID IN (" + lista
         + ") AND EXISTS (SELECT 1 FROM V_MA_PRECIOS P WHERE P.IDARTICULO = V.IdArticulo AND P.IDINSERT=" + numero(n)
         + ") ORDER BY V.ID";
}

std::string articuloPublicadoQueDeja(int64_t n, int64_t id)
{
    // Compared as the price rows compare codes, the schema's guard of the line's article does too.
    return "SELECT V.IdArticulo FROM V_MV_VOLANDA V WHERE V.ID=" + numero(id) + " AND V.IDInsert=" + numero(n)
         + " AND EXISTS (SELECT 1 FROM V_MA_PRECIOS P WHERE P.IDARTICULO = V.IdArticulo AND P.IDINSERT = V.IDInsert"
           " AND P.IDARTICULO <> ?)";
}

std::string cuentaLineas(int64_t n) { return "SELECT COUNT(*) AS Lineas FROM V_MV_VOLANDA WHERE IDInsert=" + numero(n); }

std::string lineasSinOferta(int64_t n)
{
    // A missing offer needs its own test because NULL <= 0 is not true in SQL. ISNULL turns a
    // missing code into a blank one, so lines without an article are left out either way.
    return "SELECT IdArticulo FROM V_MV_VOLANDA WHERE IDInsert=" + numero(n)
         + " AND LTRIM(RTRIM(ISNULL(IdArticulo,''))) <> '' AND (PrecioOferta IS NULL OR PrecioOferta <= 0) ORDER BY ID";
}

} // namespace kvo::sentencias
