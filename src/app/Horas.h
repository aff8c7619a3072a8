#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace kvo {

// Minutes from a time text. With `horaMinutos` set (what the windows pass) the text reads as hours,
// ":" and minutes, each read by its leading number, so "30:15" gives 1815, "8" gives 480 and "1.5"
// gives 90; a configured separator other than ":" and "." (`separador`) splits the text the same way,
// so what MinutosAHora writes reads back. Without the flag a valid time or date gives its time of
// day, any other non-blank text reads as with the flag, and a blank text takes `horas` and `minutos`.
double HoraAMinutos(std::string_view texto, std::string_view horas, std::string_view minutos, bool horaMinutos,
                    std::string_view separador = ":");

// A number of minutes as a time text with the configured separator (the SeparadorHora setting;
// blank means ":"). With a separator other than "." the minutes are rounded half to even, `horas`
// and `resto` receive the whole hours and the remaining minutes, and the text is both with at least
// two digits ("01:15"); with "." the text is the hours with two decimals ("1.50", ".50") and the
// out values stay unchanged. Minutes beyond the range of 32-bit hours throw std::overflow_error.
std::string MinutosAHora(double minutos, int32_t& horas, int32_t& resto, std::string_view separador);
// The same with the separator of the configuration, read at every call.
std::string MinutosAHora(double minutos, int32_t& horas, int32_t& resto);

} // namespace kvo
