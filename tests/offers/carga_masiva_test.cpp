// Bulk adding of articles on a copy of the demo database: "[F6] Con Filtros" through the scripted
// filters dialog, "Otro Insert" through the scripted lookup, the guard off the last page and the
// cancel question.
#include "GuardasFinalizada.h"
#include "ArticulosFixture.h"
#include "app/SharedObjects.h"
#include "dbgrid/KvoDbGrid.h"
#include "offers/FrmFiltrosCarga.h"
#include "offers/frmInsert.h"
#include "platform/DateTime.h"
#include "support/SentenciasVistas.h"
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <map>
#include <optional>
#include <set>

namespace kvo::test {
namespace {

constexpr int kF6 = 117;

// Plays the user, and the progress window reports one cancel request after `textos` texts.
class CancelaProgreso : public ScriptedUi {
public:
    explicit CancelaProgreso(long textos) : restantes_(textos) {}
    std::unique_ptr<ProgressWindow> progress(const std::string&) override
    {
        return std::make_unique<Ventana>(restantes_);
    }

private:
    class Ventana : public ProgressWindow {
    public:
        explicit Ventana(long& restantes) : restantes_(restantes) {}
        void setText(const std::string&) override
        {
            if (--restantes_ == 0)
                pedido_ = true;
        }
        void setRange(long) override {}
        void setValue(long) override {}
        bool cancelled() override { return pedido_; }
        void close() override {}

    private:
        long& restantes_;
        bool pedido_ = false;   // a click on Cancel stays until the window closes
    };
    long restantes_;
};

// Plays the user and keeps every text the progress windows showed.
class AnotaProgreso : public ScriptedUi {
public:
    std::vector<std::string> textos;
    std::unique_ptr<ProgressWindow> progress(const std::string&) override { return std::make_unique<Ventana>(textos); }

private:
    class Ventana : public ProgressWindow {
    public:
        explicit Ventana(std::vector<std::string>& textos) : textos_(textos) {}
        void setText(const std::string& t) override { textos_.push_back(t); }
        void setRange(long) override {}
        void setValue(long) override {}
        bool cancelled() override { return false; }
        void close() override {}

    private:
        std::vector<std::string>& textos_;
    };
};

class CargaMasiva : public ArticulosFixture {
protected:
    // The codes a statement returns, in order.
    std::vector<std::string> codigos(const std::string& sql)
    {
        std::vector<std::string> out;
        for (const std::vector<Variant>& fila : todasLasFilas(sql))
            out.push_back(sqltext::trim(fila.at(0).toText()));
        return out;
    }
    std::multiset<std::string> lineas(int64_t insert)
    {
        const auto c = codigos("SELECT IdArticulo FROM V_MV_VOLANDA WHERE IDInsert = " + std::to_string(insert));
        return {c.begin(), c.end()};
    }
    // The codes on the grid's page, each line once.
    std::multiset<std::string> enGrilla()
    {
        std::multiset<std::string> out;
        for (int r = 1; r < g().Rows(); ++r)
            out.insert(sqltext::trim(g().TextMatrix(r, 1)));
        return out;
    }
    // The next filters dialog: the user fills the boxes and accepts.
    void filtros(const std::string& familias, const std::string& marcas)
    {
        user_->expectModal("FrmFiltrosCarga", [this, familias, marcas](ModalDialog& d) {
            auto& f = dynamic_cast<FrmFiltrosCarga&>(d);
            EXPECT_TRUE((ventana_ ? ventana_ : w_.get())->ocupada()) << "the run holds the window";
            EXPECT_TRUE(f.SinComodato);
            f.caja("Familias").Text = familias;
            f.caja("Marcas").Text = marcas;
            f.CmdAceptar_Click();
        });
    }
    std::string agregados(size_t n) { return "Se agregaron satisfactoriamente " + std::to_string(n) + " Items"; }
    // Insert 2 opened afresh and 900001, the article kept in dollars (family 0101, a brand with
    // "90"), bulk added to it; its row. `cotizaciones` counts the quotation reads of the run.
    int agregaDolarizado(int* cotizaciones = nullptr)
    {
        arranca();
        abre("2");
        filtros("0101", "90");
        user_->expectMessage(agregados(1));
        std::optional<test::SentenciasVistas> vistas;
        if (cotizaciones)
            vistas.emplace([cotizaciones](const std::string& sql) {
                *cotizaciones += sqltext::containsNoCase(sql, "from ta_cotizacion");
            });
        w_->CmdOpcion_Click(0);
        return fila("900001");
    }

