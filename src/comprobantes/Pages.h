#pragma once
#include <QString>
#include <functional>
#include <vector>

class QWidget;

namespace kvo::comprobantes {

// One page of the host window: its tab caption and the function that builds it.
struct Page {
    QString caption;
    std::function<QWidget*(QWidget* parent)> make;
};

// The pages in tab order (Pages.cpp: one line per page).
std::vector<Page> pages();

} // namespace kvo::comprobantes
