#include "data/SinonimosSS.h"
#include "data/SqlScan.h"
#include "data/SqlText.h"
#include <array>
#include <optional>

namespace kvo {
namespace {

using Kind = SqlScan::Kind;
using Piece = SqlScan::Piece;

struct Vista {
    std::string_view tabla;
    std::string_view vista;
};

// In the order the redirection has always been applied (the result does not depend on it, as
// every name is matched whole).
constexpr std::array<Vista, 7> kVistas{{
    {"MA_CUENTAS", "SS_MA_CUENTAS"},
    {"V_TA_DEPOSITO", "SS_V_TA_DEPOSITO"},
    {"MV_ASIENTOS", "SS_MV_ASIENTOS"},
    {"V_TA_FAMILIAS", "SS_V_TA_FAMILIAS"},
    {"V_TA_CAJAS", "SS_V_TA_CAJAS"},
    {"AC_CUENTASDIARIO", "SS_AC_CUENTASDIARIO"},
    {"AC_CUENTASDIARIO_CCOSTO", "SS_AC_CUENTAS_DIARIO_CCOSTO"},
}};

// The stock card and the stock report show every warehouse to every user.
constexpr std::array<std::string_view, 2> kConsultasDeStock{"KvoFichaStock", "KvoInformeStock"};

constexpr std::string_view kAdmin = "@Admin_";

bool isName(const Piece& p)
{
    return p.kind == Kind::Word || p.kind == Kind::BracketName || p.kind == Kind::QuotedName;
}

std::string nameOf(const Piece& p)
{
    return p.kind == Kind::Word ? p.text : p.inner();
}

// The restricted view for the name piece at `i`, when it names a confidential table in a place
// where a table name stands: as a whole name (so MA_CUENTASADIC is not MA_CUENTAS), not as a
// member of something else ("x.MA_CUENTAS") unless that is the owner dbo, and after "{" (the
// report formulas' field references) for MA_CUENTAS alone.
std::optional<std::string_view> vistaPara(const std::vector<Piece>& ps, size_t i, bool incluyeDeposito)
{
    const std::string name = nameOf(ps[i]);
    const Vista* hit = nullptr;
    for (const Vista& v : kVistas)
        if (sqltext::equalsNoCase(name, v.tabla))
            hit = &v;
    if (!hit || (!incluyeDeposito && hit->tabla == "V_TA_DEPOSITO"))
        return std::nullopt;
    if (i > 0) {
        const Piece& before = ps[i - 1];
        if (before.is('{') && hit->tabla != "MA_CUENTAS")
            return std::nullopt;
        if (before.is('.')) {
            if (i < 2 || !isName(ps[i - 2]) || !sqltext::equalsNoCase(nameOf(ps[i - 2]), "dbo"))
                return std::nullopt;
        }
    }
    return hit->vista;
}

std::string renamed(const Piece& p, std::string_view vista)
{
    if (p.kind == Kind::BracketName)
        return "[" + std::string(vista) + "]";
    if (p.kind == Kind::QuotedName)
        return "\"" + std::string(vista) + "\"";
    return std::string(vista);
}

// Whether the text holds, anywhere and in any case, a name that the adaptation may change. Every
// such name holds an underscore, so only the few places around the text's underscores are tried.
bool nombraAlgoQueAdaptar(std::string_view sql)
{
    auto at = [&](size_t underscore, std::string_view name) {
        const size_t offset = name.find('_');
        if (underscore < offset || underscore - offset + name.size() > sql.size())
            return false;
        return sqltext::equalsNoCase(sql.substr(underscore - offset, name.size()), name);
    };
    for (size_t u = sql.find('_'); u != std::string_view::npos; u = sql.find('_', u + 1)) {
        if (at(u, kAdmin))
            return true;
        for (const Vista& v : kVistas)
            if (at(u, v.tabla))
                return true;
    }
    return false;
}

void removeAdmin(std::vector<Piece>& ps)
{
    for (Piece& p : ps)
        if (isName(p))
            p.text = SqlScan::replaceAllNoCase(p.text, kAdmin, "");
}

} // namespace

std::string SinonimosSS::quitaAdmin(std::string_view sql)
{
    if (SqlScan::findNoCase(sql, kAdmin) == std::string_view::npos)
        return std::string(sql);
    auto ps = SqlScan::scan(sql);
    removeAdmin(ps);
    return SqlScan::join(ps);
}

bool SinonimosSS::esConsultaDeStock(std::string_view ejecutable)
{
    for (std::string_view p : kConsultasDeStock)
        if (sqltext::equalsNoCase(ejecutable, p))
            return true;
    return false;
}

bool SinonimosSS::puedeCambiar(std::string_view sql, bool esAdmin)
{
    // Most texts name no confidential table: they go as they came, without being cut up.
    return esAdmin ? SqlScan::findNoCase(sql, kAdmin) != std::string_view::npos : nombraAlgoQueAdaptar(sql);
}

std::string SinonimosSS::adapta(std::string_view sql, const Sesion& sesion)
{
    if (!puedeCambiar(sql, sesion.esAdmin))
        return std::string(sql);
    if (sesion.esAdmin)
        return quitaAdmin(sql);
    auto ps = SqlScan::scan(sql);
    // A text about the accounting entries shows every table whole unless confidentiality is on.
    if (!sesion.confidencialidad) {
        for (const Piece& p : ps)
            if (isName(p) && sqltext::containsNoCase(p.text, "MV_ASIENTOS")) {
                removeAdmin(ps);
                return SqlScan::join(ps);
            }
    }
    const bool incluyeDeposito = !esConsultaDeStock(sesion.ejecutable);
    for (size_t i = 0; i < ps.size(); ++i) {
        if (!isName(ps[i]))
            continue;
        if (auto vista = vistaPara(ps, i, incluyeDeposito))
            ps[i].text = renamed(ps[i], *vista);
    }
    removeAdmin(ps);
    return SqlScan::join(ps);
}

} // namespace kvo