    InsertWindow* ventana_ = nullptr;   // the logic of a Qt window under test
};

TEST_F(CargaMasiva, F6AddsThePricedArticlesOfTheFiltersNotYetInTheInsert)
{
    arranca();
    abre("2");
    const auto antes = lineas(2);
    // Priced in the retail list, not lent out, not yet in Insert 2.
    const auto esperados = codigos(
        "SELECT A.IDARTICULO FROM V_MA_ARTICULOS A WHERE A.IDFAMILIA IN ('0101','0102') AND A.IDTIPO IN ('1','2','3') "
        "AND A.ENCOMODATO = 0 AND EXISTS (SELECT 1 FROM V_MA_PRECIOS P WHERE P.IDLISTA = '0001' AND P.IDARTICULO = "
        "A.IDARTICULO AND P.PRECIO1 > 0) AND NOT EXISTS (SELECT 1 FROM V_MV_VOLANDA V WHERE V.IDInsert = 2 AND "
        "TRIM(V.IdArticulo) = A.IDARTICULO)");
    ASSERT_GE(esperados.size(), 10u);

    filtros("0101, 0102", "1,2,3");
    user_->expectMessage(agregados(esperados.size()));
    int f6 = kF6;
    // The grid shown again at the end counts the Insert's lines once and reads its page once.
    int cuentas = 0, paginas = 0;
    {
        test::SentenciasVistas vistas([&](const std::string& sql) {
            cuentas += sql.starts_with("SELECT COUNT(*) FROM V_MV_Volanda WHERE IDInsert=2");
            paginas += sql.starts_with("SELECT  [IdArticulo], [DescripcionArticulo]");
        });
        w_->Form_KeyDown(f6, 0);
    }
    EXPECT_EQ(cuentas, 1);
    EXPECT_EQ(paginas, 1);

    EXPECT_FALSE(w_->ocupada());
    EXPECT_FALSE(w_->frmFiltrosCarga) << "an accepted dialog is released";
    std::multiset<std::string> despues = antes;
    despues.insert(esperados.begin(), esperados.end());
    EXPECT_EQ(lineas(2), despues);
    for (const char* fuera : {"100801", "100802", "100010"})   // no price, a zero price, lent out
        EXPECT_EQ(lineas(2).count(fuera), 0u) << fuera;
    // The reload shows every line once, each with its own stored ID.
    EXPECT_EQ(enGrilla(), despues);
    for (int r = 1; r < g().Rows(); ++r)
        EXPECT_EQ(sqltext::trim(columna("IdArticulo", id(r)).toText()), sqltext::trim(g().TextMatrix(r, 1))) << r;
    // A line as the typed code would have made it: list price, cost and previous markup.
    const int r = fila("100015");
    ASSERT_GT(r, 0);
    EXPECT_EQ(columna("Precio", id(r)).toAmount(), Amount::parse("1470.14").value());
    EXPECT_EQ(columna("DescripcionArticulo", id(r)).toText(), "Arroz largo fino Los Algarrobos 1 kg");
    // Its presentation and brand are the article's, each in its own column.
    const std::string presentacion =
        scalar("SELECT PRESENTACION FROM V_MA_ARTICULOS WHERE IDARTICULO = '100015'").toText();
    const std::string marca = scalar("SELECT T.DESCRIPCION FROM V_MA_ARTICULOS A JOIN V_TA_TIPOARTICULO T ON "
                                     "T.IDTIPO = A.IDTIPO WHERE A.IDARTICULO = '100015'")
                                  .toText();
    ASSERT_NE(presentacion, marca);
    EXPECT_EQ(columna("Presentacion", id(r)).toText(), presentacion);
    EXPECT_EQ(columna("Marca", id(r)).toText(), marca);
    EXPECT_GT(columna("MupAnterior", id(r)).toAmount(), Amount());
    EXPECT_EQ(columna("PrecioOferta", id(r)).toAmount(), Amount());

    // Again: every article is there already, and the message says so of each, and which have no price.
    filtros("0101,0102", "1,2,3");
    user_->expectMessage("No se han agregado Items\r\nNo se agregaron, por no tener precio en la lista: 100801, 100802"
                         "\r\nNo se agregaron, por estar ya en el Insert: 100001, 100002, ");
    w_->CmdOpcion_Click(0);
    EXPECT_EQ(lineas(2), despues);

    // A typed code can only ever be a code.
    const auto articulos = count("SELECT COUNT(*) FROM V_MA_ARTICULOS");
    filtros("", "x') OR 1=1 --");
    user_->expectMessage("No existen Items, con los criterios seleccionados");
    w_->CmdOpcion_Click(0);
    EXPECT_EQ(lineas(2), despues);
    EXPECT_EQ(count("SELECT COUNT(*) FROM V_MA_ARTICULOS"), articulos);
}

// On a group each article takes the price of the first of its lists that prices it, as a typed code.
TEST_F(CargaMasiva, OnAGroupEachArticleTakesThePriceOfTheFirstListThatPricesIt)
{
    arranca();
    w_->seleccionaLista(static_cast<int>(w_->dpdLista.items.size()) - 1);   // SUCURSALES: 0004, 0005
    ASSERT_NE(w_->dpdLista.Text().find("||||"), std::string::npos);
    nuevoInsert();
    filtros("0101", "");
    user_->expectMessage("Se agregaron satisfactoriamente");
    w_->CmdOpcion_Click(0);
    const int r = fila("100003");
    ASSERT_GT(r, 0);
    EXPECT_EQ(columna("Precio", id(r)).toAmount(), Amount::parse("1941.28").value());   // list 0004's
}

// 9.92 dollars in the list, 6.40 of cost; in pesos rounded to the article decimals (two) as every
// other price, whatever decimals the quotation brings.
TEST_F(CargaMasiva, AnArticleKeptInDollarsComesWithItsCostInPesosAsItsPrice)
{
    struct Caso {
        const char* cotizacion;
        const char* precio;
        const char* costo;
        const char* markup;
    };
    for (const Caso& c : {Caso{"1250", "12400", "8000", "28.0991"}, Caso{"1205.805", "11961.59", "7717.15", "28.0992"}}) {
        SCOPED_TRACE(c.cotizacion);
        // Today's latest quotation holds.
        exec("INSERT INTO TA_COTIZACION (FECHA_HORA, MONEDA2) VALUES ('" + DateTime::now().toIsoDate() + " 23:59:59', "
             + c.cotizacion + ")");
        int cotizaciones = 0;
        const int r = agregaDolarizado(&cotizaciones);
        EXPECT_EQ(cotizaciones, 1) << "the price and the cost are converted at one reading of the quotation";
        ASSERT_GT(r, 0);
        EXPECT_EQ(columna("Precio", id(r)).toAmount(), Amount::parse(c.precio).value());
        EXPECT_EQ(columna("Costo", id(r)).toAmount(), Amount::parse(c.costo).value());
        EXPECT_EQ(columna("MupAnterior", id(r)).toAmount(), Amount::parse(c.markup).value());
        exec("DELETE FROM V_MV_VOLANDA WHERE IDInsert = 2 AND IDARTICULO = '900001'");
        exec("DELETE FROM TA_COTIZACION WHERE FECHA_HORA = '" + DateTime::now().toIsoDate() + " 23:59:59'");
    }
}

// 900001 priced in pesos in Minorista but costed in dollars, on a day without the dollar's
// quotation: it comes with its price, and its cost and previous markup wait for the quotation
// (stored empty, never 0, and said on the status line) as when its code is typed.
TEST_F(CargaMasiva, AnArticleCostedInDollarsWithoutTheDaysQuotationComesWithoutACost)
{
    const std::string hoy = DateTime::now().datePart().toDayFirst();
    const std::string manana = DateTime::now().datePart().addDays(1).toDayFirst();
    exec("DELETE FROM TA_COTIZACION WHERE FECHA_HORA >= '" + hoy + "' AND FECHA_HORA < '" + manana + "'");
    exec("UPDATE V_MA_PRECIOS SET MONEDA = 1, PRECIO1 = 12400, PRECIO2 = 12400, PRECIO3 = 12400, PRECIO4 = 12400, "
         "PRECIO5 = 12400 WHERE IDLISTA = '0001' AND IDARTICULO = '900001'");
    const int r = agregaDolarizado();
    ASSERT_GT(r, 0);
    EXPECT_EQ(columna("Precio", id(r)).toAmount(), Amount::fromInt(12400));
    EXPECT_TRUE(columna("Costo", id(r)).isNull()) << "no 0 for a cost waiting for its quotation";
    EXPECT_TRUE(columna("MupAnterior", id(r)).isNull());
    EXPECT_EQ(w_->lblerror, "Ultimo error: No hay cotización del día de Dólares estadounidenses: el costo y el precio "
                            "del articulo 900001 quedan sin informar hasta que se cargue.");
}

// A new Insert on Minorista, family 0101: eleven articles priced in pesos and 900001 priced in
// dollars. Without the day's quotation every peso article comes with its price and 900001 comes
// waiting for it (price, cost and markups stored empty, never 0), named in the closing message.
TEST_F(CargaMasiva, WithoutTheDaysQuotationThePesoArticlesComePricedAndTheDollarOneWaits)
{
    struct Caso {
        bool cotizacion;
        bool costoEnPesos;   // 900001's cost kept in pesos: known, and still no markup over no price
        const char* mensaje;
    };
    const char* const espera = "Se agregaron satisfactoriamente 12 Items\r\nAgregados sin precio hasta que se cargue la "
                               "cotización del día de Dólares estadounidenses: 900001";
    const Caso casos[] = {
        {true, false, "Se agregaron satisfactoriamente 12 Items"},
        {false, false, espera},
        {false, true, espera},
    };
    const std::string hoy = DateTime::now().datePart().toDayFirst();
    const std::string manana = DateTime::now().datePart().addDays(1).toDayFirst();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.cotizacion);
        if (!c.cotizacion)
            exec("DELETE FROM TA_COTIZACION WHERE FECHA_HORA >= '" + hoy + "' AND FECHA_HORA < '" + manana + "'");
        if (c.costoEnPesos)
            exec("UPDATE V_MA_ARTICULOS SET MONEDA = 1, COSTO = 8000 WHERE IDARTICULO = '900001'");
        arranca();
        nuevoInsert();
        filtros("0101", "");
        user_->expectMessage(c.mensaje);
        w_->CmdOpcion_Click(0);
        ASSERT_TRUE(user_->allAnswered());
        EXPECT_EQ(user_->shown().back().text, c.mensaje);
        EXPECT_EQ(count("SELECT COUNT(*) FROM V_MV_VOLANDA WHERE IDInsert = 4"), 12);
        EXPECT_EQ(count("SELECT COUNT(*) FROM V_MV_VOLANDA WHERE IDInsert = 4 AND TRIM(IdArticulo) <> '900001' AND "
                        "(Precio IS NULL OR Precio <= 0 OR Costo IS NULL OR MupAnterior IS NULL)"),
                  0)
            << "every peso article with its price";
        const int r = fila("900001");
        ASSERT_GT(r, 0);
        for (const char* columnaSinValor : {"Precio", "MupAnterior"})
            EXPECT_EQ(columna(columnaSinValor, id(r)).isNull(), !c.cotizacion) << columnaSinValor;
        EXPECT_EQ(columna("Costo", id(r)).isNull(), !c.cotizacion && !c.costoEnPesos);
        EXPECT_EQ(sqltext::trim(g().TextMatrix(r, 6)).empty(), !c.cotizacion) << "the grid shows what is stored";
        EXPECT_EQ(w_->lblerror.find("del articulo 900001 quedan sin informar") != std::string::npos, !c.cotizacion)
            << w_->lblerror;
        // The whole Insert goes, its units row too: a number that holds one is never loaded again.
        exec("DELETE FROM V_MV_VOLANDA WHERE IDInsert = 4");
        exec("DELETE FROM V_MV_VOLANDA_UNEG WHERE IdInsert = 4");
        exec("DELETE FROM V_MV_CTROL_CPTE WHERE TC = 'FRIN' AND NUMERO = '00000004'");
    }
}

