#include "dbgrid/ModExportarExcel.h"
#include "app/SharedObjects.h"
#include "data/SharedQueries.h"
#include "data/SqlText.h"
#include "dbgrid/GridModel.h"
#include "platform/ClsFunciones.h"
#include "platform/DateTime.h"
#include "platform/Locale.h"
#include "platform/NumberText.h"
#include "platform/PrivateFile.h"
#include "platform/Trim.h"
#include "platform/UiService.h"
#include <xlsxwriter.h>
#include <charconv>
#include <cstdio>
#include <clocale>
#include <cmath>
#include <filesystem>
#include <locale.h>
#include <stdexcept>

namespace kvo {
namespace {

constexpr const char* kProgreso = "Exportando a Excel";
constexpr double kTwipsPorAncho = 90.0;
constexpr int kLargoCelda = 32767;   // the most characters a cell holds

// The library writes numbers with printf: whatever the process's numeric locale, this thread
// writes them with a point while the workbook is being made.
class NumerosConPunto {
public:
    NumerosConPunto() : c_(newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr)))
    {
        if (c_)
            anterior_ = uselocale(c_);
    }
    ~NumerosConPunto()
    {
        if (c_) {
            uselocale(anterior_);
            freelocale(c_);
        }
    }
    NumerosConPunto(const NumerosConPunto&) = delete;
    NumerosConPunto& operator=(const NumerosConPunto&) = delete;

private:
    locale_t c_;
    locale_t anterior_ = nullptr;
};

// The progress window of one export; it closes however the export ends.
class Progreso {
public:
    Progreso() { gProgreso->MuestraProgreso(kProgreso, 0); }
    ~Progreso() { gProgreso->CierraProgreso(); }
    Progreso(const Progreso&) = delete;
    Progreso& operator=(const Progreso&) = delete;
    // Shows "k de total" at the window system's passes, which the service's one gate spaces: a row
    // between two passes makes no text. The last row's shows at once, as the workbook's writing
    // follows.
    void fila(int k, int total)
    {
        const bool ultima = k == total;
        const bool pasada = ui().eventsDue();
        if (!ultima && !pasada)
            return;
        // The cancel answer is not read: an export always runs to its end.
        bool cancelado = false;
        gProgreso->ActualizaProgreso(cancelado, kProgreso, "Espere Por Favor",
                                     std::to_string(k) + " de " + std::to_string(total));
        if (ultima && !pasada)
            ui().processEventsNow();
    }
};

// At most the characters a cell holds, cut between characters.
std::string cutToCell(const std::string& text)
{
    return ClsFunciones().Recorta(text, kLargoCelda);
}

std::string dateFormat(OrdenFecha orden, bool conHora)
{
    std::string f = orden == OrdenFecha::Iso ? "yyyy-mm-dd" : orden == OrdenFecha::MesDia ? "mm/dd/yyyy" : "dd/mm/yyyy";
    return conHora ? f + " hh:mm:ss" : f;
}

lxw_datetime toLxw(const DateTime& d)
{
    return lxw_datetime{d.year(), d.month(), d.day(), d.hour(), d.minute(),
                        d.second() + d.millisecond() / 1000.0};
}

void check(lxw_error e)
{
    if (e != LXW_NO_ERROR)
        throw std::runtime_error(lxw_strerror(e));
}

} // namespace

// The workbook being made and its formats.
struct ModExportarExcel::Libro {
    lxw_workbook* workbook = nullptr;
    lxw_worksheet* hoja = nullptr;
    lxw_format* titulo = nullptr;
    lxw_format* tituloFecha = nullptr;
    lxw_format* cabecera = nullptr;
    lxw_format* texto = nullptr;
    lxw_format* entero = nullptr;
    lxw_format* decimal = nullptr;
    lxw_format* importe = nullptr;
    lxw_format* fecha = nullptr;
    lxw_format* fechaHora = nullptr;

    ~Libro()
    {
        if (workbook)
            lxw_workbook_free(workbook);
    }
    // Writes the file; the workbook is gone afterwards whatever the outcome.
    void cerrar()
    {
        lxw_workbook* wb = workbook;
        workbook = nullptr;
        check(workbook_close(wb));
    }
};

// The grid writes its dates day first whatever the workstation's short date (see cellText).
ModExportarExcel::ModExportarExcel() : orden_(OrdenFecha::DiaMes) {}

ModExportarExcel::~ModExportarExcel() = default;

