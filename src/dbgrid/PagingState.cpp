/*
 * Holds the position of a paged grid and the arithmetic around it. Once Registros is known,
 * listarPaginas has to run to set UltimaPagina, the limit that siguiente and ultima check, and
 * normalizar then lifts a zero to 1. The move commands change only Pagina; loading the rows is
 * left to the caller.
 */
#include "dbgrid/PagingState.h"
#include "platform/NumberText.h"

namespace kvo {

long PagingState::pagesFor(int64_t registros, long pageSize)
{
    if (registros <= 0)
        return 0;
    if (pageSize < 1)
        return 1;
    // Rounds up: 101 rows at 50 a page give (101 + 49) / 50 = 3.
    return static_cast<long>((registros + pageSize - 1) / pageSize);
}

long PagingState::listarPaginas()
{
    const long paginas = pagesFor(Registros, PageSize);
    // With no records this sets Pagina to 0, which normalizar turns back into 1.
    if (paginas < Pagina)
        Pagina = paginas;
    UltimaPagina = paginas;
    return paginas;
}

int64_t PagingState::filasAnteriores() const
{
    return (static_cast<int64_t>(Pagina) - 1) * PageSize;
}

std::string PagingState::indicatorText() const
{
    return "        Página        " + std::to_string(Pagina) + " de " + std::to_string(UltimaPagina);
}

void PagingState::normalizar()
{
    if (Pagina == 0)
        Pagina = 1;
    if (UltimaPagina == 0)
        UltimaPagina = 1;
}

bool PagingState::primera()
{
    if (Pagina <= 1)
        return false;
    Pagina = 1;
    return true;
}

bool PagingState::anterior()
{
    if (Pagina <= 1)
        return false;
    --Pagina;
    return true;
}

bool PagingState::siguiente()
{
    if (Pagina >= UltimaPagina)
        return false;
    ++Pagina;
    return true;
}

bool PagingState::ultima()
{
    if (Pagina >= UltimaPagina)
        return false;
    Pagina = UltimaPagina;
    return true;
}

PagingState::PageSizeInput PagingState::pageSizeFromText(const std::string& texto)
{
    const size_t desde = texto.find_first_not_of(' ');
    const size_t hasta = texto.find_last_not_of(' ');
    // Blanks around the number are accepted, but a character other than a digit between them
    // refuses the text, as in "-5" or "1 2".
    if (desde == std::string::npos || texto.find_first_not_of("0123456789", desde) <= hasta)
        return {std::nullopt, "El tamaño de la página debe ser un número de registros, de 1 a 2000 por página."};
    const int64_t valor = NumberText::leading(texto).toIntSaturated();
    if (valor < kMinPageSize)
        return {kMinPageSize,
                "El tamaño de la página en registros no puede ser menor a 1 por página."};
    // A typed 5000 comes back as 2000 along with the message.
    if (valor > kMaxPageSize)
        return {kMaxPageSize,
                "El tamaño de la página en registros no puede superar los 2000 por página."};
    return {static_cast<long>(valor), std::nullopt};
}

} // namespace kvo
