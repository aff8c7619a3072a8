#pragma once

namespace kvo {

// A flag of the window raised while a scope lasts, lowered on every way out of it.
class BanderaAlzada {
public:
    explicit BanderaAlzada(bool& bandera) : bandera_(bandera) { bandera_ = true; }
    ~BanderaAlzada() { bandera_ = false; }
    BanderaAlzada(const BanderaAlzada&) = delete;
    BanderaAlzada& operator=(const BanderaAlzada&) = delete;

private:
    bool& bandera_;
};

} // namespace kvo
