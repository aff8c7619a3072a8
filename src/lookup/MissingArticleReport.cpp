/*
 * Asks the user whether an article should be reported as missing and, on Yes, inserts one row for
 * it. The flow is in report, which reads the article from the lookup row, shows the text of
 * question and runs the text of statement; those two only build strings and touch neither the
 * screen nor the database.
 */
#include "lookup/MissingArticleReport.h"
#include "data/DB_Dll.h"
#include "data/SqlText.h"
#include "platform/ClsFunciones.h"
#include "platform/DateTime.h"
#include "platform/Trim.h"
#include "platform/UiService.h"

namespace kvo {

std::string MissingArticleReport::question(const std::string& codigo, const std::string& descripcion)
{
    return "Desea informar el articulo " + std::string(trimmed(codigo)) + " " + std::string(trimmed(descripcion))
        + "\r\ncomo un faltante de stock?";
}

std::string MissingArticleReport::statement(const std::string& fechaHora, const std::string& codigo,
                                            const std::string& descripcion, const std::string& usuario)
{
    const ClsFunciones funciones;
    return "INSERT INTO V_MV_FALTANTES (FechaHora,IdArticulo,Descripcion,Usuario) values("
        + sqltext::quoted(fechaHora) + "," + sqltext::quoted(funciones.FormatoClave(codigo, 25)) + ","
        + sqltext::quoted(trimmed(descripcion)) + "," + sqltext::quoted(usuario) + ")";
}

bool MissingArticleReport::report(const LookupRows& rows, std::size_t row, DB_Dll& db)
{
    const std::string codigo(rows.value(row, "idarticulo"));
    const std::string descripcion(rows.value(row, "Descripcion"));
    // Every answer but Yes leaves here, before the database is used.
    if (ui().msgBox(question(codigo, descripcion), mb::YesNo + mb::Question, "Atención!") != mb::Yes)
        return false;
    // The clock is read after the answer, so the row carries the moment of confirmation, not the
    // moment the question appeared.
    db.EjecutaConsultaSQL(statement(DateTime::now().toDayFirstWithTime(), codigo, descripcion, db.gUsuario));
    return true;
}

} // namespace kvo