TEST_F(CargaMasiva, ACancelledDialogChangesNothingAndComesBackAsItWasLeft)
{
    arranca();
    abre("2");
    user_->expectModal("FrmFiltrosCarga", [](ModalDialog& d) {
        auto& f = dynamic_cast<FrmFiltrosCarga&>(d);
        f.caja("Familias").Text = "0101";
        f.CmdCancelar_Click();
    });
    w_->CmdOpcion_Click(0);
    EXPECT_EQ(filas("V_MV_VOLANDA", 2), 3);
    ASSERT_TRUE(w_->frmFiltrosCarga);
    user_->expectModal("FrmFiltrosCarga", [](ModalDialog& d) {
        auto& f = dynamic_cast<FrmFiltrosCarga&>(d);
        EXPECT_EQ(f.caja("Familias").Text, "0101");
        f.CmdCancelar_Click();
    });
    w_->CmdOpcion_Click(0);
    // Nothing picked in the other Insert's lookup, or no number: nothing happens either.
    for (const char* elegido : {"", "1 OR 1=1"}) {
        eligeEnLista({elegido});
        w_->CmdOpcion_Click(3);
    }
    EXPECT_EQ(filas("V_MV_VOLANDA", 2), 3);
}

TEST_F(CargaMasiva, OtroInsertCopiesAFinalisedInsertRepricedWithoutOffersOrQuantities)
{
    // A finalised Insert's lines are never changed: 100001's is put in again, finalised, as the
    // folder printed it.
    const std::string resto = "Presentacion, Marca, Precio, MupAnterior, PrecioOferta, MupActual, Cantidad1, Cantidad2, "
                              "IDInsert, Fechacarga, VigenciaDesde, VigenciaHasta, Observaciones, IdLista, Grupo, "
                              "Finalizado, Usuario";
    sinGuardasDeFinalizada([&](const std::string& s) { exec(s); }, [&](const std::string& s) { return todasLasFilas(s); }, [&] {
        exec("INSERT INTO V_MV_VOLANDA (IdArticulo, DescripcionArticulo, Costo, " + resto
             + ") SELECT IdArticulo, 'Girasol 900 (folleto)', 1500, " + resto
             + " FROM V_MV_VOLANDA WHERE IDInsert = 1 AND TRIM(IdArticulo) = '100001'");
        exec("DELETE FROM V_MV_VOLANDA WHERE IDInsert = 1 AND TRIM(IdArticulo) = '100001' AND Costo <> 1500");
    });
    arranca();
    nuevoInsert();
    eligeEnLista({"1"});
    user_->expectMessage(agregados(3));
    w_->CmdOpcion_Click(3);

    EXPECT_EQ(lineas(4), (std::multiset<std::string>{"100001", "100003", "100005"}));
    const int r = fila("100001");
    ASSERT_GT(r, 0);
    EXPECT_EQ(columna("DescripcionArticulo", id(r)).toText(), "Girasol 900 (folleto)");
    EXPECT_EQ(columna("Costo", id(r)).toAmount(), Amount::fromInt(1500));
    // This Insert's list (the retail offer under way), not the other Insert's price.
    EXPECT_EQ(columna("Precio", id(r)).toAmount(),
              scalar("SELECT PRECIO5 FROM V_MA_PRECIOS WHERE IDLISTA = '0001' AND IDARTICULO = '100001'").toAmount());
    EXPECT_EQ(columna("PrecioOferta", id(r)).toAmount(), Amount());
    EXPECT_EQ(columna("Cantidad1", id(r)).toAmount(), Amount());
    EXPECT_EQ(columna("Finalizado", id(r)).toInt(), 0);
    EXPECT_EQ(filas("V_MV_VOLANDA", 1), 3) << "the copied Insert stays as it was";
}

