#pragma once
// The statements the main connection runs that hold a text, counted while one lives.
#include "data/SqlText.h"
#include "support/SentenciasVistas.h"
#include <string>
#include <utility>

namespace kvo::test {

class SentenciasContadas {
public:
    explicit SentenciasContadas(std::string texto)
        : texto_(std::move(texto)), vistas_([this](const std::string& sql) {
              if (sqltext::containsNoCase(sql, texto_))
                  ++veces;
          })
    {
    }
    int veces = 0;

private:
    std::string texto_;
    SentenciasVistas vistas_;
};

} // namespace kvo::test
