// An Insert from the start of the window to its close, on the real window, as a salesman with the
// Argentine settings enters it: header, load, one article priced and counted, the refusals,
// finalisation into the price list, the finalised Insert opened again, both reports and the close.
// Every step checks the rows it wrote. On a display other than offscreen (the picture run, see
// docs/development.md) the window is also saved as a picture after each step, named after it.
#include "VentanaInsertFixture.h"
#include "app/SessionValues.h"
#include "app/SharedObjects.h"
#include "data/Globales.h"
#include "data/SqlText.h"
#include "platform/ClsReportes.h"
#include "platform/DateTime.h"
#include "support/LocaleScope.h"
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QProcess>
#include <QStandardPaths>
#include <QToolBar>

namespace kvo::test {
namespace {

constexpr const char* kCodigo = "999001";

class FlujoInsert : public VentanaInsert {
protected:
    void SetUp() override
    {
        VentanaInsert::SetUp();
        // The fixture article: cost 80, 121 with VAT in Minorista (0001), rate 21 %.
        exec("INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, PRESENTACION, IDTIPO, IDFAMILIA, IDRUBRO, IDUNIDAD, "
             "MONEDA, COSTO, UTILIDAD, PRECIO1, EXENTO, TASAIVA, IMPUESTOS) VALUES ('999001', 'Galletitas de prueba "
             "Don Ramiro 200 g', '200 g', '2', '01', '1', 'UN', 1, 80, 25, 121, 0, 21, 0)");
        exec("INSERT INTO V_MA_PRECIOS (IDLISTA, NOMBRE, GRUPO, TIPOLISTA, IDARTICULO, DESCRIPCIONARTICULO, IDUNIDAD, "
             "MONEDA, CONIVA, COSTO, PRECIO1) VALUES ('0001', 'Minorista', NULL, 'V', '999001', 'Galletitas de prueba "
             "Don Ramiro 200 g', 'UN', 1, 1, 80, 121)");
        // Its sales: today in units 1 and 2 count; the day before and unit 3 do not.
        const std::string hoy = DateTime::now().toIsoDate();
        const std::string ayer = DateTime::now().addDays(-1).toIsoDate();
        exec("INSERT INTO V_MV_VENTASDIARIAS (IdArticulo, Fecha, UNegocio, Cantidad, Importe) VALUES "
             "('999001', '" + ayer + "', '1', 50, 0), ('999001', '" + hoy + "', '1', 3, 0), "
             "('999001', '" + hoy + "', '2', 2, 0), ('999001', '" + hoy + "', '3', 70, 0)");
        usaComando("VENTAS1", kClaveVentas1);
        fotos_ = QGuiApplication::platformName() != QLatin1String("offscreen");
    }

    // The picture of a step, in the picture run only.
    void paso(const std::string& nombre)
    {
        espera();
        if (fotos_)
            foto("insert_flujo_" + nombre + ".png");
    }
    Amount importe(const std::string& texto) { return gFunciones->TextoAMoneda(texto); }
    // A column of the stored line of a row, as a number.
    Amount guardado(int row, const std::string& campo)
    {
        return scalar("SELECT " + campo + " FROM V_MV_VOLANDA WHERE ID = " + celdas().TextMatrix(row, celdas().Cols() - 1))
            .toAmount();
    }
    Amount monto(const char* texto) { return Amount::parse(texto).value(); }
    Amount total(int fila, int unidad) { return importe(ventana_->logica().GridTotales.TextMatrix(fila, unidad)); }
    Variant precio(const std::string& campo)
    {
        return scalar("SELECT " + campo + " FROM V_MA_PRECIOS WHERE IDLISTA = '0001' AND IDARTICULO = '999001'");
    }
    // The report's PDF, named after it and the Insert; its text as pdftotext reads it when that
    // tool is at hand, else as the report drew it.
    std::string pdf(const std::string& nombre)
    {
        const std::string archivo = user_->openedDocuments().empty() ? std::string() : user_->openedDocuments().back();
        EXPECT_EQ(QFileInfo(QString::fromStdString(archivo)).fileName().toStdString(), nombre);
        EXPECT_EQ(archivo, gReportes->ultimoArchivo());
        if (fotos_) {   // beside the pictures, to be looked at with them
            const QString copia = QString::fromStdString(carpetaFotos() + "/insert_flujo_" + nombre);
            QFile::remove(copia);
            EXPECT_TRUE(QFile::copy(QString::fromStdString(archivo), copia));
        }
        const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
        if (pdftotext.isEmpty())
            return gReportes->ultimoTexto();
        QProcess p;
        p.start(pdftotext, {QString::fromStdString(archivo), QStringLiteral("-")});
        EXPECT_TRUE(p.waitForFinished(30000));
        return p.readAllStandardOutput().toStdString();
    }
    static bool tiene(const std::string& texto, const std::string& parte) { return texto.find(parte) != std::string::npos; }

