/*
 * Turns the text of report formulas into data, and selections further into SQL. One cursor over
 * the text serves both the reader of selections and the reader of text assignments, and throws at
 * the first thing it does not expect. The comparisons read from a selection go on to condicionSql,
 * which writes one marker per value and gathers the values in the same order. The cursor only
 * views the formula, so that text must stay alive while it is read.
 */
#include "platform/FormulaSeleccion.h"
#include "platform/DateTime.h"
#include "platform/Trim.h"
#include <cctype>
#include <stdexcept>

namespace kvo {
namespace {

std::string upper(std::string_view s)
{
    std::string r(s);
    // The cast is needed because std::toupper is undefined for a negative char other than EOF.
    for (char& c : r)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return r;
}

bool isIdentStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
bool isIdent(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

[[noreturn]] void refuse(std::string_view formula, const std::string& why)
{
    throw std::runtime_error("La fórmula de selección del reporte no se puede usar (" + why + "): "
                                + std::string(formula));
}

// Reads the formula left to right; every read skips the blanks before it.
class Lector {
public:
    explicit Lector(std::string_view f) : f_(f) {}

    bool fin() { blancos(); return p_ >= f_.size(); }

    // The word must be given in upper case, since only the formula's side is raised. On a mismatch
    // only blanks have been passed, so the caller can try another word at the same place.
    bool toma(std::string_view palabra, bool esPalabra = false)
    {
        blancos();
        if (f_.size() - p_ < palabra.size() || upper(f_.substr(p_, palabra.size())) != palabra)
            return false;
        // A whole word must end here: "IN" is not taken from the start of "INTER".
        if (esPalabra && p_ + palabra.size() < f_.size() && isIdent(f_[p_ + palabra.size()]))
            return false;
        p_ += palabra.size();
        return true;
    }

    void exige(std::string_view palabra, const char* que)
    {
        if (!toma(palabra))
            refuse(f_, std::string("se esperaba ") + que);
    }

    std::string identificador()
    {
        blancos();
        const size_t b = p_;
        if (p_ < f_.size() && isIdentStart(f_[p_]))
            while (p_ < f_.size() && isIdent(f_[p_]))
                ++p_;
        if (p_ == b)
            refuse(f_, "se esperaba un nombre de tabla o campo");
        return upper(f_.substr(b, p_ - b));
    }

    int64_t entero()
    {
        blancos();
        const size_t b = p_;
        if (p_ < f_.size() && f_[p_] == '-')
            ++p_;
        const size_t digitos = p_;
        while (p_ < f_.size() && std::isdigit(static_cast<unsigned char>(f_[p_])))
            ++p_;
        // Eighteen digits always fit in 64 bits, so std::stoll cannot overflow; a lone "-" has no
        // digits and is refused.
        if (p_ == digitos || p_ - digitos > 18)
            refuse(f_, "se esperaba un número");
        return std::stoll(std::string(f_.substr(b, p_ - b)));
    }

    std::string entreApostrofos()
    {
        exige("'", "un texto entre apóstrofos");
        std::string valor;
        // From here characters are read as they stand, so blanks inside the apostrophes stay in
        // the value.
        for (;;) {
            if (p_ >= f_.size())
                refuse(f_, "falta cerrar un apóstrofo");
            const char c = f_[p_++];
            if (c != '\'') {
                valor += c;
            } else if (p_ < f_.size() && f_[p_] == '\'') {
                // Two apostrophes together stand for one: 'D''Or' gives D'Or.
                valor += '\'';
                ++p_;
            } else {
                return valor;
            }
        }
    }

private:
    void blancos()
    {
        while (p_ < f_.size() && kBlanks.find(f_[p_]) != std::string_view::npos)
            ++p_;
    }

    std::string_view f_;
    size_t p_ = 0;
};

Variant numeroOFecha(Lector& l, std::string_view formula)
{
    if (!l.toma("DATE", true))
        return Variant(static_cast<long long>(l.entero()));
    l.exige("(", "\"(\"");
    const int64_t y = l.entero();
    l.exige(",", "\",\"");
    const int64_t m = l.entero();
    l.exige(",", "\",\"");
    const int64_t d = l.entero();
    l.exige(")", "\")\"");
    const auto fecha = DateTime::fromParts(static_cast<int>(y), static_cast<int>(m), static_cast<int>(d));
    // The ranges are tested on the 64-bit values, so a number that the cast to int would wrap into
    // a plausible one is refused too.
    if (y < 1 || y > 9999 || m < 1 || m > 12 || d < 1 || d > 31 || !fecha)
        refuse(formula, "la fecha no existe");
    return Variant(*fecha);
}

} // namespace

std::vector<TerminoSeleccion> leeSeleccion(std::string_view formula)
{
    std::vector<TerminoSeleccion> terminos;
    Lector l(formula);
    // A formula of blanks alone counts as empty.
    if (l.fin())
        return terminos;
    do {
        TerminoSeleccion t;
        l.exige("{", "\"{\"");
        t.tabla = l.identificador();
        l.exige(".", "\".\"");
        t.campo = l.identificador();
        l.exige("}", "\"}\"");
        if (l.toma(">="))
            t.operador = ">=";
        else if (l.toma("<="))
            t.operador = "<=";
        else if (l.toma("="))
            t.operador = "=";
        else if (l.toma("IN", true))
            t.operador = "IN";
        else
            refuse(formula, "sólo se admiten =, >=, <= e IN");
        if (t.operador == "IN") {
            const std::string lista = l.entreApostrofos();
            size_t b = 0;
            for (;;) {
                const size_t coma = lista.find(',', b);
                const std::string_view codigo =
                    trimmed(std::string_view(lista).substr(b, coma == std::string::npos ? std::string::npos : coma - b));
                // Empty pieces are dropped: 'A, ,B,' gives A and B. The code is copied because the
                // view points into lista, which ends with this block.
                if (!codigo.empty())
                    t.valores.emplace_back(std::string(codigo));
                if (coma == std::string::npos)
                    break;
                b = coma + 1;
            }
            if (t.valores.empty())
                refuse(formula, "la lista está vacía");
        } else {
            t.valores.push_back(numeroOFecha(l, formula));
        }
        terminos.push_back(std::move(t));
    } while (l.toma("AND", true));
    // Text after the last comparison that is not an AND, such as an OR, stops the loop and is
    // refused here; an AND with nothing after it already fails at the "{".
    if (!l.fin())
        refuse(formula, "sólo se admiten comparaciones unidas por AND");
    return terminos;
}

CondicionSql condicionSql(const std::vector<TerminoSeleccion>& terminos,
                          const std::map<std::string, std::string>& tablas)
{
    CondicionSql c;
    for (const TerminoSeleccion& t : terminos) {
        const auto tabla = tablas.find(t.tabla);
        if (tabla == tablas.end())
            throw std::runtime_error("El reporte no lee la tabla " + t.tabla + " de su fórmula de selección.");
        if (!c.texto.empty())
            c.texto += " AND ";
        // The names become part of the SQL text itself, the field as the term carries it and the
        // table as the caller's map spells it; values go only through markers.
        c.texto += tabla->second + "." + t.campo + " " + t.operador + " ";
        if (t.operador == "IN") {
            c.texto += "(";
            // Three codes give "(?, ?, ?)".
            for (size_t i = 0; i < t.valores.size(); ++i)
                c.texto += i == 0 ? "?" : ", ?";
            c.texto += ")";
        } else {
            c.texto += "?";
        }
        c.valores.insert(c.valores.end(), t.valores.begin(), t.valores.end());
    }
    return c;
}

FormulaTexto leeFormulaTexto(std::string_view formula)
{
    Lector l(formula);
    FormulaTexto f;
    try {
        // The name comes out in upper case, whatever its case in the formula.
        f.nombre = l.identificador();
        l.exige("=", "\"=\"");
        f.valor = l.entreApostrofos();
    } catch (const std::runtime_error&) {
        // The cursor's own message speaks of a selection formula, so it is replaced by one about
        // the text formula.
        throw std::runtime_error("La fórmula de texto del reporte no se puede usar: " + std::string(formula));
    }
    if (!l.fin())
        throw std::runtime_error("La fórmula de texto del reporte no se puede usar: " + std::string(formula));
    return f;
}

// Undone by entreApostrofos when the formula is read; the enclosing apostrophes are left to the
// caller.
std::string textoFormula(std::string_view valor)
{
    std::string r;
    for (char c : valor) {
        r += c;
        if (c == '\'')
            r += '\'';
    }
    return r;
}

} // namespace kvo
