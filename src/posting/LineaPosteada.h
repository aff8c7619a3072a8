#pragma once
#include "platform/Amount.h"
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace kvo {

class GridModel;
namespace ado {
class Recordset;
}

// What a grid line moves when it is posted, read from the line as it stands and from the article
// master: its unit against the article's, what it moves in the article's unit, what one of its
// units costs and what its second unit moves. Stock posting, its accounting entry and the checks
// before them read a line's quantity, unit and cost here, never from the cells on their own.
struct LineaPosteada {
    std::string articulo;          // trimmed
    std::string unidad;            // the line's, the article's when the line names none
    std::string unidadArticulo;    // blank for a code that is no article
    Amount cantidad;               // in the line's unit
    // One unit of the line holds multiplica / divide of the article's unit; none when the article
    // has no equivalence for the line's unit.
    std::optional<std::pair<double, double>> equivalencia;
    // One unit of the line: the line's own cost, else the master's (per the article's unit) for
    // what one unit of the line holds.
    Amount costo;

    // A quantity of the line's unit in the article's.
    Amount enUnidadArticulo(Amount enLinea) const;
    // The value of what the line moves: its quantity at its cost.
    Amount valor() const { return cantidad * costo; }
    // The message that refuses the line at posting (line `fila`), none when it can be moved.
    std::optional<std::string> rechazo(int fila) const;
    // Whether one unit of the line holds exactly one of the article's (its own unit, or one whose
    // equivalence is 1). A unit with no equivalence holds an unknown number.
    bool unaUnidadDelArticulo() const;
    // A serial is one unit of the article: why line `fila` cannot carry serials in its unit, naming
    // `serie` (blank: the line carries none yet). None when its unit is one of the article's. The
    // capture says it where the serial or the unit is typed, posting when the line is posted.
    std::optional<std::string> rechazoSerie(int fila, std::string_view serie) const;
};

// What a line reads of its article in the master: its unit and its cost (of one of that unit).
struct MaestroArticulo {
    std::string unidad;
    Amount costo;
};
// The article's row of the master; blank for a code that is no article.
MaestroArticulo maestroArticulo(const std::string& articulo);
// The same from a row read by the caller (columns IDUNIDAD and COSTO).
MaestroArticulo maestroArticulo(ado::Recordset& fila);

// What one of `unidad` holds of the article's own unit, as multiplica / divide: the equivalence
// the stock balances take a movement by. None when the article has none for the unit.
std::optional<std::pair<double, double>> equivalenciaUnidad(const std::string& articulo, const std::string& unidad);

// A line of `articulo` in `unidad` (blank: the article's), with only its article, its unit, the
// article's and their equivalence read, as a posted line reads them: what a unit typed is checked by.
LineaPosteada lineaEnUnidad(const std::string& articulo, const std::string& unidad);

// The first serial line `fila` carries, with `texto` in place of column `columna`'s (-1: the line as
// it stands): of an article by serials and not by sizes (columns 19 and 61, as posting reads them),
// a "lot ÿ serial" item chosen from stock, else a serial typed. Blank when it carries none.
std::string primeraSerie(const GridModel& grilla, int fila, int columna = -1, const std::string& texto = {});

// Line `fila` of an article grid; `columnaCosto` is the line's own cost (38 as posting reads it).
// The second form takes the article's master row as the caller read it.
LineaPosteada lineaPosteada(const GridModel& grilla, int fila, int columnaCosto);
LineaPosteada lineaPosteada(const GridModel& grilla, int fila, int columnaCosto, const MaestroArticulo& maestro);

// The line's second-unit quantity, unsigned, for the line as a whole: the one the line shows, else
// (a line loaded or typed without it) its quantity times the coefficient to that unit.
Amount segundaCantidadLinea(const GridModel& grilla, int fila);

} // namespace kvo
