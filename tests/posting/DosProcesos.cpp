/*
 * Forks two children that block on one pipe until the parent closes its ends, then turns each
 * child's exit status into a number. The caller's session is closed before the fork, so no child
 * inherits an open connection, and it is opened again once both children have been waited for.
 */
#include "DosProcesos.h"
#include "app/SessionValues.h"
#include "data/DB_Dll.h"
#include "data/Globales.h"
#include "support/CierraSesion.h"
#include "support/DemoDatabase.h"
#include <sys/wait.h>
#include <unistd.h>

namespace kvo::test {
namespace {

bool abre(const std::string& archivo)
{
    setSqliteLogin(*gDB, archivo, "ADMIN", "Admin.2024");
    gDB->OpenServerADODB();
    return gDB->gOpenFlag;
}

int enSesion(const std::string& archivo, const std::function<int(int)>& trabajo, int proceso)
{
    try {
        if (!abre(archivo))
            return 2;
        gUNegocio = "   1";
        return trabajo(proceso);
    } catch (...) {
        return 4;
    }
}

} // namespace

std::vector<int> enDosProcesos(const std::string& archivo, const std::function<int(int)>& trabajo)
{
    cierraSesion();
    int salida[2];
    if (pipe(salida) != 0)
        return {};
    pid_t hijos[2] = {-1, -1};
    for (int h = 0; h < 2; ++h) {
        hijos[h] = fork();
        if (hijos[h] == 0) {
            // A child that kept its own write end open would never read end of file and would wait
            // forever.
            close(salida[1]);
            // Both start together: each waits until the parent closes the pipe.
            char c;
            while (read(salida[0], &c, 1) > 0) {
            }
            _exit(enSesion(archivo, trabajo, h));
        }
    }
    close(salida[0]);
    close(salida[1]);
    std::vector<int> estados;
    for (pid_t hijo : hijos) {
        int estado = 0;
        // The hijo > 0 test matters after a failed fork: waitpid(-1) would wait for whichever
        // child ends first.
        const bool termino = hijo > 0 && waitpid(hijo, &estado, 0) == hijo && WIFEXITED(estado);
        estados.push_back(termino ? WEXITSTATUS(estado) : -1);
    }
    abre(archivo);
    return estados;
}

} // namespace kvo::test
