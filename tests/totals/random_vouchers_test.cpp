// Thousands of vouchers made at random (a fixed seed): mixed lines, up to three rates, exemptions,
// returns, prices with VAT and taxes. Whatever the voucher, the rate slots add up to the VAT and the
// taxed net, the total is the rounded sum of its terms, and totalling a line again changes nothing.
#include "TotalsFixture.h"
#include <random>

namespace kvo::test {
namespace {

namespace T = GrillaTareas;
namespace A = GrillaArticulos;
namespace O = GrillaOtrosConceptos;

// The random choices all draw from one generator, so adding, removing or moving a draw changes the
// vouchers after it. GoogleTest builds a new fixture for each test, which starts the sequence
// again from the seed.
class RandomVouchers : public TotalsFixture {
protected:
    std::mt19937 rnd{20240521};

    int entre(int a, int b) { return std::uniform_int_distribution<int>(a, b)(rnd); }
    // The list must not be empty, and an option written twice is twice as likely. The result
    // refers into the list, so one taken from a temporary list has to be used within the same
    // statement.
    template <class C> const auto& uno(const C& opciones) { return opciones[static_cast<size_t>(entre(0, static_cast<int>(std::size(opciones)) - 1))]; }
    bool aVeces(int porCiento) { return entre(1, 100) <= porCiento; }
    // The maximum is in hundredths, so 200000 allows up to 2000.00. The zero pads single-digit
    // cents: 1205 gives 12.05, not 12.5.
    std::string centavos(int maximo)
    {
        const int c = entre(0, maximo);
        return std::to_string(c / 100) + "." + (c % 100 < 10 ? "0" : "") + std::to_string(c % 100);
    }

