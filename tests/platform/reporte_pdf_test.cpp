// The page layout of a PDF report, read from what it drew.
#include "platform/ReportePdf.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <map>
#include <gtest/gtest.h>

namespace kvo {
namespace {

const EmpresaReporte kEmpresa{"Empresa", "Calle 1", "Rosario"};

// Narrow figure columns with titles wider than their share, beside a long text.
const std::vector<ReportePdf::Columna> kColumnas = {
    {"Código", 6}, {"Descripción", 26}, {"Present.", 6}, {"Marca", 9}, {"Costo", 7, true}, {"P. lista", 7, true},
    {"Mup ant.", 5, true}, {"Oferta", 7, true}, {"Mup act.", 5, true}, {"Cant. 1", 9, true}, {"Cant. 2", 9, true}};

TEST(ReportePdf, TextsOnOneLineKeepAGapAndTitlesAndFiguresAreWhole)
{
    QTemporaryDir dir;
    ReportePdf pdf(QDir(dir.path()).filePath("r.pdf").toStdString(), "Insert", kEmpresa, true);
    pdf.columnas(kColumnas);
    pdf.fila({"100007", "Aceite de oliva extra virgen Estrella del Plata 500 ml en botella de vidrio", "500 ml",
              "Estrella del Plata", "5430.50", "7602.70", "15.70", "7222.57", "9.92", "12.00", "6.00"});
    // Totals of many millions side by side.
    pdf.fila({"", "TOTALES", "", "", "", "", "", "", "", "123456789012.25", "98765432101.50"}, true);
    ASSERT_TRUE(pdf.termina());
    const auto& t = pdf.textos();
    auto dibujado = [&](const std::string& texto) {
        return std::any_of(t.begin(), t.end(), [&](const ReportePdf::Texto& x) { return x.texto.toStdString() == texto; });
    };
    for (const ReportePdf::Columna& c : kColumnas)
        EXPECT_TRUE(dibujado(c.titulo)) << c.titulo;
    for (const char* cifra : {"123456789012.25", "98765432101.50"})
        EXPECT_TRUE(dibujado(cifra)) << cifra;
    for (size_t i = 0; i < t.size(); ++i)
        for (size_t j = 0; j < t.size(); ++j) {
            if (i != j && t[i].pagina == t[j].pagina && t[i].y == t[j].y && t[i].x <= t[j].x) {
                EXPECT_GE(t[j].x - (t[i].x + t[i].ancho), 4) << t[i].texto.toStdString() << " | "
                                                             << t[j].texto.toStdString();
            }
        }
    QFile f(QDir(dir.path()).filePath("r.pdf"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().contains("/MediaBox [0 0 842.000000 595.000000]")) << "A4 landscape";
}

// A text shown again, in the same or the other weight, on the left or on the right, takes the width
// of its own weight: a total in bold ends where the column ends as the plain rows above it do.
TEST(ReportePdf, ATextTakesTheWidthOfItsWeightWhereverItIsDrawn)
{
    QTemporaryDir dir;
    ReportePdf pdf(QDir(dir.path()).filePath("r.pdf").toStdString(), "Insert", kEmpresa, true);
    pdf.columnas({{"Código", 10}, {"Importe", 10, true}});
    pdf.fila({"A", "88888.88"});
    pdf.fila({"TOTAL", "88888.88"}, true);
    pdf.fila({"B", "88888.88"});
    // The same text on the left, where it is measured by its letters, takes the same room.
    pdf.fila({"88888.88", ""});
    for (const bool negrita : {false, true})
        for (const char* palabra : {"Año bisiesto", "Δ precio €"})
            pdf.fila({palabra, palabra}, negrita);
    std::vector<ReportePdf::Texto> cifras;
    std::map<std::pair<std::string, bool>, std::vector<double>> palabras;
    for (const ReportePdf::Texto& t : pdf.textos()) {
        if (t.texto == "88888.88")
            cifras.push_back(t);
        else if (t.texto == "Año bisiesto" || t.texto == "Δ precio €")
            palabras[{t.texto.toStdString(), t.negrita}].push_back(t.ancho);
    }
    ASSERT_EQ(cifras.size(), 4u);
    EXPECT_NEAR(cifras[3].ancho, cifras[0].ancho, 0.5);
    ASSERT_EQ(palabras.size(), 4u);
    for (const auto& [palabra, anchos] : palabras) {
        ASSERT_EQ(anchos.size(), 2u) << palabra.first;
        EXPECT_NEAR(anchos[0], anchos[1], 0.5) << palabra.first << (palabra.second ? " bold" : "");
        EXPECT_GT(anchos[0], 20) << palabra.first;
    }
    EXPECT_GT((palabras[{"Año bisiesto", true}][0]), (palabras[{"Año bisiesto", false}][0]) + 1);
    cifras.pop_back();
    EXPECT_FALSE(cifras[0].negrita);
    EXPECT_TRUE(cifras[1].negrita);
    EXPECT_GT(cifras[1].ancho, cifras[0].ancho);
    EXPECT_EQ(cifras[2].ancho, cifras[0].ancho);
    for (const ReportePdf::Texto& t : cifras)
        EXPECT_DOUBLE_EQ(t.x + t.ancho, cifras[0].x + cifras[0].ancho) << "right edge";
}

// "AV" kerns: twelve letters of it draw narrower than their letters' widths add up to.
const char* const kKerned = "AVAVAVAVAVAV";

// Portrait, two half-page columns, the second for figures; then a column wide enough for the kerned
// text as drawn, not for its letters' widths.
TEST(ReportePdf, AKernedTextEndsAtItsColumnsEdgeAndIsCutOnlyWhenItDoesNotFitAsDrawn)
{
    QTemporaryDir dir;
    ReportePdf pdf(QDir(dir.path()).filePath("r.pdf").toStdString(), "Insert", kEmpresa, false);
    pdf.columnas({{"", 1}, {"", 1, true}});
    pdf.fila({"", "88888.88"});
    pdf.fila({kKerned, kKerned});
    pdf.columnas({{"", 70}, {"", 469}});   // 63 points for the text
    pdf.fila({kKerned, ""});
    std::vector<ReportePdf::Texto> t;
    for (const ReportePdf::Texto& x : pdf.textos())
        if (x.texto == "88888.88" || x.texto.startsWith("AVAV"))
            t.push_back(x);
    ASSERT_EQ(t.size(), 4u);
    const ReportePdf::Texto &cifra = t[0], &mitad = t[1], &derecha = t[2], &justa = t[3];
    // Drawn whole in the narrow column, where only its drawn width fits.
    EXPECT_EQ(justa.texto.toStdString(), kKerned);
    EXPECT_NEAR(justa.ancho, 59.95, 0.01);   // as drawn, kerned
    // In the half-page column, where it fits with room to spare, it takes its letters' widths.
    EXPECT_EQ(mitad.texto.toStdString(), kKerned);
    EXPECT_NEAR(mitad.ancho, 65.63, 0.01);
    // On the right it ends, as drawn, where the figure above it ends.
    EXPECT_EQ(derecha.texto.toStdString(), kKerned);
    EXPECT_DOUBLE_EQ(derecha.ancho, justa.ancho);
    EXPECT_NEAR(derecha.x + justa.ancho, cifra.x + cifra.ancho, 0.001);
    EXPECT_NEAR(derecha.x, 501.05, 0.01);
}

TEST(ReportePdf, RowsKeptTogetherNeverStraddleAPageAndEveryPageIsNumbered)
{
    QTemporaryDir dir;
    // Wherever the block falls, it lands whole on one page under the column titles.
    for (int antes = 0; antes < 90; ++antes) {
        ReportePdf pdf(QDir(dir.path()).filePath("r.pdf").toStdString(), "Rentabilidad", kEmpresa, false);
        pdf.columnas({{"Código", 10}, {"Unidad", 10}, {"Cantidad", 10, true}});
        for (int i = 0; i < antes; ++i)
            pdf.fila({"x", "1", "1.00"});
        pdf.juntas(3);
        for (const char* codigo : {"A", "B", "C"})
            pdf.fila({codigo, "1", "1.00"});
        int paginaA = 0, paginaC = 0;
        for (const ReportePdf::Texto& t : pdf.textos()) {
            if (t.texto == "A")
                paginaA = t.pagina;
            if (t.texto == "C")
                paginaC = t.pagina;
        }
        EXPECT_EQ(paginaA, paginaC) << antes;
        if (antes == 89) {
            ASSERT_TRUE(pdf.termina());
            ASSERT_EQ(pdf.paginas(), 2);
            const std::string texto = pdf.textoPlano();
            for (const char* parte : {"Página 1 de 2", "Página 2 de 2"})
                EXPECT_NE(texto.find(parte), std::string::npos) << parte;
            int titulos = 0, empresas = 0;
            for (const ReportePdf::Texto& t : pdf.textos()) {
                titulos += t.texto == "Cantidad";
                empresas += t.texto == "Empresa";
            }
            EXPECT_EQ(titulos, 2);
            EXPECT_EQ(empresas, 2);
        }
    }
}

} // namespace
} // namespace kvo
