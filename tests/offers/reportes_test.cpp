// The Insert's two reports: the formulas the window builds, and the PDFs the report service draws
// from them on a copy of the demo database (read back through what the renderer drew).
#include "ArticulosFixture.h"
#include "GuardasFinalizada.h"
#include "app/SessionValues.h"
#include "app/SharedObjects.h"
#include "offers/FormulasReporte.h"
#include "platform/ClsReportes.h"
#include "platform/DateTime.h"
#include "support/LocaleScope.h"
#include <QFile>
#include <QFileInfo>

namespace kvo::test {
namespace {

class Reportes : public ArticulosFixture {
protected:
    void SetUp() override
    {
        ArticulosFixture::SetUp();
        arranca();
    }
    std::string reporte(const std::string& comando = "REPORTE")
    {
        std::string c = comando;
        w_->Vorbex1_click(c);
        return gReportes->ultimoTexto();
    }
    // The opened PDF: named after the report and the Insert, a real PDF file.
    void esPdf(const std::string& nombre)
    {
        ASSERT_FALSE(user_->openedDocuments().empty());
        const std::string archivo = user_->openedDocuments().back();
        EXPECT_EQ(QFileInfo(QString::fromStdString(archivo)).fileName().toStdString(), nombre);
        QFile f(QString::fromStdString(archivo));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_TRUE(f.read(5) == "%PDF-");
    }
    static bool tiene(const std::string& texto, const std::string& parte)
    {
        return texto.find(parte) != std::string::npos;
    }
};

TEST_F(Reportes, FormulasAreBuiltAsTheReportsExpectThem)
{
    EXPECT_EQ(seleccionInsert(45), "{V_MV_VOLANDA.IDINSERT} =45");
    EXPECT_EQ(seleccionInsert(0), "{V_MV_VOLANDA.IDINSERT} =0");
    EXPECT_EQ(seleccionRentabilidad(45, "Date(2026,12,15)", "Date(2026,12,31)", "13,2"),
              "{V_MV_VOLANDA.IDINSERT} =45 AND {VT_RANKINGCONSUMO.FECHA}>=Date(2026,12,15) AND "
              "{VT_RANKINGCONSUMO.FECHA}<=Date(2026,12,31) AND {VT_RANKINGCONSUMO.UNEGOCIO} IN '13,2'");
    const FormulasEmpresa demo = leeFormulasEmpresa();
    EXPECT_EQ(demo.nombre, "NombreEmpresa = 'Distribuidora Paraná S.A.'");
    EXPECT_EQ(demo.direccion, "Direccion = 'Av. Pellegrini 1450 2'");
    EXPECT_EQ(demo.localidad, "Localidad = 'Rosario'");

    exec("DELETE FROM TA_CONFIGURACION WHERE CLAVE IN ('CALLE', 'NUMERO', 'PISO')");
    exec("UPDATE TA_CONFIGURACION SET VALOR = 'O''Brien y Cía.' WHERE CLAVE = 'NOMBRE'");
    const FormulasEmpresa f = leeFormulasEmpresa();
    EXPECT_EQ(f.direccion, "Direccion = '     '");
    EXPECT_EQ(f.nombre, "NombreEmpresa = 'O''Brien y Cía.'");
    EXPECT_EQ(seleccionRentabilidad(1, "D1", "D2", "O'B"),
              "{V_MV_VOLANDA.IDINSERT} =1 AND {VT_RANKINGCONSUMO.FECHA}>=D1 AND {VT_RANKINGCONSUMO.FECHA}<=D2 AND "
              "{VT_RANKINGCONSUMO.UNEGOCIO} IN 'O''B'");
    // The apostrophe reaches the page as typed.
    abre("00000002");
    EXPECT_TRUE(tiene(reporte(), "O'Brien y Cía."));
}

TEST_F(Reportes, TheInsertDocumentHoldsTheHeaderTheLinesAndTheWindowsTotals)
{
    abre("00000002");
    const std::string texto = reporte();
    esPdf("RP_Insert_2.pdf");
    for (const char* parte : {"Distribuidora Paraná S.A.", "Av. Pellegrini 1450 2", "Rosario", "00000002", "15/12/2026 al 31/12/2026",
                              "0001", "No finalizado", "Ofertas de fin de año", "Aceite de girasol Campo Sur 1,5 L",
                              "Aceite de oliva extra virgen Estrella del Plata 500 ml", "Cant. 1", "Cant. 2", "TOTALES",
                              "RENTABILIDAD", "Página 1 de 1"})
        EXPECT_TRUE(tiene(texto, parte)) << parte;
    // The totals are the window's, each under its unit's column, in the same order.
    const std::string totales = "TOTALES\n" + w_->GridTotales.TextMatrix(1, 1) + "\n" + w_->GridTotales.TextMatrix(1, 2)
                                + "\nRENTABILIDAD sin IVA\n" + w_->GridTotales.TextMatrix(2, 1) + "\n"
                                + w_->GridTotales.TextMatrix(2, 2) + "\n";
    EXPECT_EQ(w_->GridTotales.TextMatrix(1, 1), regional("442945.80"));
    EXPECT_TRUE(tiene(texto, totales)) << texto;
    // The connection text holds the password: it reaches neither the page nor the file.
    const std::string clave = gConexionReportes.substr(gConexionReportes.find("PWD=") + 4);
    ASSERT_FALSE(clave.empty());
    EXPECT_FALSE(tiene(texto, clave));
    QFile f(QString::fromStdString(gReportes->ultimoArchivo()));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_FALSE(f.readAll().contains(QByteArray::fromStdString(clave)));
}

// Texts kept with blanks around them (fixed-width columns of other engines) are printed without them.
TEST_F(Reportes, TheLinesTextsArePrintedWithoutTheirSurroundingBlanks)
{
    exec("UPDATE V_MV_VOLANDA SET DescripcionArticulo = '  ' || DescripcionArticulo || '   ', IdArticulo = IdArticulo "
         "|| '  ' WHERE IDInsert = 2");
    abre("00000002");
    const std::string texto = reporte();
    EXPECT_TRUE(tiene(texto, "\nAceite de girasol Campo Sur 1,5 L\n")) << texto;
    EXPECT_FALSE(tiene(texto, "  \n")) << texto;
}

// A line waiting for the day's quotation (cost, list price and previous markup stored empty) shows
// them so, never as 0; the margin leaves it out, as the window's does, and the report says so.
TEST_F(Reportes, ALineWaitingForItsQuotationShowsItAndIsLeftOutOfTheMarginAsInTheWindow)
{
    exec("INSERT INTO V_MV_VOLANDA (IdArticulo, DescripcionArticulo, Costo, Precio, MupAnterior, PrecioOferta, MupActual, "
         "Cantidad1, Cantidad2, IDInsert, Fechacarga, VigenciaDesde, VigenciaHasta, IdLista, Finalizado, Usuario) SELECT "
         "'900001', 'Aceite de oliva importado', NULL, NULL, NULL, 12000, NULL, 2, 0, 2, Fechacarga, VigenciaDesde, "
         "VigenciaHasta, IdLista, 0, 'ADMIN' FROM V_MV_VOLANDA WHERE IDInsert = 2 LIMIT 1");
    // No quotation today: opening the Insert cannot complete the line.
    const std::string hoy = DateTime::now().datePart().toDayFirst();
    const std::string manana = DateTime::now().datePart().addDays(1).toDayFirst();
    exec("DELETE FROM TA_COTIZACION WHERE FECHA_HORA >= '" + hoy + "' AND FECHA_HORA < '" + manana + "'");
    abre("00000002");
    w_->Actualizartotales();
    const std::string texto = reporte();
    EXPECT_TRUE(tiene(texto, "900001\nAceite de oliva importado\nsin cotiz.\nsin cotiz.\nsin cotiz.\n"
                                 + regional("12000.00") + "\nsin cotiz.\n" + regional("2.00\n0.00\n")))
        << texto;
    const std::string totales = "TOTALES\n" + w_->GridTotales.TextMatrix(1, 1) + "\n" + w_->GridTotales.TextMatrix(1, 2)
                                + "\nRENTABILIDAD sin IVA\n" + w_->GridTotales.TextMatrix(2, 1) + "\n"
                                + w_->GridTotales.TextMatrix(2, 2) + "\n";
    EXPECT_EQ(w_->GridTotales.TextMatrix(1, 1), regional("466945.80")) << "the offer counts in the total";
    EXPECT_TRUE(tiene(texto, totales)) << texto;
    EXPECT_TRUE(tiene(texto, "Fuera de la RENTABILIDAD, sin costo hasta que se cargue la cotización del día:\n900001"))
        << texto;
    // A quantity stored before the limits (a code typed into it) takes the sums past an amount's
    // range: report and window say so rather than show a clipped figure.
    exec("UPDATE V_MV_VOLANDA SET Cantidad1 = 7790001234567 WHERE IDInsert = 2 AND IdArticulo = '900001'");
    w_->Actualizartotales();
    EXPECT_EQ(w_->GridTotales.TextMatrix(1, 1), "Excede el máximo");
    EXPECT_TRUE(tiene(reporte(), "TOTALES\nExcede el máximo\n" + w_->GridTotales.TextMatrix(1, 2) + "\n"));
}

TEST_F(Reportes, AnEmptyNumberBoxPrintsInsertZeroAndAFailureGoesToTheErrorDialog)
{
    w_->txtFields[campo::Numero].Text = "";
    EXPECT_TRUE(tiene(reporte(), "no hay líneas"));
    esPdf("RP_Insert_0.pdf");

    // A selection the service cannot read is refused, whatever the layout.
    std::string nombre = "RP_Insert", seleccion = "{V_MV_VOLANDA.IDINSERT} =2 OR 1=1", conexion, a, b, c;
    std::vector<std::string> arreglo(2);
    Variant f1, f2, f3;
    std::optional<Variant> o1, o2;
    EXPECT_THROW(gReportes->ImprimeReporte(nombre, arreglo, seleccion, conexion, f1, f2, f3, o1, o2, a, b, c),
                 std::runtime_error);
    nombre = "RP_Otro";
    seleccion = "{V_MV_VOLANDA.IDINSERT} =2";
    EXPECT_THROW(gReportes->ImprimeReporte(nombre, arreglo, seleccion, conexion, f1, f2, f3, o1, o2, a, b, c),
                 std::runtime_error);
}

class Rentabilidad : public Reportes {
protected:
    // Insert 9: one article valid 10/12/2026 to 20/12/2026, with sales in and around it.
    void SetUp() override
    {
        Reportes::SetUp();
        exec("INSERT INTO V_MV_VOLANDA_UNEG (IdInsert, IdLista, UNegocio) VALUES (9, '0001', '13,2')");
        exec("INSERT INTO V_MV_VOLANDA (IdArticulo, DescripcionArticulo, Costo, Precio, PrecioOferta, IDInsert, "
             "Fechacarga, VigenciaDesde, VigenciaHasta, IdLista, Finalizado, Usuario) VALUES ('100004', "
             "'Articulo de prueba', 80, 121, 100, 9, '2026-12-01', '2026-12-10', '2026-12-20', '0001', 1, 'ADMIN')");
        exec("INSERT INTO V_MV_VENTASDIARIAS (IdArticulo, Fecha, UNegocio, Cantidad, Importe) VALUES "
             "('100004', '2026-12-09', '2', 1000, 0), ('100004', '2026-12-10', '2', 3, 0), "
             "('100004', '2026-12-15', '1', 500, 0), ('100004', '2026-12-15', '13', 4, 0), "
             "('100004', '2026-12-20', '2', 5, 0), ('100004', '2026-12-21', '13', 2000, 0)");
    }
};

TEST_F(Rentabilidad, CountsOnlyTheSalesInsideTheValidityAndInTheListedUnits)
{
    abre("00000009");
    ASSERT_EQ(w_->caja("UNegocio").Text, "13,2");
    w_->Toolbar1_ButtonClick("rentabilidad");
    esPdf("RP_InsertRentabilidad_9.pdf");
    const std::string texto = gReportes->ultimoTexto();
    // Quantity, amount at the offer (100), cost (80) and margin of the offer without its 21 % VAT
    // (82.6446, Minorista includes it), as drawn one after another.
    EXPECT_TRUE(tiene(texto, "Margen sin IVA")) << texto;
    const std::string cuatro = regional("4.00\n400.00\n320.00\n10.58\n");     // 330.5784 - 320
    const std::string ocho = regional("8.00\n800.00\n640.00\n21.16\n");       // 661.1568 - 640
    const std::string doce = regional("12.00\n1200.00\n960.00\n31.74\n");    // 991.7352 - 960
    // Unit 13: 4; unit 2: both ends of the validity (3 + 5); unit 1's sales are not unit 13's.
    EXPECT_TRUE(tiene(texto, "100004\nArticulo de prueba\n13\n" + cuatro + "2\n" + ocho)) << texto;
    EXPECT_TRUE(tiene(texto, "Total del artículo\n" + doce)) << texto;
    EXPECT_TRUE(tiene(texto, "13\n" + cuatro + "2\n" + ocho + "TOTAL\n" + doce)) << texto;
    EXPECT_FALSE(tiene(texto, regional("500.00")));
    EXPECT_FALSE(tiene(texto, regional("1000.00")));
    EXPECT_TRUE(tiene(texto, "10/12/2026 al 20/12/2026"));
    EXPECT_TRUE(tiene(texto, "Unidades de negocio:\n13,2"));
}

// A finalised line whose cost waited for the day's quotation: its sales count in quantity and amount, its cost
// and margin show so and do not add up, and the report names it.
TEST_F(Rentabilidad, ALineWithoutItsCostShowsItAndItsMarginIsNotAdded)
{
    exec("INSERT INTO V_MV_VOLANDA_UNEG (IdInsert, IdLista, UNegocio) VALUES (10, '0001', '13,2')");
    exec("INSERT INTO V_MV_VOLANDA (IdArticulo, DescripcionArticulo, Costo, Precio, PrecioOferta, IDInsert, "
         "Fechacarga, VigenciaDesde, VigenciaHasta, IdLista, Finalizado, Usuario) VALUES ('100004', "
         "'Articulo de prueba', NULL, 121, 100, 10, '2026-12-01', '2026-12-10', '2026-12-20', '0001', 1, 'ADMIN')");
    abre("00000010");
    w_->Toolbar1_ButtonClick("rentabilidad");
    const std::string texto = gReportes->ultimoTexto();
    EXPECT_TRUE(tiene(texto, "13\n" + regional("4.00\n400.00\n") + "sin cotiz.\nsin cotiz.\n")) << texto;
    EXPECT_TRUE(tiene(texto, "Total del artículo\n" + regional("12.00\n1200.00\n") + "sin cotiz.\nsin cotiz.\n"))
        << texto;
    EXPECT_TRUE(tiene(texto, "TOTAL\n" + regional("12.00\n1200.00\n0.00\n0.00\n"))) << texto;
    EXPECT_TRUE(tiene(texto, "Su costo y su margen no suman, sin costo hasta que se cargue la cotización del día:\n100004"))
        << texto;
}

TEST_F(Rentabilidad, WithoutUnitsOrDatesTheUserIsToldAndNoReportIsMade)
{
    abre("00000009");
    w_->caja("UNegocio").Text = "   ";
    user_->expectMessage("Para poder usar este reporte debe estar informado el campo Unidad de Negocio\r\nEstá vacío");
    w_->Toolbar1_ButtonClick("Rentabilidad");
    w_->caja("UNegocio").Text = "13,2";
    w_->caja("VigenciaHasta").Text = "32/12/2026";
    user_->expectMessage("la vigencia del Insert debe tener sus dos fechas");
    w_->Toolbar1_ButtonClick("Rentabilidad");
    w_->Toolbar1_ButtonClick("Otro");
    EXPECT_TRUE(user_->openedDocuments().empty());
    EXPECT_TRUE(user_->allAnswered());
}

// A line without an offer published none: its sales are no part of the offer's amount or margin, its
// row says so and the report names it apart.
TEST_F(Rentabilidad, ALineWithoutAnOfferIsLeftOutOfTheOffersTotals)
{
    for (const char* oferta : {"0", "NULL"}) {
        SCOPED_TRACE(oferta);
        // The finalised Insert's line as another finalisation left it: only a fixture writes one.
        test::sinGuardasDeFinalizada([&](const std::string& s) { exec(s); },
                                     [&](const std::string& s) { return todasLasFilas(s); }, [&] {
            exec("DELETE FROM V_MV_VOLANDA WHERE IDInsert = 9 AND IdArticulo = '100005'");
            exec(std::string("INSERT INTO V_MV_VOLANDA (IdArticulo, DescripcionArticulo, Costo, Precio, PrecioOferta, "
                             "IDInsert, Fechacarga, VigenciaDesde, VigenciaHasta, IdLista, Finalizado, Usuario) VALUES "
                             "('100005', 'Sin oferta de prueba', 50, 70, ")
                 + oferta + ", 9, '2026-12-01', '2026-12-10', '2026-12-20', '0001', 1, 'ADMIN')");
        });
        exec("INSERT OR REPLACE INTO V_MV_VENTASDIARIAS (IdArticulo, Fecha, UNegocio, Cantidad, Importe) VALUES "
             "('100005', '2026-12-15', '13', 7, 0)");
        abre("00000009");
        w_->Toolbar1_ButtonClick("rentabilidad");
        const std::string texto = gReportes->ultimoTexto();
        EXPECT_TRUE(tiene(texto, "100005\nSin oferta de prueba\nSin oferta\n")) << texto;
        const std::string doce = regional("12.00\n1200.00\n960.00\n31.74\n");
        EXPECT_TRUE(tiene(texto, "13\n" + regional("4.00\n400.00\n320.00\n10.58\n") + "2\n")) << texto;
        EXPECT_TRUE(tiene(texto, "TOTAL\n" + doce)) << texto;
        EXPECT_TRUE(tiene(texto, "Sin oferta publicada, fuera de los totales:\n100005")) << texto;
    }
}

} // namespace
} // namespace kvo::test