std::optional<double> ModExportarExcel::numeroRegional(std::string_view texto, char decimal, char grupo)
{
    std::string_view t = texto;
    while (!t.empty() && t.front() == ' ')
        t.remove_prefix(1);
    while (!t.empty() && t.back() == ' ')
        t.remove_suffix(1);
    // The digits in invariant form, read at once: a sheet holds thousands of numbers.
    std::string invariante;
    size_t i = 0;
    bool negativo = false;
    if (i < t.size() && (t[i] == '-' || t[i] == '+'))
        negativo = t[i++] == '-';
    // The whole digits, in groups of three after a first group of one to three when grouped.
    size_t digitos = 0, enGrupo = 0;
    bool agrupado = false;
    bool enteroNoCero = false;
    for (; i < t.size(); ++i) {
        const char c = t[i];
        if (c >= '0' && c <= '9') {
            invariante += c;
            enteroNoCero |= c != '0';
            ++digitos;
            ++enGrupo;
        } else if (grupo != 0 && c == grupo) {
            if (enGrupo == 0 || (agrupado ? enGrupo != 3 : enGrupo > 3))
                return std::nullopt;
            agrupado = true;
            enGrupo = 0;
        } else {
            break;
        }
    }
    if (agrupado && enGrupo != 3)
        return std::nullopt;
    bool noCero = enteroNoCero;
    if (i < t.size() && t[i] == decimal) {
        invariante += '.';
        ++i;
        size_t decimales = 0;
        for (; i < t.size() && t[i] >= '0' && t[i] <= '9'; ++i, ++decimales) {
            invariante += t[i];
            noCero |= t[i] != '0';
        }
        if (decimales == 0)
            return std::nullopt;
    } else if (digitos == 0) {
        return std::nullopt;
    }
    if (i != t.size())
        return std::nullopt;
    if (!noCero)
        return 0.0;   // never a negative zero
    double v = 0.0;
    if (std::from_chars(invariante.data(), invariante.data() + invariante.size(), v, std::chars_format::fixed).ec
        == std::errc::result_out_of_range)
        v = enteroNoCero ? HUGE_VAL : 0.0;   // beyond a double's range, or below it
    if (!std::isfinite(v))
        return std::nullopt;
    return negativo ? -v : v;
}

std::optional<DateTime> ModExportarExcel::fecha(std::string_view texto, OrdenFecha orden)
{
    const std::string t = sqltext::trim(texto);
    if (orden == OrdenFecha::Iso)
        return DateTime::parseIso(t);
    if (orden == OrdenFecha::DiaMes)
        return DateTime::parseDayFirst(t);
    // Month first: the same text with day and month swapped.
    const size_t a = t.find_first_of("/-.");
    const size_t b = a == std::string::npos ? a : t.find_first_of("/-.", a + 1);
    if (b == std::string::npos)
        return std::nullopt;
    const std::string diaPrimero = t.substr(a + 1, b - a - 1) + t[a] + t.substr(0, a) + t.substr(b);
    return DateTime::parseDayFirst(diaPrimero);
}

TipoCelda ModExportarExcel::tipo(int columnaGrilla) const
{
    const size_t c = static_cast<size_t>(columnaGrilla);
    return c < tipos_.size() ? tipos_[c] : TipoCelda::Auto;
}

void ModExportarExcel::CrearLibroExcel(const std::string& archivo)
{
    libro_ = std::make_unique<Libro>();
    lxw_workbook_options opciones{};
    // Rows go to disk as they are finished: the layout writes every row once, in order.
    opciones.constant_memory = LXW_TRUE;
    libro_->workbook = workbook_new_opt(archivo.c_str(), &opciones);
    if (!libro_->workbook)
        throw std::runtime_error("no se pudo crear el libro");
    libro_->hoja = workbook_add_worksheet(libro_->workbook, "Hoja1");
    if (!libro_->hoja)
        throw std::runtime_error("no se pudo crear la hoja");

    auto formato = [&](double puntos) {
        lxw_format* f = workbook_add_format(libro_->workbook);
        format_set_font_size(f, puntos);
        return f;
    };
    libro_->titulo = formato(16);
    format_set_bold(libro_->titulo);
    format_set_font_color(libro_->titulo, LXW_COLOR_RED);
    libro_->tituloFecha = formato(16);
    format_set_bold(libro_->tituloFecha);
    format_set_font_color(libro_->tituloFecha, LXW_COLOR_RED);
    format_set_num_format(libro_->tituloFecha, dateFormat(orden_, true).c_str());

    libro_->cabecera = formato(8);
    format_set_border(libro_->cabecera, LXW_BORDER_THIN);
    format_set_pattern(libro_->cabecera, LXW_PATTERN_SOLID);
    format_set_bg_color(libro_->cabecera, 0xC0C0C0);      // colour 15 of the standard palette
    format_set_font_color(libro_->cabecera, LXW_COLOR_BLUE);

    libro_->texto = formato(8);
    libro_->entero = formato(8);
    format_set_num_format(libro_->entero, "0");
    libro_->decimal = formato(8);
    libro_->importe = formato(8);
    format_set_num_format(libro_->importe, "#,##0.00##");
    libro_->fecha = formato(8);
    format_set_num_format(libro_->fecha, dateFormat(orden_, false).c_str());
    libro_->fechaHora = formato(8);
    format_set_num_format(libro_->fechaHora, dateFormat(orden_, true).c_str());
}