    std::vector<std::string> celdas(const GridModel& g)
    {
        std::vector<std::string> todo;
        todo.reserve(static_cast<size_t>(g.Rows() * g.Cols()));
        for (int r = 0; r < g.Rows(); ++r)
            for (int c = 0; c < g.Cols(); ++c)
                todo.push_back(g.TextMatrix(r, c));
        return todo;
    }
    // Whether the grid holds just the cells taken before, read in place.
    static bool mismas(const std::vector<std::string>& antes, const GridModel& g)
    {
        // Equal sizes keep the running index below within the saved cells.
        if (antes.size() != static_cast<size_t>(g.Rows() * g.Cols()))
            return false;
        size_t i = 0;
        for (int r = 0; r < g.Rows(); ++r)
            for (int c = 0; c < g.Cols(); ++c)
                if (g.TextMatrix(r, c) != antes[i++])
                    return false;
        return true;
    }
};

TEST_F(RandomVouchers, SlotsAddUpTheTotalIsTheRoundedSumAndLineTotalsAreStable)
{
    // The two blanks leave about two lines in five without a rate of their own. The three rates
    // named match the three slots summed below, where extraRates must stay empty.
    const std::vector<std::string> tasas = {"", "", "21", "10.5", "27"};
    const std::vector<std::string> horas = {"1", "2:15", "0:45", "3", "1.5", "0", "-1"};
    const std::vector<std::string> descuentos = {"", "", "5", "10", "12.5"};
    const std::vector<std::string> cantidades = {"1", "2", "3", "0.5", "12", "-1", "-2"};
    int lineas = 0;
    for (int n = 0; n < 2000; ++n) {
        SCOPED_TRACE("voucher " + std::to_string(n));
        m_.mPreciosFinales = aVeces(10);
        // Final prices turn the caller's letter into "B" at the first articles line.
        std::string letra = aVeces(50) || m_.mPreciosFinales ? "B" : "A";

        auto s = tareas(entre(0, 3));
        for (int r = 1; r < s->Rows(); ++r)
            fila(*s, r, {{T::IdTarea, uno(std::vector<std::string>{"T01", "T02", "T03"})},
                         {T::HorasEstimadas, uno(horas)}, {T::ImporteSinIVA, centavos(200000)},
                         {T::AuxTasaIVA, uno(tasas)}});
        auto g = articulos(entre(0, 8));
        for (int r = 1; r < g->Rows(); ++r) {
            fila(*g, r, {{A::IdArticulo, std::to_string(100000 + r)}, {A::AuxPrecioSinIVA, centavos(500000)},
                         {A::PorcDtoArticulo, uno(descuentos)}, {A::Cantidad, uno(cantidades)},
                         {A::AuxTasaIVA, uno(tasas)}, {A::AuxEsExento, aVeces(10) ? "1" : "0"},
                         {A::Impuestos, aVeces(20) ? "1.5" : ""}, {A::ITC, aVeces(10) ? "0.25" : ""}});
            if (aVeces(10))
                fila(*g, r, {{A::AuxListaConIVA, "-1"}, {A::AuxPrecioConIVA, centavos(600000)}});
        }
        auto o = otros(entre(0, 2));
        for (int r = 1; r < o->Rows(); ++r)
            fila(*o, r, {{O::OCDescripcion, "Concepto"}, {O::OCImporteSinIva, centavos(100000)}, {O::OCTasaIVA, uno(tasas)}});

        // This first pass fills in the line totals, so it has to come before the snapshot. Tasks
        // are totalled before articles, so a letter that changed at an articles line would reach
        // the tasks only in the second pass.
        for (int r = 1; r < s->Rows(); ++r)
            motor_->TotalizaLineaTareas(*s, r, letra, s->TextMatrix(r, T::IdTarea));
        for (int r = 1; r < g->Rows(); ++r)
            motor_->TotalizaLineaArticulos(*g, r, letra, g->TextMatrix(r, A::IdArticulo));
        for (int r = 1; r < o->Rows(); ++r)
            motor_->TotalizaLineaOtrosConceptos(*o, r, letra);
        const auto [antesS, antesG, antesO] = std::make_tuple(celdas(*s), celdas(*g), celdas(*o));
        // Tasks and articles are totalled twice more, the last time with the extra flag. The cells
        // are compared after both, so the repeated calls may not leave one changed.
        for (int r = 1; r < s->Rows(); ++r) {
            motor_->TotalizaLineaTareas(*s, r, letra, s->TextMatrix(r, T::IdTarea));
            motor_->TotalizaLineaTareas(*s, r, letra, s->TextMatrix(r, T::IdTarea), true);
        }
        for (int r = 1; r < g->Rows(); ++r) {
            motor_->TotalizaLineaArticulos(*g, r, letra, g->TextMatrix(r, A::IdArticulo));
            motor_->TotalizaLineaArticulos(*g, r, letra, g->TextMatrix(r, A::IdArticulo), true);
        }
        for (int r = 1; r < o->Rows(); ++r)
            motor_->TotalizaLineaOtrosConceptos(*o, r, letra);
        ASSERT_TRUE(mismas(antesS, *s) && mismas(antesG, *g) && mismas(antesO, *o));
        // The 3 takes off the heading row of each grid.
        lineas += s->Rows() + g->Rows() + o->Rows() - 3;

        const bool exS = aVeces(5), exA = aVeces(5), exO = aVeces(5);
        // A tasks grid without lines is passed as null about half the time; one with lines always
        // goes in.
        const Amount total = motor_->ObtieneImporte(s->Rows() > 1 || aVeces(50) ? s.get() : nullptr, g.get(), o.get(),
                                                    aVeces(30) ? "2" : "1", letra, "", "", exS, exA, exO);
        const TotalsAccumulators& a = motor_->accumulators();
        // A rate kept outside the three slots would be missing from the sums below.
        ASSERT_TRUE(a.extraRates.empty());
        ASSERT_EQ(a.ImporteIVA1 + a.ImporteIVA2 + a.ImporteIVA3, a.TotIVA);
        ASSERT_EQ(a.NetoGravado1 + a.NetoGravado2 + a.NetoGravado3, a.TotNetoGravado);
        ASSERT_EQ(a.TotNetoGravado + a.TotNetoNoGravado, a.TotParcial);
        // The split by tab must reach the same partial total as the split into taxed and untaxed
        // net.
        ASSERT_EQ(a.TotServiciosSinIVA + a.TotRepuestosSinIVA + a.TotOtrosSinIVA, a.TotParcial);
        ASSERT_EQ(a.TotIvaServicios + a.TotIvaInsumos + a.TotIvaOtrosC, a.TotIVA);
        // The terms are added unrounded and rounded once: 0.004 + 0.004 gives 0.01, while rounding
        // each first would give 0.
        const Amount suma = a.TotIVA + a.TotIVARec + a.TotNetoGravado + a.TotNetoNoGravado + a.TotImpuestoInterno
            + a.TotImpuestoITC + a.TotPercepcionIVA + a.TotPercepcionIBrutos;
        ASSERT_EQ(total, suma.round(2));
        ASSERT_EQ(total, m_.mTotal);
    }
    // Vouchers average 1.5 + 4 + 1 = 6.5 lines, about 13000 in all, so this fails if the grids
    // come out mostly empty.
    EXPECT_GT(lineas, 10000);
}

} // namespace
} // namespace kvo::test