// A copied line whose cost waited for a quotation in the other Insert is no cost of 0: it comes
// unknown and gets the master's cost as a waiting line does (this one is kept in pesos).
TEST_F(CargaMasiva, OtroInsertTakesACostThatWaitedAsUnknownNeverAsZero)
{
    const std::string resto = "DescripcionArticulo, Presentacion, Marca, Precio, PrecioOferta, IDInsert, Fechacarga, "
                              "VigenciaDesde, VigenciaHasta, IdLista, Grupo, Finalizado, Usuario";
    sinGuardasDeFinalizada([&](const std::string& s) { exec(s); }, [&](const std::string& s) { return todasLasFilas(s); }, [&] {
        exec("INSERT INTO V_MV_VOLANDA (IdArticulo, Costo, MupAnterior, " + resto + ") SELECT '100002', NULL, NULL, "
             + resto + " FROM V_MV_VOLANDA WHERE IDInsert = 1 AND TRIM(IdArticulo) = '100001'");
    });
    arranca();
    nuevoInsert();
    eligeEnLista({"1"});
    user_->expectMessage(agregados(4));
    w_->CmdOpcion_Click(3);
    const int r = fila("100002");
    ASSERT_GT(r, 0);
    EXPECT_EQ(columna("Costo", id(r)).toAmount(),
              scalar("SELECT COSTO FROM V_MA_ARTICULOS WHERE IDARTICULO = '100002'").toAmount());
    EXPECT_GT(columna("Costo", id(r)).toAmount(), Amount());
    EXPECT_FALSE(columna("MupAnterior", id(r)).isNull());
    EXPECT_NE(columna("MupAnterior", id(r)).toAmount(), Amount::fromInt(100)) << "no markup over a cost of 0";
}

