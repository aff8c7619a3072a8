/*
 * Calls the numbering, cheque and account services one at a time and returns what they answered as
 * lines of text. Arguments that a service takes as in-out are copied into locals first, so the
 * text shows their values after the call. The methods can be called in whatever order; what they
 * share is grabados_, where graba keeps the numbers it recorded directly in order to tell later
 * whether this page took them. After a direct recording, graba also reads the book's row back from
 * the database through proximoDelTalonario and filaTalonario.
 */
#include "comprobantes/NumeracionDemo.h"
#include "data/ConfigValues.h"
#include "data/Globales.h"
#include "data/SqlText.h"
#include "numbering/Asientos.h"
#include "numbering/Cheques.h"
#include "numbering/ClaveComprobante.h"
#include "numbering/Letra.h"
#include "numbering/MediosDePago.h"
#include "numbering/NumberingSql.h"
#include "numbering/PlanCuentas.h"
#include "numbering/ProximoNumero.h"
#include "numbering/Talonarios.h"
#include "numbering/ValidaNumero.h"
#include "platform/ClsFunciones.h"
#include "platform/TextBox.h"
#include "platform/UiService.h"
#include "totals/FrmMvVentasTotales.h"
#include <limits>
#include <optional>

namespace kvo::comprobantes {

namespace {

const char* siNo(bool v)
{
    return v ? "Sí" : "No";
}

// Line ends shown as the text box shows them.
std::string visible(std::string texto)
{
    std::string out;
    for (size_t i = 0; i < texto.size(); ++i) {
        // The pair is tested before the lone CR, and the extra ++i skips its LF; otherwise one
        // line end would come out as two. "a\r\nb\rc" becomes "a⏎", "b" and "c" on three lines.
        if (texto[i] == '\r' && i + 1 < texto.size() && texto[i + 1] == '\n') {
            out += "⏎\n";
            ++i;
        } else if (texto[i] == '\r') {
            out += "\n";
        } else {
            out += texto[i];
        }
    }
    return out;
}

} // namespace

// Branch and letter are printed from the copies passed to the service, not from the arguments, so
// a branch or letter it settles on shows up, even when no number could be proposed.
std::string NumeracionDemo::propone(const std::string& tc, const std::string& sucursal, const std::string& letra,
                                    const std::string& unegocio, bool controlaDuplicados) const
{
    std::string s = sucursal;
    std::string l = letra;
    std::string numero;
    bool modifica = false;
    int16_t talonario = 0;
    const bool ok =
        ast::Obtener_Nro_Comprobante(tc, s, numero, l, modifica, controlaDuplicados, "", unegocio, &talonario);
    std::string r = "Proponer número de " + tc + (controlaDuplicados ? " (con control de duplicados)" : "") + "\n";
    if (!ok)
        return r + "  Sin número propuesto. Sucursal: '" + s + "'  Letra: '" + l + "'\n";
    r += "  Sucursal: " + s + "  Número: " + numero + "  Letra: " + l + "\n";
    r += "  Comprobante: " + ClaveComprobante{tc, s, numero, l}.IdComprobante() + "  Talonario: "
        + std::to_string(talonario) + "  Modifica numeración: " + siNo(modifica) + "\n";
    return r;
}

// The number is checked under the type that ObtieneTCNumeracion gives, while the heading keeps the
// type as typed. The message is printed whenever there is one, not just when the number is
// invalid.
std::string NumeracionDemo::valida(const std::string& tc, const std::string& sucursal, const std::string& numero,
                                   const std::string& letra, const std::string& fecha) const
{
    std::string l = letra;
    std::string mensaje;
    int16_t talonario = 0;
    const bool ok =
        ast::ValidaNumeroComprobante(ast::ObtieneTCNumeracion(tc), sucursal, numero, l, mensaje, fecha, &talonario);
    std::string r = "Validar " + tc + " " + sucursal + "-" + numero + " " + l + "\n";
    r += std::string("  ") + (ok ? "Válido" : "No válido") + "  Talonario: " + std::to_string(talonario) + "\n";
    if (!mensaje.empty())
        r += "  " + visible(mensaje) + "\n";
    return r;
}

// Passes the service the number after the one typed: to record 15, the book's next number is to be
// 16. With generaSentencia the SQL is returned as text and the method ends there. Otherwise the
// book is looked up, a number that did not go in is explained, and the book's row is appended as
// it then stands.
std::string NumeracionDemo::graba(const std::string& tc, const std::string& sistema, const std::string& sucursal,
                                  const std::string& numero, const std::string& letra, bool generaSentencia,
                                  bool grabaControl, bool sinActualizarTalonario) const
{
    std::string r = "Grabar el número " + numero + " de " + tc + (generaSentencia ? " (sentencia)" : " (directo)") + "\n";
    std::string l = letra;
    // The number typed, read once as the services read it; what is no voucher number is not
    // recorded, and the validation says why.
    const std::optional<int64_t> usado = ast::NumeroComprobante(numero);
    if (!usado) {
        std::string mensaje;
        ast::ValidaNumeroComprobante(ast::ObtieneTCNumeracion(tc), sucursal, numero, l, mensaje, "");
        return r + "  Nada que grabar: " + visible(mensaje) + "\n";
    }
    // At the largest int64_t the number is passed as it is, because adding one would overflow.
    const std::string proximo = std::to_string(*usado < std::numeric_limits<int64_t>::max() ? *usado + 1 : *usado);
    std::string sql;
    const bool ok = ast::ActualizaNumeracionComprobante(tc, sistema, sucursal, proximo, l, generaSentencia, sql,
                                                        grabaControl, sinActualizarTalonario);
    if (generaSentencia) {
        r += std::string("  ") + (ok ? "Sentencia armada" : "Nada que grabar") + ":\n";
        r += sql.empty() ? std::string("  (vacía)\n") : visible(sql) + "\n";
        return r;
    }
    r += std::string("  ") + (ok ? "Talonario actualizado" : "El talonario no cambió") + "\n";
    // The book the number belongs to, as it stands now.
    std::string mensaje;
    // This validation is run for the book number it leaves in talonario; its verdict is not used.
    int16_t talonario = 0;
    const std::string tcNumeracion = ast::ObtieneTCNumeracion(tc);
    ast::ValidaNumeroComprobante(tcNumeracion, sucursal, numero, l, mensaje, "", &talonario);
    // Type, book, letter and number, such as "RM|1|A|15". The parsed number is used rather than
    // the typed text, so leading zeros do not make a second key.
    const std::string clave = tcNumeracion + "|" + std::to_string(talonario) + "|" + l + "|" + std::to_string(*usado);
    if (ok)
        grabados_.insert(clave);
    if (!ok) {
        // The book only moves forward: past the number, it was recorded first, and the clerk must not
        // keep a number already taken. Who took it is said only when this page knows it.
        const std::optional<int64_t> siguiente = proximoDelTalonario(tcNumeracion, talonario, l);
        // Recording 15 when the book's next number is already 16 gives the warning, since 16 > 15.
        // If the next number is 15 or lower, or could not be read, the update failed for some
        // other reason and no claim is made that the number is taken.
        if (siguiente && *siguiente > *usado) {
            const std::string quien = grabados_.contains(clave) ? " por este mismo puesto" : "";
            const std::string aviso = "El número " + rellenaCeros(*usado, 8) + " ya fue grabado en el talonario "
                + std::to_string(talonario) + quien + ": el próximo número del talonario es "
                + rellenaCeros(*siguiente, 8) + ". Proponga un número nuevo.";
            ui().msgBox(aviso, mb::OkOnly + mb::Exclamation, "Atención");
            r += "  " + aviso + "\n";
        }
    }
    return r + filaTalonario(tcNumeracion, talonario);
}

// Reads the book's next number for a letter. The letter becomes part of a column name, "A" giving
// A_ULTIMO_NRO, so one that letraNumeracion does not accept stops here before a query is run. A
// missing row, a null or blank value and an exception all give nullopt, which graba takes as not
// known.
std::optional<int64_t> NumeracionDemo::proximoDelTalonario(const std::string& tc, int16_t talonario,
                                                           const std::string& letra)
{
    const std::optional<std::string> l = letraNumeracion(letra);
    if (!l)
        return std::nullopt;
    std::optional<int64_t> proximo;
    try {
        ado::Recordset rs;
        gDB->AbrirRecordset(numsql::talonarioActual(tc, talonario), rs);
        if (rs.State() == ado::adStateOpen && !rs.Eof()) {
            const Variant v = rs.Fields(*l + "_ULTIMO_NRO").Value();
            if (!v.isNull() && !sqltext::trim(ClsFunciones().ValorCampo(v).toText()).empty())
                proximo = ast::valorEntero(v);
        }
        gDB->CierraRecordset(rs);
    } catch (const std::exception&) {
        proximo.reset();
    }
    return proximo;
}

// Lists the fields of the book's row that are not blank, one per line. An exception ends up as a
// line of the text instead of leaving the method, so graba can still report what it did.
std::string NumeracionDemo::filaTalonario(const std::string& tc, int16_t talonario)
{
    std::string r;
    try {
        ado::Recordset rs;
        gDB->AbrirRecordset(numsql::talonarioActual(tc, talonario), rs);
        if (rs.State() != ado::adStateOpen || rs.Eof())
            return "  (sin fila de talonario " + std::to_string(talonario) + " en V_TA_CPTE)\n";
        ClsFunciones fn;
        for (long i = 0; i < rs.FieldCount(); ++i) {
            const std::string valor = fn.ValorCampo(rs.Fields(i).Value()).toText();
            if (!sqltext::trim(valor).empty())
                r += "  " + rs.columns()[static_cast<size_t>(i)].name + " = " + valor + "\n";
        }
        gDB->CierraRecordset(rs);
    } catch (const std::exception& e) {
        r += std::string("  ") + e.what() + "\n";
    }
    return r;
}

std::string NumeracionDemo::letra(const std::string& condIvaEmpresa, const std::string& condIvaCliente) const
{
    return "Letra con IVA de la empresa '" + condIvaEmpresa + "' y del cliente '" + condIvaCliente + "': "
        + ast::ObtieneLetraComprobante(condIvaEmpresa, condIvaCliente) + "\n";
}

// Stands in for the form's four boxes. The service gets them with Index and DataField set and only
// the account filled in; branch, number and letter are then read from boxes 1 to 3, so the order
// of campos matters.
std::string NumeracionDemo::recibo(const std::string& cuenta) const
{
    std::vector<TextBox> forma(4);
    const char* campos[] = {"CABCUENTA", "SUCURSAL", "NUMERO", "LETRA"};
    for (int i = 0; i < 4; ++i) {
        forma[i].Index = i;
        forma[i].DataField = campos[i];
    }
    forma[0].Text = cuenta;
    if (!FrmMvVentasTotales::AsignarNumeroComprobante(forma))
        return "Recibo de '" + cuenta + "': sin número\n";
    return "Recibo de '" + cuenta + "': " + FrmMvVentasTotales::FNTC() + " " + forma[1].Text + "-" + forma[2].Text + " "
        + forma[3].Text + "\n";
}

std::string NumeracionDemo::bienDeUso(const std::string& cuenta) const
{
    std::string acumulada, ejercicio;
    // The two accounts are filled through the pointers and are used only when the answer is true.
    if (!FrmMvVentasTotales::EsBiendeUso(cuenta, &acumulada, &ejercicio))
        return "Cuenta '" + cuenta + "': no es un bien de uso\n";
    return "Cuenta '" + cuenta + "': bien de uso; amortización acumulada " + acumulada + ", del ejercicio " + ejercicio
        + "\n";
}

std::string NumeracionDemo::proximoAsiento(const std::string& tc, const std::string& mes, const std::string& periodo,
                                           const std::string& registro) const
{
    std::string r;
    std::string tipoReg = registro;
    // A voucher type, when given, decides the register and overrides the one passed in; with a
    // blank type the argument registro is used.
    if (!sqltext::trim(tc).empty()) {
        tipoReg = ast::ObtieneTipoRegCont(tc);
        r += "Registro de " + tc + ": '" + tipoReg + "'\n";
    }
    const int32_t proximo = ast::ObtieneProximoNroAsiento(Variant(mes), Variant(periodo), Variant(tipoReg));
    return r + "Próximo asiento del mes " + mes + ", período " + periodo + ", registro '" + sqltext::trim(tipoReg)
        + "': " + std::to_string(proximo) + "\n";
}

// Asks the four classifiers independently, so an account may answer yes to more than one. The
// description comes from the first call, or from the second when that one is empty; if both are
// empty the account is reported as not existing.
std::string NumeracionDemo::clasificaCuenta(const std::string& cuenta) const
{
    std::string d1, d2, d3, d4, codigo;
    const bool efectivo = ast::EsCuentaEfectivoORetencion(cuenta, d1, "");
    const bool banco = ast::EsCuentaBancoCheque(cuenta, codigo, "", d2);
    const bool cheque = ast::EsCuentaCheque(cuenta, d3, "");
    const bool tarjeta = ast::EsCuentaTarjeta(cuenta, d4, "");
    std::string r = "Cuenta '" + cuenta + "'";
    r += d1.empty() && d2.empty() ? std::string(": no existe\n") : ": " + (d1.empty() ? d2 : d1) + "\n";
    r += std::string("  Efectivo o retención: ") + siNo(efectivo) + "  Banco propio (cheque): " + siNo(banco)
        + "  Cheque: " + siNo(cheque) + "  Tarjeta: " + siNo(tarjeta) + "\n";
    // codigo was filled by EsCuentaBancoCheque, so it is used only when that call said yes.
    if (banco)
        r += "  Cuenta contable: " + codigo + "  Banco: " + ast::ObtieneBancoDeCuenta(Variant(codigo)) + "\n";
    return r;
}

std::string NumeracionDemo::listaMediosDePago() const
{
    std::string detalle, codigos;
    const std::string lista = ast::ListaCuentasMedioDePago(detalle, codigos);
    if (lista.empty())
        return "No se ha definido las cuentas a utilizar para medios de Pago\n";
    return "Medios de pago:" + lista + "\nCuentas:" + codigos + "\n" + visible(detalle);
}

std::string NumeracionDemo::bancoDeCuenta(const std::string& cuenta) const
{
    return "Banco de la cuenta '" + cuenta + "': '" + ast::ObtieneBancoDeCuenta(Variant(cuenta)) + "'\n";
}

std::string NumeracionDemo::cuentaDeBanco(const std::string& banco, bool diferido) const
{
    return std::string("Cuenta ") + (diferido ? "diferida " : "") + "del banco '" + banco + "': '"
        + ast::ObtieneCuentaBanco(banco, diferido, false) + "'\n";
}

// Own cheques are looked up in the chequebooks and among those signed, third-party ones in the
// portfolio. Series and number are joined as "A-123" for the signed and portfolio lookups, while
// ValidaChequera takes them apart.
std::string NumeracionDemo::verificaCheque(const std::string& banco, const std::string& serie,
                                           const std::string& numero, bool propio) const
{
    const std::string cheque = sqltext::trim(serie) + "-" + sqltext::trim(numero);
    std::string r = std::string("Cheque ") + (propio ? "propio " : "de terceros ") + cheque + " del banco '" + banco
        + "'\n";
    if (propio) {
        const bool enChequera = ast::ValidaChequera(banco, serie, numero, true);
        r += std::string("  En una chequera habilitada: ") + siNo(enChequera) + "\n";
        // The signed lookup goes by account, not by bank, so the bank's deferred account has to be
        // found first.
        const std::string cuentaDiferida = ast::ObtieneCuentaBanco(banco, true, false);
        return r + "  Cuenta diferida del banco: '" + cuentaDiferida + "'  Ya firmado: "
            + siNo(ast::ExisteChequeFirmado(cuentaDiferida, Variant(cheque))) + "\n";
    }
    // ExisteChequeEnCartera hands back its recordset: the amount and account are read only when a
    // cheque was found, and before the recordset is closed, which is done in both cases.
    ado::Recordset cartera;
    const bool enCartera = ast::ExisteChequeEnCartera(banco, Variant(cheque), cartera);
    r += std::string("  En cartera: ") + siNo(enCartera);
    if (enCartera)
        r += "  Importe: " + cartera.Fields("Importe").Value().toText() + "  Cuenta: "
            + ClsFunciones().ValorCampo(cartera.Fields("Cuenta").Value()).toText();
    gDB->CierraRecordset(cartera);
    return r + "\n";
}

} // namespace kvo::comprobantes
