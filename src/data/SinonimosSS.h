#pragma once
#include <string>
#include <string_view>

namespace kvo {

// The reading of confidential tables through their restricted SS_ views for users who are not
// administrators, and the "@Admin_" placeholder that names a base table for every user.
//
// This only shapes what a user sees through the program; it is not a security boundary. A
// restricted user's access is decided by the database's own grants on the base tables and views.
class SinonimosSS {
public:
    struct Sesion {
        bool esAdmin = false;
        bool confidencialidad = false;   // SS_CONFIDENCIALIDAD = "SI"
        std::string ejecutable;          // the running program's name, without folder or extension
    };

    // The text with the confidential tables redirected as the session requires and every
    // "@Admin_" removed. Quoted values and comments are never touched.
    static std::string adapta(std::string_view sql, const Sesion& sesion);
    // Whether `adapta` may change the text: false means it gives the text back as it came.
    static bool puedeCambiar(std::string_view sql, bool esAdmin);
    // The text with every "@Admin_" (any case) removed outside quoted values and comments.
    static std::string quitaAdmin(std::string_view sql);
    // Whether the program is one of the two stock-inquiry programs, which read V_TA_DEPOSITO whole.
    static bool esConsultaDeStock(std::string_view ejecutable);
};

} // namespace kvo
