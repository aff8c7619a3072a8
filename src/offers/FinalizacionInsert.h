#pragma once
#include <cstdint>
#include <string>

namespace kvo {

// What finalisation takes from the Insert window when it starts; nothing is read again later.
struct DatosFinalizacion {
    std::string numeroTexto;       // the number box as shown
    int64_t numero = 0;
    std::string desde;             // the validity boxes as typed (dd/mm/yyyy), checked before use
    std::string hasta;
    std::string itemLista;         // the chosen line of the price-list combo
    int claseOferta = 0;           // CLASEPrecioOFERTA
    std::string clasePrecioVenta;  // ClasePrecioVenta
    long tamPagina = 0;            // the articles grid's page size
};

enum class FinFinalizacion {
    Rechazada,    // refused or not confirmed before anything was written
    Cancelada,    // the user cancelled in the progress window
    Incompleta,   // some article (or the mark) was not written: the Insert stays open
    Finalizada,   // every article written and the Insert marked
};

// Publishes the offers of the Insert's stored lines into the chosen list, or into every list of
// the chosen group that prices each article, one transaction per article, and marks the Insert
// finalised once every article was written. Lines are read from the database by ID, a page of
// `tamPagina` at a time, so the grid's state (a search, a pending cell) decides nothing. Lines
// whose offer is not above 0 are left out only when the user says so. The user is told of every
// refusal and failure; the closing message comes when something was published.
FinFinalizacion FinalizaInsert(const DatosFinalizacion& d);

} // namespace kvo
