/*
 * Reads, counts, builds and displays lists packed between bars. The splitting is done in one
 * place, lee, and the functions built on it differ in how they treat text without bars and an
 * unterminated last item. Nothing is kept between calls; lee returns views into the caller's text,
 * and the other functions copy what they hand out. A second mark, kCaracter255, parts an item in
 * two: InsertaCHR255 adds it and ParaMostrar makes it readable.
 */
#include "stock/PipeList.h"
#include "app/Formato.h"
#include "platform/Trim.h"
#include <unordered_set>

namespace kvo::pipelist {
namespace {

std::string_view blancos(std::string_view s) { return trimmed(s, " "); }

// The length of the first UTF-8 character of a text.
size_t primerCaracter(std::string_view s)
{
    if (s.empty())
        return 0;
    size_t n = 1;
    // Bytes of the form 10xxxxxx continue a UTF-8 character, so C3 BF gives 2; the size test stops
    // the loop on a text cut short.
    while (n < s.size() && (static_cast<unsigned char>(s[n]) & 0xC0) == 0x80)
        ++n;
    return n;
}

// Distinct non-blank items, case ignored (accented letters too).
int32_t distintos(const std::vector<std::string>& items)
{
    std::unordered_set<std::string> vistos;
    for (const std::string& item : items)
        if (!item.empty())
            vistos.insert(mayusculas(item));
    return static_cast<int32_t>(vistos.size());
}

} // namespace

// The result holds views into `lista`, so that text must outlive it. "|A|B" gives the item A with
// B in `resto`, "|A||" gives A and an empty item, and "|" alone gives no items.
Lectura lee(std::string_view lista)
{
    Lectura l;
    std::string_view t = blancos(lista);
    if (!t.empty() && t.front() == '|')
        t.remove_prefix(1);
    l.texto = t;
    l.conBarras = t.find('|') != std::string_view::npos;
    if (!l.conBarras)
        return l;
    size_t desde = 0;
    for (;;) {
        const size_t barra = t.find('|', desde);
        if (barra == std::string_view::npos) {
            l.resto = t.substr(desde);
            break;
        }
        l.items.push_back(t.substr(desde, barra - desde));
        desde = barra + 1;
        // Stops before an empty tail is read, so `resto` is non-blank whenever it is set. After a
        // closing bar `desde` equals the size, which substr accepts.
        if (blancos(t.substr(desde)).empty())
            break;
    }
    return l;
}

std::vector<std::string> DescomponeSerieLote(std::string_view Serie_Lote)
{
    const Lectura l = lee(Serie_Lote);
    std::vector<std::string> out;
    if (!l.conBarras) {
        if (!l.texto.empty())
            out.emplace_back(blancos(l.texto));
        return out;
    }
    out.reserve(l.items.size() + 1);
    for (std::string_view item : l.items)
        out.emplace_back(blancos(item));
    if (!l.resto.empty())
        out.emplace_back(blancos(l.resto));
    return out;
}

std::string ExtraeSerieLote(std::string_view Serie_Lote, int32_t QuePosicion)
{
    const Lectura l = lee(Serie_Lote);
    if (!l.conBarras)
        return QuePosicion == 1 ? std::string(l.texto) : std::string();
    // The test for less than 1 comes first, so the casts to size_t never see a negative number.
    if (QuePosicion < 1 || static_cast<size_t>(QuePosicion) > l.items.size())
        return {};
    return std::string(l.items[static_cast<size_t>(QuePosicion) - 1]);
}

int32_t Busca_Lotes_Series(std::string_view PipeSeriesLotes, std::string_view QueSerieLote)
{
    Lectura l = lee(PipeSeriesLotes);
    if (!l.conBarras)
        return 0;
    // An unterminated last item is searched too, and raises the not-found result: looking for C in
    // "|A|B" gives 3.
    if (!l.resto.empty())
        l.items.push_back(l.resto);
    const std::string_view buscado = blancos(QueSerieLote);
    for (size_t i = 0; i < l.items.size(); ++i)
        if (igualSinMayusculas(blancos(l.items[i]), buscado))
            return static_cast<int32_t>(i + 1);
    return static_cast<int32_t>(l.items.size() + 1);
}

int32_t Cantidad_Series_Lotes(std::string_view Pipes)
{
    if (Pipes.empty())
        return 0;
    return static_cast<int32_t>(DescomponeSerieLote(Pipes).size());
}

int32_t Cuenta_Series_Lotes(std::string_view PipeSeries, std::string_view PIPELotes, bool SinConsolidar)
{
    // When there are series the lots do not count; without series the lots do.
    const std::vector<std::string> items =
        DescomponeSerieLote(!PipeSeries.empty() || PIPELotes.empty() ? PipeSeries : PIPELotes);
    // "|L1|l1||" counts 3 with SinConsolidar and 1 without.
    return SinConsolidar ? static_cast<int32_t>(items.size()) : distintos(items);
}

std::string StrSerieLote(std::string_view Serie_Lote)
{
    const Lectura l = lee(Serie_Lote);
    std::string out;
    std::unordered_set<std::string> vistos;
    for (std::string_view item : l.items) {
        const std::string_view valor = blancos(item);
        // insert reports true only for a value not seen before, so the first spelling of a
        // repeated item is the one kept.
        if (!valor.empty() && vistos.insert(mayusculas(valor)).second) {
            out += ' ';
            out += valor;
        }
    }
    return out;
}

void DescomponePosicionCantidadLote(std::string_view Posicion_Lote, std::string_view PIPELotes,
                                    std::vector<std::string>& ArrPosiciones, std::vector<std::string>& ArrCantidades,
                                    std::vector<std::string>& ArrLote)
{
    ArrPosiciones.clear();
    ArrCantidades.clear();
    if (lee(Posicion_Lote).conBarras) {
        for (std::string& item : DescomponeSerieLote(Posicion_Lote)) {
            const size_t asterisco = item.find('*');
            // The quantity is copied before the item is cut at the asterisk. Both lists grow on
            // each pass, so they stay parallel: "P1*5" gives P1 and 5, "P1" gives P1 and "".
            ArrCantidades.push_back(asterisco == std::string::npos ? std::string() : item.substr(asterisco + 1));
            if (asterisco != std::string::npos)
                item.resize(asterisco);
            ArrPosiciones.push_back(std::move(item));
        }
    }
    ArrLote = DescomponeSerieLote(PIPELotes);
}

bool EnBlanco(std::string_view item)
{
    const std::string_view t = trimmedBlanks(item);
    return t.empty() || t == "-";
}

ListaArmada ArmaLista(const std::vector<std::string>& items)
{
    ListaArmada l;
    l.lista = "|";
    for (const std::string& item : items) {
        if (item.find('|') != std::string::npos) {
            // The part built so far is dropped, so a failed result never carries half a list.
            l.lista.clear();
            l.conBarra = item;
            return l;
        }
        l.lista += item;
        l.lista += '|';
    }
    return l;
}

std::string InsertaCHR255(std::string_view iPipe)
{
    const std::string_view resto = iPipe.substr(primerCaracter(iPipe));
    std::string out = "|";
    out.reserve(resto.size() * 2 + 1);
    for (char c : resto) {
        if (c == '|')
            out += kCaracter255;
        out += c;
    }
    return out;
}

std::string ParaMostrar(std::string_view lista)
{
    std::string out;
    out.reserve(lista.size());
    size_t inicio = 0;   // where the current item starts in `out`
    for (size_t i = 0; i < lista.size(); ++i) {
        if (lista[i] == '|') {
            out += '|';
            inicio = out.size();
        } else if (lista.substr(i, kCaracter255.size()) == kCaracter255) {
            const size_t fin = lista.find('|', i);
            // The length of what follows the mark, up to the next bar or the end. In "|L2ÿS1|" it
            // is 2 and L2 is already written, so " / " goes in; in "|L1ÿ|" it is 0 and the mark
            // just disappears.
            const size_t largoSerie = (fin == std::string_view::npos ? lista.size() : fin) - i - kCaracter255.size();
            if (out.size() > inicio && largoSerie > 0)
                out += " / ";
            // Moves to the mark's last byte; the loop's own ++i steps past it.
            i += kCaracter255.size() - 1;
        } else {
            out += lista[i];
        }
    }
    return out;
}

} // namespace kvo::pipelist
