#pragma once
#include <QString>
#include <memory>
#include <string>
#include <vector>

namespace kvo {

// The company block at the top of every page of a report.
struct EmpresaReporte {
    std::string nombre;
    std::string direccion;
    std::string localidad;
};

// A report drawn onto A4 pages of a PDF file: the company block and the title on every page, a
// header of label/value pairs, tables whose column titles repeat on each new page, and "Página n
// de m" at the foot. Texts wider than their column end in "…" rather than run into the next one;
// right-aligned figures and column titles are drawn whole, a figure too wide for its column in a
// smaller size.
// What was drawn is kept, page by page, so that a test can read the report without a PDF reader.
class ReportePdf {
public:
    struct Columna {
        std::string titulo;
        double ancho;          // share of the page's width
        bool derecha = false;  // numbers align right
    };
    struct Texto {
        int pagina;            // from 1
        QString texto;
        double x, y, ancho;    // points, from the top left of the page
        bool negrita;
        double escala = 1;     // a figure wider than its column is drawn smaller
    };

    ReportePdf(std::string archivo, std::string titulo, EmpresaReporte empresa, bool apaisado);
    ~ReportePdf();
    ReportePdf(const ReportePdf&) = delete;
    ReportePdf& operator=(const ReportePdf&) = delete;

    // A line of "label: value" pairs under the title.
    void datos(const std::vector<std::pair<std::string, std::string>>& pares);
    // A caption in bold before a table.
    void subtitulo(const std::string& texto);
    // The columns of the rows that follow; their titles are drawn at once and on each new page.
    void columnas(std::vector<Columna> columnas);
    void fila(const std::vector<std::string>& celdas, bool negrita = false);
    // The next `filas` rows go on one page: a new page when they do not fit on this one.
    void juntas(int filas);
    // Some space between blocks.
    void separa();
    // Writes the file, made anew with mode 0600 (what stood at its name, a link too, is taken away
    // first, never written through); false when it could not be written. Nothing is drawn after it.
    bool termina();

    const std::vector<Texto>& textos() const { return textos_; }
    int paginas() const { return pagina_; }
    // Every drawn text in drawing order, one per line (tests search it).
    std::string textoPlano() const;

private:
    struct Impl;
    void nuevaPagina();
    void asegura(double alto);
    void tituloColumnas();
    void dibuja(const std::string& texto, double x, double ancho, bool negrita, bool derecha);

    std::unique_ptr<Impl> d_;
    std::vector<Texto> textos_;
    std::vector<Columna> columnas_;
    int pagina_ = 0;
    double y_ = 0;
};

} // namespace kvo
