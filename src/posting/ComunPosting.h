#pragma once
#include <cstdint>
#include <set>
#include <string>

namespace kvo {

// What the rows of a row-by-row entry read alike, as its voucher's rows before read it: the
// voucher type's stock sign, the motive's contra account and description, and the register.
// Only what was found is kept; a row that finds nothing reads again, as the first did.
struct LecturasAsientoStock {
    std::string comprobante;   // the voucher as called (type, branch, number, letter)
    int16_t signo = 0;         // 0: not read
    std::string motivo;        // the motive `contra` and `detalle` belong to
    bool hayContra = false;
    std::string contra;
    std::string detalle;
    std::string tipoReg;       // blank: not read, or none found
};

// What the stock entries of one voucher object keep between calls.
struct EstadoAsientoStock {
    double ultimoNro = 0;      // entry number last used
    std::string comprobante;   // voucher of the row-by-row entry in progress; empty: none
    bool yaCargado = false;    // that voucher had an entry before the posting
    bool fallido = false;      // the last call met an error the user did not get past
    bool existia = false;      // the last call found the voucher's entry already written
    // Set by a posting for its own calls when it goes on after the voucher's stored movements (a
    // later stage): its lines add to the entry the earlier stages wrote, and its whole-grid entry
    // counts only the rows it posts (`filasEtapa`).
    bool etapa = false;
    std::set<int32_t> filasEtapa;
    LecturasAsientoStock leidas;   // of `comprobante`'s rows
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