    bool fotos_ = false;
};

TEST_F(FlujoInsert, FromTheEmptyWindowToTheClose)
{
    LocaleScope argentina(argentineLocale());
    const std::string hoy = DateTime::now().toDayFirst();
    const std::string hasta = DateTime::now().addDays(30).toDayFirst();

    // 1. Start: the next number, today's dates, the first list with its VAT flag; only the header works.
    frmInsert& v = abre();
    InsertWindow& w = v.logica();
    const long sesion = gIdControlAcceso;
    ASSERT_GT(sesion, 0);
    EXPECT_EQ(scalar("SELECT Usuario FROM Control_Acceso WHERE ID = " + std::to_string(sesion)).toText(), "VENTAS1");
    EXPECT_EQ(caja(campo::Numero)->text(), "00000004");
    EXPECT_EQ(caja(campo::FechaCarga)->text().toStdString(), hoy);
    EXPECT_EQ(caja(campo::VigenciaDesde)->text().toStdString(), hoy);
    EXPECT_TRUE(v.lista()->currentText().startsWith("Minorista"));
    EXPECT_EQ(v.lista()->currentIndex(), 0);
    auto* conIva = hijo<QCheckBox>("ChkConIVa");
    EXPECT_EQ(conIva->text(), "&Precios con IVA Incluido");
    EXPECT_TRUE(conIva->isChecked());
    for (int i : {campo::Numero, campo::FechaCarga, campo::VigenciaDesde, campo::VigenciaHasta, campo::Observaciones,
                  campo::UNegocio})
        EXPECT_TRUE(caja(i)->isEnabled()) << i;
    EXPECT_TRUE(v.lista()->isEnabled());
    EXPECT_FALSE(vista().isEnabled());
    EXPECT_TRUE(reserva(4).isEmpty());
    paso("01_inicio");

    // 2. Header: Enter on the number, the validity's end typed, the units from their lookup.
    caja(campo::Numero)->setFocus();
    tecla(caja(campo::Numero), Qt::Key_Return);
    EXPECT_TRUE(caja(campo::FechaCarga)->hasFocus());
    EXPECT_EQ(caja(campo::Numero)->text(), "00000004");
    caja(campo::VigenciaHasta)->setFocus();
    QTest::keyClicks(caja(campo::VigenciaHasta), QString::fromStdString(hasta));
    tecla(caja(campo::VigenciaHasta), Qt::Key_Return);
    EXPECT_TRUE(caja(campo::Observaciones)->hasFocus());
    eligeEnLista({"1", "  2"});
    QTest::mouseClick(caja(campo::UNegocio), Qt::RightButton);
    espera();
    EXPECT_EQ(caja(campo::UNegocio)->text(), "1,2");
    EXPECT_TRUE(hijo<QPushButton>("cmdFiltrar")->hasFocus());
    EXPECT_TRUE(user_->allAnswered());
    paso("02_encabezado");

    // 3. Load: the number reserved with the units row, a quantity column per unit, the header closed.
    auto* cargar = hijo<QPushButton>("cmdFiltrar");
    EXPECT_EQ(cargar->text(), "&Cargar  >>>");
    cargar->click();
    espera();
    EXPECT_EQ(scalar("SELECT TC || '|' || SUCURSAL || '|' || NUMERO || '|' || LETRA || '|' || USUARIO FROM "
                     "V_MV_CTROL_CPTE WHERE TC = 'FRIN' AND NUMERO = '00000004'")
                  .toText(),
              "FRIN|0001|00000004|X|" + propietario());
    EXPECT_NE(gIdControlAcceso, 0);
    EXPECT_EQ(propietario(), "PC01|VENTAS1|" + std::to_string(gIdControlAcceso)) << "this program's session";
    EXPECT_EQ(scalar("SELECT IdLista || '|' || UNegocio FROM V_MV_VOLANDA_UNEG WHERE IdInsert = 4").toText(), "0001|1,2");
    ASSERT_EQ(celdas().Cols(), 13);
    EXPECT_EQ(celdas().TextMatrix(0, 10), "1 - Casa central Rosario");
    EXPECT_EQ(celdas().TextMatrix(0, 11), "2 - Sucursal Funes");
    for (int i : {campo::Numero, campo::FechaCarga, campo::VigenciaDesde, campo::VigenciaHasta, campo::Observaciones,
                  campo::UNegocio})
        EXPECT_FALSE(caja(i)->isEnabled()) << i;
    EXPECT_FALSE(v.lista()->isEnabled());
    EXPECT_FALSE(cargar->isEnabled());
    EXPECT_TRUE(vista().isEnabled());
    paso("03_cargado");

    // 4. The fixture code and Enter: the row filled and priced, the whole line stored, on to the offer.
    const int r = lineaVacia();
    escribe(r, 1, kCodigo);
    EXPECT_EQ(celdas().TextMatrix(r, 2), "Galletitas de prueba Don Ramiro 200 g");
    EXPECT_EQ(celdas().TextMatrix(r, 3), "200 g");
    EXPECT_EQ(celdas().TextMatrix(r, 4), "Estrella del Plata");
    EXPECT_EQ(importe(celdas().TextMatrix(r, 5)), monto("80"));
    EXPECT_EQ(importe(celdas().TextMatrix(r, 6)), monto("121"));
    EXPECT_EQ(importe(celdas().TextMatrix(r, 7)), monto("25"));
    const std::string id = celdas().TextMatrix(r, 12);
    ASSERT_FALSE(id.empty());
    EXPECT_EQ(scalar("SELECT MAX(ID) FROM V_MV_VOLANDA").toText(), id);
    // Every column but the ID, as the line was written: texts, amounts and dates.
    auto columna = [&](const std::string& c) { return scalar("SELECT " + c + " FROM V_MV_VOLANDA WHERE ID = " + id); };
    const std::vector<std::pair<std::string, std::string>> textos = {
        {"TRIM(IdArticulo)", kCodigo}, {"DescripcionArticulo", "Galletitas de prueba Don Ramiro 200 g"},
        {"Presentacion", "200 g"}, {"Marca", "Estrella del Plata"}, {"IDInsert", "4"},
        {"COALESCE(Observaciones, 'NULL')", ""}, {"IdLista", "0001"}, {"COALESCE(Grupo, 'NULL')", "NULL"},
        {"Usuario", "VENTAS1"}};
    std::vector<std::pair<std::string, std::string>> importes = {
        {"Costo", "80"}, {"Precio", "121"}, {"MupAnterior", "25"}, {"PrecioOferta", "0"}, {"MupActual", "0"}};
    for (int i = 1; i <= 10; ++i)
        importes.emplace_back("Cantidad" + std::to_string(i), "0");
    const std::vector<std::pair<std::string, std::string>> fechas = {
        {"Fechacarga", hoy}, {"VigenciaDesde", hoy}, {"VigenciaHasta", hasta}};
    ASSERT_EQ(count("SELECT COUNT(*) FROM pragma_table_info('V_MV_VOLANDA')"), 29);
    EXPECT_EQ(textos.size() + importes.size() + fechas.size() + 1, 28u);
    EXPECT_FALSE(columna("Finalizado").toBool());
    for (const auto& [c, valor] : textos)
        EXPECT_EQ(columna(c).toText(), valor) << c;
    for (const auto& [c, valor] : importes)
        EXPECT_EQ(columna(c).toAmount(), monto(valor.c_str())) << c;
    for (const auto& [c, valor] : fechas)
        EXPECT_EQ(columna(c).toDate().toDayFirst(), valor) << c;
    EXPECT_EQ(celdas().Row(), r);
    EXPECT_EQ(celdas().Col(), 8);
    paso("04_articulo");

    // 5. The offer with a decimal comma: the current markup follows, both stored.
    escribe(r, 8, "108,90");
    EXPECT_EQ(importe(celdas().TextMatrix(r, 8)), monto("108.9"));
    EXPECT_EQ(importe(celdas().TextMatrix(r, 9)), monto("12.5"));
    EXPECT_EQ(guardado(r, "PrecioOferta"), monto("108.9"));
    EXPECT_EQ(guardado(r, "MupActual"), monto("12.5"));
    paso("05_oferta");

    // 6. Quantities per unit: the totals and the profit of each unit.
    escribe(r, 10, "10");
    escribe(r, 11, "5");
    EXPECT_EQ(guardado(r, "Cantidad1"), monto("10"));
    EXPECT_EQ(guardado(r, "Cantidad2"), monto("5"));
    EXPECT_EQ(w.GridTotales.TextMatrix(1, 0), "TOTALES");
    EXPECT_EQ(w.GridTotales.TextMatrix(2, 0), "RENTABILIDAD");
    EXPECT_EQ(total(1, 1), monto("1089"));
    EXPECT_EQ(total(1, 2), monto("544.5"));
    // The margin is of the offer without VAT (90) over the cost (80).
    EXPECT_EQ(total(2, 1), monto("100"));
    EXPECT_EQ(total(2, 2), monto("50"));
    paso("06_cantidades");

    // 7. Refusals: the same code on another row, an unknown code, a negative quantity.
    const int otra = lineaVacia();
    ASSERT_NE(otra, r);
    const long lineas = filas("V_MV_VOLANDA", 4);
    user_->expectMessage("Articulo duplicado en la carga");
    escribe(otra, 1, kCodigo);
    tecla(&editor(), Qt::Key_Escape);
    user_->expectMessage("Articulo inexistente");
    escribe(lineaVacia(), 1, "999999");
    tecla(&editor(), Qt::Key_Escape);
    user_->expectMessage("La cantidad no puede ser menor a 0.");
    escribe(r, 10, "-1");
    EXPECT_TRUE(editor().isVisible());
    paso("07_rechazos");
    tecla(&editor(), Qt::Key_Escape);
    EXPECT_TRUE(user_->allAnswered());
    EXPECT_EQ(filas("V_MV_VOLANDA", 4), lineas);
    EXPECT_EQ(guardado(r, "Cantidad1"), monto("10"));

    // 8. Finalisation: the offer in the list with its validity and Insert, every line closed.
    auto* finalizar = hijo<QCheckBox>("ChkFinalizar");
    user_->expectMessage("¿Está seguro que desea Finalizar El Insert: 00000004 ?", mb::Yes);
    user_->expectMessage("Insert Finalizado Correctamente.");
    QTest::mouseClick(finalizar, Qt::LeftButton, {}, QPoint(8, finalizar->height() / 2));
    espera();
    EXPECT_TRUE(user_->allAnswered());
    EXPECT_EQ(precio("PRECIO5").toAmount(), monto("108.9"));
    EXPECT_EQ(precio("FHOFERTADESDE").toDate().toDayFirst(), hoy);
    EXPECT_EQ(precio("FHOFERTAHASTA").toDate().toDayFirst(), hasta);
    EXPECT_EQ(precio("IDINSERT").toInt(), 4);
    EXPECT_EQ(precio("DESDETRIGGER").toInt(), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM V_MV_VOLANDA WHERE IDInsert = 4 AND Finalizado = 0"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM V_MV_VOLANDA WHERE IDInsert = 4 AND Finalizado = 1"), 1);
    EXPECT_TRUE(finalizar->isChecked());
    EXPECT_TRUE(hijo<QLabel>("lblFinalizada")->isVisible());
    paso("08_finalizado");