int ModExportarExcel::FormatearHojaExcel(int columnas, const std::vector<std::string>& cabeceras,
                                         const std::vector<int>& anchos)
{
    lxw_worksheet* hoja = libro_->hoja;
    const int n = columnas - 1;
    int fila = 0;
    if (!titulo1_.empty()) {
        check(worksheet_write_string(hoja, 0, 0, cutToCell(titulo1_).c_str(), libro_->titulo));
        if (n >= 1) {
            lxw_datetime hoy = toLxw(ObtieneFechaServidor());
            check(worksheet_write_datetime(hoja, 0, static_cast<lxw_col_t>(n - 1), &hoy, libro_->tituloFecha));
        }
        ++fila;
    }
    if (!titulo2_.empty()) {
        check(worksheet_write_string(hoja, static_cast<lxw_row_t>(fila), 0, cutToCell(titulo2_).c_str(),
                                     libro_->titulo));
        ++fila;
    }

    // The exported columns in 8 points and as wide as in the grid. Only these: a format on the
    // columns past them would make the sheet declare all 16,384 of them.
    for (int i = 1; i <= n; ++i)
        check(worksheet_set_column(hoja, static_cast<lxw_col_t>(i - 1), static_cast<lxw_col_t>(i - 1),
                                   anchos[static_cast<size_t>(i)] / kTwipsPorAncho, libro_->texto));

    for (int i = 1; i <= n; ++i)
        check(worksheet_write_string(hoja, static_cast<lxw_row_t>(fila), static_cast<lxw_col_t>(i - 1),
                                     cutToCell(cabeceras[static_cast<size_t>(i)]).c_str(), libro_->cabecera));
    return fila;
}

void ModExportarExcel::escribirCelda(int fila, int columna, const std::string& celda, TipoCelda tipo)
{
    const std::string_view texto = trimmed(celda, " ");
    if (texto.empty())
        return;
    lxw_worksheet* hoja = libro_->hoja;
    const auto r = static_cast<lxw_row_t>(fila);
    const auto c = static_cast<lxw_col_t>(columna);
    const LocaleSettings& l = locale();

    switch (tipo) {
    case TipoCelda::Texto:
        break;
    case TipoCelda::Fecha:
        if (std::optional<DateTime> d = fecha(texto, orden_); d && d->year() >= 1900) {
            lxw_datetime x = toLxw(*d);
            check(worksheet_write_datetime(hoja, r, c, &x, d->hasTime() ? libro_->fechaHora : libro_->fecha));
            return;
        }
        break;
    case TipoCelda::Entero:
    case TipoCelda::Decimal:
    case TipoCelda::Importe: {
        std::optional<double> v = numeroRegional(texto, l.decimalSeparator, l.groupSeparator);
        if (!v)   // a host may have written the number in invariant form
            if (std::optional<NumberText> n = NumberText::exact(texto); n && std::isfinite(n->toDouble()))
                v = n->toDouble();
        if (v) {
            lxw_format* f = tipo == TipoCelda::Importe ? libro_->importe
                : tipo == TipoCelda::Entero          ? libro_->entero
                                                     : libro_->decimal;
            check(worksheet_write_number(hoja, r, c, *v, f));
            return;
        }
        break;
    }
    case TipoCelda::Auto: {
        const std::optional<double> v = numeroRegional(texto, l.decimalSeparator, l.groupSeparator);
        const size_t signo = !texto.empty() && (texto[0] == '-' || texto[0] == '+') ? 1 : 0;
        const bool codigo = texto.size() > signo + 1 && texto[signo] == '0' && texto[signo + 1] >= '0'
            && texto[signo + 1] <= '9';
        size_t cifras = 0;
        for (char ch : texto)
            cifras += ch >= '0' && ch <= '9';
        // Codes with leading zeros and digit strings longer than a double keeps stay text.
        if (v && !codigo && cifras <= 15) {
            const size_t punto = texto.find(l.decimalSeparator);
            const size_t decimales = punto == std::string::npos ? 0 : texto.size() - punto - 1;
            lxw_format* f = decimales == 0 ? libro_->entero : decimales <= 4 ? libro_->importe : libro_->decimal;
            check(worksheet_write_number(hoja, r, c, *v, f));
            return;
        }
        break;
    }
    }
    // The library takes a C string: the cell's own when the text runs to its end and fits.
    if (texto.size() <= static_cast<size_t>(kLargoCelda) && texto.data() + texto.size() == celda.data() + celda.size())
        check(worksheet_write_string(hoja, r, c, texto.data(), libro_->texto));
    else
        check(worksheet_write_string(hoja, r, c, cutToCell(std::string(texto)).c_str(), libro_->texto));
}

