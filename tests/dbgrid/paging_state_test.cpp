// Paging arithmetic, the page-size box's bounds, the mode menus' marks and the bars' places.
#include "dbgrid/GridLayout.h"
#include "dbgrid/ModeMenu.h"
#include "dbgrid/PagingState.h"
#include "support/WithoutQt.h"
#include <gtest/gtest.h>
#include <stdexcept>

// Checks four small state classes without starting Qt. The page state is driven in its working
// order: set the row count and page size, recount the pages, then move or ask for the rows before
// the page. Text typed in the page-size box is turned into a size, a message or both by a separate
// static call. The mode menu and layout tests build fresh objects and compare entry texts and
// rectangles after each call.
KVO_TESTS_WITHOUT_QT;

namespace kvo {
namespace {

TEST(PagingState, PagesAreTheRowsDividedByThePageSizeRoundedUp)
{
    struct Case { int64_t registros; long size; long pages; };
    // Zero rows give 0 pages, while a size of 0 or less gives 1 page instead of a division by
    // zero. 4001 rows at 2000 need a third page for the last row.
    const Case cases[] = {{0, 2000, 0}, {1, 2000, 1}, {2000, 2000, 1}, {4001, 2000, 3}, {40000, 1, 40000},
                          {5'000'000'000LL, 2000, 2'500'000}, {10, 0, 1}, {10, -5, 1}};
    for (const Case& c : cases)
        EXPECT_EQ(PagingState::pagesFor(c.registros, c.size), c.pages) << c.registros << "/" << c.size;
}

TEST(PagingState, ARecountWithFewerPagesMovesToTheNewLastPage)
{
    PagingState p;
    p.PageSize = 2000;
    p.Registros = 4001;
    p.Pagina = 3;
    EXPECT_EQ(p.listarPaginas(), 3);
    EXPECT_EQ(p.Pagina, 3);
    // 4001 rows at 2500 make 2 pages, so page 3 no longer exists and the recount pulls Pagina back
    // to 2. One full page, 2500 rows, then lies before it.
    p.PageSize = 2500;
    EXPECT_EQ(p.listarPaginas(), 2);
    EXPECT_EQ(p.Pagina, 2);
    EXPECT_EQ(p.UltimaPagina, 2);
    EXPECT_EQ(p.filasAnteriores(), 2500);
    p.Registros = 0;
    p.listarPaginas();
    p.normalizar();
    EXPECT_EQ(p.indicatorText(), "        Página        1 de 1");
}

TEST(PagingState, RowsBeforeAPageBeyond32767Pages)
{
    PagingState p;
    p.PageSize = 2000;
    p.Pagina = 40000;
    // 39999 full pages of 2000 rows; a page number held in 16 bits would already have overflowed.
    EXPECT_EQ(p.filasAnteriores(), 79'998'000);
}

TEST(PagingState, PageCommandsStopAtTheEnds)
{
    PagingState p;
    p.UltimaPagina = 3;
    // The result tells whether the page changed. From page 1 of 3, siguiente goes to 2 and ultima
    // to 3, after which both answer false.
    EXPECT_FALSE(p.anterior());
    EXPECT_FALSE(p.primera());
    EXPECT_TRUE(p.siguiente());
    EXPECT_TRUE(p.ultima());
    EXPECT_EQ(p.Pagina, 3);
    EXPECT_FALSE(p.siguiente());
    EXPECT_FALSE(p.ultima());
    EXPECT_TRUE(p.primera());
    EXPECT_EQ(p.Pagina, 1);
}

TEST(PagingState, ThePageSizeBoxKeepsOneTo2000)
{
    // size 0: no size, the one there is stays.
    struct Case { const char* texto; long size; bool message; };
    // A number outside the range is not treated alike at both ends: 0 becomes 1 and 3000 becomes
    // 2000, each with a message, but -5 gives a message and no size. Digits too long for an
    // integer count as too large, not as unreadable.
    const Case cases[] = {{"0", 1, true}, {"", 0, true}, {"   ", 0, true}, {"abc", 0, true}, {"1a", 0, true},
                          {"-5", 0, true}, {"1,5", 0, true}, {" 12 ", 12, false}, {"1", 1, false},
                          {"2000", 2000, false}, {"3000", 2000, true}, {"99999999999999999999999", 2000, true},
                          {"150", 150, false}};
    for (const Case& c : cases) {
        const PagingState::PageSizeInput in = PagingState::pageSizeFromText(c.texto);
        EXPECT_EQ(in.size.value_or(0), c.size) << c.texto;
        EXPECT_EQ(in.mensaje.has_value(), c.message) << c.texto;
    }
    EXPECT_EQ(PagingState::pageSizeFromText("0").mensaje,
              "El tamaño de la página en registros no puede ser menor a 1 por página.");
    EXPECT_EQ(PagingState::pageSizeFromText("abc").mensaje,
              "El tamaño de la página debe ser un número de registros, de 1 a 2000 por página.");
    EXPECT_EQ(PagingState::pageSizeFromText("3000").mensaje,
              "El tamaño de la página en registros no puede superar los 2000 por página.");
}

TEST(ModeMenu, ThePropertyMarksOneEntryAndTrimsTheOther)
{
    ModeMenu m("  Buscar en Página Actual", "  Buscar en todas las Páginas");
    m.marcar(1);
    EXPECT_EQ(m.text(1), "» Buscar en Página Actual");
    EXPECT_EQ(m.text(2), "Buscar en todas las Páginas");
    m.marcar(2);
    // Marking swaps the two leading blanks for the mark, and the entry that loses it is left with
    // neither.
    EXPECT_EQ(m.text(1), "Buscar en Página Actual");
    EXPECT_EQ(m.text(2), "» Buscar en todas las Páginas");
    EXPECT_THROW(m.marcar(3), std::invalid_argument);
    // The refused value threw before any text was touched, so the earlier mark stands.
    EXPECT_EQ(m.text(2), "» Buscar en todas las Páginas");
}

TEST(ModeMenu, ChoosingTheMarkedEntryAgainChangesNothing)
{
    ModeMenu m("  Ordemaniento Individual", "  Ordenamiento Múltiple");
    m.marcar(2);
    EXPECT_TRUE(m.click(1));
    EXPECT_EQ(m.text(1), "» Ordemaniento Individual");
    // A click puts the two blanks back on the entry it unmarks, unlike marcar, which trims them.
    EXPECT_EQ(m.text(2), "  Ordenamiento Múltiple");
    EXPECT_FALSE(m.click(1));
    EXPECT_EQ(m.text(1), "» Ordemaniento Individual");
    // An entry number that does not exist is ignored here, where marcar throws.
    EXPECT_FALSE(m.click(0));
}

TEST(GridLayout, TheCommandBarBelowOrAboveTheGrid)
{
    GridLayout below;
    // The last two arguments place the command bar and the filter bar: 1 is above the grid, 2
    // below.
    below.resize(10000, 6000, 2, 1);
    EXPECT_EQ(below.grid, (TwipsRect{45, 465, 9900, 4745}));
    EXPECT_EQ(below.comandos.top, 5145);
    EXPECT_EQ(below.comandos.width, 9900);
    EXPECT_EQ(below.filtros, (TwipsRect{45, -60, 9900, 540}));
    EXPECT_EQ(below.progreso, (TwipsRect{8580, 5805, 1320, 165}));
    // The cancel button ends at 7160 + 1395 = 8555, which is 25 twips before the progress bar at
    // 8580.
    EXPECT_EQ(below.cancelar, (TwipsRect{7160, 5805, 1395, 225}));

    GridLayout above;
    above.resize(10000, 6000, 1, 1);
    EXPECT_EQ(above.comandos.top, 0);
    EXPECT_EQ(above.grid.top, 600);

    GridLayout filterBelow;
    filterBelow.resize(10000, 6000, 2, 2);
    EXPECT_EQ(filterBelow.filtros.top, 5345);
}

TEST(GridLayout, AnOtherAlignmentLeavesTheBarWhereItIs)
{
    GridLayout l;
    l.resize(10000, 6000, 7, 1);
    EXPECT_EQ(l.comandos, (TwipsRect{60, 4530, 8145, 600}));
    EXPECT_EQ(l.grid.height, 4745);   // the filter-bar step still sizes the grid
    GridLayout m;
    m.resize(10000, 6000, 9, 9);
    // With neither alignment known, no step moves the grid and it keeps the rectangle it was built
    // with.
    EXPECT_EQ(m.grid, (TwipsRect{45, 465, 8175, 4125}));
}

} // namespace
} // namespace kvo
