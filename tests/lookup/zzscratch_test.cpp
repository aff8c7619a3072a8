/*
 * Runs a handful of queries through the shared gDB and prints their columns and first rows to
 * standard output. The test has no expectations of its own: its result is the printed text, to be
 * read by a person. The queries cover article and family lookups, LIKE with escapes, and names
 * that start with @admin_.
 */
#include "LookupFixture.h"
#include "data/Globales.h"
#include "platform/ClsFunciones.h"
#include <gtest/gtest.h>
#include <iostream>
namespace kvo { namespace {
class Scratch : public test::LookupFixture {};
void dump(const std::string& sql) {
    ado::Recordset rs; std::string s = sql;
    gDB->AbrirRecordset(s, rs);
    std::cout << "SQL: " << s << "\n";
    // Without an open recordset there are no columns or rows to list.
    if (rs.State() != ado::adStateOpen) { std::cout << "  not open\n"; return; }
    for (long i = 0; i < rs.FieldCount(); ++i) { auto f = rs.Fields(i); std::cout << "  " << f.Name() << " type=" << f.Type() << " size=" << f.DefinedSize() << "\n"; }
    int n = 0; ClsFunciones fn;
    // At most six rows are printed. A Null gets "(null)" after its formatted value, which tells it
    // from an empty text.
    while (!rs.Eof() && n < 6) { std::cout << "  |"; for (long i = 0; i < rs.FieldCount(); ++i) std::cout << fn.FormatoClave(rs.Fields(i).Value()) << (rs.Fields(i).Value().isNull() ? "(null)":"") << "|"; std::cout << "\n"; rs.MoveNext(); ++n; }
    std::cout << "  rows=" << rs.RecordCount() << "\n";
}
TEST_F(Scratch, Probe) {
    dump("SELECT TOP 1000 DESCRIPCION,IDARTICULO FROM VT_MA_ARTICULOS  with(nolock)  WHERE SUSPENDIDO = 0 ORDER BY DESCRIPCION");
    dump("SELECT TOP 5 * FROM VT_MA_ARTICULOS");
    dump(std::string("SELECT     TOP 100 PERCENT IdFamilia, Descripcion, ") + "(SELECT     TOP 1 idfamilia FROM v_ta_familias a  " + " Where a.IdFamilia < b.IdFamilia And (Len(LTrim(RTrim(a.IdFamilia))) < Len(LTrim(RTrim(b.IdFamilia)))) " + " ORDER BY idfamilia DESC) AS [relative] FROM dbo.V_TA_FAMILIAS b ORDER BY IdFamilia");
    dump("SELECT IDARTICULO FROM V_MA_ARTICULOS WHERE DESCRIPCION like '%a\\%b%' ESCAPE '\\'");
    // One row of four answers: x and y try an escaped "[" and "_" against themselves, z whether an
    // escaped "_" still stands for another character, w whether case and accent count.
    dump("SELECT 'a[b' like 'a\\[b' ESCAPE '\\' AS x, 'a_b' like 'a\\_b' ESCAPE '\\' AS y, 'axb' like 'a\\_b' ESCAPE '\\' AS z, 'ACEITE' like 'acé%' AS w");
    dump("SELECT TOP 3 * FROM @admin_V_TA_FAMILIAS");
    bool f = gDB->ExisteEnTabla("@admin_V_TA_FAMILIAS", "0101", "IDFAMILIA", nullptr, 8, "", true);
    std::cout << "existe " << f << "\n";
    dump("SELECT * FROM TA_CONFIGURACION");
}
}}
