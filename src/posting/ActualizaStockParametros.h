#pragma once
#include <cstdint>
#include <string>

namespace kvo {

// What a stock posting is called with. The caller keeps the object: the texts the posting rewrites
// (warehouses, motive, source voucher, fixed lot, SQLTemp, HayError) come back in their rewritten
// form, and a caller that posts again with the same object passes those forms. tc, SucNroLetra and
// IdComplemento are read only.
struct ParametrosActualizaStock {
    std::string tc;                    // voucher type ("FC", "RM", "IR", "OP" ...)
    std::string SucNroLetra;           // the voucher's 13-character id
    std::string IdComplemento;         // its complement number; blank counts as 0
    std::string Fecha;                 // movement date, day-first text, used as given
    std::string IdDeposito;            // warehouse, or "ELDELGRID": each line's own
    std::string IdDepositoDestino;     // destination of a transfer
    std::string IdMotivoStock;         // stock motive, or "ELDELGRID"
    std::string TcOrigen;              // source voucher type, or "ELDELGRID"
    std::string ComprobanteOrigen;     // source voucher id, or "ELDELGRID"
    bool EsTransferencia = false;      // out of IdDeposito, into IdDepositoDestino
    std::string Cuenta = "PorDefault"; // supplier account; "PorDefault": each article's own
    bool GeneraSentenciaSQL = false;   // batch mode: gather the statements in SQLTemp
    std::string SQLTemp;               // batch mode: each statement after a carriage return
    bool HayError = false;             // the posting stopped on a failure; nothing of it stays
    std::string IdTecnico = "Null";    // technician; "Null": none
    std::string LoteFijo;              // lot of incoming lines without one; may become the automatic lot
    std::string Aduana;                // customs reference of lines without a control reference
    std::string LoteOrigen;            // origin code of lines without one
    int16_t SignoRemota = 0;           // sign forced by the caller; 0: the voucher type's
    bool MuestraCartel = false;        // show the progress window
    std::string IdVendedor;            // salesperson
    float SecuenciaFija = 0;           // last sequence already used; the movements follow it
};

} // namespace kvo
