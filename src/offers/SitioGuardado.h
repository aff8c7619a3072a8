#pragma once
#include <utility>

namespace kvo {

// Room an object keeps for values a step makes once per line (texts whose room a line leaves to
// the next), used where it stands while the step lasts. The same step nested in it, behind a box
// the step shows, finds the room taken and uses room of its own: the outer step's values stay.
template <class T>
class SitioGuardado {
public:
    SitioGuardado(T& guardado, bool& enUso)
        : enUso_(enUso), tomado_(!std::exchange(enUso, true)), valor_(tomado_ ? guardado : propio_)
    {
    }
    ~SitioGuardado()
    {
        if (tomado_)
            enUso_ = false;
    }
    SitioGuardado(const SitioGuardado&) = delete;
    SitioGuardado& operator=(const SitioGuardado&) = delete;
    T& operator*() { return valor_; }

private:
    bool& enUso_;
    bool tomado_;   // the kept room is this step's, given back when it ends
    T propio_{};
    T& valor_;
};

} // namespace kvo
