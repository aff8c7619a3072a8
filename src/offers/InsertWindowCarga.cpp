// The load button: the header is checked, the number reserved with the business-unit row, and
// the articles grid opened for detail entry.
#include "offers/InsertWindow.h"
#include "offers/CuentaLeida.h"
#include "app/SharedObjects.h"
#include "app/ValidaRangoFechas.h"
#include "data/BatchTransaction.h"
#include "data/ErrorResume.h"
#include "data/Globales.h"
#include "data/SqlText.h"
#include "offers/ArticulosGrid.h"
#include "offers/ItemLista.h"
#include "platform/DateTime.h"
#include "platform/UiService.h"

namespace kvo {
namespace {

// How far the reservation looks for a free number before it gives up.
constexpr int kIntentosReserva = 1000;
// The highest number an Insert can have: eight digits.

std::vector<ado::Error> erroresDe(DB_Dll& db)
{
    std::vector<ado::Error> errores(db.gCnn.Errors().begin(), db.gCnn.Errors().end());
    db.gCnn.Errors().Clear();
    return errores;
}

double dias(const std::string& texto)
{
    const std::optional<DateTime> d = DateTime::parseTyped(texto);
    if (!d)
        throw std::invalid_argument("No coinciden los tipos: \"" + texto + "\" no es una fecha");
    return Variant(*d).toDouble();
}

} // namespace

void InsertWindow::cmdFiltrar_Click()
{
    bool fin = false;
    std::string alias;
    auto paso = [&](std::function<void()> f) {
        return [&fin, f] {
            if (!fin)
                f();
        };
    };
    runSteps(
        {
            // The number first: a box that does not hold the number the window took loads nothing.
            paso([&] { fin = !numeroComoTomado(); }),
            paso([&] {
                const std::string item = dpdLista.Text();
                if (item.empty() || itemlista::tipo(item) == itemlista::Tipo::Separador) {
                    ui().msgBox("Debe seleccionar una lista o un grupo de listas!", mb::Critical, "Aviso al Operador");
                    if (!dpdLista.items.empty())
                        seleccionaLista(0);
                    fin = true;
                }
            }),
            paso([&] {
                const std::string desde = sqltext::trim(caja("VigenciaDesde").Text);
                const std::string hasta = sqltext::trim(caja("VigenciaHasta").Text);
                if (desde.empty() || hasta.empty()) {
                    ui().msgBox("Los campos vigencia desde / hasta son de caracter obligatorio.", mb::Information,
                                "Aviso al Usuario");
                    fin = true;
                    return;
                }
                // Texts that are no dates, or a range the wrong way round, never reach the database.
                if (!ValidaRangoFechas(desde, hasta))
                    fin = true;
            }),
            paso([&] {
                if (dias(caja("VigenciaHasta").Text) - dias(caja("VigenciaDesde").Text) > 60
                    && ui().msgBox("La vigencia informada supera los 60 días.\r\n¿Desea Continuar?",
                                   mb::YesNo + mb::Question, "ATENCIÓN") == mb::No)
                    fin = true;
            }),
            paso([&] {
                if (sqltext::trim(caja("Unegocio").Text).empty()) {
                    ui().msgBox("Debe informar la o las Unidades de Negocios que van a ser afectadas por el Insert",
                                mb::Information, "Aviso al Usuario");
                    fin = true;
                }
            }),
            // Every box is checked as leaving it checks it: a box pasted into and never left, or
            // left holding what it refused, is checked here.
            paso([&] { fin = !DatosValidos(false); }),
            paso([&] {
                tomaUnidadesGrilla(true);
                alias = sentencias::aliasCantidades(unidadesGrilla_);
            }),
            paso([&] {
                if (!grabaEncabezadoYReserva()) {
                    fin = true;
                    return;
                }
                // Lines are stored as they are typed: from here on the Insert is a stored one,
                // which Borrar deletes whole.
                mNuevo = false;
            }),
            paso([&] { DetalleOn(true); }),
            paso([&] { KvoDbGrid1.setConString(gDB->gCnn.ConnectionString()); }),
            paso([&] { KvoDbGrid1.setSQL(sentencias::grillaCarga(numeroInsert(), alias)); }),
            paso([&] { KvoDbGrid1.setOcultarOrdenar(false); }),
            paso([&] { KvoDbGrid1.setPageSize(2000); }),
            paso([&] { KvoDbGrid1.LoadKvoDBGrid(); }),
            paso([&] { KvoDbGrid1.setPageSize(2000); }),
            paso([&] { cmdFiltrarEnabled = false; }),
            paso([&] { KvoDbGrid1.AsignarOrdinal(); }),
            paso([&] { Actualizartotales(); }),
        },
        [&](const ErrorInfo& e) {
            gProgreso->CierraProgreso();
            if (e.Number == 5)
                return Resume::Next;
            return resumeFor(gFunciones->DialogoError(e));
        });
}

// The number is reserved first and the business-unit row written under the number reserved, in
// one transaction: a number advanced past another user's never leaves the row on the wrong Insert,
// and any failure leaves neither. A number that already holds an Insert (its lines or its units
// row, reserved or not) is in use too: a new Insert never writes into a stored one.
bool InsertWindow::grabaEncabezadoYReserva()
{
    if (!mNuevo)
        return grabaUnidadesGuardadas();
    DB_Dll& db = *gDB;
    TextBox& numero = caja("IDINSERT");
    const std::string propuesto = numero.Text;
    const std::string clave = itemlista::claveUNegocio(dpdLista.Text());
    const std::string unidades = caja("UNEGOCIO").Text;
    auto noSeGrabo = [&](const std::string& aviso) {
        ui().msgBox(aviso + "\r\nNo se grabó nada.", mb::Critical, "Aviso al Usuario");
        return false;
    };
    for (;;) {
        int64_t n = numeroInsert();
        std::vector<ado::Error> errores;
        BatchTransaction transaccion(db);
        std::string comienzo = "BEGIN TRANSACTION";
        errores = transaccion.run(comienzo);
        // Read in the transaction that writes: an Insert stored under the number meanwhile is seen.
        bool leido = true;
        auto ocupado = [&](int64_t k) {
            const Variant v(static_cast<long long>(k));
            const Variant numero[] = {v, v, v};
            const std::optional<int64_t> estado = cuentaLeida(sentencias::estadoNumero(), "Estado", numero);
            leido = estado.has_value();
            return !leido || *estado != static_cast<int64_t>(sentencias::EstadoNumero::Libre);
        };
        if (errores.empty() && mSinReserva && ocupado(n)) {
            transaccion.rollback();
            if (!leido)
                return false;   // the failed read was told
            return noSeGrabo("El Insert " + sentencias::ochoDigitos(n) + " ya está grabado: ábralo con su número.");
        }
        if (errores.empty() && !mSinReserva) {
            bool reservado = false;
            for (int intento = 0;
                 intento < kIntentosReserva && errores.empty() && n <= sentencias::kMayorNumeroInsert; ++intento) {
                if (ocupado(n)) {
                    if (!leido)
                        break;
                    ++n;
                    continue;
                }
                // A number another program of this user is taking is in use, as a reserved one is.
                if (!reservas_.toma(n, propietario())) {
                    if (reservas_.sinBloqueo())
                        break;   // the user was told: nothing can be reserved
                    ++n;
                    continue;
                }
                db.EjecutaConsultaSQL(sentencias::reserva(n, propietario()), nullptr, nullptr, true);
                std::vector<ado::Error> e = erroresDe(db);
                if (e.empty()) {
                    reservado = true;
                    break;
                }
                reservas_.suelta(n);
                if (e.front().NativeError != ado::nativeDuplicateKey)
                    errores = e;
                else
                    ++n;
            }
            if (!reservado && errores.empty()) {
                transaccion.rollback();
                numero.Text = propuesto;
                if (reservas_.sinBloqueo() || !leido)
                    return false;
                if (n > sentencias::kMayorNumeroInsert)
                    return noSeGrabo("No quedan números de Insert libres después del " + propuesto
                                     + ": un número tiene a lo sumo 8 dígitos.");
                return noSeGrabo("No se encontró un número de Insert libre para reservar: los "
                                 + std::to_string(kIntentosReserva) + " números siguientes al " + propuesto
                                 + " están en uso.");
            }
        }
        if (errores.empty()) {
            db.EjecutaConsultaSQL(sentencias::grabaUNegocio(n, clave, unidades), nullptr, nullptr, true);
            errores = erroresDe(db);
        }
        if (errores.empty())
            errores = transaccion.commit();
        if (errores.empty()) {
            tomaNumero(n);
            return true;
        }
        transaccion.rollback();
        reservas_.suelta(n);
        numero.Text = propuesto;
        if (db.TratamientoErrores(errores.front(), {}, "cmdFiltrar_Click") != mb::Retry)
            return false;
    }
}

sentencias::EstadoNumero InsertWindow::estadoNumero(int64_t numero)
{
    const Variant v(static_cast<long long>(numero));
    const Variant numeros[] = {v, v, v};
    const int64_t e = cuentaLeida(sentencias::estadoNumero(), "Estado", numeros).value_or(0);
    return e >= 1 && e <= 3 ? static_cast<sentencias::EstadoNumero>(e) : sentencias::EstadoNumero::Libre;
}

void InsertWindow::abreSinLineas()
{
    std::string clave;
    resumeNext([&] {
        ado::Recordset rs;
        gDB->AbrirRecordset(sentencias::unidadesDeInsert(numeroInsert()), rs);
        if (rs.State() == ado::adStateOpen && !rs.Eof())
            clave = sqltext::trim(gFunciones->ValorCampo(rs.Fields("IdLista").Value()).toText());
        gDB->CierraRecordset(rs);
    });
    // The list its units were recorded for; none selected when it is no longer offered.
    int indice = -1;
    for (size_t i = 0; i < dpdLista.items.size() && indice < 0; ++i)
        if (itemlista::tipo(dpdLista.items[i]) != itemlista::Tipo::Separador
            && sqltext::equalsNoCase(sqltext::trim(itemlista::claveUNegocio(dpdLista.items[i])), clave))
            indice = static_cast<int>(i);
    resumeNext([&] { seleccionaLista(indice); });
    resumeNext([&] { KvoDbGrid1.limpiaMsFlexGrid(); });
    DetalleOn(false);
    cmdFiltrarEnabled = true;
    Vorbex1.E[1] = true;
}

bool InsertWindow::grabaUnidadesGuardadas()
{
    DB_Dll& db = *gDB;
    const int64_t n = numeroInsert();
    for (;;) {
        BatchTransaction transaccion(db);
        std::string comienzo = "BEGIN TRANSACTION";
        std::vector<ado::Error> errores = transaccion.run(comienzo);
        // Read in the transaction that writes: only an Insert that is its units row alone takes the
        // header's units; one with lines (or finalised) keeps the row its lines were entered under.
        int64_t estado = 0;
        if (errores.empty()) {
            std::string lectura = sentencias::estadoNumero();
            const Variant v(static_cast<long long>(n));
            const Variant numero[] = {v, v, v};
            ado::Recordset rs;
            errores = transaccion.run(lectura, &rs, numero);
            if (errores.empty() && rs.State() == ado::adStateOpen && !rs.Eof())
                estado = gFunciones->ValorCampo(rs.Fields("Estado").Value()).toInt();
            gDB->CierraRecordset(rs);
        }
        const bool existe = estado == static_cast<int64_t>(sentencias::EstadoNumero::Lineas)
                         || estado == static_cast<int64_t>(sentencias::EstadoNumero::Unidades);
        if (errores.empty() && estado == static_cast<int64_t>(sentencias::EstadoNumero::Lineas)) {
            transaccion.rollback();
            return true;
        }
        if (errores.empty() && existe) {
            std::string cambio = "UPDATE V_MV_VOLANDA_UNEG SET IdLista=?, UNegocio=? WHERE IdInsert=?";
            const Variant valores[] = {Variant(itemlista::claveUNegocio(dpdLista.Text())),
                                       Variant(caja("UNEGOCIO").Text), Variant(static_cast<long long>(n))};
            errores = transaccion.run(cambio, nullptr, valores);
        }
        if (errores.empty() && existe)
            errores = transaccion.commit();
        if (errores.empty() && existe)
            return true;
        transaccion.rollback();
        // Deleted by another meanwhile: the user is told who, and nothing is loaded.
        if (errores.empty() && !existe) {
            avisaSiBorrado();
            return false;
        }
        if (db.TratamientoErrores(errores.front(), {}, "cmdFiltrar_Click") != mb::Retry)
            return false;
    }
}

} // namespace kvo
