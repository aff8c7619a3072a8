#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kvo {

class DateTime;
class GridModel;
class PrivateFile;

// What the cells of a grid column hold, so that the workbook gets numbers and dates it can
// compute with rather than their texts.
enum class TipoCelda {
    Auto,      // a whole regional number becomes a number; anything else stays text
    Texto,     // always text (codes keep their leading zeros)
    Entero,    // whole numbers
    Decimal,   // numbers in general form
    Importe,   // amounts: thousands and two to four decimals
    Fecha,     // dates, with their time when they have one
};

// How the date texts of the grid are written.
enum class OrdenFecha { DiaMes, MesDia, Iso };

// Copies the shown columns of a grid into a new Excel workbook: an optional pair of title rows,
// the header row in its colours, the data rows and the column widths of the grid, with a progress
// window while it copies. The workbook is written to a file (.xlsx) and opened with the desktop's
// program for it.
class ModExportarExcel {
public:
    ModExportarExcel();
    ~ModExportarExcel();
    ModExportarExcel(const ModExportarExcel&) = delete;
    ModExportarExcel& operator=(const ModExportarExcel&) = delete;

    // The kind of each grid column by its number; columns past the list are Auto.
    void setTipos(std::vector<TipoCelda> tipos) { tipos_ = std::move(tipos); }
    // The order of the grid's date texts (the regional one unless set).
    void setOrdenFecha(OrdenFecha orden) { orden_ = orden; }
    // What the workbook holds ("V_MA_ARTICULOS página 3 de 12"), for its file name.
    void setContenido(std::string contenido) { contenido_ = std::move(contenido); }
    // The file name of a workbook: what it holds and when, without characters a file name refuses.
    static std::string nombreArchivo(const std::string& contenido, const DateTime& momento);

    // Exports the grid to a new workbook (mode 0600) in the run's own folder inside the temporary
    // folder (runFolder) and opens it; when the desktop
    // cannot open it, the user is told where it was written. Returns its path, or nullopt when it
    // could not be written (the user has been told why).
    std::optional<std::string> ExportarGrillaExcel(const GridModel& grid, const std::string& titulo1 = {},
                                                   const std::string& titulo2 = {});
    // Writes the workbook of the grid to `archivo`, made anew with mode 0600 (what stood at its name,
    // a link too, is taken away first, never written through), without opening it; a failure
    // throws std::runtime_error with the reason.
    void escribir(const GridModel& grid, const std::string& archivo, const std::string& titulo1 = {},
                  const std::string& titulo2 = {});

    // Whether a grid column is exported: visible and not a sliver (width over 50 twips, or the
    // default width -1).
    static bool exportada(int anchoTwips) { return anchoTwips > 50 || anchoTwips == -1; }
    // A number in regional form ("1.234,56" with ',' and '.'), or nullopt: an optional sign,
    // digits with correctly placed group separators, optional decimals.
    static std::optional<double> numeroRegional(std::string_view texto, char decimal, char grupo);
    // A date text in the given order, with an optional time; nullopt when it is none.
    static std::optional<DateTime> fecha(std::string_view texto, OrdenFecha orden);

private:
    struct Libro;

    void escribe(const GridModel& grid, PrivateFile& archivo, const std::string& titulo1, const std::string& titulo2);
    void CrearLibroExcel(const std::string& archivo);
    int FormatearHojaExcel(int columnas, const std::vector<std::string>& cabeceras, const std::vector<int>& anchos);
    // Writes a grid cell's text, trimmed, by its column's kind; a blank cell is left empty.
    void escribirCelda(int fila, int columna, const std::string& celda, TipoCelda tipo);
    TipoCelda tipo(int columnaGrilla) const;

    std::vector<TipoCelda> tipos_;
    OrdenFecha orden_;
    std::string contenido_;
    std::string titulo1_;
    std::string titulo2_;
    std::unique_ptr<Libro> libro_;
};

} // namespace kvo
