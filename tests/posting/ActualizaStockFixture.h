#pragma once
#include "PostingFixture.h"
#include "dbgrid/GridModel.h"
#include "posting/ActualizaStockParametros.h"
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace kvo::test {

// A posting fixture: the voucher types, settings and articles a posting reads, an articles grid
// to fill, and the stored movements read back column by column.
class ActualizaStockFixture : public PostingFixture {
public:
    using Fila = std::map<std::string, std::string>;

protected:
    void SetUp() override;

    // A setting of the configuration table (replaced when present).
    void config(const std::string& clave, const std::string& valor);
    // An empty articles grid of `lineas` lines.
    void grilla(int lineas);
    // Line `fila`: article, quantity, unit "UN", flags off, price 10, VAT 21 ...
    void linea(int fila, const std::string& codigo, const std::string& cantidad);
    void celda(int fila, int columna, const std::string& texto) { grilla_->setTextMatrix(fila, columna, texto); }

    // Posts the grid with `p`; tc and SucNroLetra default to the fixture's voucher.
    void posta(ParametrosActualizaStock& p);
    // Runs a gathered text as one batch, as the caller that gathered it does afterwards; true when
    // it failed, its error lines then in `error`.
    bool fallaLote(const std::string& texto, std::string* error = nullptr);
    ParametrosActualizaStock parametros(const std::string& tc, const std::string& id = "000100000001X") const;
    // The fixture's transfer TR from warehouse 1 to warehouse 2.
    ParametrosActualizaStock transferencia() const;

    // The stored movements of the voucher in sequence order, each column by name (NULL as "NULL").
    std::vector<Fila> movimientos(const std::string& tc, const std::string& id = "000100000001X");
    // The first column of every row of a query, "NULL" for null.
    std::vector<std::string> columna(const std::string& sql);
    // Every balance row of the stock tables, as text, to compare before and after.
    std::vector<std::string> saldos();

    std::unique_ptr<GridModel> grilla_;
};

} // namespace kvo::test