    // The salesman sees the offer as the list price of a new Insert while the validity runs.
    pulsa("NUEVO");
    espera();
    EXPECT_EQ(caja(campo::Numero)->text(), "00000005");
    cargaNueva();
    const int nueva = lineaVacia();
    escribe(nueva, 1, kCodigo);
    EXPECT_EQ(importe(celdas().TextMatrix(nueva, 6)), monto("108.9"));
    EXPECT_EQ(guardado(nueva, "Precio"), monto("108.9"));
    paso("08_precio_en_lista");
    user_->expectMessage("¿Realmente desea abandonar la carga de datos?", mb::Yes);
    pulsa("CANCELAR");
    espera();

    // 9. The finalised Insert opened again by its number is read-only.
    tecleaNumero("4");
    EXPECT_EQ(caja(campo::Numero)->text(), "00000004");
    ASSERT_TRUE(hijo<QLabel>("lblFinalizada")->isVisible());
    const int fila = filaDe(kCodigo);
    ASSERT_GT(fila, 0);
    const std::string finalizado = "El Insert: 00000004 Ya esta finalizado\r\nNO puede modificar";
    clic(fila, 8);
    user_->expectMessage(finalizado);
    QTest::keyClick(&vista(), '7');
    espera();
    EXPECT_FALSE(editor().isVisible());
    clic(fila, 10);
    user_->expectMessage(finalizado);
    tecla(&vista(), Qt::Key_Delete);
    user_->expectMessage(finalizado);
    hijo<QPushButton>("cmdCompletar")->click();
    espera();
    EXPECT_EQ(filas("V_MV_VOLANDA", 4), 1);
    EXPECT_EQ(guardado(fila, "PrecioOferta"), monto("108.9"));
    EXPECT_EQ(guardado(fila, "Cantidad1"), monto("10"));
    user_->expectMessage("El Insert: 00000004 Ya esta finalizado\r\nNO puede modificar");
    QTest::mouseClick(finalizar, Qt::LeftButton, {}, QPoint(8, finalizar->height() / 2));
    espera();
    EXPECT_TRUE(finalizar->isChecked());
    user_->expectMessage("No puede eliminar un Insert finalizado!!!");
    pulsa("BORRAR");
    espera();
    EXPECT_TRUE(user_->allAnswered());
    EXPECT_EQ(filas("V_MV_VOLANDA", 4), 1);
    paso("09_solo_lectura");

