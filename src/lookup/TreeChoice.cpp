/*
 * Turns the choice made in the tree into the values handed back to the caller. The database access
 * sits behind a Lookup: database() builds the real one, and single and multiple work with
 * whichever they are passed. Both choose table and column by campoDevuelto, compared without
 * regard to case.
 */
#include "lookup/TreeChoice.h"
#include "app/Formato.h"
#include "data/Globales.h"
#include "platform/ClsFunciones.h"
#include "platform/Trim.h"

namespace kvo {

TreeChoice::Lookup TreeChoice::database()
{
    // gDB is read when the look-up runs, not when it is built, so it must be set by the first
    // call.
    return [](const std::string& table, const std::string& column, const std::string& code) -> std::optional<Variant> {
        ado::Recordset rs;
        DB_Dll& db = *gDB;
        if (!db.ExisteEnTabla(table, code, column, &rs, 8, "", true))
            return std::nullopt;
        Variant v = ClsFunciones().ValorCampo(rs.Fields(column).Value());
        if (rs.State() == ado::adStateOpen)
            db.CierraRecordset(rs);
        return v;
    };
}

std::optional<Variant> TreeChoice::single(const std::string& campoDevuelto, const std::string& code,
                                          const Lookup& find)
{
    std::optional<Variant> found;
    if (igualSinMayusculas(campoDevuelto, "IDFAMILIA"))
        found = find("@admin_V_TA_FAMILIAS", "IDFAMILIA", code);
    else if (igualSinMayusculas(campoDevuelto, "IDPOSICION"))
        found = find("MA_POSICIONES", "IDPOSICION", code);
    else if (igualSinMayusculas(campoDevuelto, "CODIGO")) {
        // The cost centre wins when a code stands in both tables.
        found = find("TA_CCOSTO", "CODIGO", code);
        if (!found)
            found = find("MA_CUENTAS", "CODIGO", code);
    } else
        return std::nullopt;
    // A code not found gives an engaged, empty text, which keeps nullopt for an unsupported
    // campoDevuelto.
    return found ? *found : Variant(std::string());
}

std::vector<Variant> TreeChoice::multiple(const LookupTree& tree, const std::string& campoDevuelto,
                                          const Lookup& find)
{
    std::vector<Variant> out;
    const bool codes = igualSinMayusculas(campoDevuelto, "IDFAMILIA")
        || igualSinMayusculas(campoDevuelto, "CODIGO");
    const bool positions = igualSinMayusculas(campoDevuelto, "IDPOSICION");
    for (int i = 1; i < tree.size(); ++i) {   // the root names no code
        const TreeNode& n = tree.node(i);
        if (!n.ticked)
            continue;
        const std::string code = LookupTree::code(n);
        // These codes come from the tree alone, without a look-up; only positions are searched.
        // Any other campoDevuelto leaves the list empty.
        if (codes)
            out.emplace_back(std::string(trimmed(code)));
        else if (positions)
            if (auto v = find("MA_POSICIONES", "IDPOSICION", code))
                out.push_back(*v);
    }
    return out;
}

} // namespace kvo
