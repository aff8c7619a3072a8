#pragma once
#include "platform/Variant.h"
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kvo::sentencias {

// The statements of the Insert window whose text is fixed: what the articles grid is bound to,
// the business-unit row, the deletion of an Insert and the number reservations. Insert numbers go
// in as numbers; every text value is quoted with its apostrophes doubled.

// A business unit as the grid's quantity columns name it.
struct UnidadNegocio {
    std::string codigo;
    std::string descripcion;
    int cantidad = 0;   // its stored quantity column, Cantidad1 to Cantidad10; 0: its place in the list
};

// The first ten business units by code.
inline constexpr const char* kUnidadesNegocio =
    "select top 10 codigo, descripcion from v_ta_unidadnegocio order by codigo";

// " , Cantidad1 as [code - description]" for each unit in order (CantidadN of a unit that names its column); "]" inside doubled so that a
// description cannot end the column name early.
std::string aliasCantidades(const std::vector<UnidadNegocio>& unidades);

// The eight digits of an Insert number ("00000042").
std::string ochoDigitos(int64_t numero);

// The open lines of a new Insert (the load button).
std::string grillaCarga(int64_t numero, const std::string& alias);
// Every line of a stored Insert (opening it).
std::string grillaInsert(int64_t numero, const std::string& alias);
// The header of a stored Insert: its first line.
std::string encabezadoInsert(int64_t numero);
// The business-unit row of an Insert.
std::string unidadesDeInsert(int64_t numero);
// The business units last recorded for a list or group key.
std::string unidadesDeLista(const std::string& clave);

// The business-unit row of a new Insert. A number that holds an Insert is never given one: the
// row's key refuses a second.
std::string grabaUNegocio(int64_t numero, const std::string& clave, const std::string& unidades);

// The deletion of an Insert: its reservation, its lines and its business-unit row, three lines
// of one batch.
std::string borraInsert(int64_t numero);
// Who deleted the Insert and when, for a program that still shows it (the last deletion of the
// number), and its reading ("Usuario", "Fecha").
std::string registraBorrado(int64_t numero, const std::string& quien, const std::string& cuando);
std::string borradoDe(int64_t numero);
// Whether the Insert still has a row stored, its business-unit row or a line ("Filas", 1 or 0);
// the Insert's number is bound to both markers: one text for every number. Asked before every line
// stored, so it stops at the first row: a count read every line of the Insert each time. Made
// once, not for every line (never destroyed: a handler at the process's exit may still ask).
inline const std::string& kInsertTieneFilas = *new std::string(
    "SELECT CASE WHEN EXISTS (SELECT 1 FROM V_MV_VOLANDA_UNEG WHERE IdInsert=?) OR EXISTS (SELECT 1 FROM "
    "V_MV_VOLANDA WHERE IDInsert=?) THEN 1 ELSE 0 END AS Filas");
// How many lines of the Insert are finalised ("Finalizadas").
std::string lineasFinalizadas(int64_t numero);

// One rule for "this number holds an Insert": it has lines, or a business-unit row, or offers
// published in the price lists under it. The proposal, the open and the load button all ask it.
// What a number holds, "Estado" (an EstadoNumero): its lines first. Bind the number three times.
enum class EstadoNumero { Libre = 0, Lineas = 1, Unidades = 2, Ofertas = 3 };
const std::string& estadoNumero();
// The highest number of eight digits at most that holds an Insert ("N"), one text per table that
// can hold one; none when the table has none.
const std::vector<std::string>& mayorNumeroPorTabla();
// The lowest number from the bound one on, of eight digits at most, that holds no Insert
// ("Libre", NULL when none); reservations are not looked at. Bind the number four times.
const std::string& libreDesde();
inline constexpr int64_t kMayorNumeroInsert = 99999999;

// Reservations of Insert numbers in V_MV_CTROL_CPTE (type FRIN, branch 0001, letter X).
std::string titularReserva(int64_t numero);
std::string borraReservaLiberada(int64_t numero);
std::string reserva(int64_t numero, const std::string& propietario);
// Takes over a released reservation of the number, or one of `muerto` (a holder whose program is
// known to have ended); no row changes when someone else holds it.
std::string tomaReservaLiberada(int64_t numero, const std::string& propietario, const std::string& muerto = {});
// The numbers a holder reserves, and the release of one of them.
std::string reservasDe(const std::string& propietario);
std::string liberaReserva(int64_t numero, const std::string& propietario);
// The name of a reserved number's lock on a server ("insertos-reserva-00000042").
std::string bloqueoReserva(int64_t numero);

// ---- Article lines -----------------------------------------------------------------------
// A line of this Insert by its ID ("ID= 57 AND IDinsert =123"): no statement reaches another
// Insert's line.
std::string condicionLinea(int64_t id, int64_t numero);
// The same with the ID and the Insert's number bound to its markers, in that order: one text for
// every line.
inline constexpr const char* kCondicionLineaMarcada = "ID= ? AND IDinsert =?";
// Columns of a stored line set in one statement to the values bound to its markers, in order, then
// the line's ID and the Insert's number: one text for every line and value.
std::string actualizaCampos(const std::vector<std::string>& campos);
// The lines of an Insert whose article waits for a quotation (no cost or no price stored).
std::string lineasSinPrecio(int64_t numero);
// Whether a field is one of the ten quantities, Cantidad1 to Cantidad10, in any case.
bool esCantidad(std::string_view campo);
// The value of an edited cell stored in its field: an amount (0 when blank), else the text trimmed
// (blank: Null, but an empty text for the article code).
Variant valorCampo(const std::string& campo, const std::string& texto);
// The columns of a whole new line, in the order of its INSERT.
const std::vector<std::string>& columnasLinea();
// Whether a column of the line is one of its dates, typed as text: its INSERT keeps them written in,
// where the Oracle adaptation reads them as dates of their columns.
bool esFechaLinea(std::string_view columna);
// The deletion of one line.
std::string borraLinea(int64_t id, int64_t numero);
// An article of the master that is not lent out, with its list price of `clase`, brand and currency.
std::string articuloMaestro(const std::string& clase, const std::string& codigo);
// The VAT data of an article.
std::string ivaArticulo(const std::string& codigo);

} // namespace kvo::sentencias
