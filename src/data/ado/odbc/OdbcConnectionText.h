#pragma once
#include "data/ado/ConnectionParams.h"
#include "data/ado/odbc/OdbcSettings.h"
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kvo::ado::odbc {

// The ODBC driver-connection text for a connection text of the program:
//   SQL Server (PROVIDER=SQLOLEDB;Server=...;Database =...;UId=...;Pwd=...)
//     -> DRIVER={FreeTDS};SERVER=...;[PORT=...;]DATABASE=...;UID=...;PWD=...;TDS_Version=7.4;ClientCharset=UTF-8
//   Oracle (Provider=OraOLEDB.Oracle.1;Data Source=...;User Id=...;Password=...)
//     -> DRIVER={<Oracle driver>};DBQ=...;UID=...;PWD=...
//   a text that names an ODBC Driver or DSN itself -> its properties as they are
// The text holds the password: it goes to the driver and nowhere else. Throws DbException 3706
// when no driver serves the text (no Oracle driver installed, an unknown provider).
// `installedDrivers` lists the driver names of the ODBC installation (for the Oracle default).
std::string odbcConnectionText(const ConnectionParams& params, const OdbcSettings& settings,
                               const std::function<std::vector<std::string>()>& installedDrivers);

// A value written so that the driver reads it back whole: in braces when it holds ";", braces or
// edge blanks.
std::string odbcValue(std::string_view value);

} // namespace kvo::ado::odbc