TEST_F(CargaMasiva, OffTheLastPageOnlyTheGuardIsShown)
{
    arranca();
    abre("2");
    w_->KvoDbGrid1.setPageSize(2);
    w_->KvoDbGrid1.CargarPaginas();
    w_->KvoDbGrid1.CargarPagina(1);
    ASSERT_NE(w_->KvoDbGrid1.PaginaActual(), w_->KvoDbGrid1.UltimaPagina());
    const std::string guardia =
        "Para agregar artículos a la lista deberá moverse al final de la misma.\r\nUna vez allí vuelva a intentarlo.";
    for (int boton : {0, 3, -1}) {
        user_->expectMessage(guardia);
        if (boton < 0) {
            int f6 = kF6;
            w_->Form_KeyDown(f6, 0);
        } else {
            w_->CmdOpcion_Click(boton);
        }
        EXPECT_EQ(user_->shown().back().title, "Aviso al Usuario");
    }
    EXPECT_EQ(filas("V_MV_VOLANDA", 2), 3);

    // On the last page the run goes ahead.
    w_->KvoDbGrid1.CargarPagina(w_->KvoDbGrid1.UltimaPagina());
    filtros("0103", "");
    user_->expectMessage("Se agregaron satisfactoriamente");
    w_->CmdOpcion_Click(0);
    EXPECT_GT(filas("V_MV_VOLANDA", 2), 3);
}

