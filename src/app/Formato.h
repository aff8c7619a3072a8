#pragma once
#include "platform/IgualSinMayusculas.h"
#include "platform/Amount.h"
#include "platform/DateTime.h"
#include "platform/Variant.h"
#include <string>
#include <string_view>

namespace kvo {

// Yes/no from a text, compared whole, without regard to case and without trimming. With the
// default yes only "FALSE", "FALSO", "0", "NO" and "N" give no; with the default no (or Null) only
// "TRUE", "VERDADERO", "1", "SI" and "S" give yes.
bool TextoABooleano(std::string_view texto, const Variant& porDefecto = Variant(false));

// The day-first patterns of the dates and times stored as text (error, session and audit rows).
std::string FormatoFechaHora();   // "dd/mm/yy hh:mm"
std::string FormatoFecha();       // "dd/mm/yy"
std::string FormatoHora();        // "hh:mm"

// Writes a date with one of the patterns above: "dd" day, "mm" month (minutes right after an hour),
// "yy" or "yyyy" year, "hh" hour 00-23, "nn" minutes, "ss" seconds; any other character as it is.
std::string formatDateTime(const DateTime& fecha, std::string_view patron);

// An amount formatted and rounded by a decimals code: -3 the text unchanged; -1 the configured
// decimals (`cantidadDecimales`, the session's gCantidadDecimales; 0 or no number gives the locale's
// currency digits); 0 the locale's currency digits; -2 no decimals; n > 0 exactly n. Rounded half
// to even in decimal and written with the locale's decimal separator and no grouping. Any other
// negative code throws std::invalid_argument; an amount beyond range, std::overflow_error.
// Pass amounts the program holds as Amount. A text may be in the locale's form (a cell as shown or
// typed, "1234,56") or with the point a program or a keypad writes ("1234.56"): see typedAmount.
std::string FmtMoneda(const std::string& importe, int decimales, std::string_view cantidadDecimales);
std::string FmtMoneda(const Amount& importe, int decimales, std::string_view cantidadDecimales);
// The same with the configured decimals of this run (gCantidadDecimales).
std::string FmtMoneda(const std::string& importe, int decimales);
std::string FmtMoneda(const Amount& importe, int decimales);
// The number of decimals FmtMoneda writes for a code other than -3 (same rules, same exception).
int FmtMonedaDecimales(int decimales, std::string_view cantidadDecimales);
int FmtMonedaDecimales(int decimales);
// The amount FmtMoneda shows by a decimals code, as that text reads back typed (typedAmount): the
// amount rounded, without writing it; for -3 the unrounded point text read by the locale's rules.
// The same exceptions.
Amount RedondeaMoneda(const Amount& importe, int decimales, std::string_view cantidadDecimales);
Amount RedondeaMoneda(const Amount& importe, int decimales);

// The value as text without NUL, character 255 or line feeds, trimmed of blanks; Null and Empty
// give the empty text. Carriage returns stay.
std::string LimpiaCadena(const Variant& valor);

// The text without NUL and character 255 (as the raw byte or as UTF-8), and without line feeds
// when `tambienSaltos`.
std::string sinNulosNi255(std::string_view texto, bool tambienSaltos);


// The text in capitals, accented letters included ("peña" -> "PEÑA").
std::string mayusculas(std::string_view texto);
// The text with the first letter of each word in capitals and the rest in small letters
// ("ARTICULOS DE LIBRERIA" -> "Articulos De Libreria").
std::string nombrePropio(std::string_view texto);

// The text without leading and trailing blanks (spaces only, as the stored keys are padded).
std::string_view recorta(std::string_view texto);

} // namespace kvo
