#pragma once
#include "platform/Caracter255.h"
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kvo::pipelist {

// A packed list: "|" followed by each item followed by "|" ("" holds nothing). Items are series,
// lots, "position*quantity", quantities, or a lot and a serial joined by kCaracter255; "-" stands
// for a blank cell. Parallel lists pair their items by position.
//
// Every reader sees a list the same way: the text trimmed of blanks, one leading "|" dropped, the
// items being the texts between bars, and the reading ending at a bar followed only by blanks.
// They differ only in what a non-blank text without any bar means (each says so).
struct Lectura {
    std::string_view texto;               // the list after trimming and dropping the leading bar
    bool conBarras = false;               // a bar is left in `texto`
    std::vector<std::string_view> items;  // as written between the bars, blanks included
    std::string_view resto;               // non-blank text after the last bar (an unterminated item)
};
Lectura lee(std::string_view lista);

// Whether an item stands for a blank cell: nothing but blanks, or the mark "-".
bool EnBlanco(std::string_view item);
// The items, trimmed; text without bars is one item. An unterminated last item counts.
std::vector<std::string> DescomponeSerieLote(std::string_view Serie_Lote);
// The item at QuePosicion (from 1) as written, blanks included; "" when there is none. Text
// without bars is item 1; an unterminated last item is ignored.
std::string ExtraeSerieLote(std::string_view Serie_Lote, int32_t QuePosicion);
// The position (from 1) of the first item equal to QueSerieLote (trimmed, case ignored); the
// item count + 1 when none is; 0 for text without bars.
int32_t Busca_Lotes_Series(std::string_view PipeSeriesLotes, std::string_view QueSerieLote);
// The number of items, equal ones included; 0 for "".
int32_t Cantidad_Series_Lotes(std::string_view Pipes);
// The stock rows a pair of lists stands for: the series when there are any (lots then do not
// count), else the lots. SinConsolidar counts every item; otherwise equal items (case ignored)
// count once and blank ones not at all.
int32_t Cuenta_Series_Lotes(std::string_view PipeSeries, std::string_view PIPELotes, bool SinConsolidar = false);
// The distinct non-blank items (case ignored), each after one blank: "|L1|L2|l1|" gives " L1 L2".
// "" for text without bars.
std::string StrSerieLote(std::string_view Serie_Lote);
// A list of "position*quantity" items split into positions and quantities (an item without "*"
// is a position without quantity), and the parallel list of lots. Text without bars holds no
// positions.
void DescomponePosicionCantidadLote(std::string_view Posicion_Lote, std::string_view PIPELotes,
                                    std::vector<std::string>& ArrPosiciones, std::vector<std::string>& ArrCantidades,
                                    std::vector<std::string>& ArrLote);
// A list made of `items` as given: "|" followed by each item closed by "|" ("|" alone for no
// items). An item holding "|" would be read back as two: then no list is made, and `conBarra`
// names that item.
struct ListaArmada {
    std::string lista;
    std::string conBarra;   // the first item holding "|"; empty when the list was made
    bool armada() const { return conBarra.empty(); }
};
ListaArmada ArmaLista(const std::vector<std::string>& items);

// The list with kCaracter255 before every bar after the first character (which is dropped,
// whatever it is, and replaced by "|"): "|L1|L2|" gives "|L1ÿ|L2ÿ|"; "" gives "|".
std::string InsertaCHR255(std::string_view iPipe);
// A list as the user reads it: the character 255 of each item goes, a lot and its serial both
// present being parted by " / " instead ("|L1ÿ|L2ÿS1|" gives "|L1|L2 / S1|"); the rest as stored.
std::string ParaMostrar(std::string_view lista);

} // namespace kvo::pipelist
