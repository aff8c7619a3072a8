#pragma once
#include "platform/Amount.h"
#include <cstdint>
#include "platform/Variant.h"
#include <string>
#include <vector>

namespace kvo::sentencias {

// One V_MA_PRECIOS row as finalisation writes it: the offer of an article in one list, with the
// Insert's validity and number. NOMBRE, GRUPO and DESCRIPCIONARTICULO only go into new rows.
struct PrecioArticuloLista {
    std::string idLista;
    std::string nombre;
    std::string grupo;         // the group form only
    std::string idArticulo;    // in its 25-character key form
    std::string descripcion;
    Amount oferta;
    std::string desde;         // the validity as checked dates, dd/mm/yyyy
    std::string hasta;
    int64_t idInsert = 0;
};

// The offer into a chosen list: its row updated when the list prices the article, else inserted.
// `clase` is the offer price class (the column Precio<clase>). What changes from article to article
// (the key, the list, its name, the description, the offer) is bound: its values are appended to
// `valores` in the order of their markers, so that the text is the same for every article of a run.
// The validity and the Insert's number are written in, quoted with their apostrophes doubled.
std::string upsertLista(int clase, const PrecioArticuloLista& p, std::vector<Variant>& valores);
// The same into one list of a group; a new row also gets the group's name (bound).
std::string upsertGrupo(int clase, const PrecioArticuloLista& p, std::vector<Variant>& valores);
// Their two halves, for a run that builds the text once: the text reads only the price class, the
// validity and the Insert's number; the values are what the article and the list add.
std::string textoUpsertLista(int clase, const PrecioArticuloLista& p);
void valoresUpsertLista(const PrecioArticuloLista& p, std::vector<Variant>& valores);
std::string textoUpsertGrupo(int clase, const PrecioArticuloLista& p);
void valoresUpsertGrupo(const PrecioArticuloLista& p, std::vector<Variant>& valores);

// The lists of a group that price an article, with their names and the currency of the price; the
// article's key (at its width) and the group's name are bound to its markers, in that order.
const std::string& listasDelGrupo();

// Every line of the Insert marked finalised.
std::string marcaFinalizado(int64_t numero);

// The lines of an Insert in ID order, `cuantas` at a time after the line `desdeId`; given a list,
// with the currency (Moneda) of the article's price in it.
std::string lineasAFinalizar(int64_t numero, int64_t desdeId, long cuantas, const std::string& idLista = {});
// How many lines the Insert has.
std::string cuentaLineas(int64_t numero);
// How many articles have an offer of the Insert published in the price lists.
std::string articulosPublicados(int64_t numero);
// The articles ("IdArticulo") of the lines `ids` of the Insert whose offer is published in the
// price lists under the Insert, in ID order.
std::string lineasPublicadas(int64_t numero, const std::vector<int64_t>& ids);
// The article ("IdArticulo") of the line `id` of the Insert when an offer of it stands published
// under the Insert that the code bound to the one marker (at its stored width) does not name: the
// line keeps its article while the offer stands. No row otherwise.
std::string articuloPublicadoQueDeja(int64_t numero, int64_t id);
// The codes of the lines with an article whose offer is not above 0, in ID order.
std::string lineasSinOferta(int64_t numero);

} // namespace kvo::sentencias