TEST_F(CargaMasiva, TheCancelQuestionStopsOnYesAndGoesOnOnNo)
{
    const long todos = count("SELECT COUNT(*) FROM V_MA_ARTICULOS WHERE IDFAMILIA = '0103'");
    arranca();
    abre("2");
    for (const int respuesta : {mb::Yes, mb::No}) {
        SCOPED_TRACE(respuesta);
        const long antes = filas("V_MV_VOLANDA", 2);
        {
            CancelaProgreso usuario(5);
            usuario.expectModal("FrmFiltrosCarga", [](ModalDialog& d) {
                auto& f = dynamic_cast<FrmFiltrosCarga&>(d);
                f.caja("Familias").Text = "0103";
                f.CmdAceptar_Click();
            });
            usuario.expectMessage("Desea Cancelar el Proceso?", respuesta);
            usuario.expectMessage("Se agregaron satisfactoriamente");
            w_->CmdOpcion_Click(0);
            const long nuevas = filas("V_MV_VOLANDA", 2) - antes;
            EXPECT_NE(usuario.shown().back().text.find(" " + std::to_string(nuevas) + " Items"), std::string::npos);
            // The question's default goes on: an Enter typed ahead cancels nothing. The end says so.
            const auto pregunta = std::find_if(usuario.shown().begin(), usuario.shown().end(),
                                               [](const auto& m) { return m.text == "Desea Cancelar el Proceso?"; });
            ASSERT_NE(pregunta, usuario.shown().end());
            EXPECT_EQ(pregunta->style & mb::DefaultButton2, mb::DefaultButton2);
            EXPECT_EQ(usuario.shown().back().text.find("Se canceló el proceso") != std::string::npos,
                      respuesta == mb::Yes);
            if (respuesta == mb::Yes) {
                EXPECT_GT(nuevas, 0);
                EXPECT_LT(nuevas, todos);
            } else {
                EXPECT_EQ(nuevas, todos);
            }
        }
        EXPECT_EQ(static_cast<long>(enGrilla().size()), filas("V_MV_VOLANDA", 2));
        exec("DELETE FROM V_MV_VOLANDA WHERE IDInsert = 2 AND TRIM(IdArticulo) IN (SELECT IDARTICULO FROM V_MA_ARTICULOS "
             "WHERE IDFAMILIA = '0103')");
    }
}

