// ObtieneImporte over a voucher of 500 lines (100 services, 300 articles, 100 other concepts, three
// VAT rates, no perception codes) against, in the same run, a plain loop that reads the same cells
// with the same text readers and adds the net and VAT of every line as fixed-point amounts.
// Prints "name: ratio".
#include "app/Horas.h"
#include "app/SharedObjects.h"
#include "data/ConfigValues.h"
#include "dbgrid/GridModel.h"
#include "platform/GrillasComprobante.h"
#include "platform/ProcessMemory.h"
#include "support/BenchReport.h"
#include "support/BenchUi.h"
#include "totals/TotalsEngine.h"
#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>
#include <string>

using namespace kvo;
using namespace kvo::bench;

namespace {

namespace T = GrillaTareas;
namespace A = GrillaArticulos;
namespace O = GrillaOtrosConceptos;

// Row r takes entry r % 3: row 1 gets 10.5, row 2 gets 27 and row 3 the blank. A rate that reads
// as zero stands for the default, which is 21 on both sides.
const char* const kTasas[] = {"", "10.5", "27"};

struct Comprobante {
    // One row more than there are lines: row 0 is skipped, since the loops that fill and read the
    // grids start at 1.
    GridModel servicios{101, T::Columnas, 1, 0};
    GridModel articulos{301, A::Columnas, 1, 0};
    GridModel otros{101, O::Columnas, 1, 0};

