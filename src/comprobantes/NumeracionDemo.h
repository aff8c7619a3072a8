#pragma once
#include <cstdint>
#include <optional>
#include <set>
#include <string>

namespace kvo::comprobantes {

// What the page "Numeración y medios de pago" does with the values typed: each action calls the
// voucher numbering, bank or cheque service and describes its outputs as lines of text. Messages
// the services show go through the UI service as usual.
class NumeracionDemo {
public:
    std::string propone(const std::string& tc, const std::string& sucursal, const std::string& letra,
                        const std::string& unegocio, bool controlaDuplicados) const;
    std::string valida(const std::string& tc, const std::string& sucursal, const std::string& numero,
                       const std::string& letra, const std::string& fecha) const;
    // Records `numero` as used (the book's next number becomes numero + 1): the statement text, or
    // the direct recording followed by the book's row.
    std::string graba(const std::string& tc, const std::string& sistema, const std::string& sucursal,
                      const std::string& numero, const std::string& letra, bool generaSentencia, bool grabaControl,
                      bool sinActualizarTalonario) const;
    std::string letra(const std::string& condIvaEmpresa, const std::string& condIvaCliente) const;
    // The next receipt for a customer account, as a receipt form shows it.
    std::string recibo(const std::string& cuenta) const;
    // Whether an account is a fixed asset, with its depreciation accounts.
    std::string bienDeUso(const std::string& cuenta) const;
    std::string proximoAsiento(const std::string& tc, const std::string& mes, const std::string& periodo,
                               const std::string& registro) const;
    std::string clasificaCuenta(const std::string& cuenta) const;
    std::string listaMediosDePago() const;
    std::string bancoDeCuenta(const std::string& cuenta) const;
    std::string cuentaDeBanco(const std::string& banco, bool diferido) const;
    // An own cheque: its chequebook and whether it was issued already; a received one: whether it
    // is in the portfolio.
    std::string verificaCheque(const std::string& banco, const std::string& serie, const std::string& numero,
                               bool propio) const;

    // The row of the current book of a type, one "column = value" per line.
    static std::string filaTalonario(const std::string& tc, int16_t talonario);
    // The next number a book of a type holds for a letter; none when it holds none.
    static std::optional<int64_t> proximoDelTalonario(const std::string& tc, int16_t talonario,
                                                      const std::string& letra);

private:
    // The numbers this page recorded directly (type, book, letter, number): of a number recorded
    // before, only these can say who took it.
    mutable std::set<std::string> grabados_;
};

} // namespace kvo::comprobantes