TEST_F(CargaMasiva, TheProgressNamesEachArticleWithABarThatStartsAgainEveryFortyRows)
{
    arranca();
    nuevoInsert();
    AnotaProgreso usuario;
    usuario.expectModal("FrmFiltrosCarga", [](ModalDialog& d) {
        auto& f = dynamic_cast<FrmFiltrosCarga&>(d);
        f.caja("Familias").Text = "0101,0102,0103,0104";
        f.CmdAceptar_Click();
    });
    usuario.expectMessage("Se agregaron satisfactoriamente");
    w_->CmdOpcion_Click(0);
    ASSERT_GT(usuario.textos.size(), 45u);
    // "Agregando N Articulos", the code, then the bar (absent when empty).
    EXPECT_EQ(usuario.textos.front(), "Agregando 0 Articulos\n100001\n|");
    // The count is of the lines added so far: at the end, all of them.
    const std::string& ultimo = usuario.textos.back();
    EXPECT_EQ(ultimo.substr(0, ultimo.find('\n')), "Agregando " + std::to_string(filas("V_MV_VOLANDA", 4)) + " Articulos");
    std::vector<size_t> barras;
    for (const std::string& t : usuario.textos) {
        const size_t fin = t.rfind('\n');
        const std::string ultima = t.substr(fin + 1);
        barras.push_back(ultima.find_first_not_of('|') == std::string::npos ? ultima.size() : 0);
    }
    EXPECT_EQ(*std::max_element(barras.begin(), barras.end()), 39u);
    EXPECT_NE(std::find(barras.begin() + 1, barras.end(), 0u), barras.end()) << "the fortieth row shows no bar";
    for (size_t i = 1; i < barras.size(); ++i)
        EXPECT_TRUE(barras[i] == barras[i - 1] || barras[i] == (barras[i - 1] + 1) % 40) << i;
}

// A bulk-added line's previous markup is the typed code's: over the price net of the article's own
// VAT on a list that includes it, over the whole price of an exempt article.
TEST_F(CargaMasiva, TheAddedLinesMarkupIsTheTypedCodesWithTheArticlesOwnVat)
{
    exec("UPDATE V_MA_ARTICULOS SET EXENTO = 1 WHERE IDARTICULO = '100003'");
    const std::vector<std::string> articulos = {"100001", "100013", "100003"};   // 21 %, 10.5 %, exempt
    arranca();
    nuevoInsert();
    ASSERT_TRUE(w_->ChkConIVa);
    std::map<std::string, Amount> tecleado;
    for (const std::string& a : articulos) {
        const int r = lineaNueva();
        escribe(r, 1, a);
        tecleado[a] = columna("MupAnterior", id(r)).toAmount();
    }
    ASSERT_NE(tecleado["100003"], tecleado["100001"]);
    ASSERT_NE(tecleado["100013"], tecleado["100001"]);

    std::string nuevo = "NUEVO";
    w_->Vorbex1_click(nuevo);
    nuevoInsert();
    filtros(scalar("SELECT group_concat(DISTINCT IDFAMILIA) FROM V_MA_ARTICULOS WHERE IDARTICULO IN ('100001', "
                   "'100013', '100003')")
                .toText(),
            "");
    user_->expectMessage("Se agregaron satisfactoriamente");
    w_->CmdOpcion_Click(0);
    for (const std::string& a : articulos) {
        const int r = fila(a);
        ASSERT_GT(r, 0) << a;
        EXPECT_EQ(columna("MupAnterior", id(r)).toAmount(), tecleado[a]) << a;
    }
}