    Comprobante()
    {
        char texto[32];
        for (int r = 1; r <= 100; ++r) {
            servicios.setTextMatrix(r, T::IdTarea, "T01");
            // Hours as h:mm. Row 8 gets 3:56 and row 60 gets 0:00, so a line whose net is zero is
            // part of the load too.
            std::snprintf(texto, sizeof texto, "%d:%02d", r % 5, (r * 7) % 60);
            servicios.setTextMatrix(r, T::HorasEstimadas, texto);
            std::snprintf(texto, sizeof texto, "%d.%02d", 500 + r, r % 100);
            servicios.setTextMatrix(r, T::ImporteSinIVA, texto);
            servicios.setTextMatrix(r, T::AuxEsExento, r % 10 == 0 ? "1" : "0");
            servicios.setTextMatrix(r, T::AuxTasaIVA, kTasas[r % 3]);
        }
        for (int r = 1; r <= 300; ++r) {
            std::snprintf(texto, sizeof texto, "%06d", 100000 + r);
            articulos.setTextMatrix(r, A::IdArticulo, texto);
            std::snprintf(texto, sizeof texto, "%d", 1 + r % 12);
            articulos.setTextMatrix(r, A::Cantidad, texto);
            // One article in four has a discount; the blank in the others has to read as zero.
            articulos.setTextMatrix(r, A::PorcDtoArticulo, r % 4 == 0 ? "10" : "");
            std::snprintf(texto, sizeof texto, "%d.%02d", 100 + r * 3, r % 100);
            articulos.setTextMatrix(r, A::AuxPrecioSinIVA, texto);
            articulos.setTextMatrix(r, A::AuxEsExento, r % 20 == 0 ? "1" : "0");
            // A zero here sends Raw through the VAT rate instead of the difference between the two
            // prices, so the rate column below is what counts.
            articulos.setTextMatrix(r, A::AuxPrecioConIVA, "0");
            articulos.setTextMatrix(r, A::AuxTasaIVA, kTasas[r % 3]);
            articulos.setTextMatrix(r, A::Impuestos, r % 7 == 0 ? "12.5" : "0");
            articulos.setTextMatrix(r, A::ITC, "0");
        }
        for (int r = 1; r <= 100; ++r) {
            otros.setTextMatrix(r, O::OCDescripcion, "Flete");
            std::snprintf(texto, sizeof texto, "%d.50", 20 + r);
            // No rate or exemption is written for these lines, so Raw charges the default rate on
            // all of them.
            otros.setTextMatrix(r, O::OCImporteSinIva, texto);
        }
    }
};

Comprobante& comprobante()
{
    // Built on the first call and shared by both sides in every round. Neither side may leave a
    // cell changed, or the other would add up a different voucher.
    static Comprobante c;
    return c;
}

void Engine(benchmark::State& state)
{
    Comprobante& c = comprobante();
    TotalsMembers m;
    // Must stay equal to `defecto` in Raw, or the two sides would compute different VAT.
    m.gAlicIVA = 21;
    m.gAlicIvaRec = 10.5;
    // Built outside the loop, so the time per iteration is that of ObtieneImporte alone.
    TotalsEngine motor(m);
    for (auto _ : state) {
        Amount total = motor.ObtieneImporte(&c.servicios, &c.articulos, &c.otros, "1", "A");
        benchmark::DoNotOptimize(total);
    }
}

// The same cells read by the same readers; net and VAT by line in fixed point.
void Raw(benchmark::State& state)
{
    Comprobante& c = comprobante();
    const ClsFunciones& fn = *gFunciones;
    const Amount cien = Amount::fromInt(100), sesenta = Amount::fromInt(60), defecto = Amount::fromInt(21);
    // A text that reads as zero gives 21, so a zero rate cannot be told from a blank one; lines
    // without VAT are marked by their exempt column.
    auto tasa = [&](const std::string& texto) {
        const Amount t = fn.TextoAMoneda(texto);
        return t.isZero() ? defecto : t;
    };
    for (auto _ : state) {
        Amount neto, iva;
        for (int r = 1; r < c.servicios.Rows(); ++r) {
            if (c.servicios.TextMatrix(r, T::IdTarea).empty())
                continue;
            const Amount v = fn.TextoAMoneda(c.servicios.TextMatrix(r, T::ImporteSinIVA));
            const Amount minutos = Amount::fromInt(static_cast<int64_t>(
                HoraAMinutos(c.servicios.TextMatrix(r, T::HorasEstimadas), "HHHH", "MM", true)));
            // Multiplies before dividing, so the division comes last. Row 1 is 501.01 an hour for
            // 1:07, that is 501.01 * 67 / 60, about 559.46.
            const Amount n = v * minutos / sesenta;
            neto += n;
            if (c.servicios.TextMatrix(r, T::AuxEsExento) != "1")
                iva += n * tasa(c.servicios.TextMatrix(r, T::AuxTasaIVA)) / cien;
        }
        for (int r = 1; r < c.articulos.Rows(); ++r) {
            if (c.articulos.TextMatrix(r, A::IdArticulo).empty())
                continue;
            const Amount precio = fn.TextoAMoneda(c.articulos.TextMatrix(r, A::AuxPrecioSinIVA));
            const Amount dto = fn.TextoAMoneda(c.articulos.TextMatrix(r, A::PorcDtoArticulo));
            // Row 4 costs 112.04 with a 10 percent discount: 112.04 - 11.204 = 100.836 a unit, and
            // its 5 units make a net of 504.18.
            const Amount p = precio - precio * dto / cien;
            const Amount q = fn.TextoAMoneda(c.articulos.TextMatrix(r, A::Cantidad));
            const Amount n = p * q;
            // Impuestos and ITC are amounts per unit. They join the net here but stay out of `n`,
            // so no VAT is charged on them.
            neto += n + fn.TextoAMoneda(c.articulos.TextMatrix(r, A::Impuestos)) * q
                + fn.TextoAMoneda(c.articulos.TextMatrix(r, A::ITC)) * q;
            if (fn.TextoAMoneda(c.articulos.TextMatrix(r, A::AuxEsExento)).isZero()) {
                const Amount conIva = fn.TextoAMoneda(c.articulos.TextMatrix(r, A::AuxPrecioConIVA));
                // With a price that includes VAT, the tax is the difference per unit times the
                // quantity; without one it comes from the rate.
                iva += conIva.isZero() ? n * tasa(c.articulos.TextMatrix(r, A::AuxTasaIVA)) / cien : (conIva - p) * q;
            }
        }
        for (int r = 1; r < c.otros.Rows(); ++r) {
            if (c.otros.TextMatrix(r, O::OCDescripcion).empty())
                continue;
            const Amount n = fn.TextoAMoneda(c.otros.TextMatrix(r, O::OCImporteSinIva));
            neto += n;
            iva += n * defecto / cien;
        }
        // Rounded once, on the sum of all lines, to the two decimals main sets in
        // gCantidadDecimales.
        Amount total = (neto + iva).round(2);
        benchmark::DoNotOptimize(total);
    }
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    keepFreedMemory();   // as the program's process does: both sides run under it
    QCoreApplication app(argc, argv);   // as in the program, which always runs inside one
    BenchUi noUi;
    UiScope scope(noUi);
    gCantidadDecimales = "2";
    // These names are the keys under which the report files the times. printRatio below must use
    // the same ones, or it finds no rounds to compare.
    BenchReport::alternate("Engine", Engine, "Raw", Raw,
                           [](auto* b) { b->MinTime(benchMinTime(0.2)); });
    BenchReport report(BenchReport::Clock::Cpu);   // the machine may be shared
    benchmark::RunSpecifiedBenchmarks(&report);
    BenchReport::endTable();
    report.printRatio("totals_obtiene_importe_500_lineas", "Engine", "Raw");
    return 0;
}
