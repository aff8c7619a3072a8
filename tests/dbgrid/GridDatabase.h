#pragma once
// A copy of the demo database opened on the shared main object gDB, with a numbered table of
// test rows, for the tests of the paged grid over the embedded engine.
#include <cstdint>
#include <string>

namespace kvo::test {

// Opens gDB on a fresh copy of the demo database named after the running test.
void openGridDatabase();
// Releases the shared database objects.
void closeGridDatabase();
// Creates PRUEBA_GRID (ID 1..rows, CODIGO "C0001"..., GRUPO = ID modulo `grupos`, NOMBRE, FECHA,
// IMPORTE, NOTAS long text) in one transaction.
void createGridTable(int64_t rows, int grupos = 7);
// The first column of a query's rows, as text.
std::string firstValue(const std::string& sql);

} // namespace kvo::test
