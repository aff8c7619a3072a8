#pragma once
// The state of one loading of a source voucher, shared by its frame and its row routines.
#include "data/ado/Recordset.h"
#include "totals/StepErrors.h"
#include "vouchers/CargaComprobante.h"
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace kvo {

class Carga {
public:
    Carga(std::string& nppCliente, std::string& nppIdCpte, const std::string& tc, const std::string& SucNroLetra, const std::string& IdComplemento,
          GridModel& tareas, GridModel& articulos, GridModel& otros, ParametrosCarga& p);
    void corre();

private:
    // Frame.
    void filasTareas(ado::Recordset& rs, GridModel& g, void (Carga::*fila)(ado::Recordset&, GridModel&, int));
    void filasArticulos();
    bool avisoDeHojas(long filas);
    // Row routines.
    void filaTarea(ado::Recordset& rs, GridModel& g, int r);
    void filaOtroConcepto(ado::Recordset& rs, GridModel& g, int r);
    void filaArticulo();
    void cantidadAplicada(double Q);
    double unidadesDelArticulo(const std::string& IdArticulo, const std::string& IdUnidad);
    void columnaCantidad(int r, double Q);
    void primeraMitad(int r, double Q);
    void segundaMitad(int r, double Q);
    void madera(int r);

    // Reading the current row of a recordset. The lines' fields are found by name once per load:
    // each line reads some thirty of them.
    const Variant& campo(ado::Recordset& rs, const char* nombre);
    Variant valor(ado::Recordset& rs, const char* nombre);
    std::string texto(ado::Recordset& rs, const char* nombre);
    std::string importe(ado::Recordset& rs, const char* campo);
    Amount porCotizacion(const Variant& v);

    template <class F>
    void paso(F&& f)
    {
        errores_(std::forward<F>(f));
    }

    std::string& nppCliente_;
    std::string& nppIdCpte_;
    std::string tc_, id_, complemento_;
    GridModel& g1_;
    GridModel& g2_;
    GridModel& g3_;
    ParametrosCarga& p_;
    StepErrors errores_{"AsignarDatosPresupuesto"};

    std::string prefijo_;
    std::string condicion_;
    bool esCompras_ = false;            // the source type belongs to purchases
    bool descargaStockRemitos_ = false;
    bool entregaParcialRemito_ = true;
    bool cargaNegativa_ = false;
    int limite_ = 9999;
    std::optional<int> idReparto_;      // the header's; Null equals nothing
    ado::Recordset H_, T_, R_, O_, aux_;
    std::vector<std::pair<const char*, long>> camposLineas_;   // R_'s fields by the names asked (opened once)
    // Settings that hold for the whole load, read when a line first needs them.
    std::optional<bool> pideDeposito_;
    std::optional<bool> letraB_;        // the header's letter is B
    double aplicada_ = 0;               // applied quantity of the current article row
    double aplicadaOriginal_ = 0;       // the same before the negative load changed its sign
    // What is still open of an article on this voucher, spread over its rows in source order.
    std::map<std::string, double> restante_;
    // What one of each unit of the lines holds of its article's unit, read once for the load.
    std::optional<std::map<std::pair<std::string, std::string>, double>> unidades_;
};

} // namespace kvo