void ModExportarExcel::escribir(const GridModel& grid, const std::string& archivo, const std::string& titulo1,
                                const std::string& titulo2)
{
    PrivateFile libro = PrivateFile::replace(archivo);
    escribe(grid, libro, titulo1, titulo2);
}

void ModExportarExcel::escribe(const GridModel& grid, PrivateFile& archivo, const std::string& titulo1,
                               const std::string& titulo2)
{
    NumerosConPunto numeros;
    titulo1_ = titulo1;
    titulo2_ = titulo2;

    // The exported columns, from 1 on (element 0 is not used).
    std::vector<int> columnas{-1};
    std::vector<std::string> cabeceras{std::string()};
    std::vector<int> anchos{0};
    for (int c = 0; c < grid.Cols(); ++c) {
        const int ancho = grid.ColWidth(c);
        if (!exportada(ancho))
            continue;
        columnas.push_back(c);
        cabeceras.push_back(grid.Rows() > 0 ? grid.TextMatrix(0, c) : std::string());
        anchos.push_back(ancho == -1 ? GridModel::kDefaultColWidth : ancho);
    }
    const int n = static_cast<int>(columnas.size()) - 1;

    try {
        // The library opens its output by name: it gets the one that reaches the file made for it.
        CrearLibroExcel(archivo.openPath());
        const int cabecera = FormatearHojaExcel(n + 1, cabeceras, anchos);

        Progreso progreso;
        const int total = grid.Rows() - 1;
        for (int k = 1; k < grid.Rows(); ++k) {
            progreso.fila(k, total);
            // The user may have changed the grid meanwhile: what is gone is not exported.
            if (k >= grid.Rows())
                break;
            for (int i = 1; i <= n; ++i) {
                const int c = columnas[static_cast<size_t>(i)];
                if (c >= grid.Cols())
                    break;
                escribirCelda(cabecera + k, i - 1, grid.TextMatrix(k, c), tipo(c));
            }
        }
        libro_->cerrar();
        libro_.reset();
        if (!archivo.close())
            throw std::runtime_error("no se pudo grabar " + archivo.path());
    } catch (...) {
        libro_.reset();
        archivo.close();
        std::error_code ec;
        std::filesystem::remove(archivo.path(), ec);
        throw;
    }
}

std::string ModExportarExcel::nombreArchivo(const std::string& contenido, const DateTime& momento)
{
    std::string nombre = sqltext::trim(contenido).empty() ? std::string("Exportacion") : sqltext::trim(contenido);
    for (char& c : nombre)
        if (std::string_view("/\\:*?\"<>|").find(c) != std::string_view::npos || static_cast<unsigned char>(c) < 32)
            c = '-';
    char sello[32];
    std::snprintf(sello, sizeof sello, " %04d-%02d-%02d %02d.%02d.%02d", momento.year(), momento.month(), momento.day(),
                  momento.hour(), momento.minute(), momento.second());
    return nombre + sello + ".xlsx";
}

std::optional<std::string> ModExportarExcel::ExportarGrillaExcel(const GridModel& grid, const std::string& titulo1,
                                                                 const std::string& titulo2)
{
    // The file's name says what it holds and when it was taken; an earlier export is never
    // overwritten. It is made in the run's own folder: in the shared temporary folder another user
    // could put a link under the name it will have and have the workbook written onto his target.
    const std::string base = nombreArchivo(contenido_, DateTime::now());
    std::string archivo;
    try {
        PrivateFile libro = PrivateFile::createNew(runFolder(), base.substr(0, base.size() - 5), ".xlsx");
        archivo = libro.path();
        escribe(grid, libro, titulo1, titulo2);
    } catch (const std::exception& e) {
        ui().msgBox(std::string("No se pudo generar el libro de Excel: ") + e.what(), mb::OkOnly | mb::Critical,
                    "Aviso al Operador");
        return std::nullopt;
    }
    if (!ui().openDocument(archivo))
        ui().msgBox("No se pudo abrir el libro de Excel con el programa del escritorio.\n"
                    "Quedó guardado en:\n" + archivo,
                    mb::OkOnly | mb::Information, "Aviso al Usuario");
    return archivo;
}

} // namespace kvo