// A server's master pads its codes to the column's width: the load names and stores the code
// without the blanks.
TEST_F(CargaMasiva, F6TakesTheCodeWithoutTheBlanksTheMasterPadsItWith)
{
    exec("UPDATE V_MA_ARTICULOS SET IDARTICULO = IDARTICULO || '    ' WHERE IDARTICULO = '100001'");
    arranca();
    nuevoInsert();
    AnotaProgreso usuario;
    const std::string familia = scalar("SELECT IDFAMILIA FROM V_MA_ARTICULOS WHERE TRIM(IDARTICULO) = '100001'").toText();
    usuario.expectModal("FrmFiltrosCarga", [&](ModalDialog& d) {
        auto& f = dynamic_cast<FrmFiltrosCarga&>(d);
        f.caja("Familias").Text = familia;
        f.CmdAceptar_Click();
    });
    usuario.expectMessage("Se agregaron satisfactoriamente");
    w_->CmdOpcion_Click(0);
    const int r = fila("100001");
    ASSERT_GT(r, 0);
    EXPECT_EQ(columna("IdArticulo", id(r)).toText(), gFunciones->FormatoClave(Variant("100001"), 25));
    EXPECT_EQ(std::count_if(usuario.textos.begin(), usuario.textos.end(),
                            [](const std::string& t) { return t.find("\n100001\n") != std::string::npos; }),
              2)
        << "before and after its line";
}

TEST_F(CargaMasiva, F6AndTheButtonsOfTheWindowRunIt)
{
    frmInsert v;
    ventana_ = &v.logica();
    ASSERT_TRUE(v.Form_Load());
    v.resize(1100, 700);
    v.show();
    v.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&v));
    v.txtFields(campo::Numero)->setFocus();
    v.txtFields(campo::Numero)->selectAll();
    QTest::keyClicks(v.txtFields(campo::Numero), "2");
    QTest::keyClick(v.txtFields(campo::Numero), Qt::Key_Return);
    QCoreApplication::processEvents();
    ASSERT_EQ(v.grilla().MsFlexGrid().Rows(), 4);

    filtros("0103", "");
    user_->expectMessage("Se agregaron satisfactoriamente");
    ASSERT_TRUE(QApplication::focusWidget());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6);
    const long lineas = filas("V_MV_VOLANDA", 2);
    EXPECT_GT(lineas, 3);
    EXPECT_EQ(v.grilla().MsFlexGrid().Rows(), lineas + 1);

    auto* otro = v.findChild<QPushButton*>("CmdOpcion3");
    ASSERT_TRUE(otro);
    EXPECT_EQ(otro->text(), "Otro Insert");
    eligeEnLista({"1"});
    user_->expectMessage(agregados(3));
    otro->click();
    EXPECT_EQ(filas("V_MV_VOLANDA", 2), lineas + 3);
    EXPECT_EQ(v.grilla().MsFlexGrid().Rows(), lineas + 4);
    v.close();
}

TEST_F(CargaMasiva, AFinalisedInsertTakesNoArticles)
{
    arranca();
    abre("1");
    ASSERT_TRUE(w_->lblFinalizadaVisible);
    user_->expectMessage("El Insert: 00000001 Ya esta finalizado\r\nNO puede modificar").expectMessage("El Insert: 00000001 Ya esta finalizado\r\nNO puede modificar");
    w_->CmdOpcion_Click(0);
    w_->CmdOpcion_Click(3);
    EXPECT_TRUE(user_->allAnswered());
    EXPECT_EQ(filas("V_MV_VOLANDA", 1), 3);
}

} // namespace
} // namespace kvo::test
