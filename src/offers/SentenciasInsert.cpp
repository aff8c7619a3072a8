/*
 * Composes the SQL behind the Insert window: grids and header, deletion, the search for a free
 * number, the reservations and the article lines. Nothing here touches the database; the functions
 * return text, and a few helpers say how a line's columns and typed values are to be treated.
 * Three tables decide whether a number holds an Insert, and the state, highest-number and
 * lowest-free-number statements are all generated from that one list. Reservations are rows keyed
 * by the number as eight digits of text, so their statements all go through ochoDigitos. Texts
 * built once are kept in statics and handed out by reference.
 */
#include "offers/SentenciasInsert.h"
#include "data/SqlText.h"
#include "platform/NumberText.h"
#include <cstdio>

namespace kvo::sentencias {
namespace {

// Inside a bracketed column name "]]" stands for one "]", so "A]B" becomes "A]]B" and still reads
// as A]B.
std::string entre(const std::string& texto)
{
    std::string out;
    for (char c : texto) {
        out += c;
        if (c == ']')
            out += ']';
    }
    return out;
}

std::string numero(int64_t n) { return std::to_string(n); }

// Stops at "NUMERO=", so each user must add the eight digits in quotes.
const std::string kFrin = "TC='FRIN' AND SUCURSAL='0001' AND NUMERO=";

} // namespace

std::string aliasCantidades(const std::vector<UnidadNegocio>& unidades)
{
    std::string alias;
    int k = 0;
    for (const UnidadNegocio& u : unidades) {
        // The place counts every unit, even one that names its own column: stored columns 0, 7 and
        // 0 give Cantidad1, Cantidad7 and Cantidad3.
        ++k;
        alias += " , Cantidad" + std::to_string(u.cantidad > 0 ? u.cantidad : k) + " as [" + entre(u.codigo) + " - " + entre(u.descripcion) + "]";
    }
    return alias;
}

std::string ochoDigitos(int64_t n)
{
    // The width is a minimum, so a number of nine digits would come out whole; numbers up to
    // kMayorNumeroInsert fit in eight.
    char buf[32];
    std::snprintf(buf, sizeof buf, "%08lld", static_cast<long long>(n));
    return buf;
}

std::string grillaCarga(int64_t n, const std::string& alias)
{
    // The alias goes in as it stands right after the last column, so it must be empty or start
    // with its own comma, as aliasCantidades makes it. Finalised lines are filtered out here,
    // while grillaInsert shows them too.
    return "SELECT IdArticulo,DescripcionArticulo,Presentacion,Marca,Costo,Precio,MupAnterior,PrecioOferta,MupActual "
         + alias + "  from V_MV_VOLANDA where finalizado=0 and idinsert =" + numero(n);
}

std::string grillaInsert(int64_t n, const std::string& alias)
{
    return "SELECT IDARTICULO, DESCRIPCIONARTICULO,PRESENTACION,MARCA,COSTO,PRECIO,MUPANTERIOR,PRECIOOFERTA,MUPACTUAL "
         + alias + " FROM V_MV_Volanda WHERE IDInsert=" + numero(n);
}

std::string encabezadoInsert(int64_t n)
{
    return "SELECT id, fechacarga, VigenciaDesde,VigenciaHasta,finalizado,isnull(idlista,'')as idlista,"
           "isnull(grupo,'')as grupo,idInsert,usuario,observaciones FROM V_MV_Volanda WHERE IDInsert="
         + numero(n);
}

std::string unidadesDeInsert(int64_t n) { return "SELECT * FROM V_MV_VOLANDA_UNEG WHERE IDINSERT=" + numero(n); }

std::string unidadesDeLista(const std::string& clave)
{
    return "SELECT TOP 1 * FROM V_MV_VOLANDA_UNEG WHERE IDLISTA=" + sqltext::quoted(clave);
}

std::string grabaUNegocio(int64_t n, const std::string& clave, const std::string& unidades)
{
    return "INSERT INTO V_MV_VOLANDA_UNEG (IdInsert, IdLista, UNegocio) VALUES (" + numero(n) + ","
         + sqltext::quoted(clave) + "," + sqltext::quoted(unidades) + ")";
}

std::string borraInsert(int64_t n)
{
    // The reservation's number is padded and quoted because it is stored as text; the other two
    // tables compare it as a number.
    return " DELETE v_mv_ctrol_cpte WHERE TC='FRIN' and SUCURSAL='0001' AND NUMERO='" + ochoDigitos(n) + "'\r\n"
         + " DELETE FROM V_MV_Volanda WHERE IDInsert=" + numero(n) + "\r\n"
         + " DELETE FROM V_MV_Volanda_Uneg WHERE IDInsert=" + numero(n);
}

std::string registraBorrado(int64_t n, const std::string& quien, const std::string& cuando)
{
    // The earlier record is deleted first, so a number deleted twice keeps only its latest user
    // and date.
    return "DELETE V_MV_VOLANDA_BORRADOS WHERE IdInsert=" + numero(n) + "\r\n"
         + "INSERT INTO V_MV_VOLANDA_BORRADOS (IdInsert, Usuario, Fecha) VALUES (" + numero(n) + ","
         + sqltext::quoted(quien) + "," + sqltext::quoted(cuando) + ")";
}

std::string borradoDe(int64_t n)
{
    return "SELECT Usuario, Fecha FROM V_MV_VOLANDA_BORRADOS WHERE IdInsert=" + numero(n);
}


std::string lineasFinalizadas(int64_t n)
{
    return "SELECT COUNT(*) AS Finalizadas FROM V_MV_VOLANDA WHERE Finalizado=1 AND IDInsert=" + numero(n);
}

namespace {

// Where an Insert's number stands: its lines, its business-unit row, the price rows its offers went into.
constexpr std::array<std::pair<const char*, const char*>, 3> kDondeHayInsert = {
    {{"V_MV_VOLANDA", "IDInsert"}, {"V_MV_VOLANDA_UNEG", "IdInsert"}, {"V_MA_PRECIOS", "IDINSERT"}}};

// `numero` is pasted in as an SQL expression: a marker "?" in estadoNumero, the column "x.c" in
// libreDesde.
std::string hayEn(const std::pair<const char*, const char*>& t, const std::string& numero)
{
    return std::string("EXISTS (SELECT 1 FROM ") + t.first + " WHERE " + t.second + "=" + numero + ")";
}

} // namespace

const std::string& estadoNumero()
{
    static const std::string* texto = [] {
        std::string s = "SELECT CASE";
        // The state is the table's place in kDondeHayInsert plus one, so that order must stay in
        // step with EstadoNumero. CASE stops at the first match: a number with both lines and
        // published offers gives 1 (Lineas).
        for (size_t i = 0; i < kDondeHayInsert.size(); ++i)
            s += " WHEN " + hayEn(kDondeHayInsert[i], "?") + " THEN " + std::to_string(i + 1);
        // Allocated and never freed, so the reference stays valid even for code that runs while
        // the process exits.
        return new std::string(s + " ELSE 0 END AS Estado");
    }();
    return *texto;
}

const std::vector<std::string>& mayorNumeroPorTabla()
{
    static const std::vector<std::string>* textos = [] {
        auto* v = new std::vector<std::string>;
        // The range keeps numbers outside the eight digits from being taken as the highest. Each
        // table gives its own answer, so the caller has to compare them.
        for (const auto& [tabla, columna] : kDondeHayInsert)
            v->push_back(std::string("SELECT TOP 1 ") + columna + " AS N FROM " + tabla + " WHERE " + columna
                         + " BETWEEN 1 AND " + std::to_string(kMayorNumeroInsert) + " ORDER BY " + columna + " DESC");
        return v;
    }();
    return *textos;
}

const std::string& libreDesde()
{
    // The candidates are the bound number and the one after each number in use from it on: the
    // lowest free one is among them, found without walking the numbers one by one.
    static const std::string* texto = [] {
        // Four markers, all the same number: one for the first candidate and one per table. From 5
        // on, with 5, 6 and 9 in use, the candidates are 5, 6, 7 and 10; 5 and 6 are taken, so the
        // answer is 7.
        std::string s = "SELECT MIN(c) AS Libre FROM (SELECT ? AS c";
        for (const auto& [tabla, columna] : kDondeHayInsert)
            s += std::string(" UNION SELECT ") + columna + "+1 FROM " + tabla + " WHERE " + columna + ">=?";
        // The upper limit drops the candidate that follows 99999999, which would need a ninth
        // digit.
        s += ") x WHERE c BETWEEN 1 AND " + std::to_string(kMayorNumeroInsert);
        // A candidate that follows a number of one table may be in use in another, so each is
        // tested against all three.
        for (const auto& t : kDondeHayInsert)
            s += " AND NOT " + hayEn(t, "x.c");
        return new std::string(s);
    }();
    return *texto;
}

std::string titularReserva(int64_t n)
{
    return "SELECT USUARIO FROM V_MV_CTROL_CPTE WHERE " + kFrin + "'" + ochoDigitos(n) + "'";
}

std::string borraReservaLiberada(int64_t n)
{
    // Only the number is tested, not USUARIO: the caller must already know that the reservation
    // may go.
    return "DELETE v_mv_ctrol_cpte WHERE TC='FRIN' and sucursal='0001' and numero='" + ochoDigitos(n) + "'";
}

std::string reserva(int64_t n, const std::string& propietario)
{
    return "INSERT INTO V_MV_CTROL_CPTE (TC,SUCURSAL,NUMERO,LETRA,USUARIO) VALUES('FRIN','0001','" + ochoDigitos(n)
         + "','X'," + sqltext::quoted(propietario) + ")";
}

std::string tomaReservaLiberada(int64_t n, const std::string& propietario, const std::string& muerto)
{
    // Without a dead holder the extra condition is left out and only a blank or NULL USUARIO
    // matches. The parentheses around the alternatives are needed: without them the OR would reach
    // rows of other numbers. Test and change are one statement, so a row that someone else took
    // meanwhile no longer matches, and the count of changed rows tells whether the number was won.
    const std::string delMuerto = muerto.empty() ? std::string() : " OR USUARIO=" + sqltext::quoted(muerto);
    return "UPDATE V_MV_CTROL_CPTE SET USUARIO=" + sqltext::quoted(propietario) + " WHERE " + kFrin + "'"
         + ochoDigitos(n) + "' AND LETRA='X' AND (USUARIO IS NULL OR LTRIM(RTRIM(USUARIO))=''" + delMuerto + ")";
}

std::string reservasDe(const std::string& propietario)
{
    return "SELECT NUMERO FROM V_MV_CTROL_CPTE WHERE TC='FRIN' and usuario=" + sqltext::quoted(propietario);
}

std::string liberaReserva(int64_t n, const std::string& propietario)
{
    // The row stays with USUARIO at NULL, which is the state tomaReservaLiberada looks for.
    // Testing the owner keeps a late release from freeing a number that has since passed to
    // another holder.
    return "UPDATE v_mv_ctrol_cpte SET usuario=NULL WHERE " + kFrin + "'" + ochoDigitos(n)
         + "' and usuario=" + sqltext::quoted(propietario);
}

std::string bloqueoReserva(int64_t n) { return "insertos-reserva-" + ochoDigitos(n); }

std::string condicionLinea(int64_t id, int64_t n) { return "ID= " + numero(id) + " AND IDinsert =" + numero(n); }

std::string actualizaCampos(const std::vector<std::string>& campos)
{
    // Costo and Precio give "SET Costo = ?, Precio = ?" and so four values to bind, the last two
    // being the ID and the Insert's number. The names are written in as they stand, so they must
    // be column names, and at least one is needed.
    std::string t = "UPDATE V_MV_VOlanda SET ";
    for (size_t i = 0; i < campos.size(); ++i)
        t += (i ? ", " : "") + campos[i] + " = ?";
    return t + " WHERE ID = ? AND IDinsert =?";
}

std::string lineasSinPrecio(int64_t n)
{
    return "SELECT ID, IdArticulo, PrecioOferta, MupActual FROM V_MV_VOLANDA WHERE IDInsert=" + numero(n)
         + " AND LTRIM(RTRIM(ISNULL(IdArticulo,''))) <> '' AND (Costo IS NULL OR Precio IS NULL) ORDER BY ID";
}

bool esCantidad(std::string_view campo)
{
    // Asked for every cell stored: read where it stands, no name written for each of the ten.
    constexpr std::string_view prefijo = "cantidad";
    // The size test also refuses a bare "cantidad" with no number after it.
    if (campo.size() <= prefijo.size() || !sqltext::equalsNoCase(campo.substr(0, prefijo.size()), prefijo))
        return false;
    // Only the exact forms 1 to 9 and 10 pass: Cantidad0, Cantidad01 and Cantidad11 are not
    // quantities.
    const std::string_view n = campo.substr(prefijo.size());
    return n == "10" || (n.size() == 1 && n[0] >= '1' && n[0] <= '9');
}

Variant valorCampo(const std::string& campo, const std::string& texto)
{
    const std::string v = sqltext::trim(texto);
    auto es = [&](const char* n) { return sqltext::equalsNoCase(campo, n); };
    const bool numero =
        es("costo") || es("precio") || es("Preciooferta") || es("MupAnterior") || es("MupActual") || esCantidad(campo);
    // A blank cost or price becomes 0 and not Null, so lineasSinPrecio, which looks for NULL, does
    // not take that line as waiting for a quotation.
    if (numero)
        return v.empty() ? Amount() : typedAmount(v);
    if (v.empty())
        return es("IDARTICULO") ? Variant(std::string()) : Variant::null();
    return v;
}

const std::vector<std::string>& columnasLinea()
{
    // Nine article columns, ten quantities and nine header columns, 28 in all. The values of the
    // INSERT must follow this order, so a column added here needs its value at the same place.
    static const std::vector<std::string> nombres = [] {
        std::vector<std::string> n = {"IdArticulo", "DescripcionArticulo", "Presentacion", "marca", "Costo", "Precio",
                                      "MupANTERIOR", "preciooferta", "MupActual"};
        for (int i = 1; i <= 10; ++i)
            n.push_back("Cantidad" + std::to_string(i));
        for (const char* c : {"IDInsert", "Fechacarga", "VigenciaDesde", "Vigenciahasta", "Observaciones", "IdLista", "Grupo",
                              "Finalizado", "Usuario"})
            n.push_back(c);
        return n;
    }();
    return nombres;
}

bool esFechaLinea(std::string_view columna)
{
    // Compared without regard to case because spellings differ: columnasLinea writes
    // "Vigenciahasta".
    for (const char* fecha : {"Fechacarga", "VigenciaDesde", "VigenciaHasta"})
        if (sqltext::equalsNoCase(columna, fecha))
            return true;
    return false;
}

std::string borraLinea(int64_t id, int64_t n)
{
    // The Insert's number is tested beside the ID, so an ID that belongs to another Insert deletes
    // nothing.
    return "DELETE V_Mv_volanda WHERE ID = " + numero(id) + " AND IDInsert =" + numero(n);
}

std::string articuloMaestro(const std::string& clase, const std::string& codigo)
{
    // `clase` completes a column name and cannot be quoted: "2" reads Precio2 as Precio. The LEFT
    // JOIN keeps an article whose type has no row, with marca NULL. An unset EnComodato counts as
    // not lent, and a lent article gives no row, just like an unknown code.
    return "select idarticulo,v_ma_articulos.descripcion,presentacion, v_ta_tipoarticulo.descripcion as marca, "
           "Utilidad, isnull(Costo,0)as costo, Precio" + clase + " as Precio, Exento, TasaIVA, Moneda from v_ma_articulos "
           "left join v_ta_tipoarticulo on v_ma_articulos.idtipo = v_ta_tipoarticulo.idtipo where "
           "v_ma_articulos.idarticulo=" + sqltext::quoted(codigo) + " and (EnComodato = 0 or EnComodato is null)";
}

std::string ivaArticulo(const std::string& codigo)
{
    return "select exento,TasaIVA from v_ma_articulos where idarticulo=" + sqltext::quoted(codigo);
}

} // namespace kvo::sentencias
