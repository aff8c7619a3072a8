#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace kvo {

// Where a paged grid stands: the record count of its statement, the page shown, the number of
// pages and the page size. Counts are 64-bit and pages long, so any table pages.
class PagingState {
public:
    int64_t Registros = 0;   // 0: not counted yet
    long Pagina = 1;         // 1-based
    long UltimaPagina = 0;   // 0 until the pages are listed
    long PageSize = 4000;

    // Number of pages of `registros` rows; a page size below 1 puts every row on one page.
    static long pagesFor(int64_t registros, long pageSize);
    // After a count: the number of pages, the current page pulled back onto the last one.
    long listarPaginas();
    // First row of the current page, counted from 0 (the rows that earlier pages hold).
    int64_t filasAnteriores() const;
    // The page indicator: "        Página        " + page + " de " + pages.
    std::string indicatorText() const;
    // ActualizarIndicadorPagina's rule: neither the page nor the page count reads 0.
    void normalizar();

    // The page commands; false when there is nowhere to go.
    bool primera();
    bool anterior();
    bool siguiente();
    bool ultima();

    // The page-size box: the size a typed text gives, with the message to show when it was out
    // of bounds (1 to 2000); no size for a text that is no number (empty, letters), which keeps
    // the size there is.
    struct PageSizeInput {
        std::optional<long> size;
        std::optional<std::string> mensaje;
    };
    static constexpr long kMinPageSize = 1;
    static constexpr long kMaxPageSize = 2000;
    static PageSizeInput pageSizeFromText(const std::string& texto);
};

} // namespace kvo
