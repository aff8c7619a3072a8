#include "offers/SentenciasInsert.h"
#include "data/SqlText.h"
#include <cstdio>

namespace kvo::sentencias {
namespace {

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

const std::string kFrin = "TC='FRIN' AND SUCURSAL='0001' AND NUMERO=";

} // namespace

std::string aliasCantidades(const std::vector<UnidadNegocio>& unidades)
{
    std::string alias;
    int k = 0;
    for (const UnidadNegocio& u : unidades)
        alias += " , Cantidad" + std::to_string(++k) + " as [" + entre(u.codigo) + " - " + entre(u.descripcion) + "]";
    return alias;
}

std::string ochoDigitos(int64_t n)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%08lld", static_cast<long long>(n));
    return buf;
}

std::string grillaCarga(int64_t n, const std::string& alias)
{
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
    return "DELETE V_MV_VOLANDA_UNEG WHERE IDINSERT=" + numero(n) + "\r\n"
         + "INSERT INTO V_MV_VOLANDA_UNEG (IdInsert, IdLista, UNegocio) VALUES (" + numero(n) + ","
         + sqltext::quoted(clave) + "," + sqltext::quoted(unidades) + ")";
}

std::string borraInsert(int64_t n)
{
    return " DELETE v_mv_ctrol_cpte WHERE TC='FRIN' and SUCURSAL='0001' AND NUMERO='" + ochoDigitos(n) + "'\r\n"
         + " DELETE FROM V_MV_Volanda WHERE IDInsert=" + numero(n) + "\r\n"
         + " DELETE FROM V_MV_Volanda_Uneg WHERE IDInsert=" + numero(n);
}

std::string mayorNumero()
{
    return "SELECT TOP 1 CONVERT(INT,IDInsert) AS IDInsert FROM V_MV_Volanda ORDER BY IDInsert DESC";
}

std::string titularReserva(int64_t n)
{
    return "SELECT USUARIO FROM V_MV_CTROL_CPTE WHERE " + kFrin + "'" + ochoDigitos(n) + "'";
}

std::string borraReservaLiberada(int64_t n)
{
    return "DELETE v_mv_ctrol_cpte WHERE TC='FRIN' and sucursal='0001' and numero='" + ochoDigitos(n) + "'";
}

std::string reserva(int64_t n, const std::string& propietario)
{
    return "INSERT INTO V_MV_CTROL_CPTE (TC,SUCURSAL,NUMERO,LETRA,USUARIO) VALUES('FRIN','0001','" + ochoDigitos(n)
         + "','X'," + sqltext::quoted(propietario) + ")";
}

std::string tomaReservaLiberada(int64_t n, const std::string& propietario)
{
    return "UPDATE V_MV_CTROL_CPTE SET USUARIO=" + sqltext::quoted(propietario) + " WHERE " + kFrin + "'"
         + ochoDigitos(n) + "' AND LETRA='X' AND (USUARIO IS NULL OR LTRIM(RTRIM(USUARIO))='')";
}

std::string liberaReservas(const std::string& propietario)
{
    return "UPDATE v_mv_ctrol_cpte SET usuario=NULL WHERE TC='FRIN' and usuario=" + sqltext::quoted(propietario);
}

} // namespace kvo::sentencias
