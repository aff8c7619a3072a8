#pragma once
#include "platform/Amount.h"
#include "platform/ErrorInfo.h"
#include "platform/UiService.h"
#include "platform/Variant.h"
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class QWidget;

namespace kvo {

// Text conversions, Null-safe reads, key formatting, the credential cipher and the standard error
// dialog that every part of the program uses.
class ClsFunciones {
public:
    // The value, never Null: Null (and Empty) give the empty text, anything else stays as it is.
    Variant ValorCampo(const Variant& valor) const;

    // Text the user typed, read as an amount by the regional settings (decimal and grouping
    // separators of kvo::locale()) with the leading-number rule: blank or non-numeric text gives
    // 0; a number beyond the amount range is an error (std::overflow_error). Values from the
    // database are passed as Variants: numbers are then taken as they are, and a text (a driver
    // may hand a decimal over as text) is read as stored (storedAmount, platform/NumberText.h),
    // never by the workstation's settings. So is any text the program or the database wrote
    // ("10.5" from the configuration).
    Amount TextoAMoneda(const std::string& texto) const;
    Amount TextoAMoneda(const Variant& valor) const;
    Amount TextoAMoneda(const char* texto) const { return TextoAMoneda(std::string(texto)); }
    // The same reading as a double (a Variant's number taken as it is, its text read as stored).
    double TextoADoble(const std::string& texto) const;
    double TextoADoble(const Variant& valor) const;
    double TextoADoble(const char* texto) const { return TextoADoble(std::string(texto)); }
    // The same reading rounded half to even to a whole number.
    int64_t TextoAEntero(const std::string& texto) const;
    // Whether the value is a number: a numeric value, or a text that is one whole number in the
    // regional form (blanks around, a sign, grouping and one decimal separator allowed).
    bool EsNumero(const Variant& valor) const;

    // The text cut to at most `n` characters (not bytes).
    std::string Recorta(const std::string& texto, int n) const;
    // The text without any occurrence of the given characters (each given as a text, so that
    // characters outside ASCII count as one).
    std::string QuitaCaracteres(const std::string& texto, const std::string& c1, const std::string& c2 = {},
                                const std::string& c3 = {}) const;
    // The text without blanks, tabs and line ends anywhere in it ("4509 9500 0000" -> "450995000000").
    std::string CompactaTexto(const std::string& texto) const;
    // Every occurrence of `buscar` replaced by `reemplazo`; an empty `buscar` changes nothing.
    std::string Reemplaza(const std::string& texto, const std::string& buscar, const std::string& reemplazo) const;
    std::string ReemplazaCadena(const std::string& texto, const std::string& buscar,
                                const std::string& reemplazo) const;
    // The number of words separated by blanks, tabs or line ends.
    int CuentaPalabras(const std::string& texto) const;
    // A code in the form keys are stored: trimmed and padded with blanks on the right to `ancho`
    // characters (25 articles, 4 lists and groups), so it equals the trimmed code under the database's
    // text comparison (trailing blanks ignored). A code already longer stays as it is.
    // Without a width: the value's display text, trimmed.
    std::string FormatoClave(const Variant& codigo, int ancho = 0) const;
    // The same for a code held as text, without making a value of it: asked for every key a
    // statement binds or a posted movement writes.
    std::string FormatoClaveTexto(std::string_view codigo, int ancho) const;
    // The same written into `clave`, whose room a caller formatting a code for every line keeps
    // (`codigo` is no view of it).
    void FormatoClaveTexto(std::string_view codigo, int ancho, std::string& clave) const;
    // Whether the value equals one of the elements, without regard to case (accented letters
    // included), as the suite's texts compare.
    bool EstaEnLista(std::string_view valor, const std::vector<std::string>& lista) const;
    // Whether the text is made of the digits 0 to 9 only; an empty text is not.
    bool SoloDigitos(std::string_view texto) const;

    // The date term of a report's selection formula, "Date(yyyy,mm,dd)", from a date typed in a box
    // (DateTime::parseTyped: "15/12/2026" -> "Date(2026,12,15)"); an empty text when it is no date.
    std::string FechaFormula(const std::string& fecha) const;

    // The folder path ending in one separator ("/" here; a path that ends in "\" is left alone).
    // An empty path stays empty.
    std::string AgregaBarra(const std::string& ruta) const;

    // The credential cipher. It only obscures: the key is a setting on the same machine (the
    // environment variable KVO_CIPHER_KEY, else Clave in the section [Cifrado] of "insertos.ini" in
    // the program folder, made there at random on first use). Desencripta gives an empty text for
    // anything Encripta did not make with the same key. An empty text stays empty both ways.
    std::string Encripta(const std::string& texto) const;
    std::string Desencripta(const std::string& texto) const;

    // The standard error dialog through the UI service: the error's number and description, the
    // source and routine in the title, Abort/Retry/Ignore with the critical icon unless other
    // buttons are given. Returns the answer (4 retry, 5 go on, anything else leave), or 0 without
    // any dialog when there is no error.
    int DialogoError(const ErrorInfo& error, int botones = mb::AbortRetryIgnore + mb::Critical,
                     const std::string& rutina = {}) const;

    // The final adjustment of a loaded window: it is brought inside the screen's free area, and
    // centred there when `centrar` is set.
    void AjustaFormulario(QWidget* ventana, bool centrar = false) const;
    // The release of a window as it unloads: the dialogs it still owns are closed and released,
    // so that none outlives it. `nombre` is kept for the callers; it changes nothing.
    void LiberaFormulario(QWidget* ventana, const std::string& nombre = {}) const;
};

} // namespace kvo
