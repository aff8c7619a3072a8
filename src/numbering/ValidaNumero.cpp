#include "numbering/ValidaNumero.h"
#include "app/Formato.h"
#include "data/Globales.h"
#include "data/SqlText.h"
#include "numbering/ClaveComprobante.h"
#include "numbering/Letra.h"
#include "numbering/NumberingSql.h"
#include "numbering/StepGuard.h"
#include "numbering/Talonarios.h"
#include "platform/ClsFunciones.h"
#include "platform/NumberText.h"
#include "platform/UiService.h"

namespace kvo::ast {

using sqltext::trim;

namespace {

constexpr const char* kCierre = "Verifique los datos desde la TABLA DE COMPROBANTES y vuelta a Intentarlo";
// A voucher id holds eight digits of number.
constexpr int64_t kMayorNumero = 99999999;

std::string texto(const Variant& v)
{
    return ClsFunciones().ValorCampo(v).toText();
}

// A book as the validation and the recording read it.
struct Libro {
    int16_t talonario = 0;
    bool externo = false;
    bool libre = false;   // the user numbers freely: range 0 to 0 with Modificanumeracion
    Variant desde, hasta, ultimo, sistema, vence;
};

Libro leeLibro(ado::Recordset& rs, const std::string& l)
{
    Libro b;
    b.talonario = static_cast<int16_t>(valorEntero(rs.Fields("TALONARIO").Value()));
    b.externo = banderaLibro(rs.Fields("Externo").Value());
    b.desde = rs.Fields(l + "_NRO_DESDE").Value();
    b.hasta = rs.Fields(l + "_NRO_HASTA").Value();
    b.libre = banderaLibro(rs.Fields("Modificanumeracion").Value()) && valorEntero(b.hasta) == 0
        && valorEntero(b.desde) == 0;
    b.ultimo = ClsFunciones().ValorCampo(rs.Fields(l + "_ULTIMO_NRO").Value());
    b.sistema = rs.Fields("Sistema").Value();
    b.vence = rs.Fields("Vence" + l).Value();
    return b;
}

struct Juicio {
    bool hayLibro = false;
    bool vale = false;
    Libro libro;
};

// A voucher number as the judgement takes it: its value when it is a whole number, and how the
// messages write it (its digits without leading zeros, however many; else the text as given).
struct NumeroJuzgado {
    std::optional<int64_t> valor;
    std::string texto;
};

NumeroJuzgado numeroLeido(const std::string& dado)
{
    NumeroJuzgado n{NumeroComprobante(dado), trim(dado)};
    if (n.valor) {
        const size_t primero = n.texto.find_first_not_of('0');
        n.texto = primero == std::string::npos ? "0" : n.texto.substr(primero);
    }
    return n;
}

// Judges the number `n` against the branch's books that `sql` reads. The book is the last one whose
// range holds the number, or an external or free-numbering one; when none holds it, the refusal is
// explained by the book `pedido` when it is one of them, else by the first one read. A branch
// without books judges by no other branch's book.
Juicio juzga(const std::string& sql, const std::string& TC, const NumeroJuzgado& n, const std::string& l,
             std::string& Mensaje, const std::string& Fecha, int16_t pedido)
{
    ado::Recordset rs;
    abreConsulta(sql, rs);
    std::optional<Libro> elegido, elPedido, primero;
    while (hayFila(rs)) {
        Libro b = leeLibro(rs, l);
        if (b.externo || b.libre) {
            elegido = std::move(b);
            break;
        }
        const bool contiene = n.valor && !(*n.valor < valorEntero(b.desde)) && !(*n.valor > valorEntero(b.hasta));
        if (!primero)
            primero = b;
        if (b.talonario == pedido)
            elPedido = b;
        if (contiene)
            elegido = std::move(b);
        rs.MoveNext();
    }
    gDB->CierraRecordset(rs);
    if (!elegido)
        elegido = elPedido ? elPedido : primero;
    Juicio j;
    if (!elegido) {
        Mensaje = "Debe configurar la numeracióN de Comprobantes";
        return j;
    }
    j.hayLibro = true;
    j.libro = *elegido;
    const Libro& b = j.libro;
    if (b.externo) {
        Mensaje.clear();
        j.vale = true;
        return j;
    }

    // A text that is no whole number is explained below; zero and less are refused without a line.
    bool vale = !n.valor || *n.valor > 0;
    const std::string control = std::to_string(b.talonario);
    if (!b.libre && !trim(Fecha).empty() && !trim(texto(b.vence)).empty()
        && fechaDe(b.vence).datePart() < fechaDe(Variant(Fecha)).datePart()) {
        vale = false;
        Mensaje = "El rango de numeracion del comprobante " + TC + " Control nro: " + control
            + " se encuenta vencida...! Debe dar de alta un nuevo talonario para el comprobante " + TC;
    }
    const std::string linea = "\rEl Número de comprobante (" + n.texto + ") ";
    if (vale && !n.valor) {
        Mensaje += linea + "no es un número entero , Nro de Control: " + control;
        vale = false;
    }
    if (vale && *n.valor > kMayorNumero) {
        Mensaje += linea + "supera el mayor número de comprobante (" + std::to_string(kMayorNumero)
            + ") , Nro de Control: " + control;
        vale = false;
    }
    if (vale && !b.libre && *n.valor < valorEntero(b.desde)) {
        Mensaje += linea + "no respeta el parametro NRO DESDE del comprobante (" + texto(b.desde)
            + ") , Nro de Control: " + control;
        vale = false;
    }
    if (vale && !b.libre && *n.valor > valorEntero(b.hasta)) {
        Mensaje += linea + "no respeta el parametro NRO HASTA del comprobante (" + texto(b.hasta)
            + ") , Nro de Control: " + control;
        vale = false;
    }
    Mensaje += std::string("\r\r") + kCierre;
    if (vale)
        Mensaje.clear();
    j.vale = vale;
    return j;
}

// The type is numbered outside these books: the EXTERNO of its first book.
bool tipoExterno(const std::string& TC)
{
    const Variant externo = gDB->DatosTabla("V_TA_CPTE", TC, "EXTERNO", "CODIGO", Variant(8), "", true, false);
    return !trim(externo.toText()).empty() && TextoABooleano(trim(externo.toText()), Variant(true));
}

// The branch is a text the program passes ("0001"): read as stored.
int64_t sucursalLeida(const std::string& Sucursal)
{
    return storedAmount(Sucursal).toInt();
}

} // namespace

std::optional<int64_t> NumeroComprobante(const std::string& Numero)
{
    const std::string t = trim(Numero);
    if (!ClsFunciones().SoloDigitos(t))
        return std::nullopt;
    return NumberText::leading(t).toIntSaturated();
}

bool ValidaNumeroComprobante(const std::string& TC, const std::string& Sucursal, const std::string& Numero,
                             std::string& Letra, std::string& Mensaje, const std::string& Fecha, int16_t* Talonario)
{
    const std::optional<std::string> letra = letraNumeracion(Letra);
    if (!letra) {
        Mensaje = mensajeLetraInvalida();
        return false;
    }
    if (trim(Letra).empty())
        Letra = "X";
    if (tipoExterno(TC)) {
        Mensaje.clear();
        return true;
    }
    const Juicio j = juzga(numsql::talonariosSucursal(TC, *letra, std::to_string(sucursalLeida(Sucursal))), TC,
                          numeroLeido(Numero), *letra, Mensaje, Fecha,
                          Talonario ? *Talonario : 0);
    if (j.hayLibro && Talonario)
        *Talonario = j.libro.talonario;
    return j.vale;
}

bool ActualizaNumeracionComprobante(const std::string& TC, const std::string& Sistema, const std::string& Sucursal,
                                    const std::string& Numero, std::string& Letra, bool GeneraSentenciaSQL,
                                    std::string& SQL, bool GrabaControl, bool SinActualizarTalonario)
{
    const StepGuard paso("ConsultaComprobante");
    const std::string sqlRecibido = SQL;
    bool grabado = false;
    try {
        std::string tc;
        paso([&] { tc = ObtieneTCNumeracion(TC); });

        if (!letraNumeracion(Letra)) {
            // A letter outside the list names no column here.
            ui().msgBox(mensajeLetraInvalida(), mb::OkOnly + mb::Exclamation, "Aviso al Operador");
            return false;
        }
        if (trim(Letra).empty())
            Letra = "X";
        const std::string l = *letraNumeracion(Letra);

        bool externo = false;
        paso([&] { externo = tipoExterno(tc); });
        if (externo) {
            // An external type records nothing.
            SQL.clear();
            return true;
        }

        // `Numero` is the next number: the one used is validated, and a number refused is never
        // recorded.
        const std::optional<int64_t> siguiente = NumeroComprobante(Numero);
        const NumeroJuzgado usado{siguiente ? std::optional<int64_t>(*siguiente - 1) : std::nullopt,
                           siguiente ? std::to_string(*siguiente - 1) : trim(Numero)};
        const std::string sucursal = std::to_string(sucursalLeida(Sucursal));
        std::string mensaje;
        Juicio j;
        paso([&] { j = juzga(numsql::talonariosSucursal(tc, l, sucursal), tc, usado, l, mensaje, "", 0); });
        // A number no book of V_TA_CPTE takes may belong to a book of the module's own table.
        bool respaldo = false;
        if (!j.vale && !j.libro.externo && !trim(Sistema).empty())
            paso([&] {
                Juicio r = juzga(numsql::talonariosSistemaSucursal(tc, Sistema, l, sucursal), tc, usado, l, mensaje,
                                 "", 0);
                if (r.vale || (!j.hayLibro && r.hayLibro)) {
                    j = std::move(r);
                    respaldo = true;
                }
            });
        if (!j.hayLibro) {
            paso([&] {
                ado::Recordset rs;
                abreConsulta(numsql::talonariosTipo(tc), rs);
                const bool hayTipo = hayFila(rs);
                gDB->CierraRecordset(rs);
                if (!hayTipo)
                    ui().msgBox("Error en grabación del Comprobante, no se ha encontrado el comprobante configurado",
                                mb::OkOnly + mb::Critical, "ATENCION");
            });
        } else if (j.libro.externo) {
            SQL.clear();
            grabado = true;
        } else if (j.vale) {
            const Libro& b = j.libro;
            const std::string sistema = respaldo ? Sistema : std::string();
            // The number as read, the one the validation judged; the stored next number only ever
            // moves forward.
            const std::string numero = std::to_string(*siguiente);
            const bool avanza = trim(b.ultimo.toText()).empty() || valorEntero(b.ultimo) < *siguiente;
            if (GeneraSentenciaSQL) {
                if (avanza && !SinActualizarTalonario)
                    SQL = numsql::avanzaTalonario(l, numero, tc, b.talonario, sistema);
                if (sqltext::equalsNoCase(trim(texto(b.sistema)), "Contable") || GrabaControl
                    || sqltext::equalsNoCase(trim(tc), "OC"))
                    SQL += numsql::filaControl(tc, rellenaCeros(sucursalLeida(Sucursal), 4),
                                               rellenaCeros(*usado.valor, 8), l);
                grabado = true;
            } else if (avanza) {
                long cambiadas = 0;
                paso([&] {
                    gDB->EjecutaConsultaSQL(numsql::avanzaTalonario(l, numero, tc, b.talonario, sistema,
                                                                    formatDateTime(DateTime::now(), FormatoFechaHora())),
                                            &cambiadas);
                    if (gDB->gCnn.Errors().Count() > 0)
                        throw ado::DbException(gDB->gCnn.Errors().Item(0), true);
                });
                grabado = cambiadas > 0;
            }
        }
    } catch (const StepGuard::Left&) {
        grabado = false;
    }
    if (!grabado)
        SQL = sqlRecibido;
    return grabado;
}

} // namespace kvo::ast
