#pragma once
#include <cstdint>
#include <string>

namespace kvo {

// What the stock entries of one voucher object keep between calls.
struct EstadoAsientoStock {
    double ultimoNro = 0;      // entry number last used
    std::string comprobante;   // voucher of the row-by-row entry in progress; empty: none
    bool yaCargado = false;    // that voucher had an entry before the posting
    bool fallido = false;      // the last call met an error the user did not get past
    bool existia = false;      // the last call found the voucher's entry already written
};

// What stock posting takes from the voucher object that calls it: the settings it read when it was
// made and the state of its stock entries, which the posting carries on.
struct ComunPosting {
    EstadoAsientoStock& asiento;
    bool asientosXStock = false;   // AsientosXStock is "SI"
    double alicuotaIVA = 0;        // PIVA, in percent
    int16_t gLenDesc = 100;        // longest article description written
    bool debitoProveedor = false;  // an "ND" is a supplier's debit note
};

} // namespace kvo