    // 10. Both reports as PDF: the document of the Insert and its sales in the validity and units.
    pulsa("REPORTE");
    espera();
    const std::string documento = pdf("RP_Insert_4.pdf");
    for (const char* parte : {"Distribuidora Paraná S.A.", "Rosario", "00000004", "Galletitas de prueba Don Ramiro 200 g",
                              "TOTALES", "RENTABILIDAD", "Finalizado"})
        EXPECT_TRUE(tiene(documento, parte)) << parte << "\n" << documento;
    EXPECT_TRUE(tiene(documento, hoy + " al " + hasta)) << documento;
    EXPECT_TRUE(tiene(documento, w.GridTotales.TextMatrix(1, 1))) << documento;
    EXPECT_TRUE(tiene(documento, w.GridTotales.TextMatrix(2, 2))) << documento;
    // The window's own toolbar (the grid has one of the same name).
    QWidget* rentabilidad = nullptr;
    for (QToolBar* barra : ventana_->findChildren<QToolBar*>())
        for (QAction* a : barra->actions())
            if (a->text() == "Rentabilidad")
                rentabilidad = barra->widgetForAction(a);
    ASSERT_NE(rentabilidad, nullptr);
    QTest::mouseClick(rentabilidad, Qt::LeftButton);
    espera();
    const std::string ventas = pdf("RP_InsertRentabilidad_4.pdf");
    EXPECT_TRUE(tiene(ventas, "Galletitas de prueba Don Ramiro 200 g")) << ventas;
    EXPECT_TRUE(tiene(ventas, "Distribuidora Paraná S.A.")) << ventas;
    EXPECT_TRUE(tiene(ventas, hoy + " al " + hasta)) << ventas;
    // Today's 3 in unit 1 and 2 in unit 2 count; yesterday's 50 and unit 3's 70 do not.
    EXPECT_TRUE(tiene(ventas, regional("544.50"))) << ventas;                // 5 at 108.90
    EXPECT_FALSE(tiene(ventas, regional("50.00\n5445.00"))) << ventas;
    EXPECT_FALSE(tiene(ventas, regional("55.00"))) << ventas;
    EXPECT_FALSE(tiene(ventas, regional("70.00"))) << ventas;
    EXPECT_EQ(user_->openedDocuments().size(), 2u);
    paso("10_reportes");

    // 11. CERRAR: the reservations released and the session closed.
    pulsa("CERRAR");
    EXPECT_TRUE(QTest::qWaitFor([&] { return !v.isVisible(); }));
    EXPECT_TRUE(reserva(4).isNull());
    EXPECT_TRUE(reserva(5).isNull());
    EXPECT_FALSE(scalar("SELECT EGRESO FROM Control_Acceso WHERE ID = " + std::to_string(sesion)).isNull());
    EXPECT_FALSE(gDB.exists());
}

} // namespace
} // namespace kvo::test
