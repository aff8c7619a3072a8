#pragma once
#include <QString>
#include <functional>
#include <vector>

namespace kvo::comprobantes {

class ComprobantePruebaPage;

// One button of the row of actions of the page "Comprobante de prueba".
struct AccionComprobante {
    QString caption;
    QString name;   // the button's object name
    std::function<void(ComprobantePruebaPage&)> run;
};

// The buttons in their order (AccionesComprobante.cpp: one line per action).
std::vector<AccionComprobante> accionesComprobante();

} // namespace kvo::comprobantes
